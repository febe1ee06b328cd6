// Batch operations and the merge: what each writes, in one transaction.
#include "console_fixture.h"
#include "orders/console/console_sql.h"
#include "node_membership.h"

namespace {

// Drives the console through its own controls: orders are written to the table, the list is
// refilled, rows are ticked and the button is pressed. The checks then read the tables back, so
// they cover what was stored and not only what the window shows.
class OperationsTest : public ConsoleTest {
protected:
    // Runs `op` on the ticked orders and returns the messages shown.
    QStringList run(shop_dian& w, const QString& op, std::initializer_list<int> ids) {
        // The list must be refilled before ticking, since orders inserted after the last fill have
        // no row yet.
        w.addXX();
        tick(w, ids);
        // The box is editable, so this also takes an operation that is not in its list.
        w.Combo2->setEditText(op);
        // Cleared right before the click, so the returned messages come from this operation alone.
        shown.clear();
        w.Command1->click();
        return messages();
    }
    // Operations append to the remark behind a line break, so the part after the last one is the
    // newest line. Use it only after an append: without a break lastIndexOf gives -1 and mid(1)
    // would drop the first character.
    QString remarkTail(int id) {
        const QString r = field(id, "remark");
        return r.mid(r.lastIndexOf(QStringLiteral("\r\n")) + 2);
    }
};

TEST_F(OperationsTest, each_operation_writes_its_columns_remark_reset_and_log) {
    struct Case {
        // Position in console::operations() counted from 1, so the lookup below subtracts 1.
        int item;
        const char* columns;    // select list checked after the run
        const char* expected;   // its values joined by "|"
        const char* remarkHead; // start of the appended remark line
        // Whether the marketplace row is marked for sending again: curStatus goes from 1 to 4 when
        // true and stays 1 when false.
        bool reset;
    };
    const Case cases[] = {
        {1, "thh", "加急", "| 批量操作：加急发货  原单号: 东方快递:DF9", false},
        {2, "TradeStatus, issd", "5|审单并报货完成-等待配货中", "|    原单号: 东方快递:DF9  批量采购时间：", false},
        {4, "TradeStatus, issd, bstockout", "11|已包装等快递取件|1", "| 批量操作：已包装等快递取件  原单号: 东方快递:DF9   操作时间：", true},
        {7, "TradeStatus, issd", "11|交易已结束", "| 批量操作：交易已结束  原单号:", false},
        {8, "TradeStatus, ptype, issd", "0|批量取消订单并作废订单|订单已作废", "订单已作废| 批量操作：取消订单并作废订单XXXX------X  原单号: 东方快递:DF9  操作时间：", false},
        {9, "PostID, issd", "结束未录快递单|订单已结束", "| 批量操作：结束未录快递单 原单号: 东方快递:DF9  操作时间：", false},
        {11, "TradeStatus, bstockout, issd", "11|1|配货中", "| 批量操作：API发货重置  原单号:", true},
        {12, "LogisticID, PostID, TradeStatus, issd, printpos, PrintExpress", "0||2|未发货|0|0", "|系统信息:还原为未打印新单   原单号： DF9    操作时间：", true},
        {13, "LogisticID, PostID, TradeStatus, issd", "1001||5|未发货", "|系统信息:强行打单 需手工补充产品 原单号：东方快递:DF9  操作时间：", true},
        {15, "TradeStatus", "5", "| 批量操作：返回打印区修改  [原单号: 东方快递:DF9 配货中 ]  操作时间：", true},
        {18, "TradeStatus, fahuo1", "5|", "| 批量操作：取消淘宝点发货  原单号:", false},
        {19, "TradeStatus, ptype, issd", "5|正常|未发货", "|系统信息:强行打单 需手工补充产品 原单号： 东方快递:DF9  操作时间：", true},
        {21, "TradeStatus, LogisticID, thh, issd, PostID", "5|1023|改面单|(改面单)配货中|", "| 批量操作：(print)更改面单并重新打单  [原单号: 东方快递:DF9 配货中 ]  操作时间：", true},
    };
    // Each case gets an order of its own with the same start, so no operation sees what an earlier
    // one wrote.
    for (int id = 1; id <= int(std::size(cases)); ++id) {
        order(id, "TradeStatus=5, issd='配货中', LogisticID=1001, PostID='DF9', printpos=3, PrintExpress=2, fahuo1='x', remark='旧备注'");
        // The row starts at 1, which differs from the reset value 4, so both a reset and its
        // absence can be seen.
        exec(shop, QStringLiteral("insert into G_API_TradeList (TradeID, curStatus, SynStatus) values (%1, 1, 1)").arg(id));
    }
    shop_dian& w = console();
    int id = 0;
    for (const Case& c : cases) {
        // The order number follows the place in the table, not the item: the fourth case is item 7
        // and runs on order 4.
        ++id;
        SCOPED_TRACE(c.item);
        const QString op = console::operations().at(c.item - 1);
        EXPECT_EQ(run(w, op, {id}), QStringList{op + QStringLiteral(" 操作成功！")});
        QStringList got;
        const ado::Rows r = db(shop).Select(QStringLiteral("select ") + QString::fromUtf8(c.columns) + QStringLiteral(" from G_Trade_TradeList where TradeID=?"), {id});
        for (const QVariant& v : r.rows.at(0)) got << (v.isNull() ? QStringLiteral("NULL") : v.toString());   // a cleared text is '', never NULL
        EXPECT_EQ(got.join(QLatin1Char('|')), QString::fromUtf8(c.expected));
        // The earlier remark has to survive in front of the new line; an operation may only add to
        // it.
        EXPECT_TRUE(field(id, "remark").startsWith(QStringLiteral("旧备注\r\n")));
        EXPECT_TRUE(remarkTail(id).startsWith(QString::fromUtf8(c.remarkHead))) << remarkTail(id).toStdString();
        EXPECT_EQ(value(shop, QStringLiteral("select curStatus from G_API_TradeList where TradeID=%1").arg(id)).toInt(), c.reset ? 4 : 1);
        // The log has one wording for all operations, built from the operation's name, even where
        // the remark line uses another text, as the "系统信息" ones do. It quotes the waybill from
        // before the change, since some operations clear it.
        const QString log = value(shop, QStringLiteral("select ptxt from gdtxt where pid='%1'").arg(id)).toString();
        EXPECT_TRUE(log.startsWith(QStringLiteral("[老板:u1]    操作原因：| 批量操作：") + op + QStringLiteral("  原单号: 东方快递:DF9   操作时间："))) << log.toStdString();
        EXPECT_TRUE(log.endsWith(QStringLiteral(" 操作完成")));
    }
    // Each run so far covered one order, so there must be as many log rows as cases.
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from gdtxt where douser='u1'")), int(std::size(cases)));
    // twice: the status text carries the mark twice
    run(w, console::operations().at(20), {13});
    // Item 21 puts its mark before the current status and does not look for one already there.
    // Order 13 is the table's last case and so has been through it once.
    EXPECT_EQ(field(13, "issd"), "(改面单)(改面单)配货中");
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from gdtxt where pid='13'")), 2);
}

// After each operation the order stands in exactly the nodes its new state names,
// and the counts beside them count it: an operation that takes the waybill away
// puts the order back among those to print.
TEST_F(OperationsTest, each_operation_leaves_the_order_in_the_nodes_of_its_state) {
    // picking (8), in progress (11), with a waybill in progress (13), urgent (59) before
    const QList<int> expected[] = {
        {8, 11, 13, 59}, {8, 11, 13, 59}, {8, 11, 13, 59}, {59}, {59}, {59}, {11, 13, 59},
        {56, 59}, {11, 13, 59}, {8, 11, 13}, {8, 11, 13, 59},
        {4, 11, 14, 15, 29},   // 还原为->未打印新单: new, unprinted, no waybill, with a remark
        {4, 11, 29},           // 强行进入打单区: to print
        {4, 11, 14, 15, 29},   // 还原为->未打印正常单
        {8, 11, 13, 59}, {59}, {11, 13, 59}, {8, 11, 13, 59},
        {5, 11, 13},           // 还原为->未发货正常单: keeps its waybill
        {59},
        {4, 11, 29},           // 改面单: to print again
    };
    // The table is matched to the operations by position alone, so an operation added or removed
    // must stop the test here and not shift the expectations.
    ASSERT_EQ(std::size(expected), size_t(console::operations().size()));
    shop_dian& w = console();
    for (int item = 1; item <= int(std::size(expected)); ++item) {
        SCOPED_TRACE(console::operations().at(item - 1).toStdString());
        // The waybill and the urgent mark are what most expectations turn on: an operation that
        // clears the one drops node 13, and one that rewrites the other drops node 59.
        order(item, "TradeStatus=5, issd='配货中', LogisticID=1001, PostID='DF9', thh='加急', fahuo1='x', remark='旧备注'");
        run(w, console::operations().at(item - 1), {item});
        const QList<int> listed = console_test::nodesListing(db(shop), item);
        EXPECT_EQ(listed, expected[item - 1]);
        console_test::expectCountsFollowNodes(db(shop), listed);
        // The count check expects one order alone in the table, so it has to be gone before the
        // next round.
        exec(shop, QStringLiteral("delete from G_Trade_TradeList"));
    }
    // a new order whose waybill another program left NULL stands where one with '' does
    order(90, "PostID=null");
    // In SQL a comparison with NULL is not true, so a condition that tests only for '' would miss
    // this order and leave it out of the nodes to print.
    const QList<int> listed = console_test::nodesListing(db(shop), 90);
    EXPECT_EQ(listed, (QList<int>{4, 11, 15, 29}));
    console_test::expectCountsFollowNodes(db(shop), listed);
}

TEST_F(OperationsTest, restore_replaces_void_marks_and_null_remarks_take_the_line) {
    // The void mark stands in all the texts that a restore has to turn round: both remarks and the
    // status.
    order(1, "remark='订单已作废| 原因', customerremark='废了', issd='订单已作废', TradeStatus=0");
    order(2, "remark=null");
    order(3, "remark=null, customerremark=null");
    shop_dian& w = console();
    run(w, console::operations().at(13), {1, 3});
    // The character "废" is replaced by "正常" inside the old text, which gives "订单已作正常" here and
    // "正常了" in the customer's remark; the new line is then added behind it.
    EXPECT_TRUE(field(1, "remark").startsWith(QStringLiteral("订单已作正常| 原因\r\n|系统信息:强行还原未打印正常单 原单号：  操作时间：")));
    EXPECT_EQ(field(1, "customerremark"), "正常了");
    EXPECT_EQ(field(1, "TradeStatus"), "2");
    EXPECT_EQ(field(3, "customerremark"), "");
    // In SQL, NULL joined to a text gives NULL, so the old remark has to count as empty or the new
    // line would be lost. The leading break remains.
    EXPECT_TRUE(field(3, "remark").startsWith(QStringLiteral("\r\n|系统信息:强行还原未打印正常单")));
    run(w, console::operations().at(0), {2});
    // An order without carrier and waybill still fills the number's place in the line, with
    // "未打单发货:" and nothing behind the colon.
    EXPECT_TRUE(field(2, "remark").startsWith(QStringLiteral("\r\n| 批量操作：加急发货  原单号: 未打单发货:   操作时间：")));
    // a typed operation outside the list sets the status text, as a value
    run(w, QStringLiteral("客户'自取"), {2});
    // The apostrophe would end the literal if the text were spliced into the statement.
    EXPECT_EQ(field(2, "issd"), "客户'自取");
}

TEST_F(OperationsTest, a_typed_operation_is_stored_as_text_in_the_status_the_pages_show) {
    order(1);
    order(2);
    shop_dian& w = console();
    // typed markup reaches the server's pages as the words typed, not as tags
    EXPECT_EQ(run(w, QStringLiteral("<b>随便</b>"), {1}), QStringList{"<b>随便</b> 操作成功！"});
    // The message repeats the words as typed, while the column holds them escaped.
    EXPECT_EQ(field(1, "issd"), "&lt;b&gt;随便&lt;/b&gt;");
    run(w, QStringLiteral("退款 & \"已拒\""), {2});
    // The ampersand has to be escaped before the other characters, or the one in "&quot;" would
    // itself be turned into "&amp;".
    EXPECT_EQ(field(2, "issd"), "退款 &amp; &quot;已拒&quot;");
    // the list's own operations keep their text as it is
    run(w, QStringLiteral("退货已收到-换货处理完成"), {1});
    EXPECT_EQ(field(1, "issd"), "退货已收到-换货处理完成");
}

TEST_F(OperationsTest, refusals_and_a_deleted_order) {
    order(1);
    order(2);
    shop_dian& w = console();
    // The box's own prompt counts as no choice, although it is a text like any typed operation.
    EXPECT_EQ(run(w, QStringLiteral("请选择操作类型"), {1}), QStringList{"请选择操作类型！！！  "});
    EXPECT_EQ(run(w, QStringLiteral("配货中"), {}), QStringList{"您什么也没有选择或者产品不存在！！！  "});
    // A refusal must end before the log is written.
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from gdtxt")), 0);
    w.addXX();
    tick(w, {1, 2});
    // The order goes after it was ticked, so the window still offers a row the table no longer
    // has, as when another program deletes it.
    exec(shop, QStringLiteral("delete from G_Trade_TradeList where TradeID=2"));
    w.Combo2->setEditText(QStringLiteral("配货中"));
    shown.clear();
    w.Command1->click();
    // The missing order does not stop the batch: order 1 is written and order 2 is reported by
    // number in the same message.
    EXPECT_EQ(messages(), QStringList{"配货中 操作成功！\n以下订单已不存在，未作处理：2"});
    EXPECT_EQ(field(1, "issd"), "配货中");
    w.addXX();
    tick(w, {1});
    exec(shop, QStringLiteral("delete from G_Trade_TradeList"));
    shown.clear();
    w.Command1->click();
    // With none of the ticked orders left there is no success to report, so the message differs
    // from the partial case.
    EXPECT_EQ(messages(), QStringList{"所选订单已不存在，未作任何操作：1"});
}

// The trigger is SQLite's own syntax and aborts only the log row of order 2. Order 1's update and
// log row go through on their own, so they can disappear only if the batch runs in one transaction
// that is rolled back.
TEST_F(OperationsTest, a_failing_batch_leaves_nothing_behind) {
    order(1);
    order(2);
    shop_dian& w = console();
    w.addXX();
    tick(w, {1, 2});
    // the log table refuses: no order keeps its update
    execNative(shop, QStringLiteral("create trigger no_log before insert on gdtxt when new.pid='2' begin select raise(abort, 'log refused'); end"));
    w.Combo2->setEditText(QStringLiteral("发货完成"));
    w.Command1->click();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("log refused")));
    // "未发货" is the status the order was created with.
    EXPECT_EQ(field(1, "issd"), "未发货");
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from gdtxt")), 0);
}

