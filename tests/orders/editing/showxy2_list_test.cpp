// The further-operations window: what it offers per department and order state,
// that every offered text has its handler, and the open-window flag.
#include "editing_fixture.h"
#include "core/session.h"
#include "orders/editing/showxy2.h"

#include <QSet>

namespace {

class Showxy2ListTest : public EditingTest {
protected:
    // Stores order 50 in the given state, opens the window on it for the given department and
    // returns what the box offers. The id is fixed, so the caller must unload the window and
    // delete the order before the next call. The prompt 请选择 is the current text but not an entry,
    // which is why an empty offer comes back as an empty list.
    QStringList offeredFor(const char* dept, const QString& assignments) {
        order(50, assignments);
        core::session().UserDept = QString::fromUtf8(dept);
        core::session().OrderTradeId = QStringLiteral("50");
        showxy2& w = ui::form<showxy2>();
        QStringList items;
        for (int i = 0; i < w.Combo1->count(); ++i) items << w.Combo1->itemText(i);
        EXPECT_EQ(items, w.offered());
        EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("请选择"));
        return items;
    }
};

// 配货 gets the reprint at status 5 unless ptype contains 废单; an empty issd is accepted, NULL isn't.
// 售后 gets the unshipped list at status 2 or 5 but not at 0, while a shipped issd gives the shipped
// list even at status 0. 错发货完成 counts as shipped, so issd is searched and not compared whole. The
// department is compared whole: 售后部 gets nothing. 老板 gets the full list even for a void order.
TEST_F(Showxy2ListTest, lists_by_department_and_order_state) {
    const QStringList a = editing::afterSalesUnshipped(), b = editing::afterSalesShipped();
    const QStringList reprint{QStringLiteral("(print)更改面单并重新打单")};
    struct Case {
        const char* dept;
        const char* assignments;
        QStringList expected;
    } cases[] = {
        {"配货", "TradeStatus=5, issd='未发货', ptype='正常'", reprint},
        {"配货", "TradeStatus=5, issd='', ptype=''", reprint},
        {"配货", "TradeStatus=0, issd='未发货', ptype='正常'", {}},
        {"配货", "TradeStatus=5, issd='未发货', ptype='废单 正常'", {}},
        {"配货", "TradeStatus=5, issd=NULL, ptype='正常'", {}},
        {"售后", "TradeStatus=5, issd='未发货'", a},
        {"售后", "TradeStatus=2, issd='订单正常，准备发货中。。。'", a},
        {"售后", "TradeStatus=0, issd='未发货'", {}},
        {"售后", "TradeStatus=0, issd='发货完成'", b},
        {"售后", "TradeStatus=11, issd='错发货完成'", b},
        {"售后", "TradeStatus=11, issd='已包装等快递取件'", b},
        {"售后", "TradeStatus=5, issd=NULL", {}},
        {"售后部", "TradeStatus=5, issd='未发货'", {}},
        {"财务", "TradeStatus=5, issd='未发货'", {}},
        {"老板", "TradeStatus=0, issd='废单', ptype='废单'", editing::ownerOperations()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + " / " + c.assignments);
        EXPECT_EQ(offeredFor(c.dept, QString::fromUtf8(c.assignments)), c.expected);
        // The next case stores order 50 again with other values, so the open window and the old
        // row both have to go first.
        ui::unloadAllForms();
        exec(shop, "delete from G_Trade_TradeList");
    }
    // The cases compare the box with the same functions that supply it, so an entry lost there
    // would go unnoticed; the sizes pin it down.
    EXPECT_EQ(a.size(), 8);
    EXPECT_EQ(b.size(), 15);
}

