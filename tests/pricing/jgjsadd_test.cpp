/*
 * Drives the price formula window through its boxes and buttons and checks what it shows, stores
 * and reports. The picked record, the picked formula and the edit mode travel through
 * core::session(), so they are set before jgjsadd::open() runs, and ui::form then hands back the
 * window to act on. Results are read from the window's boxes and labels, from the recorded
 * messages and from the Performance table of the cloud database.
 */
#include <QTreeWidget>
#include "pricing/jgjs.h"
#include "pricing/jgjsadd.h"
#include "pricing_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using pricing::jgjsadd;

namespace {

// The window is reached in two ways, from a picked formula or from a sign-up record, and each
// helper prepares the session for one of them.
class FormulaEditor : public PricingTest {
protected:
    // The picked record is set to 0 first, so that a record picked earlier in the test cannot
    // decide which formula is loaded. An id without a row, such as 9999, is passed on unchecked.
    jgjsadd& openOn(int formulaId) {
        core::Session& s = core::session();
        s.PickedRecordId = 0;
        s.PickedFormulaId = formulaId;
        s.FormulaEditMode = QStringLiteral("修改");
        jgjsadd::open();
        return ui::form<jgjsadd>();
    }
    // Only the record is set. Edit mode and picked formula stay as they were, so the window has to
    // find out by itself whether it adds or modifies.
    jgjsadd& openForRecord(int recordId) {
        core::session().PickedRecordId = recordId;
        jgjsadd::open();
        return ui::form<jgjsadd>();
    }
};

// Cost to price and back on the stored formula, numbers as the system shows them.
TEST_F(FormulaEditor, applies_the_stored_formula_both_ways) {
    // A is money1 + lrwj and P is wjkd1 + lrkd, here 5 + 5 = 10 and 10 + 10 = 20 per cent. The
    // price is (cost + A) / (1 - P/100), so 50 gives 60 / 0.8 = 75. The way back is price * (1 -
    // P/100) - A, so 75 gives 60 - 10 = 50.
    const int basic = addFormula(QStringLiteral("基本"), QStringLiteral("money1, lrwj, wjkd1, lrkd"), QStringLiteral("5, 5, 10, 10"));
    const int third = addFormula(QStringLiteral("三点"), QStringLiteral("lrkd"), QStringLiteral("3"));
    const int zero = addFormula(QStringLiteral("零"));
    // P = 60 + 40 = 100 makes the divisor exactly 0, the edge at which no price can be given.
    const int full = addFormula(QStringLiteral("满"), QStringLiteral("wjkd1, lrkd"), QStringLiteral("60, 40"));
    // A = 10 + 1.069 = 11.069 yuan, P = 80 + 8.6666 = 88.6666 per cent; results worked by hand in decimals
    const int fine = addFormula(QStringLiteral("细"), QStringLiteral("money1, lrwj, wjkd1, lrkd"), QStringLiteral("10, 1.069, 80, 8.6666"));
    // The profit in the note is lrwj plus lrkd per cent of the price rounded down to a whole
    // number: 5 + 75 * 10% = 12.5. The rounding goes down below zero too: cost -27.2 gives price
    // -142.33, counted as -143, and 1.069 - 143 * 0.086666 = -11.324238. Cutting off the fraction
    // would count -142 and break that row. A price of 0.3 counts as 0 and leaves just 1.069.
    struct Case {
        int formula;
        const char* box;
        const char* typed;
        const char* result;   // Text35 or Text37
        const char* note;     // Label29 or Label30
    } cases[] = {
        {basic, "Text34", "50", "75", "注：Y不低于此价可赚至少12.5元的利润"},
        {basic, "Text36", "75", "50", "注：X不高于此价可赚至少12.5元的利润"},
        {third, "Text34", "10", "10.3092783505155", "注：Y不低于此价可赚至少0.3元的利润"},
        {fine, "Text36", "100", "0.2644", "注：X不高于此价可赚至少9.7356元的利润"},
        {fine, "Text36", "0.3", "-11.0349998", "注：X不高于此价可赚至少1.069元的利润"},
        {fine, "Text34", "78.9", "793.839448003247", "注：Y不低于此价可赚至少69.795138元的利润"},
        {fine, "Text34", "-27.2", "-142.331515696966", "注：Y不低于此价可赚至少-11.324238元的利润"},
        {fine, "Text34", "-20", "-78.8024776324845", "注：Y不低于此价可赚至少-5.777614元的利润"},
        {zero, "Text34", "42.5", "42.5", "注：Y不低于此价可赚至少0元的利润"},
        {zero, "Text34", "-", "", ""},      // not yet a number while typing
        {zero, "Text36", ".", "", ""},
    };
    // Each case opens the window anew. The rows with half-typed numbers need this, as they expect
    // empty results although the case before them filled the boxes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        jgjsadd& w = openOn(c.formula);
        // Text34 takes a cost and fills Text35 and Label29; Text36 takes a price and fills Text37
        // and Label30.
        const bool toPrice = QString::fromLatin1(c.box) == QLatin1String("Text34");
        control<QLineEdit>(w, c.box)->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ((toPrice ? w.Text35 : w.Text37)->text(), QString::fromUtf8(c.result));
        EXPECT_EQ((toPrice ? w.Label29 : w.Label30)->text(), QString::fromUtf8(c.note));
    }
    // The result follows every change of the text, so a half-typed number such as "-" must pass
    // without a message.
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|'));