TEST_F(OperationsTest, merge_moves_lines_and_marketplace_rows_into_the_main_order) {
    // The three orders differ in what a merge has to cope with: a null remark on the main one, a
    // second with its own number, and a third with no number and a later status. Order 4 serves
    // only as a wrong choice of main order.
    order(1, "TradeNO2='M1', remark=null");
    order(2, "TradeNO2='N2'");
    order(3, "TradeNO2=null, TradeStatus=5");
    order(4);
    // One goods line and one marketplace row each, so a complete move shows as three of both on
    // order 1.
    for (int id : {1, 2, 3}) {
        exec(shop, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SellCount) values (%1, 1, 1)").arg(id));
        exec(shop, QStringLiteral("insert into G_API_TradeList (TradeID, curStatus, SynStatus) values (%1, 1, 1)").arg(id));
    }
    shop_dian& w = console();
    // no main order chosen yet
    tick(w, {1, 2});
    w.Command4->click();
    EXPECT_EQ(lastMessage(), "主订单号不对：请在需要合并的产品中指定主订单号！！！  ");
    // the main order must be among the ticked ones exactly (1 is no part of 12)
    w.ListView1->setCurrentItem(row(w, 4));
    // The click handler is called directly because setting the current item does not stand in for
    // a click; it is the click that names the main order.
    w.ListView1_Click();
    w.Command4->click();
    EXPECT_EQ(lastMessage(), "主订单号不对：请在需要合并的产品中指定主订单号！！！  ");
    w.ListView1->setCurrentItem(row(w, 1));
    w.ListView1_Click();
    // Orders 1 and 2 are still ticked from before, so all three take part now.
    tick(w, {3});
    shown.clear();
    w.Command4->click();
    EXPECT_EQ(messages(), QStringList{"合并成功！"});
    // Order 2's number is appended with a comma, and the NULL of order 3 adds no text and does not
    // turn the whole value into NULL.
    EXPECT_EQ(field(1, "TradeNO2"), "M1,N2,");
    EXPECT_EQ(field(1, "thh"), "合并");
    EXPECT_EQ(field(1, "ptype"), "批量合并订单");
    EXPECT_TRUE(field(1, "remark").startsWith(QStringLiteral("\r\n| 批量操作：合并订单   操作时间：")));
    // The merged orders end differently: order 2, still at status 2, is deleted, while order 3, at
    // status 5, stays in the table as a void order.
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_TradeList where TradeID=2")), 0);
    EXPECT_EQ(field(3, "TradeStatus"), "0");
    EXPECT_EQ(field(3, "issd"), "订单已作废");
    EXPECT_EQ(field(3, "ptype"), "批量合并订单并作废订单");
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=1")), 3);
    // The moved rows are also set to be sent again, including the one that belonged to the main
    // order from the start.
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_API_TradeList where TradeID=1 and curStatus=4 and SynStatus=0")), 3);
}