// Samples at fixed positions reveal a shifted or dropped text, and the set of 46 rules out
// duplicates. The exclamation marks belong to the text, since the operations are looked up by the
// exact wording.
TEST_F(Showxy2ListTest, the_owners_list_is_the_46_texts_in_order) {
    const QStringList& l = editing::ownerOperations();
    ASSERT_EQ(l.size(), 46);
    EXPECT_EQ(l.first(), QStringLiteral("改为状态->正常"));
    EXPECT_EQ(l.at(1), QStringLiteral("要求仓库更改发货件信息-然后再发货!!!!!!!!!!!!!!"));
    EXPECT_EQ(l.at(16), QStringLiteral("错判!"));
    EXPECT_EQ(l.at(23), QStringLiteral("改成售后换货单"));
    EXPECT_EQ(l.at(31), QStringLiteral("生成新单：原件已退回需重发"));
    EXPECT_EQ(l.at(32), QStringLiteral("取消订单并作废订单XXXX!!!!!!!!!!!!!!"));
    EXPECT_EQ(l.at(34), QStringLiteral("取消加急等XXXX!!!!!!!!!!!!!"));
    EXPECT_EQ(l.last(), QStringLiteral("还原为->未发货正常单"));
    EXPECT_EQ(QSet<QString>(l.begin(), l.end()).size(), 46);
}

// The offered texts and the executor's keys agree character for character.
TEST_F(Showxy2ListTest, every_offered_text_has_a_handler_and_every_handler_is_offered) {
    // A set is used because a text may stand in more than one of the three lists. The reprint text
    // is added by hand, as it is offered to 配货 outside them.
    QSet<QString> offered;
    for (const QStringList* l : {&editing::ownerOperations(), &editing::afterSalesUnshipped(), &editing::afterSalesShipped()})
        for (const QString& t : *l) offered.insert(t);
    offered.insert(QStringLiteral("(print)更改面单并重新打单"));
    const QStringList handled = editing::handledOperations();
    for (const QString& t : offered) EXPECT_NE(editing::handlerOf(t), nullptr) << t;
    for (const QString& t : handled) EXPECT_TRUE(offered.contains(t)) << t;
    // A text listed twice among the handled ones would make the set smaller than the list.
    EXPECT_EQ(QSet<QString>(handled.begin(), handled.end()).size(), handled.size());
    int generating = 0;
    // Each true adds 1, so the sum is the number of operations that generate a new order.
    for (const QString& t : handled) generating += editing::generatesOrder(t);
    EXPECT_EQ(generating, 8);
}

TEST_F(Showxy2ListTest, reason_box_follows_the_operation) {
    order(50);
    core::session().OrderTradeId = QStringLiteral("50");
    showxy2& w = ui::form<showxy2>();
    w.Combo1->setEditText(QStringLiteral("加急"));
    // Setting the edit text doesn't stand for a choice by the user, so the handler that refills
    // Combo2 is called directly. 加急 leaves one reason, the operation's own text, while the resend
    // operation turns the same box into a list of three couriers.
    w.Combo1_Click();
    EXPECT_EQ(w.Combo2->count(), 1);
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("加急"));
    w.Combo1->setEditText(editing::kReturnedResend);
    w.Combo1_Click();
    ASSERT_EQ(w.Combo2->count(), 3);
    EXPECT_EQ(w.Combo2->itemText(1), QStringLiteral("南方速运/1002"));
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("东方快递/1001"));
}

TEST_F(Showxy2ListTest, open_order_takes_the_key_it_is_handed_and_the_flag_follows_the_windows) {
    order(50);
    order(60, "TradeStatus=11, issd='发货完成'");
    core::session().UserDept = QStringLiteral("售后");
    // The session names order 50 and the call hands over 60. Order 60 is shipped and 50 isn't, so
    // the shipped list expected below can only come from the handed key.
    core::session().OrderTradeId = QStringLiteral("50");
    editing_test::loadOrderWindow();   // the order window stays open behind
    ui::callWindow(QStringLiteral("showxy2"), QStringLiteral("openOrder"), {QStringLiteral("60")}, ui::CallMode::LoadHidden);
    showxy2& w = ui::form<showxy2>();
    EXPECT_EQ(w.orderKey(), QStringLiteral("60"));
    EXPECT_EQ(w.offered(), editing::afterSalesShipped());
    EXPECT_EQ(core::orderWindowState(), QStringLiteral("show1"));
    w.Unload();
    // The flag covers both windows: closing one of them must not reset it while the other is open.
    // It turns to noshow1 only after showxy has gone too.
    EXPECT_EQ(core::orderWindowState(), QStringLiteral("show1"));   // showxy is still open
    editing_test::unloadOrderWindow();
    EXPECT_EQ(core::orderWindowState(), QStringLiteral("noshow1"));
}

} // namespace
