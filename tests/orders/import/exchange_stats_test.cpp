/*
 * Checks the courier statistics that the kdtj window writes into Text1. SetUp stores seven orders
 * that differ in registration day, shop, courier and shipping state, and the test compares the
 * report's text: a heading, a block for each courier in kd, then the totals. The same form is
 * counted on opening, on another shop choice and on the button, so each step starts from the state
 * the last one left.
 */
#include "exchange_support.h"
#include "orders/import/kdtj.h"

#include <QLocale>

namespace {

class ExchangeStatsTest : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        // The combo's first choice carries this list as it stands (全部店铺/1,2,0), so order 7 of shop
        // 3 stays out of the counts.
        core::session().UserShopList = QStringLiteral("1,2,0");
        exec(shop, "insert into kd (id, ptype, kdname, LogisticID) values (101, 0, '中通', 1001)");
        exec(shop, "insert into kd (id, ptype, kdname, LogisticID) values (102, 0, '圆通', 1002)");
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString before = QDate::currentDate().addDays(-2).toString(QStringLiteral("yyyy-MM-dd"));
        struct O { int id; const char* reg; int shopId; int courier; const char* issd; bool shippedToday; } orders[] = {
            {1, "t", 1, 1001, "未发货", false},
            {2, "t", 1, 1001, "发货完成", true},
            {3, "t", 2, 1001, "<b>已包装等快递取件</b>", true},
            {4, "t", 1, 1003, "未发货", false},     // courier without an express rule row
            {5, "t", 1, 0, "未发货", false},        // no courier
            {6, "b", 1, 1001, "发货完成", true},    // registered earlier, shipped today
            {7, "t", 3, 1001, "发货完成", true},    // a shop the user may not see
        };
        // fahuodate arrives either already quoted or as a bare null, which is why %6 has no quotes
        // in the statement.
        for (const O& o : orders)
            exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, RegTime, shopid, LogisticID, issd, fahuodate) "
                                      "values (%1, '%2 10:00:00', %3, %4, '%5', %6)")
                           .arg(o.id)
                           .arg(o.reg[0] == 't' ? today : before)
                           .arg(o.shopId)
                           .arg(o.courier)
                           .arg(QString::fromUtf8(o.issd))
                           .arg(o.shippedToday ? QStringLiteral("'") + today + QStringLiteral(" 15:00:00'") : QStringLiteral("null")));
    }
    QString head(const QString& entry, const QDate& a, const QDate& b) {
        return QStringLiteral("\n") + entry + QStringLiteral(" 统计日期：") + QLocale().toString(a, QLocale::ShortFormat) +
               QStringLiteral(" 至 ") + QLocale().toString(b, QLocale::ShortFormat) + QStringLiteral("\n\n");
    }
};

TEST_F(ExchangeStatsTest, counts_per_courier_by_day_and_shop) {
    kdtj& w = ui::form<kdtj>();
    const QDate today = QDate::currentDate();
    ASSERT_EQ(w.Combo5->count(), 3);
    EXPECT_EQ(w.Combo5->itemText(1), QStringLiteral("旗舰店/1"));
    const QString rule(43, QLatin1Char('-'));
    // Orders 1, 2 and 3 make courier 1001's total of 3; its combined count of 3 is orders 2, 3 and
    // 6, all shipped today. The footer's 4 is more than the courier lines add up to, because it
    // also counts an order whose courier has no kd row.
    EXPECT_EQ(w.Text1->toPlainText(),
              head(QStringLiteral("全部店铺/1,2,0"), today, today) +
                  QStringLiteral("中通-1001 总订单数为：3   实际发出：2   综合发出：3\n\n圆通-1002 总订单数为：0\n\n") + rule +
                  QStringLiteral("\n总订单数为：4   实际发出：2   综合发出：3"));

    // another shop recounts at once
    w.Combo5->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it to set off the recount.
    emit w.Combo5->activated(2);
    EXPECT_EQ(w.Text1->toPlainText(),
              head(QStringLiteral("二店/2"), today, today) +
                  QStringLiteral("中通-1001 总订单数为：1   实际发出：1   综合发出：1\n\n圆通-1002 总订单数为：0\n\n") + rule +
                  QStringLiteral("\n总订单数为：1   实际发出：1   综合发出：1"));

    // a range that ends before it starts counts nothing
    w.Combo5->setCurrentIndex(0);
    // Order 6 was registered two days ago, between these two dates, so swapping them would give a
    // total of 1 instead of 0.
    w.da1->setDate(today.addDays(-1));
    w.da2->setDate(today.addDays(-3));
    w.Command1->click();
    EXPECT_TRUE(w.Text1->toPlainText().endsWith(QStringLiteral("中通-1001 总订单数为：0\n\n圆通-1002 总订单数为：0\n\n") + rule +
                                                QStringLiteral("\n总订单数为：0   实际发出：0   综合发出：0")));

    // a typed choice that is no list of numbers never reaches the statement
    const QString before = w.Text1->toPlainText();
    w.Combo5->setEditText(QStringLiteral("全部店铺/1) or (1=1"));
    w.Command1->click();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(w.Text1->toPlainText(), before);
}

} // namespace
