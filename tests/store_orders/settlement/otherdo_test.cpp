// The handling marks of one store order: mark pairs, the shared refund column,
// the report to stock, rights, the waybill rows and an order that is gone.
#include "settlement_fixture.h"
#include "store_orders/settlement/otherdo.h"

#include <QApplication>

using settlement::otherdo;

// Tests the window that puts handling marks on one store order and writes a note for each change.
// open adds the order, names it in OrderTradeId and shows a freshly loaded window, and press
// clicks a button after checking that it is enabled. The tests then read the mark column, the
// notes, the last message and the button states, which have to agree after each step. Refusals
// must leave both the column and the notes as they were.
class OtherdoTest : public SettlementTest {
protected:
    // OrderTradeId is set and the old window unloaded before Show, so that the new window loads
    // this order. A reference from an earlier call must not be used once open has run again.
    otherdo& open(const QString& key, QMap<QString, QString> cols = {}) {
        addRow(key, cols);
        core::session().OrderTradeId = key;
        if (ui::formLoaded<otherdo>()) ui::form<otherdo>().Unload();
        auto& w = ui::form<otherdo>();
        w.Show();
        return w;
    }
    // Fails when the button is disabled, so a press also checks that the step is allowed at that
    // moment. ASSERT_TRUE leaves only this helper; the calling test carries on with its next line.
    void press(otherdo& w, const char* name) {
        QPushButton* b = w.button(name);
        ASSERT_TRUE(b->isEnabled()) << name;
        click(b);
    }
};

TEST_F(OtherdoTest, each_mark_pair_sets_and_clears_with_its_note) {
    otherdo& w = open("m1");
    EXPECT_EQ(w.pish->toPlainText(), QStringLiteral("Nm1"));
    int notes = 0;
    // The order of the table matters: a button that clears a mark is enabled only once the mark is
    // set, so it has to come after the one that sets it. notes moves on by one per press, which
    // also checks that each press writes exactly one note.
    for (const settlement::MarkButton& def : settlement::plainMarkButtons()) {
        SCOPED_TRACE(def.name);
        press(w, def.name);
        EXPECT_EQ(col("m1", def.mark.column), QString::fromUtf8(def.sets ? def.mark.setValue : def.mark.clearValue));
        EXPECT_EQ(notesOf("m1").value(notes++), QString::fromUtf8(def.note));
        EXPECT_EQ(lastMessage(), QStringLiteral("操作成功！！！"));
        EXPECT_FALSE(w.button(def.name)->isEnabled());   // a mark moves by turns
    }
    // the re-send and re-shipment rows show their waybill buttons while set
    EXPECT_TRUE(w.button("Command6")->isVisibleTo(&w));
    EXPECT_TRUE(w.button("Command20")->isVisibleTo(&w));
}

TEST_F(OtherdoTest, the_two_refund_marks_share_one_column) {
    otherdo& w = open("r1");
    press(w, "Command31");   // supplier refund
    EXPECT_TRUE(w.button("Command32")->isEnabled());
    // The press is refused while the box still shows its prompt text. An emptied box is accepted,
    // and the note then ends right after 退款原因：.
    press(w, "Command24");   // the reason box still holds its design text
    EXPECT_EQ(lastMessage(), QStringLiteral("请注明退款的原因!!!"));
    w.Text3->setPlainText("");
    press(w, "Command24");
    EXPECT_EQ(col("r1", "biao"), QStringLiteral("退款的客户"));
    EXPECT_EQ(notesOf("r1").last(), QStringLiteral("  特殊售后：需要退款的客户 ！！！\r\n 退款原因："));
    // the supplier pair shows not set again
    EXPECT_TRUE(w.button("Command31")->isEnabled());
    EXPECT_FALSE(w.button("Command32")->isEnabled());
    EXPECT_TRUE(w.button("Command25")->isEnabled());
    w.Text4->setPlainText("退款明细：已退50");
    press(w, "Command25");
    EXPECT_EQ(col("r1", "biao"), QStringLiteral("取消退款的客户"));
    EXPECT_FALSE(w.button("Command32")->isEnabled());
}

