// Order search, return lookup and goods grid of the panel.
#include "messenger/panel_logic.h"
#include "messenger_fixture.h"
#include "platform/media/poller.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

TEST(KindTag, first_rule_that_holds_wins) {
    const std::pair<const char*, const char*> cases[] = {
        {"废单售后换", "[废单]"}, {"售后预换", "[预换:售]"}, {"售后预补", "[预补:售]"}, {"售后换货", "[换:售后]"},
        {"售后补发", "[补:售后]"}, {"售后改地址", "[改:售后]"}, {"运费单", "[运费单]"}, {"换货", "[换货]"},
        {"正常订单", "[正常]"},   {"", "[]"},
    };
    for (const auto& [ptype, tag] : cases) EXPECT_EQ(messenger::kindTag(QString::fromUtf8(ptype)), QString::fromUtf8(tag)) << ptype;
    EXPECT_EQ(messenger::kindTag(QVariant()), QStringLiteral("[]"));
}

class OrderSearchTest : public MessengerTest {
protected:
    void SetUp() override {
        MessengerTest::SetUp();
        exec("shop", "insert into G_Trade_TradeList (TradeID, RegTime, ptype, issd, TradeNick, remark, printexpress, shopid) values "
                     "(1, '2026-12-01 10:00:00', '售后预换', '已发货', 'nick_a', '厂家甲', 7, 1),"
                     "(2, '2026-12-03 10:00:00', '正常订单', null, 'nick%b', '', 7, 2),"
                     "(3, '2026-12-02 10:00:00', '正常订单', '', 'nick_c', '厂家甲', 8, 3),"
                     "(4, '2026-11-30 10:00:00', '正常订单', '', 'o''neil?%1', '', 9, 1)");
        exec("shop", "insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (10, 'AB-1'), (11, 'AB-2')");
        exec("shop", "insert into G_Trade_GoodsList (TradeID, GoodsID) values (1, 10), (1, 11), (3, 10)");
    }
    QStringList run(const QString& mode, const QString& text) {
        auto& p = panel();
        p.searchlb->setEditText(mode);
        p.search->setText(text);
        p.orders->searchClicked();
        QStringList out;
        for (int i = 0; i < p.ListView1->topLevelItemCount(); ++i) out << p.ListView1->topLevelItem(i)->text(1);
        return out;
    }
};

// Every mode keeps to the user's shops (order 3 is of shop 3), newest first.
TEST_F(OrderSearchTest, modes_find_the_users_orders) {
    struct Case { const char* mode; const char* text; QStringList ids; };
    const Case cases[] = {
        {"模糊查询", "nick", {"2", "1"}},
        {"旺旺号", "ni ck_a", {"1"}},            // blanks go
        {"旺旺号", "%", {"2", "4"}},             // a typed wildcard is a character
        {"旺旺号", "o'neil?%1", {"4"}},          // a quote, a mark and a place marker as typed
        {"模糊查询", "'", {"4"}},
        {"厂家", "厂家甲", {"1"}},
        {"采购订单号", "厂家甲", {"1"}},
        {"货运单打印批次", "7", {"2", "1"}},
        {"产品货号", "AB", {"1"}},               // once, though two lines match
    };
    for (const Case& c : cases) EXPECT_EQ(run(QString::fromUtf8(c.mode), QString::fromUtf8(c.text)), c.ids) << c.mode;
    EXPECT_EQ(panel().search->text(), QStringLiteral("AB"));
    EXPECT_TRUE(messages().isEmpty());
    run(QStringLiteral("模糊查询"), QStringLiteral("nick"));
    QTreeWidgetItem* newest = panel().ListView1->topLevelItem(0);
    EXPECT_EQ(newest->text(0), QStringLiteral("[正常]2026-12-03"));
    EXPECT_EQ(newest->text(2), QStringLiteral("无数据"));
    EXPECT_EQ(panel().ListView1->topLevelItem(1)->text(0), QStringLiteral("[预换:售]2026-12-01"));
}

TEST_F(OrderSearchTest, refusals_and_empty_results) {
    struct Case { const char* mode; const char* text; const char* message; };
    const Case cases[] = {
        {"旺旺号", "   ", "信息不能为空"},
        {"货运单打印批次", "7a", "请输入数字：货运单打印批次"},
        {"接单人", "x", "查询失败。无信息！"},
        {"订单来源", "x", "查询失败。无信息！"},
        {"退件记录", "x", "查询失败。无信息！"},
        {"旺旺号", "none", "查询失败。无信息！"},
    };
    for (const Case& c : cases) {
        shown.clear();
        EXPECT_TRUE(run(QString::fromUtf8(c.mode), QString::fromUtf8(c.text)).isEmpty());
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)}) << c.mode;
    }
    // no shop the user may see (or a list that is not numbers): nothing found
    for (const char* shops : {"", "1) or (1=1", "无数据"}) {
        core::session().UserShopList = QString::fromUtf8(shops);
        EXPECT_TRUE(run(QStringLiteral("模糊查询"), QStringLiteral("nick")).isEmpty()) << shops;
    }
    // an order window repeating the search over an empty box: silent
    shown.clear();
    panel().search->clear();
    panel().Command2_Click();
    EXPECT_TRUE(messages().isEmpty());
}

// The newest scan of the number, typed in any case; the caption shows it as typed.
TEST_F(MessengerTest, return_lookup_ignores_case) {
    exec("shop", "insert into thh (wldh, datea, userid) values ('YT123', '2026-12-01 09:00:00', 'w1'), ('YT123', '2026-12-02 09:00:00', 'w2')");
    auto& p = panel();
    p.Text3->setText(QStringLiteral("yt123"));
    p.orders->Command3_Click();
    EXPECT_EQ(p.Frame2->title(), QStringLiteral("单号[yt123] 查询结果"));
    EXPECT_EQ(p.Label5->text(), QStringLiteral("恭喜：yt123 退货已经收到!    扫件时间：2026-12-02 09:00:00 扫件人：w2"));
    p.Text3->setText(QStringLiteral("zz"));
    p.orders->Command3_Click();
    EXPECT_EQ(p.Label5->text(), QStringLiteral("仓库  未收到此货"));
    // a stored scanner name with markup reads as stored, never drawn
    exec("shop", "insert into thh (wldh, datea, userid) values ('SF9', '2026-12-03 09:00:00', '<b>w3</b>')");
    p.Text3->setText(QStringLiteral("SF9"));
    p.orders->Command3_Click();
    EXPECT_TRUE(p.Label5->text().endsWith(QStringLiteral("扫件人：<b>w3</b>")));
    EXPECT_EQ(p.Label5->textFormat(), Qt::PlainText);
    p.Text3->clear();
    p.orders->Command9_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("单号不能为空！ "));
}

// The goods grid: ten at load, a search empties the box; the picture follows
// the current row and goes when the goods has none.
TEST_F(MessengerTest, goods_grid_and_picture) {
    for (int i = 1; i <= 12; ++i)
        exec("shop", QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (%1, 'G%1')").arg(i));
    auto& p = panel();
    EXPECT_EQ(p.goods()->count(), 10);
    p.Text1->setText(QStringLiteral("G1"));
    p.goodsTab->Command1_Click();
    EXPECT_EQ(p.goods()->count(), 4);   // G1, G10, G11, G12
    EXPECT_TRUE(p.Text1->text().isEmpty());
    EXPECT_TRUE(p.Image14->pixmap().isNull());
}
