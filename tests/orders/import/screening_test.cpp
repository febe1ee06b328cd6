#include "routing_fixture.h"

#include <optional>

namespace {

class ScreeningTest : public RoutingTest {
protected:
    void SetUp() override {
        RoutingTest::SetUp();
        goods(1, "A1");
        goods(2, "A2");
        goods(3, nullptr);          // a goods without a code
        goods(4, "YF1");            // freight top-up link
        goods(5, "GIFT");
    }
    int lines(int tradeId) {
        return count(shopDb, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=%1").arg(tradeId));
    }
    void screen() {
        routing::Pass p(core::session().ShopConn);
        p.userId = QStringLiteral("tester");
        routing::readRules(p);
        if (mostlyNew) p.mostlyNew = *mostlyNew;
        routing::screenOrders(p);
    }
    void uncodedLineGiftAndDropShip();
    std::optional<bool> mostlyNew;   // in place of what readRules settles
};

// One order with a coded and an uncoded line and a gift keyword; one with only
// an uncoded line in a drop-shipping set-up; one with a vanished goods; a shipped
// order's uncoded line is not the screening's.
void ScreeningTest::uncodedLineGiftAndDropShip() {
    order(6, "TradeStatus=11");
    line(6, 3);
    rule(7, "kd='送礼|加急', shopid='1,2'");   // switch off: the keyword test still runs
    rule(35, "isdo='是'");
    order(1, "customerremark='请送礼物', remark='好'");
    line(1, 1);
    line(1, 3);
    order(2, "shopid=2");
    line(2, 3);
    order(3);
    line(3, 99);
    exec(shopDb, "insert into G_Goods_GoodsList (GoodsID, GoodsNO, GoodsName) values (7, '', 'g7')");
    order(5);
    line(5, 7);                 // an empty code is a code: the line stays
    screen();

    EXPECT_EQ(lines(1), 1);
    EXPECT_EQ(lines(5), 1);
    EXPECT_EQ(lines(6), 1);
    EXPECT_EQ(field(5, "TradeStatus"), "2");
    EXPECT_EQ(field(1, "remark"), "好送礼品");           // "送礼" is in "请送礼物" + "好"
    EXPECT_EQ(field(1, "thh"), "送礼品");
    EXPECT_EQ(field(1, "TradeStatus"), "2");

    const QVariant placeholder = value(shopDb, "select GoodsID from G_Goods_GoodsList where GoodsNO='#__________'");
    ASSERT_TRUE(placeholder.isValid());
    EXPECT_EQ(placeholder.toInt(), 8);   // largest GoodsID plus 1
    EXPECT_EQ(value(shopDb, "select GoodsName from G_Goods_GoodsList where GoodsID=8").toString(), routing::text::placeholderGoodsName);
    EXPECT_EQ(count(shopDb, "select count(*) from G_Goods_GoodsSpec where GoodsID=8 and SpecName='________________'"), 1);
    for (int id : {2, 3}) {
        EXPECT_EQ(count(shopDb, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=%1 and GoodsID=8 and SellCount=0").arg(id)), 1) << id;
        EXPECT_EQ(lines(id), 1) << id;
        EXPECT_EQ(field(id, "TradeStatus"), "11") << id;
        EXPECT_EQ(field(id, "TradeType"), "代理发货") << id;
        EXPECT_EQ(field(id, "issd"), "代理发货") << id;
    }
    EXPECT_EQ(count(shopDb, "select count(*) from gdtxt where douser='tester' and ptxt0='Morrigen服务器：自动分单处理 操作完成'"
                            " and ptxt='Morrigen服务器：自动分单处理  操作完成 '"), 4);

    // The next order that needs it reuses the placeholder and its variant.
    order(4);
    screen();
    EXPECT_EQ(count(shopDb, "select count(*) from G_Goods_GoodsList where GoodsNO='#__________'"), 1);
    EXPECT_EQ(count(shopDb, "select count(*) from G_Goods_GoodsSpec where GoodsID=8"), 1);
    EXPECT_EQ(lines(4), 1);
}

// Every line read in key order (new orders most of the store) or the selection's
// lines found order by order: the same outcome.
TEST_F(ScreeningTest, uncoded_line_gift_and_drop_ship_reading_every_line) {
    mostlyNew = true;
    uncodedLineGiftAndDropShip();
}
TEST_F(ScreeningTest, uncoded_line_gift_and_drop_ship_finding_the_lines_by_order) {
    mostlyNew = false;
    uncodedLineGiftAndDropShip();
}

struct ListCase {
    std::vector<int> goods;
    const char* rules;      // "18" / "19" / "18,19": which switches are on
    int status;
    const char* ptype;
};

TEST_F(ScreeningTest, goods_lists_of_rules_18_and_19) {
    const ListCase cases[] = {
        {{1, 2}, "18", 0, "<font  color=#FF0000>作废</font>"},
        {{1, 2, 5}, "18", 2, "正常"},
        {{4}, "19", 0, "<font  color=#FF0000>运费单</font>"},
        {{4}, "18,19", 0, "<font  color=#FF0000>作废</font>"},
        {{4, 3}, "19", 0, "<font  color=#FF0000>运费单</font>"},   // the uncoded line goes first
        {{1, 2}, "", 2, "正常"},
    };
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        SCOPED_TRACE(id);
        rule(18, QString::fromUtf8(c.rules).contains(QLatin1String("18")) ? "isdo='是', kd='A1|A2|YF1'" : "isdo='否', kd='A1|A2|YF1'");
        rule(19, QString::fromUtf8(c.rules).contains(QLatin1String("19")) ? "isdo='是', kd='YF1'" : "isdo='否', kd='YF1'");
        order(id, "remark='r'");
        for (int g : c.goods) line(id, g);
        screen();
        EXPECT_EQ(field(id, "TradeStatus").toInt(), c.status);
        EXPECT_EQ(field(id, "ptype"), QString::fromUtf8(c.ptype));
        if (QString::fromUtf8(c.ptype).contains(QStringLiteral("作废"))) { EXPECT_EQ(field(id, "remark"), "[废单]r"); }
    }
}

TEST_F(ScreeningTest, gift_by_number_of_lines) {
    rule(7, "isdo='是', kd='|', n=3");
    order(1);
    for (int g : {1, 2, 5}) line(1, g);
    order(2);
    for (int g : {1, 2}) line(2, g);
    order(3, "thh='加急'");
    for (int g : {1, 2, 5}) line(3, g);
    order(4, "remark='已送礼品'");
    for (int g : {1, 2, 5}) line(4, g);
    order(5, "PostID='YD5'");                                   // not selected
    for (int g : {1, 2, 5}) line(5, g);
    screen();
    EXPECT_EQ(field(1, "remark"), "送礼品");
    EXPECT_EQ(field(1, "thh"), "送礼品");
    EXPECT_EQ(field(2, "remark"), "");
    EXPECT_EQ(field(3, "remark"), "");
    EXPECT_EQ(field(4, "remark"), "已送礼品");
    EXPECT_EQ(field(5, "remark"), "");
    EXPECT_EQ(count(shopDb, "select count(*) from gdtxt"), 4);
}

TEST_F(ScreeningTest, an_empty_rule7_shop_list_stops_before_the_couriers) {
    rule(7, "shopid=''");
    rule(33, "isdo='是'");
    order(1);
    EXPECT_THROW(pass(), ado::Error);
    EXPECT_EQ(field(1, "LogisticID"), "0");
    EXPECT_EQ(count(shopDb, "select count(*) from gdtxt"), 0);
}

} // namespace