TEST_F(OtherdoTest, report_to_stock_first_refusal_wins_and_pday_6_blocks_it) {
    struct Case {
        const char *worktype, *thdh, *txt2, *message;
    };
    // The first row meets both reasons for refusal, nothing returned and a waybill already in
    // txt2, and the missing return must be the one named. With a return recorded the second reason
    // shows, and with txt2 empty the report goes through.
    const QList<Case> cases{
        {"换货的客户", "无数据", "YT1", "货还没有退回，无法进行上报操作！！！"},
        {"换货的客户", "YT2", "YT1", "换货已经发出，无需进行上报操作！！！"},
        {"换货的客户", "YT2", "NULL", "操作成功！！！"},
        {"退货的客户", "无数据", "YT1", "退货订单，无需进行上报操作！！！"},
        {"今天要发货的客户", "NULL", "NULL", "操作成功！！！"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString key = QStringLiteral("s%1").arg(++n);
        SCOPED_TRACE(key.toStdString());
        otherdo& w = open(key, {{"worktype", c.worktype}, {"thdh", c.thdh}, {"txt2", c.txt2}});
        answerYes();
        press(w, "Command23");
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
        // The message decides the rest: only a successful report stores fkuser, writes one note
        // and disables the button.
        const bool done = QString::fromUtf8(c.message) == QStringLiteral("操作成功！！！");
        EXPECT_EQ(col(key, "fkuser"), done ? QStringLiteral("上报仓库发货") : QString());
        EXPECT_EQ(notesOf(key).size(), done ? 1 : 0);
        EXPECT_EQ(w.button("Command23")->isEnabled(), !done);
    }
    // No: nothing written, nothing said
    otherdo& w = open("s9");
    const size_t before = shown.size();
    answerNo();
    press(w, "Command23");
    // The one new entry is the question itself; no result message follows a No.
    EXPECT_EQ(shown.size(), before + 1);
    EXPECT_EQ(col("s9", "fkuser"), QString());
    // pday 6 blocks it whatever fkuser holds
    EXPECT_FALSE(open("s10", {{"pday", "6"}, {"fkuser", "非上报仓库发货"}}).button("Command23")->isEnabled());
}

TEST_F(OtherdoTest, rights_follow_user_id_and_role) {
    struct Case {
        const char *user, *role, *button;
        bool allowed;
    };
    const QList<Case> cases{
        {"u售后1", "客服", "Command5", true},   // after-sales right by the user id
        {"u1", "售后", "Command5", false},      // ... not by the role
        {"u1", "BOSS", "Command17", true},
        {"u发_货", "客服", "Command23", false},   // report needs after-sales
        {"u1", "财务经理", "Command28", true},
        {"u1", "经理", "Command28", false},     // the frame opens, payment refuses
        {"u1", "经理", "Command29", true},
        {"u1", "发货员", "Command30", true},
        {"u1", "客服", "Command30", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString key = QStringLiteral("q%1").arg(++n);
        SCOPED_TRACE(key.toStdString());
        // User id and role are set before the window opens, and both vary between cases because
        // some rights follow the id and others the role.
        core::session().CurrentUserId = c.user;
        core::session().UserRole = c.role;
        otherdo& w = open(key);
        answerYes();
        // Clicked directly and not through press, since here the refusal message is under test and
        // not the enabled state.
        click(w.button(c.button));
        EXPECT_EQ(lastMessage() == QStringLiteral("您没有操作权限！！！"), !c.allowed) << lastMessage().toStdString();
        EXPECT_EQ(notesOf(key).size(), c.allowed ? 1 : 0);
    }
    // without the manager right the payment frame is off
    core::session().UserRole = "财务";
    EXPECT_FALSE(open("q99").Frame2->isEnabled());
}

TEST_F(OtherdoTest, waybill_rows_store_the_carrier_once_and_shipping_needs_a_carrier) {
    otherdo& w = open("w1", {{"p21", "补发的客户"}, {"bfkd", "无数据"}});
    // The blanks around the number are not stored: the column ends up as 申通快递:123.
    w.Text1->setText(" 123 ");
    press(w, "Command19");
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择快递!!!"));
    w.kd1->setEditText("申通快递");
    press(w, "Command19");
    EXPECT_EQ(col("w1", "bfkd"), QStringLiteral("申通快递:123"));
    EXPECT_EQ(notesOf("w1").last(), QStringLiteral("补发货快递单号 录入成功,但未发货，等待发货中。。。。。。：:申通快递:123"));

    // the reload shows the whole stored value; recording again stores the carrier once
    w.mydo();
    EXPECT_EQ(w.Text1->text(), QStringLiteral("申通快递:123"));
    EXPECT_EQ(w.kd1->currentText(), QStringLiteral("申通快递"));
    // The box now holds 申通快递:123 with the carrier already in front. Putting the carrier before it
    // again would store 申通快递:申通快递:123.
    press(w, "Command19");
    EXPECT_EQ(col("w1", "bfkd"), QStringLiteral("申通快递:123"));
    // Another carrier replaces the one in front of the number instead of being added to it.
    w.kd1->setEditText("圆通快递");
    press(w, "Command19");
    EXPECT_EQ(col("w1", "bfkd"), QStringLiteral("圆通快递:123"));

    // shipping at "请选择快递" is refused; then it clears the mark and hides the row's buttons
    w.kd1->setEditText("请选择快递");
    press(w, "Command6");
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择快递!!!"));
    EXPECT_EQ(col("w1", "p21"), QStringLiteral("补发的客户"));
    w.kd1->setEditText("韵达快递");
    w.Text1->setText("YD9");
    press(w, "Command6");
    EXPECT_EQ(lastMessage(), QStringLiteral("补发货 成功：货物已经发出,等待客户签收中。。。。。！！！"));
    // Shipping changes three columns together: the re-send mark is cleared, the report to stock is
    // withdrawn and the new waybill is stored.
    EXPECT_EQ(col("w1", "p21"), QStringLiteral("非补发的客户"));
    EXPECT_EQ(col("w1", "fkuser"), QStringLiteral("非上报仓库发货"));
    EXPECT_EQ(col("w1", "bfkd"), QStringLiteral("韵达快递:YD9"));
    EXPECT_FALSE(w.button("Command6")->isVisibleTo(&w));
}

TEST_F(OtherdoTest, marking_a_waybill_row_moves_no_other_box) {
    otherdo& w = open("w0");
    // Pending layout work is finished both before the position is noted and after the mark is set,
    // so the two rectangles compare settled layouts.
    QApplication::processEvents();
    const QRect proof = w.Text5->geometry();
    press(w, "Command5");
    QApplication::processEvents();
    // Without this the comparison could pass simply because the row's buttons never appeared.
    ASSERT_TRUE(w.button("Command6")->isVisibleTo(&w));
    EXPECT_EQ(w.Text5->geometry(), proof);
}

TEST_F(OtherdoTest, an_order_without_a_live_row_changes_nothing_and_says_so) {
    otherdo& w = open("d1", {{"delf", "1"}});
    // The window opens on a deleted order with its buttons enabled, so the refusal has to come
    // from the write itself.
    EXPECT_TRUE(w.button("Command1")->isEnabled());
    press(w, "Command1");
    EXPECT_EQ(lastMessage(), QStringLiteral("订单不存在或已删除，没有任何修改。"));
    EXPECT_EQ(col("d1", "p12"), QString());
    EXPECT_TRUE(notesOf("d1").isEmpty());
    // nor is another account set's order reached
    otherdo& other = open("d2", {{"zhangtao", "B"}});
    press(other, "Command26");
    EXPECT_EQ(col("d2", "dotxt"), QString());
}

TEST_F(OtherdoTest, a_note_that_cannot_be_written_leaves_the_mark_unset) {
    otherdo& w = open("n1");
    // With the note table gone the note cannot be stored. The mark must then be taken back or
    // never written, so that no mark stands without its note.
    execNative("server", "drop table gdtable");
    press(w, "Command3");
    EXPECT_NE(lastMessage(), QStringLiteral("操作成功！！！"));
    EXPECT_EQ(col("n1", "p13"), QString());
}
