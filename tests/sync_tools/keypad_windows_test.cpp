// The keypad calculators as windows: keys, keyboard, beeps, clipboard and the
// switch between the two; the adding calculator's tape.
#include "sync_tools/desk_common.h"
#include "sync_tools/jsq.h"
#include "sync_tools/scientific.h"
#include "sync_tools/standard.h"
#include "support/suite_test.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace sync_tools;

namespace {

class Keypads : public SuiteTest {
protected:
    int beeps = 0;
    void SetUp() override {
        SuiteTest::SetUp();
        setBeepHook([this] { ++beeps; });
    }
    void TearDown() override {
        setBeepHook({});
        SuiteTest::TearDown();
    }
    static void click(QWidget& w, const char* name) { QTest::mouseClick(control<QPushButton>(w, name), Qt::LeftButton); }
    static void keys(QWidget& w, const char* names) {
        for (const QString& n : QString::fromLatin1(names).split(QLatin1Char(' '))) click(w, n.toLatin1().constData());
    }
};

TEST_F(Keypads, standard_drops_a_zero_divide_and_goes_on) {
    QGuiApplication::clipboard()->setText(QStringLiteral("kept?"));
    standard& w = ui::form<standard>();
    w.Show();
    QLabel* text1 = control<QLabel>(w, "text1");
    EXPECT_EQ(text1->text(), QStringLiteral("0."));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    keys(w, "Command1(8) Command2(2) Command1(0) Command2(4)");
    EXPECT_EQ(messages(), QStringList{QStringLiteral("SORRY DIVIDE ZERO")});
    EXPECT_EQ(text1->text(), QStringLiteral(" 0"));
    keys(w, "Command1(4) Command2(4)");
    EXPECT_EQ(text1->text(), QStringLiteral(" 2"));

    // "--" on the keypad and "-" on the keyboard subtract alike, one beep a key
    keys(w, "Command4 Command1(9) Command2(1) Command1(3) Command2(4)");
    EXPECT_EQ(text1->text(), QStringLiteral(" 6"));
    beeps = 0;
    QTest::keyClicks(&w, QStringLiteral("9-3="));
    EXPECT_EQ(text1->text(), QStringLiteral(" 6"));
    EXPECT_EQ(beeps, 4);

    // keyboard "C" clears everything (two beeps), "D" only the entry; the keypad
    // "C" clears the entry, "CE" everything
    QTest::keyClicks(&w, QStringLiteral("5+"));
    beeps = 0;
    QTest::keyClick(&w, Qt::Key_C);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(w.engine.pendingOp, 0);
    EXPECT_EQ(w.engine.accum, 0);
    QTest::keyClicks(&w, QStringLiteral("7+8d"));
    EXPECT_EQ(text1->text(), QStringLiteral(" 0"));
    EXPECT_EQ(w.engine.accum, 7);
    keys(w, "Command1(2) Command3");
    EXPECT_EQ(w.engine.accum, 7);
    keys(w, "Command4");
    EXPECT_EQ(w.engine.accum, 0);
    EXPECT_FALSE(w.engine.entering);
    EXPECT_EQ(text1->text(), QStringLiteral(" 0"));
    beeps = 0;
    QTest::keyClick(&w, Qt::Key_Q);   // unmapped: no beep
    EXPECT_EQ(beeps, 0);
}

TEST_F(Keypads, scientific_keys_keyboard_and_the_switch) {
    QGuiApplication::clipboard()->setText(QStringLiteral("kept?"));
    scientific& w = ui::form<scientific>();
    w.Show();
    QLabel* display = control<QLabel>(w, "Label2");
    EXPECT_EQ(display->text(), QStringLiteral("0."));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_TRUE(control<QRadioButton>(w, "Option2(0)")->isChecked());

    keys(w, "Command1(2) Command2(0) Command1(3) Command2(3) Command1(4) Command2(4)");
    EXPECT_EQ(display->text(), QStringLiteral(" 20"));
    // a refused key shows its text and the entry stays
    keys(w, "Command1(1) Command1(3) Command6(4)");
    EXPECT_EQ(lastMessage(), QStringLiteral("VALUE TOO LARGE"));
    EXPECT_EQ(display->text(), QStringLiteral(" 13"));
    // "asin", "acos", "AND", "OR", "NOT" change nothing
    keys(w, "Command5(3) Command5(4) Command12(0) Command12(1) Command12(2)");
    EXPECT_EQ(display->text(), QStringLiteral(" 13"));
    EXPECT_EQ(messages().size(), 1);

    // the value list shows in Label1
    keys(w, "Command4(0) Command1(1) Command8(0) Command3(0) Command1(2) Command8(0) Command8(1)");
    EXPECT_EQ(control<QLabel>(w, "Label1")->text(), QStringLiteral(" 2"));

    // keyboard: digits and operators beep once, a second point is refused
    click(w, "Command4(0)");
    beeps = 0;
    QTest::keyClicks(&w, QStringLiteral("1.5.+1="));
    EXPECT_EQ(lastMessage(), calc::kPointTwice);
    EXPECT_EQ(display->text(), QStringLiteral(" 2.5"));
    EXPECT_EQ(beeps, 7);

    // "AC" empties memory and clipboard
    keys(w, "Command1(5) Command7(0)");
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    keys(w, "Command4(0) Command7(4)");
    EXPECT_EQ(display->text(), QStringLiteral(" 0"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());

    // STANDARD hides this window and shows the twin; Scient comes back with the state
    keys(w, "Command1(7)");
    QTest::mouseClick(control<QRadioButton>(w, "Option3"), Qt::LeftButton);
    ASSERT_TRUE(ui::formLoaded<standard>());
    standard& s = ui::form<standard>();
    EXPECT_TRUE(s.isVisible());
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(control<QRadioButton>(w, "Option3")->isChecked());
    QTest::mouseClick(control<QRadioButton>(s, "Option1"), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(display->text(), QStringLiteral(" 7"));

    // EXIT unloads: the next opening starts afresh
    click(w, "Command13");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::formLoaded<scientific>());
    EXPECT_EQ(control<QLabel>(ui::form<scientific>(), "Label2")->text(), QStringLiteral("0."));
}

TEST_F(Keypads, adding_calculator_keeps_its_tape) {
    jsq& w = ui::form<jsq>();
    auto* su = control<QLineEdit>(w, "su");
    auto* jia = control<QComboBox>(w, "jia");
    auto* tape = control<QPlainTextEdit>(w, "xs2");
    auto* jg = control<QLabel>(w, "jg");
    auto* js = control<QLabel>(w, "js");
    auto* xs = control<QLabel>(w, "xs");
    EXPECT_EQ(tape->toPlainText(), QStringLiteral("计算过程：+ 0"));
    EXPECT_EQ(xs->text(), QStringLiteral("+ 0"));
    EXPECT_EQ(jg->text(), QStringLiteral("结果：0"));

    auto step = [&](const char* op, const char* amount) {
        jia->setEditText(QString::fromUtf8(op));
        su->setText(QString::fromUtf8(amount));
        QTest::keyClick(su, Qt::Key_Return);
    };
    step("+", "5");
    step("-", "2");
    step("+", "10.5");
    EXPECT_EQ(jg->text(), QStringLiteral("结果： 13.5"));
    EXPECT_EQ(js->text(), QStringLiteral("3"));
    EXPECT_EQ(xs->text(), QStringLiteral("+10.5"));
    EXPECT_EQ(tape->toPlainText(), QStringLiteral("计算过程：+ 0+5-2+10.5"));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("5"), QStringLiteral("10.5")}));   // "+" steps only
    EXPECT_TRUE(su->text().isEmpty());

    // an empty amount is 0; another operation text counts but leaves the total
    step("-", "");
    step("x", "7");
    EXPECT_EQ(jg->text(), QStringLiteral("结果： 13.5"));
    EXPECT_EQ(js->text(), QStringLiteral("5"));
    EXPECT_TRUE(tape->toPlainText().endsWith(QStringLiteral("-0x7")));
    // a non-number is refused and nothing is counted
    step("+", "abc");
    EXPECT_EQ(js->text(), QStringLiteral("5"));
    EXPECT_EQ(jg->text(), QStringLiteral("结果： 13.5"));
    EXPECT_EQ(messages().size(), 3);

    step("-", "20");
    EXPECT_EQ(jg->text(), QStringLiteral("结果：-6.5"));

    QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
    EXPECT_EQ(tape->toPlainText(), QStringLiteral("计算过程："));
    EXPECT_EQ(xs->text(), QStringLiteral("+0"));
    EXPECT_EQ(jg->text(), QStringLiteral("结果：0"));
    EXPECT_EQ(js->text(), QStringLiteral("0"));
    step("+", "1");
    EXPECT_EQ(jg->text(), QStringLiteral("结果： 1"));
}

} // namespace