    // clearing the input keeps the last result
    jgjsadd& w = openOn(basic);
    w.Text34->setText(QStringLiteral("50"));
    w.Text34->clear();
    EXPECT_EQ(w.Text35->text(), QStringLiteral("75"));

    // percentages of 100 or more cannot give a price
    jgjsadd& f = openOn(full);
    f.Text34->setText(QStringLiteral("10"));
    EXPECT_TRUE(f.Text35->text().isEmpty());
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("无法由成本价计算销售价"))) << lastMessage();
    // The way back has no division, so P = 100 still gives an answer: 10 * 0 - 0 = 0.
    f.Text36->setText(QStringLiteral("10"));
    EXPECT_EQ(f.Text37->text(), QStringLiteral("0"));

    // no formula at all
    jgjsadd& none = openOn(9999);
    // A formula that does not exist differs from one with all items 0: the latter would give the
    // price 10, here the box has to stay empty.
    none.Text34->setText(QStringLiteral("10"));
    EXPECT_EQ(lastMessage(), QStringLiteral("公式不存在！"));
    EXPECT_TRUE(none.Text35->text().isEmpty());
}

// The base box holds the original price (Text46) or the activity price (Text47), and a change of
// the second box computes. Discounts count in tenths: 80 / 100 * 10 = 8, 100 * 8.5 / 10 = 85 and
// 85 / 8.5 * 10 = 100. An empty base or a zero divisor gives a message and the bare unit text in
// the label; a base that is no number gives the bare unit text alone.
TEST_F(FormulaEditor, discount_converters) {
    struct Case {
        const char* base;
        const char* baseText;
        const char* typed;
        const char* typedText;
        const char* label;
        const char* expected;
        const char* message;
    } cases[] = {
        {"Text46", "100", "Text48", "80", "Label36", "元/折扣为8", nullptr},
        {"Text46", "3", "Text48", "1", "Label36", "元/折扣为3.33333333333333", nullptr},
        {"Text46", "100", "Text50", "8.5", "Label38", "折/活动价为：85", nullptr},
        {"Text47", "85", "Text49", "100", "Label39", "元/折扣为8.5", nullptr},
        {"Text47", "85", "Text51", "8.5", "Label41", "折/原价为：100", nullptr},
        {"Text46", "", "Text48", "80", "Label36", "元/折", "原价不能为空。否则无法计算!"},
        {"Text47", "", "Text51", "8", "Label41", "%/元", "活动价不能为空。否则无法计算!"},
        {"Text46", "0", "Text48", "5", "Label36", "元/折", "原价不能为0。否则无法计算!"},
        {"Text47", "85", "Text49", "0", "Label39", "元/折", "原价不能为0。否则无法计算!"},
        {"Text47", "85", "Text51", "0", "Label41", "%/元", "折扣不能为0。否则无法计算!"},
        {"Text46", "abc", "Text48", "5", "Label36", "元/折", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + "=" + c.typedText);
        // Emptied before the window opens, so that a message raised by the opening itself would
        // also fail the silent rows.
        shown.clear();
        jgjsadd& w = openOn(0);
        control<QLineEdit>(w, c.base)->setText(QString::fromUtf8(c.baseText));
        control<QLineEdit>(w, c.typed)->setText(QString::fromUtf8(c.typedText));
        EXPECT_EQ(control<QLabel>(w, c.label)->text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(lastMessage(), c.message ? QString::fromUtf8(c.message) : QString());
    }
}

// From a sign-up record without a formula: a new one named after it, stored with its pid.
TEST_F(FormulaEditor, a_sign_up_record_without_a_formula_gets_a_new_one) {
    const int record = addRow(QStringLiteral("活动报名要求表"), QStringLiteral("双十一活动"));
    addRow(QStringLiteral("其他记录"), QStringLiteral("不是公式"), record);   // another kind with the same pid
    jgjsadd& w = openForRecord(record);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("增加"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("双十一活动 价格计算公式"));
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_FALSE(w.Command4->isEnabled());
    // Blanks around numbers and texts are dropped before storing: the query below looks for
    // money1=5 and State='包装'. The box for wjkd1 is never touched and has to arrive as 0.
    control<QLineEdit>(w, "Text3")->setText(QStringLiteral(" 5 "));
    control<QLineEdit>(w, "Text2")->setText(QStringLiteral(" 包装 "));
    control<QLineEdit>(w, "Text43")->setText(QStringLiteral("10"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|'));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where ptype='价格计算公式表' and pid=%1 and userid='u1' "
                                                            "and title='双十一活动 价格计算公式' and State='包装' and money1=5 and lrkd=10 and wjkd1=0")
                                                 .arg(record)),
              1);
    // The window now stands on a stored row and turns to modifying it, so a second click on
    // Command1 cannot add a duplicate. The edit mode in the session does not follow and still says
    // 增加.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("修改"));
    EXPECT_TRUE(w.Command4->isEnabled());
    EXPECT_FALSE(w.Command1->isEnabled());
    EXPECT_EQ(core::session().FormulaEditMode, QStringLiteral("增加"));
    // The converter works right after the add, without a reopen: (85 + 5) / 0.9 = 100.
    w.Text34->setText(QStringLiteral("85"));   // A 5, P 10
    EXPECT_EQ(w.Text35->text(), QStringLiteral("100"));
}

