/*
 * Looks up parcel numbers in the returns window and checks its labels, colours and messages. A
 * lookup joins two sources: the warehouse scans in thh, and the orders whose history text contains
 * the number. Their kind decides between the refund message and the exchange warning. The form
 * stays the same between lookups, so a test that looks up twice also sees what the first one left
 * behind.
 */
#include "support/suite_test.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "orders/entry/thcx.h"

#include <QLabel>

namespace {

class ThcxTest : public SuiteTest {
protected:
    const QString shop = QStringLiteral("shop");
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        // Rows 1 and 5 hold the same number; the lookup has to report the later one, scanned by
        // w2.
        exec(shop, "insert into thh (id, wldh, datea, userid, ren) values (1, 'SF100', '2026-12-01 10:00:00', 'w1', '旧的登记')");
        exec(shop, "insert into thh (id, wldh, datea, userid, ren) values (5, 'SF100', '2026-12-02 11:00:00', 'w2', '吊牌完好')");
        // NULL scanner and note: the label then ends right after its caption.
        exec(shop, "insert into thh (id, wldh, datea, userid, ren) values (6, 'YT200', '2026-12-03 09:00:00', NULL, NULL)");
        exec(shop, "insert into thh (id, wldh, datea, userid, ren) values (7, 'ZT300', '2026-12-03 09:00:00', 'w1', '')");
    }
    // A null kind is stored as SQL NULL, not as quoted text.
    void orderHolding(int id, const char* ptype, const char* history) {
        exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, ptype, thhmesssage) values (%1, %2, '%3')")
                       .arg(id)
                       .arg(ptype ? QStringLiteral("'%1'").arg(QString::fromUtf8(ptype)) : QStringLiteral("NULL"))
                       .arg(QString::fromUtf8(history)));
    }
    // The button empties the box, so the number is typed anew for each lookup.
    thcx& lookup(const char* typed) {
        thcx& w = ui::form<thcx>();
        w.Text1->setText(QString::fromUtf8(typed));
        w.Command1->click();
        return w;
    }
};

TEST_F(ThcxTest, finds_the_latest_scan_and_the_order_holding_the_number) {
    orderHolding(1, "换货", "物流单号：SF100");
    orderHolding(2, "退货", "物流单号：SF100");   // the larger key decides
    orderHolding(3, "换货", "物流单号：sf100");   // other characters
    // The number is found without its blanks and in upper case, yet title and messages repeat it
    // as typed. Order 3 holds it in lower case and must not match, or its larger key would turn
    // the result into an exchange.
    thcx& w = lookup(" sf100 ");
    EXPECT_EQ(w.Frame1->title(), "单号[(退货) sf100 ] 查询结果!");
    EXPECT_EQ(w.Label3->text(), "恭喜： sf100  退货已经收到!    扫件时间：2026-12-02 11:00:00 扫件人：w2");
    EXPECT_EQ(w.Label4->text(), "订单找到：退货");
    EXPECT_EQ(w.Text2->toPlainText(), "吊牌完好");
    EXPECT_EQ(w.Text1->text(), "");
    EXPECT_EQ(lastMessage(), "(退货)=>重要提醒：[ sf100 ] 此单为退货订单，货已收到,可以给客户退款！");
    EXPECT_EQ(w.Label3->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(ThcxTest, an_exchange_wins_and_its_colour_goes_with_the_next_lookup) {
    // The kind contains both words, and the exchange must win: the buyer is not to be refunded.
    orderHolding(1, "换货<退货>", "YT200");
    // Its larger key would decide if NULL counted. It is also the one order holding ZT300, so the
    // second lookup below finds the scan but no order.
    orderHolding(2, NULL, "YT200 ZT300");   // a kind that is NULL counts for nothing
    thcx& w = lookup("YT200");
    EXPECT_EQ(w.Frame1->title(), "单号[(换货)YT200] 查询结果!");
    EXPECT_EQ(lastMessage(), "(换货)=>XXX！！！重要提醒：[YT200] 此单为换货订单，请不要给客户退款！");
    EXPECT_EQ(w.Label4->palette().color(QPalette::Window), QColor(128, 128, 255));
    EXPECT_EQ(w.Label3->text(), "恭喜：YT200 退货已经收到!    扫件时间：2026-12-03 09:00:00 扫件人：");
    // the stored kind reads as stored: its "<退货>" is text, not a tag the label drops
    EXPECT_EQ(w.Label4->text(), "订单找到：换货<退货>");
    for (QLabel* l : {w.Label3, w.Label4}) EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
    // Drops the first lookup's message, so the last check speaks for the second lookup alone.
    shown.clear();
    lookup("ZT300");
    EXPECT_EQ(w.Label4->text(), "订单查询失败！未查到对应订单！可能未登记退货物流单号！");
    // The same label was coloured by the lookup before; a kept colour would warn of an exchange
    // that was not found.
    EXPECT_NE(w.Label4->palette().color(QPalette::Window), QColor(128, 128, 255));
    EXPECT_TRUE(shown.empty());
}

TEST_F(ThcxTest, unknown_and_wildcard_numbers_find_nothing) {
    orderHolding(1, "退货", "SF100");
    // As LIKE patterns, SF1_0 would match SF100 and the percent sign any number.
    for (const char* typed : {"NOPE", "", "SF1_0", "%"}) {
        thcx& w = lookup(typed);
        EXPECT_EQ(w.Label3->text(), "仓库  未收到此货") << typed;
        EXPECT_EQ(w.Text2->toPlainText(), " sorry ! no data!") << typed;
        EXPECT_EQ(w.Label4->text(), "") << typed;
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(ThcxTest, tracking_page_uses_the_number_looked_up_last) {
    QStringList opened;
    // Stands in for the browser window and notes the address and text the session holds at the
    // moment it is opened.
    ui::registerWindow(QStringLiteral("toolie"), [&] { opened << core::session().BrowserUrl + QLatin1Char('|') + core::session().BrowserText; });
    core::settings().setValue(QStringLiteral("sites/parcel_tracking"), QStringLiteral("http://track.example/q.htm?moduleid=425&k=111"));
    thcx& w = ui::form<thcx>();
    // Nothing has been looked up yet, so there is no number to track.
    w.Command2->click();
    EXPECT_EQ(lastMessage(), "单号不能为空！或者您没有选择快递公司!");
    lookup(" NOPE ");
    EXPECT_EQ(w.Text1->text(), "");
    // The box is empty by now, so the number comes from the last lookup, even though that one
    // found nothing.
    w.Command2->click();
    EXPECT_EQ(opened, QStringList{"http://track.example/q.htm?moduleid=425&k=111|查询单号： NOPE"});
}

} // namespace
