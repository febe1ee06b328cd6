/*
 * Follows one customer's window from the list that opens it to the order it hands on. The steps
 * share one database and depend on their order: the seeded orders feed the row checks, then a
 * status is saved, then notes are added, and last an order is opened. The customer key is fixed
 * when the window opens, so moving the list later must not redirect a save.
 */
#include "customers_fixture.h"
#include "orders/customers/kehuglshow.h"

namespace {

TEST_F(CustomersTest, the_customer_window_shows_orders_call_state_and_notes) {
    customer(9, "nick", 0, "stat2='已搜索', stat3='已更新'");
    customer(10, "other", 0);
    for (int i = 1; i <= 30; ++i)
        exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNO2, TradeNick, sndto, alltotal, shopid, RegTime, CustomerID) "
                                  "values (%1, 'NO%1', 'nick', %2, 10.5, 1, '2026-03-04 10:11:12', %1)")
                       .arg(i)
                       .arg(i == 30 ? QStringLiteral("null") : QStringLiteral("'张三'")));
    // Order 29 gets 2 + 3 = 5 pieces. Order 30 has no lines and a null sndto, so the first row
    // tests missing values.
    exec(shop, "insert into G_Trade_GoodsList (TradeID, GoodsID, SellCount) values (29, 1, 2), (29, 2, 3)");
    kehugl& l = list();
    l.ListView1->setCurrentItem(row(l, 9));
    l.ListView1_DblClick();
    ASSERT_TRUE(ui::formLoaded<kehuglshow>());
    kehuglshow& w = ui::form<kehuglshow>();
    EXPECT_EQ(w.customerId, "9");
    ASSERT_EQ(w.ListView1->topLevelItemCount(), 27);
    // addXX returns all 30 matching orders although the list holds just 27 rows.
    EXPECT_EQ(w.addXX(), 30);
    QTreeWidgetItem* first = w.ListView1->topLevelItem(0);   // the largest CustomerID first
    EXPECT_EQ(first->text(0), "NO30");
    EXPECT_EQ(first->text(3), "");
    EXPECT_EQ(first->text(5), "0");
    EXPECT_EQ(first->text(6), "一店");
    EXPECT_EQ(first->text(7), "2026/3/4");
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(5), "5");
    EXPECT_EQ(w.ListView1->topLevelItem(1)->text(4), "10.5");

    // the untouched box only shows its text
    w.Command1->click();
    EXPECT_EQ(messages(), QStringList{"请选择状态"});
    w.Combo1->setCurrentText(QStringLiteral("14:00"));
    l.ListView1->setCurrentItem(row(l, 10));   // the list moves meanwhile: the window keeps its customer
    w.Command1->click();
    EXPECT_EQ(lastMessage(), "ok");
    EXPECT_EQ(field(9, "stat"), "14:00");
    // Saving the status must leave the two neighbouring columns as seeded.
    EXPECT_EQ(field(9, "stat2"), "已搜索");
    EXPECT_EQ(field(9, "stat3"), "已更新");
    EXPECT_EQ(field(10, "stat"), "");

    // Enter in an empty note box adds an empty note by the user
    emit w.Text1->returnPressed();
    w.Text1->setText(QStringLiteral(" 已回访 "));
    w.Command2->click();
    EXPECT_EQ(count("server", "select count(*) from gdtable where gdpid='9' and userid='u1' and gdtxt=''"), 1);
    // The blanks typed around the note are gone in the stored text.
    EXPECT_EQ(count("server", "select count(*) from gdtable where gdpid='9' and gdtxt='已回访'"), 1);
    EXPECT_EQ(w.Adodc1->count(), 2);
    EXPECT_TRUE(w.Text1->text().isEmpty());

    // the order's key, not the customer's, goes to the order window
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(2));
    w.ListView1_DblClick();
    EXPECT_EQ(core::session().OrderTradeId, "28");
}

} // namespace