// From a sign-up record with a formula: that formula, changed in place; rows of other kinds untouched.
TEST_F(FormulaEditor, a_sign_up_record_with_a_formula_opens_and_saves_it) {
    const int record = addRow(QStringLiteral("活动报名要求表"), QStringLiteral("年货节"));
    const int other = addRow(QStringLiteral("其他记录"), QStringLiteral("不是公式"), record);
    const int formula = addFormula(QStringLiteral("年货节公式"), QStringLiteral("money1"), QStringLiteral("7"), QStringLiteral("u1"), record);
    jgjsadd& w = openForRecord(record);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("修改"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("年货节公式"));
    EXPECT_EQ(control<QLineEdit>(w, "Text3")->text(), QStringLiteral("7"));
    EXPECT_EQ(control<QLineEdit>(w, "Text45")->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.Command5->isEnabled());

    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_TRUE(w.Command5->isEnabled());
    EXPECT_FALSE(w.Command1->isEnabled());
    control<QLineEdit>(w, "Text3")->setText(QStringLiteral("abc"));
    QTest::mouseClick(w.Command5, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("“有形物价成本1”必须填写数字！"));
    // A refused save writes nothing and leaves the edit running, which is why the second save
    // below needs no new click on Command4.
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select money1 from Performance where id=%1").arg(formula)).toDouble(), 7.0);

    control<QLineEdit>(w, "Text3")->setText(QStringLiteral("12.25"));
    w.Text1->setText(QStringLiteral("  年货节新公式 "));
    QTest::mouseClick(w.Command5, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("修改成功！"));
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select title from Performance where id=%1").arg(formula)).toString(), QStringLiteral("年货节新公式"));
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select money1 from Performance where id=%1").arg(formula)).toDouble(), 12.25);
    // This row has the same pid as the formula, so an update by pid instead of by id would have
    // renamed it too.
    EXPECT_EQ(value(QStringLiteral("cloud"), QStringLiteral("select title from Performance where id=%1").arg(other)).toString(), QStringLiteral("不是公式"));
    EXPECT_TRUE(w.Command4->isEnabled());
    EXPECT_FALSE(w.Command5->isEnabled());
}

// An add without a record: message, cleared boxes, add state kept, the open list shows its rows again.
TEST_F(FormulaEditor, an_add_without_a_record_stays_ready_for_the_next) {
    // The list is opened and filled before the add, because the last check is that this same
    // window gains the row without another click.
    auto& list = ui::form<pricing::jgjs>();
    QTest::mouseClick(list.Command4, Qt::LeftButton);   // the user's formulas
    core::Session& s = core::session();
    s.PickedRecordId = 0;
    s.FormulaEditMode = QStringLiteral("增加");
    jgjsadd::open();
    jgjsadd& w = ui::form<jgjsadd>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("增加"));
    w.Text1->setText(QStringLiteral("新公式"));
    control<QLineEdit>(w, "Text41")->setText(QStringLiteral("2.5"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("增加成功！"));
    EXPECT_EQ(count(QStringLiteral("cloud"), QStringLiteral("select count(*) from Performance where ptype='价格计算公式表' and title='新公式' and shkd=2.5 and pid=0")), 1);
    // With no record behind it the window does not turn to modifying: texts become empty, numbers
    // go back to 0 and Command1 stays enabled.
    EXPECT_TRUE(w.Text1->text().isEmpty());
    EXPECT_EQ(control<QLineEdit>(w, "Text41")->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.Command1->isEnabled());
    EXPECT_FALSE(w.Command4->isEnabled());
    // Without a row topLevelItem(0) is null, so the test has to stop here before the next line
    // uses it.
    ASSERT_EQ(list.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(list.ListView1->topLevelItem(0)->text(2), QStringLiteral("新公式"));
}

} // namespace