TEST_F(OperationsTest, a_refused_merge_changes_nothing) {
    order(1, "TradeNO2='M1'");
    order(2, "TradeNO2='N2'");
    // The blocking order is the last of the three, so a merge that wrote as it went would already
    // have changed order 2.
    order(3, "TradeNO2='N3', issd='退货中,等待客户退货'");
    exec(shop, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SellCount) values (2, 1, 1)"));
    shop_dian& w = console();
    w.ListView1->setCurrentItem(row(w, 1));
    w.ListView1_Click();
    tick(w, {1, 2, 3});
    w.Command4->click();
    EXPECT_EQ(lastMessage(), "操作失败！！--退货中,等待客户退货-无法完成合并操作!!!");
    EXPECT_EQ(field(1, "TradeNO2"), "M1");
    EXPECT_EQ(field(2, "TradeNO2"), "N2");
    // Order 2's goods line has to stay with order 2.
    EXPECT_EQ(count(shop, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=2")), 1);
    set(3, "issd='未发货'");
    set(1, "TradeNO2=null");
    w.addXX();
    tick(w, {1, 2});
    w.Command4->click();
    // The main order exists but has no number of its own to extend, and that is refused as well.
    EXPECT_EQ(lastMessage(), "操作失败！！主订单号不存在!!!-无法完成合并操作!!!");
    // Refused means untouched: order 2 is neither deleted nor voided.
    EXPECT_EQ(field(2, "TradeStatus"), "2");
}

} // namespace
