// The keypad engine alone: key sequences in, entry text and refusals out.
#include "sync_tools/calc_engine.h"
#include "support/suite_test.h"

#include <QHash>
#include <QStringList>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace sync_tools;

namespace {

// Presses the keys of a script ("12 + 3 =", "46299 sq") and returns the refusals
// shown, in order. A token of digits and points is typed key by key.
QStringList press(CalcEngine& e, const QString& script) {
    // Collects what each key returns: an empty string means the key was taken, so just the
    // non-empty texts are kept, in key order.
    QStringList refusals;
    auto note = [&](const QString& r) {
        if (!r.isEmpty()) refusals << r;
    };
    static const QHash<QString, Op> ops{{"+", Op::Add}, {"-", Op::Sub}, {"/", Op::Div}, {"*", Op::Mul}, {"=", Op::Equals},
                                        {"ncr", Op::Ncr}, {"%", Op::Mod}, {"npr", Op::Npr}, {"xPOy", Op::Power}};
    static const QHash<QString, Fn> fns{{"recip", Fn::Reciprocal}, {"sq", Fn::Square}, {"root", Fn::Root}, {"n!", Fn::Factorial},
                                        {"cube", Fn::Cube}, {"sin", Fn::Sin}, {"cos", Fn::Cos}, {"tan", Fn::Tan},
                                        {"atan", Fn::Atan}, {"ln", Fn::Ln}, {"log", Fn::Log}, {"ex", Fn::Exp}, {"neg", Fn::Negate}};
    static const QHash<QString, Mem> mems{{"M+", Mem::Add}, {"M-", Mem::Sub}, {"M*", Mem::Mul}, {"M/", Mem::Div},
                                          {"MR", Mem::Recall}, {"MC", Mem::Clear}};
    for (const QString& t : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // This test has to come before the digit branch: "00" is one key of the keypad, and there
        // it would be typed as two separate zeros.
        if (t == QLatin1String("00")) note(e.digit(t));
        else if (t.front().isDigit() || t.front() == QLatin1Char('.'))
            for (QChar c : t) note(e.digit(QString(c)));
        else if (ops.contains(t)) note(e.op(ops[t]));
        else if (t.endsWith(QLatin1Char('!')) && ops.contains(t.chopped(1)))
            note(e.op(ops[t.chopped(1)], true));   // the standard keypad's divide rule
        else if (fns.contains(t)) note(e.function(fns[t]));
        else if (mems.contains(t)) note(e.memoryKey(mems[t]));
        else if (t == QLatin1String("push")) note(e.push());
        else if (t == QLatin1String("View")) e.view();
        else if (t == QLatin1String("del")) e.del();
        else if (t == QLatin1String("copy")) e.copy();
        else if (t == QLatin1String("pi")) e.constant(plainForm(calc::kPi));
        else if (t == QLatin1String("C")) e.clearEntry();
        else if (t == QLatin1String("AC")) e.clearAll();
        else if (t == QLatin1String("Back")) e.back();
        else if (t == QLatin1String("deg")) e.setAngle(Angle::Deg);
        else if (t == QLatin1String("rad")) e.setAngle(Angle::Rad);
        else if (t == QLatin1String("grd")) e.setAngle(Angle::Grd);
        else ADD_FAILURE() << "unknown key " << t;
    }
    return refusals;
}

// One row of the table below: a script for a fresh engine and what must be left afterwards. An
// empty refusal states that no key may be refused.
struct Case {
    const char* keys;
    std::optional<const char*> entry;   // nullopt: not compared
    QString refusal;                    // the refusals shown, joined by "|"
};

TEST(CalcEngine, key_sequences_give_their_entry_and_refusals) {
    // Entries keep a sign place: " 20" but "-1". In "5 + =" the entry 5 serves as both operands,
    // giving 10. "1 . 5 C ." is refused because C empties the entry but the point still counts as
    // typed, while an operator allows a new one. 7.5 % 2 rounds to 8 % 2 = 0, and 0.4 rounds to a
    // divisor of 0. 2.5 recip is 1/2, not 1/2.5. "pi 2" appends a digit to 3.141592654. After "8
    // /! 0 =!" the 8 and its division still wait, so 4 gives 2.
    const Case cases[] = {
        // left to right, no precedence; "=" repeats nothing; a second operator only replaces
        {"2 + 3 * 4 =", " 20", {}},
        {"5 + =", " 10", {}},
        {"5 + = =", " 10", {}},
        {"2 + - 3 =", "-1", {}},
        {"2 + 3 = 4 + 1 =", " 5", {}},
        {"2 + 3 = + 1 =", " 6", {}},
        {"0 0 7", " 7", {}},
        {".", " .", {}},
        {"123 Back", " 12", {}},
        {"1 . 5 C .", " 0", calc::kPointTwice},
        {"1 . 5 + 2 . 5 =", " 4", {}},
        // combinations and permutations
        {"5 ncr 0 =", " 1", {}},
        {"5 ncr 5 =", " 1", {}},
        {"5 npr 2 =", " 20", {}},
        {"13 ncr 2 =", " 13", calc::kTooLarge},
        {"3 ncr 5 =", " 3", calc::kEntriesNR},
        // remainder of rounded whole numbers, the sign of the dividend
        {"7 % 3 =", " 1", {}},
        {"7.5 % 2 =", " 0", {}},
        {"7 % 0.4 =", " 7", calc::kDivideZero},
        {"7 neg % 3 =", "-1", {}},
        {"9999999999 % 7 =", " 9999999999", calc::kTooLarge},
        // whole powers
        {"2 xPOy 10 =", " 1024", {}},
        {"2 xPOy 0 =", " 1", {}},
        {"0 xPOy 2 =", " 0", calc::kPowerEntries},
        {"2 xPOy 3 neg =", " 0", calc::kPowerNegative},
        {"9 xPOy 400 =", " 9", calc::kTooLarge},
        {"8 / 0 =", " 8", calc::kDivideZero},
        // functions of the entry
        {"2.5 recip", " 0.5", {}},
        {"0.4 recip", " 0.4", calc::kDivideZero},
        {"46299 sq", " 2143597401", {}},
        {"46300 sq", " 46300", calc::kOverflow},
        {"1289 cube", " 2141700569", {}},
        {"1290 cube", " 1290", calc::kOverflow},
        {"0 n!", " 1", {}},
        {"12 n!", " 479001600", {}},
        {"13 n!", " 13", calc::kTooLarge},
        {"3 neg n!", "-3", calc::kNegativeFactorial},
        {"9999999999 n!", " 9999999999", calc::kTooLarge},
        {"4 neg root", "-4", calc::kNegativeRoot},
        {"30 sin", " 0.500000000059208", {}},
        {"rad 1 atan", " 0.785398163397448", {}},
        {"grd 100 sin", " 1", {}},
        {"100 log", " 2", {}},
        {"0 ln", " 0", calc::kLnNonPositive},
        {"0 log", " 0", calc::kLogNonPositive},
        {"699 ex", std::nullopt, {}},
        {"700 ex", " 700", calc::kExpTooBig},
        // memory
        {"5 M+ AC MR", " 0", {}},
        {"5 M+ C 3 M* C MR", " 15", {}},
        {"0 M/", " 0", calc::kMemoryDivide},
        {"5 M+ MR =", " 10", {}},
        // constants count as typed numbers
        {"pi 2", "3.1415926542", {}},
        {"pi * 2 =", " 6.283185308", {}},
        // the standard keypad drops a divide by zero entirely
        {"8 /! 0 /!", " 0", calc::kSorryDivide},
        {"8 /! 0 =! 4 =!", " 2", calc::kSorryDivide},
    };
    // Each row gets its own engine, so memory, angle unit and a pending operator cannot leak from
    // one script into the next.
    for (const Case& c : cases) {
        CalcEngine e;
        e.reset();
        const QStringList refusals = press(e, QString::fromUtf8(c.keys));
        // "699 ex" leaves the entry uncompared: the row states just that 699 is accepted where 700
        // is refused. The refusals are compared for each row.
        if (c.entry) { EXPECT_EQ(e.entry, QString::fromUtf8(*c.entry)) << c.keys; }
        EXPECT_EQ(refusals.join(QLatin1Char('|')), c.refusal) << c.keys;
    }
}

TEST(CalcEngine, a_dropped_zero_divide_leaves_everything_as_it_was) {
    CalcEngine e;
    e.reset(QStringLiteral("0."));
    press(e, QStringLiteral("8 /! 0"));
    // A copy by value, so the refused key below cannot alter the state it is compared with.
    const CalcEngine before = e;
    EXPECT_EQ(e.op(Op::Equals, true), calc::kSorryDivide);
    EXPECT_EQ(e.entry, before.entry);
    // The 8 and the pending division must both survive, otherwise the next number typed would have
    // nothing to divide.
    EXPECT_EQ(e.accum, 8);
    EXPECT_EQ(e.pendingOp, int(Op::Div));
    EXPECT_EQ(e.entering, before.entering);
    EXPECT_EQ(e.opPressed, before.opPressed);
}

TEST(CalcEngine, value_list_push_view_del_copy) {
    CalcEngine e;
    e.reset();
    // The C between the pushes is needed: without it the digit 2 would continue the entry 1 and
    // the second push would store 12.
    press(e, QStringLiteral("1 push C 2 push C 3 push"));
    EXPECT_EQ(e.qcount, 3);
    QStringList shown;
    // View steps forward before it shows, so it starts at slot 1. With 1, 2, 3 in slots 0 to 2 the
    // four views show slots 1, 2, 0 and 1; the fourth proves the wrap-around.
    for (int i = 0; i < 4; ++i) {
        e.view();
        shown << e.listText;
    }
    EXPECT_EQ(shown, (QStringList{" 2", " 3", " 1", " 2"}));
    // del after the first View: the last value moves into slot 1
    CalcEngine f;
    f.reset();
    press(f, QStringLiteral("1 push C 2 push C 3 push View del"));
    EXPECT_EQ(f.listText, QStringLiteral(" 3"));
    // Deleting fills the gap with the last value instead of shifting the list, so the order of the
    // values can change: 1, 2, 3 becomes 1, 3 here, and the list text follows the slot.
    EXPECT_EQ(f.qcount, 2);
    EXPECT_EQ(f.qvalues[1], 3);
    press(f, QStringLiteral("copy"));
    EXPECT_EQ(f.entry, QStringLiteral(" 3"));
    // push leaves entering set: the next digit continues the pushed number
    CalcEngine g;
    g.reset();
    press(g, QStringLiteral("4 push 5"));
    EXPECT_EQ(g.entry, QStringLiteral(" 45"));
    // a full list takes nothing more; an empty one deletes nothing
    for (int i = 0; i < 30; ++i) g.push();
    // One value was pushed by the script, so 25 of these 30 pushes are taken and the other five
    // change nothing.
    EXPECT_EQ(g.qcount, 26);
    CalcEngine h;
    h.reset();
    h.del();
    EXPECT_EQ(h.qcount, 0);
    h.view();
    EXPECT_EQ(h.qview, 0);
    // qnext: 0 for an empty list and past the 16-bit range
    EXPECT_EQ(h.qnext(5), 0);
    EXPECT_EQ(g.qnext(32767), 0);
    // 25 is the last slot of a full list of 26, so the step after it goes back to slot 0.
    EXPECT_EQ(g.qnext(25), 0);
    EXPECT_EQ(g.qnext(3), 4);
}

TEST(CalcEngine, number_forms_and_text_values) {
    // Fifteen significant digits are kept. The exponent form starts at 1E+15 upwards and at 1E-05
    // downwards, and negative zero loses its sign.
    const std::pair<double, const char*> forms[] = {
        {0, " 0"}, {-0.0, " 0"}, {5, " 5"}, {-3, "-3"}, {0.5, " 0.5"}, {-0.25, "-0.25"},
        {123456789012345, " 123456789012345"}, {1e15, " 1E+15"}, {0.0001, " 0.0001"}, {0.00001, " 1E-05"},
        {1.0 / 3, " 0.333333333333333"},
    };
    for (const auto& [v, text] : forms) {
        EXPECT_EQ(signedForm(v), QString::fromUtf8(text)) << v;
        EXPECT_EQ(plainForm(v), signedForm(v).trimmed()) << v;
    }
    // The text is read up to the first character that cannot continue the number, so " 12.5x" is
    // 12.5. Blanks are skipped even between digits, so "1 2" is 12, and text without a number is
    // 0.
    const std::pair<const char*, double> values[] = {
        {"", 0}, {" ", 0}, {" 12.5x", 12.5}, {"-3", -3}, {" .", 0}, {" 1E+15", 1e15}, {"abc", 0},
        {"1 2", 12}, {" 0.5", 0.5}, {"2.5e-3", 0.0025}, {"3.1415926542", 3.1415926542},
    };
    for (const auto& [text, v] : values) EXPECT_DOUBLE_EQ(textValue(QString::fromUtf8(text)), v) << text;
    // A number too large for a double must come back as infinity and not as the 0 given for
    // unreadable text; one too small, on the next line, becomes 0.
    EXPECT_TRUE(std::isinf(textValue(QStringLiteral("1") + QString(400, QLatin1Char('0')))));
    EXPECT_EQ(textValue(QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1")), 0);
    // whole numbers: halves to even, truncation towards zero, 32 bits
    EXPECT_EQ(roundedWhole(2.5), 2);
    EXPECT_EQ(roundedWhole(3.5), 4);
    EXPECT_EQ(truncatedWhole(5.9), 5);
    EXPECT_EQ(truncatedWhole(-0.5), 0);
    // Beyond 32 bits there is no value at all, instead of a wrapped or clamped one, so callers
    // must test the result before using it.
    EXPECT_FALSE(roundedWhole(3e9).has_value());
    EXPECT_FALSE(truncatedWhole(-3e9).has_value());
}

// Both helpers report through the string pointer and leave it alone on success, which is why r can
// be checked for being empty after several calls.
TEST(CalcEngine, power_and_fact) {
    QString r;
    EXPECT_EQ(CalcEngine::power(2, 10, &r), 1024);
    EXPECT_EQ(CalcEngine::power(5, 0, &r), 1);
    EXPECT_TRUE(r.isEmpty());
    EXPECT_EQ(CalcEngine::power(2, -1, &r), 0);
    EXPECT_EQ(r, calc::kPowerNegative);
    // Also shows that a null refusal pointer is accepted. The comparison is exact, so the result
    // must round just as std::pow does.
    EXPECT_EQ(CalcEngine::power(1.0000001, INT_MAX, nullptr), std::pow(1.0000001, INT_MAX));
    // Needed because the refusal of the negative power is still in r and would fail the isEmpty
    // check below.
    r.clear();
    EXPECT_EQ(CalcEngine::fact(0, &r), 1);
    EXPECT_EQ(CalcEngine::fact(12, &r), 479001600);
    EXPECT_TRUE(r.isEmpty());
    // A refused factorial hands its argument back, which fits the entry 13 staying on display
    // after "13 n!". 12! = 479001600 is the last one within 32 bits.
    EXPECT_EQ(CalcEngine::fact(13, &r), 13);
    EXPECT_EQ(r, calc::kTooLarge);
    EXPECT_EQ(CalcEngine::fact(-2, &r), -2);
    EXPECT_EQ(r, calc::kNegativeFactorial);
}

} // namespace
