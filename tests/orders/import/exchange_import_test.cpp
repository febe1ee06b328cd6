#include "exchange_support.h"
#include "orders/import/bobao.h"
#include "orders/import/dr.h"
#include "orders/import/exchange_import.h"
#include "core/settings.h"
#include "core/ui/guard.h"
#include "support/http_server.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

namespace {

TEST(ExchangeGoodsCode, derivation_from_the_line_and_the_carried_code) {
    struct Case {
        const char* carried;
        const char* goodsId;
        const char* articleNo;
        const char* variantText;
        const char* want;
    } cases[] = {
        {"", "A1001", "", "B2002127", "A1001"},         // first line: 货品ID whatever 规格 holds
        {"", "A1001", "KZ-1", "B2002127", "KZ-1"},      // 货号 wins on the first line
        {"A1001", "A1001", "", "B2002127", "B2002"},    // later line: 规格 less colour 12, then size 7 ("B20027" -> "B2002")
        {"A1001", "A1001", "", "C12x12y7", "Cxy"},      // every occurrence goes
        {"A1001", "A1001", "", "C3", "A1001"},          // 规格 of two characters: 货品ID
        {"A1001", "A1001", "KZ-9", "B2002127", "KZ-9"}, // 货号 wins on a later line
        {"A1001", "A1001", "", "b12X", "bX"},           // plain removal, letters untouched
    };
    for (const Case& c : cases) {
        exchange::Line l;
        l.goodsId = QString::fromUtf8(c.goodsId);
        l.articleNo = QString::fromUtf8(c.articleNo);
        l.variantText = QString::fromUtf8(c.variantText);
        EXPECT_EQ(exchange::goodsCode(QString::fromUtf8(c.carried), l, QStringLiteral("12"), QStringLiteral("7")), QString::fromUtf8(c.want))
            << c.variantText;
    }
}

TEST(ExchangeGoodsCode, picture_names_stay_inside_the_folder) {
    for (const char* code : {"../../etc/passwd", "a\\b", "..", "C:x", "ok-1"}) {
        const QString name = exchange::pictureFileName(QString::fromUtf8(code), QStringLiteral("K1"));
        EXPECT_FALSE(name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")) ||
                     name.contains(QLatin1Char(':')))
            << name;
        EXPECT_TRUE(name.endsWith(QLatin1String("_K1.jpg"))) << name;
    }
    EXPECT_EQ(exchange::pictureFileName(QStringLiteral("ok-1"), QStringLiteral("K1")), QStringLiteral("ok-1_K1.jpg"));
    EXPECT_EQ(exchange::pictureAddress(QStringLiteral("http://img/x.jpg_sum.jpg")), QStringLiteral("http://img/x.jpg"));
}

class ExchangeImportTest : public ExchangeTest {
protected:
    dr& open() {
        dr& w = ui::form<dr>();
        w.Timer1->stop();   // the test ticks by hand
        return w;
    }
};

TEST_F(ExchangeImportTest, imports_rows_oldest_first_with_goods_variants_customer_and_refuses_a_known_order_number) {
    shou(1, "2026-12-01 10:00:00", "N-LATE", "late");
    shou(2, "2026-12-01 09:00:00", "N-EARLY", "o'neil", "[备注]='快点', [旗标]='绿旗'");
    item(2, "A1001", "", "ignored", "白色", "L");
    item(2, "A1001", "", "B2002127", "黑色", "M", 2);   // derived code: 规格 less the two codes
    item(2, "Z9", "KZ-9", "", "", "", 3);              // 货号 wins; no colour or size
    // the colour "黑色" has code 12 and the size "M" code 7 already
    exec(shop, "insert into G_Cfg_SpecList (SpecType, SpecName, SpecCode, OrderPos) values (2, '黑色', 12, 12)");
    exec(shop, "insert into G_Cfg_SpecList (SpecType, SpecName, SpecCode, OrderPos) values (1, 'M', 7, 57)");
    exec(shop, "insert into G_Trade_TradeList (TradeID, TradeNO2) values (1024, 'OLD')");

    dr& w = open();
    EXPECT_TRUE(ui::formLoaded<bobao>());   // the information window opens with the import
    w.Timer1_Timer();
    EXPECT_EQ(count(exch, "select dr from shou where id=2"), 1);
    EXPECT_EQ(count(exch, "select dr from shou where id=1"), 0);
    EXPECT_EQ(w.Text1->toPlainText(),
              QStringLiteral("\n店铺：旗舰店\n\n总计： 还有2单未下载...\n\n正在下载：:o'neil 下载中..."));

    EXPECT_EQ(text(shop, "select TradeNO||'|'||TradeNO2||'|'||TradeNick||'|'||shopid||'|'||TradeStatus||'|'||ptype||'|'||issd||'|'||"
                         "customerremark||'|'||ifnull(remark,'null')||'|'||tel||'|'||adr||'|'||alltotal||'|'||PostID||'|'||PrintExpress||'|'||"
                         "chargetype||'|'||accountid||'|'||WareHouseID||'|'||TradeType||'|'||ispeihuo||'|'||CustomerID "
                         "from G_Trade_TradeList where TradeID=1025"),
              QStringLiteral(" 1025|N-EARLY|o'neil|1|2|正常|未发货|快点||138 0571|街道2|99.5||0|担保交易|1013|1002|零售业务|0|1"));
    EXPECT_EQ(text(shop, "select CustomerName||'|'||NickName||'|'||adr||'|'||tel from G_Customer_CustomerList"),
              QStringLiteral("收件人2|o'neil|浙江省杭州市西湖区街道2|138 0571"));
    EXPECT_EQ(text(shop, "select nr from kd where id=40"), QStringLiteral("o'neil"));

    // lines: goods codes A1001, B200, KZ-9 with their variants
    EXPECT_EQ(text(shop, "select group_concat(g.GoodsNO||':'||s.SpecCode||':'||s.SpecName||':'||l.SellCount, ',') from "
                         "(select * from G_Trade_GoodsList order by RecID) l join G_Goods_GoodsList g on g.GoodsID=l.GoodsID "
                         "join G_Goods_GoodsSpec s on s.SpecID=l.SpecID where l.TradeID=1025"),
              QStringLiteral("A1001:5859:白色L:1.0,B2002:127:黑色M:2.0,KZ-9:6061:<未知颜色><未知尺码>:3.0"));
    EXPECT_EQ(text(shop, "select group_concat(SpecType||SpecName||SpecCode||'/'||OrderPos, ',') from G_Cfg_SpecList where OrderPos>57"),
              QStringLiteral("2白色58.0/58,1L59.0/59,2<未知颜色>60.0/60,1<未知尺码>61.0/61"));
    EXPECT_EQ(text(shop, "select GoodsName||'|'||PyCode||'|'||CommisionPara||'|'||bMultiSpec||'|'||bNegativeStock from G_Goods_GoodsList where GoodsNO='B2002'"),
              QStringLiteral("名称A1001|B2002|-1|1|1"));
    EXPECT_EQ(count(shop, "select count(*) from G_Goods_Pic p join G_Goods_GoodsList g on g.GoodsID=p.GoodsID "
                          "where p.PicIndex=p.PicName and substr(p.PicIndex,1,length(g.GoodsNO)+1)=g.GoodsNO||'_' and p.PicIndex like '%.jpg'"),
              3);

    // the next tick takes the later row; a second order of the same buyer gets another customer
    w.Timer1_Timer();
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_TradeList where TradeNO2='N-LATE' and TradeID=1026 and CustomerID=2"), 1);

    // a known order number: only the mark changes
    shou(3, "2026-12-02 09:00:00", "N-EARLY", "again");
    item(3, "NEW1", "", "", "红", "S");
    w.Timer1_Timer();
    EXPECT_EQ(count(exch, "select dr from shou where id=3"), 1);
    EXPECT_TRUE(w.Text1->toPlainText().endsWith(QStringLiteral("下载中...\n此单存在，下载失败！")));
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_TradeList"), 3);
    EXPECT_EQ(count(shop, "select count(*) from G_Goods_GoodsList where GoodsNO='NEW1'"), 0);

    // a shop name the shop list lacks: imported without a shop, and said so
    shou(4, "2026-12-03 09:00:00", "N-NOSHOP", "x", "[店铺ID]='无此店'");
    w.Timer1_Timer();
    EXPECT_EQ(count(shop, "select shopid from G_Trade_TradeList where TradeNO2='N-NOSHOP'"), 0);
    EXPECT_TRUE(w.Text1->toPlainText().endsWith(QStringLiteral("\n未找到店铺：无此店")));

    // green flags again: rule 40's nick list gains only the nick it lacks
    shou(5, "2026-12-04 09:00:00", "N-GREEN1", "o'neil", "[旗标]='绿旗'");
    shou(6, "2026-12-04 10:00:00", "N-GREEN2", "b2", "[旗标]='绿旗'");
    w.Timer1_Timer();
    w.Timer1_Timer();
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_TradeList where TradeNO2 like 'N-GREEN%'"), 2);
    EXPECT_EQ(text(shop, "select nr from kd where id=40"), QStringLiteral("o'neil|b2"));

    w.Timer1_Timer();
    EXPECT_EQ(w.Text1->toPlainText(), QStringLiteral("无订单需要补充地址/所有全部完成！"));
    ui::form<bobao>().Timer1_Timer();
    EXPECT_EQ(ui::form<bobao>().Text1->toPlainText(), QStringLiteral("总计： 还有0单未下载..."));
}

// Names that differ only in case are one entry to the store: a later line of the
// same order takes the colour, size, goods and variant an earlier line added.
TEST_F(ExchangeImportTest, lines_of_one_order_share_what_an_earlier_line_added) {
    shou(1, "2026-12-01 09:00:00", "N1", "buyer");
    item(1, "ab1", "", "", "Red", "xl");
    item(1, "AB1", "", "", "red", "XL", 2);
    item(1, "ab1", "", "", "RED", "s", 3);
    dr& w = open();
    w.Timer1_Timer();
    EXPECT_EQ(text(shop, "select group_concat(SpecType||SpecName||'/'||OrderPos, ',') from G_Cfg_SpecList"),
              QStringLiteral("2Red/1,1xl/2,1s/3"));
    EXPECT_EQ(count(shop, "select count(*) from G_Goods_GoodsList"), 1);
    EXPECT_EQ(text(shop, "select group_concat(GoodsID||':'||SpecID||':'||SellCount, ',') from "
                         "(select * from G_Trade_GoodsList order by RecID)"),
              QStringLiteral("1:1:1.0,1:1:2.0,1:2:3.0"));
    EXPECT_EQ(text(shop, "select group_concat(SpecCode||SpecName, ',') from G_Goods_GoodsSpec"), QStringLiteral("12Redxl,13REDs"));
}

TEST_F(ExchangeImportTest, a_failure_half_way_leaves_nothing_and_the_row_pending) {
    shou(1, "2026-12-01 09:00:00", "N1", "buyer", "[旗标]='绿旗'");
    item(1, "A1", "", "", "白色", "L");
    item(1, "A1", "", "A1xx", "黑色", "M");
    // the variant table is missing: the tick fails after the order row, the
    // colour and size entries and the goods row were written
    exec(shop, "drop table G_Goods_GoodsSpec");
    dr& w = open();
    EXPECT_FALSE(ui::guarded([&] { w.Timer1_Timer(); }));
    EXPECT_EQ(shown.size(), 1u);
    for (const char* t : {"G_Trade_TradeList", "G_Trade_GoodsList", "G_Customer_CustomerList", "G_Goods_GoodsList", "G_Goods_Pic",
                          "G_Cfg_SpecList"})
        EXPECT_EQ(count(shop, QStringLiteral("select count(*) from ") + QString::fromUtf8(t)), 0) << t;
    EXPECT_EQ(text(shop, "select nr from kd where id=40"), QString());
    EXPECT_EQ(count(exch, "select dr from shou where id=1"), 0);

    // shop and exchange are separate stores here: the mark follows the commit
    EXPECT_FALSE(exchange::sameStore(core::session().ShopConn, core::session().ExchangeConn));
    EXPECT_TRUE(exchange::sameStore(core::session().ShopConn, db(shop)));

    // repaired, the same row is imported once; a row whose mark got lost is only marked
    exchange_fixture::createShopTables(db(shop));
    w.Timer1_Timer();
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList"), 2);
    EXPECT_EQ(text(shop, "select nr from kd where id=40"), QStringLiteral("buyer"));
    exec(exch, "update shou set dr=0 where id=1");
    w.Timer1_Timer();
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_TradeList"), 1);
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_GoodsList"), 2);
    EXPECT_EQ(count(exch, "select dr from shou where id=1"), 1);
}

// The main window's "导入订单" asks its question before opening dr (tested there).
TEST_F(ExchangeImportTest, opening_brings_the_count_and_a_tick_never_runs_inside_another) {
    ui::form<dr>().Show();
    ASSERT_TRUE(ui::formLoaded<dr>());
    EXPECT_TRUE(ui::formLoaded<bobao>());

    shou(1, "2026-12-01 09:00:00", "N1", "a");
    shou(2, "2026-12-01 10:00:00", "N2", "b");
    dr& w = open();
    // the tick lets window events run; a timer tick arriving then must not import
    int nested = 0;
    QTimer::singleShot(0, &w, [&] { ++nested; w.tick(); });
    w.tick();
    EXPECT_EQ(nested, 1);
    EXPECT_FALSE(w.Text1->toPlainText().contains(exchange::text::duplicate));   // a nested import would leave the outer one a duplicate
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_TradeList"), 1);
    EXPECT_EQ(count(exch, "select count(*) from shou where dr=0"), 1);
    w.tick();
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_TradeList"), 2);
}

TEST_F(ExchangeImportTest, a_missing_rule_40_stops_a_green_flagged_row_before_anything_is_written) {
    exec(shop, "delete from kd where id=40");
    shou(1, "2026-12-01 09:00:00", "N1", "buyer", "[旗标]='绿旗'");
    item(1, "A1", "", "", "白色", "L");
    dr& w = open();
    EXPECT_FALSE(ui::guarded([&] { w.Timer1_Timer(); }));
    EXPECT_EQ(count(shop, "select count(*) from G_Trade_TradeList"), 0);
    EXPECT_EQ(count(exch, "select dr from shou"), 0);
}

TEST_F(ExchangeImportTest, downloads_the_picture_under_its_row_name_and_only_from_web_addresses) {
    TestHttpServer server;
    server.serve(QStringLiteral("/p/a.jpg"), QByteArray("JPEGDATA"), "image/jpeg");
    shou(1, "2026-12-01 09:00:00", "N1", "buyer");
    item(1, "../up", "", "", "白色", "L", 1, server.base() + QStringLiteral("/p/a.jpg_sum.jpg"));
    item(1, "X", "LOCAL", "", "白色", "L", 1, QStringLiteral("file:///etc/hostname"));
    dr& w = open();
    w.Timer1_Timer();
    const QString dir = core::settings().pictureDir;
    const QString first = text(shop, "select PicIndex from G_Goods_Pic p join G_Goods_GoodsList g on g.GoodsID=p.GoodsID where g.GoodsNO='../up'");
    EXPECT_FALSE(first.contains(QLatin1Char('/')) || first.contains(QLatin1String("..")));
    QFile f(QDir(dir).filePath(first));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << first;
    EXPECT_EQ(f.readAll(), QByteArray("JPEGDATA"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 1);   // nothing fetched from file:
    EXPECT_EQ(count(shop, "select count(*) from G_Goods_Pic"), 2);
}

} // namespace
