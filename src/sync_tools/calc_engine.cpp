/*
 * Keeps the operand as text in entry and the running result in accum. An operator key reads the
 * entry with textValue, applies the operator left pending by the key before, and writes the result
 * back through signedForm, so a chain runs from left to right without precedence. Function keys
 * rewrite the entry only, while memory and the value list stand beside the chain. Keys that can be
 * refused return the text to show, and an empty text means that no refusal arose.
 */
#include "sync_tools/calc_engine.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace sync_tools {

// Fifteen digits hide the binary remainder of a sum: 0.1 + 0.2 shows as 0.3.
QString plainForm(double v) {
    if (v == 0) v = 0;   // no "-0"
    // 'g' with 15 digits switches to the exponent from 1E+15 and below 1E-4
    return QString::number(v, 'g', 15).toUpper();
}

// The blank stands where a minus would, and digit() relies on it when it compares the entry with "
// 0".
QString signedForm(double v) {
    const QString p = plainForm(v);
    return p.startsWith(QLatin1Char('-')) ? p : QLatin1Char(' ') + p;
}

// Reads the longest number at the start and ignores what follows: "12abc" gives 12, and "1D3"
// gives 1000 because D also marks an exponent. Blanks are dropped anywhere, so "1 2" gives 12.
double textValue(const QString& text) {
    std::string s;
    // A character outside ASCII becomes \x01, which fits no part of a number and so ends the
    // reading there.
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c.unicode() < 128 ? char(c.unicode()) : '\x01';
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::string num;
    bool digits = false, wholeZero = true;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        if (s[i] != '0') wholeZero = false;
        num += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            num += s[i++];
            digits = true;
        }
    }
    // A lone sign or point has no digits and reads as 0; past this line num is not empty.
    if (!digits) return 0;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string e = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            e += s[j++];
        }
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) e += s[j++];
            // The exponent is joined only once it has a digit, so "5E" and "5E+" read as 5.
            num += e;
        }
    }
    if (num.front() == '.') num.insert(num.begin(), '0');
    double v = 0;
    // from_chars ignores the locale but accepts no leading plus, which is why the sign is kept
    // apart in negative.
    const auto r = std::from_chars(num.data(), num.data() + num.size(), v);
    if (r.ec == std::errc::result_out_of_range)
        v = (negativeExponent || wholeZero) ? 0.0 : HUGE_VAL;   // too small reads as 0, too large as infinity
    else if (r.ec != std::errc()) v = 0;
    return negative ? -v : v;
}

std::optional<int> roundedWhole(double v) {
    const double r = std::nearbyint(v);   // the default rounding mode: halves to even
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(r >= INT_MIN && r <= INT_MAX)) return std::nullopt;
    return int(r);
}

std::optional<int> truncatedWhole(double v) {
    const double r = std::trunc(v);
    if (!(r >= INT_MIN && r <= INT_MAX)) return std::nullopt;
    return int(r);
}

void CalcEngine::reset(const QString& startEntry) {
    entry = startEntry;
    accum = 0;
    // 0 is Op::Add; with accum at 0 the first operator key computes 0 + entry and so simply takes
    // the entry over.
    pendingOp = 0;
    entering = opPressed = pointEntered = false;
    memory = 0;
    angleFactor = calc::kPi / 180;
    qcount = 0;
}

QString CalcEngine::digit(const QString& c) {
    const bool point = c == QLatin1String(".");
    if (point && pointEntered) return calc::kPointTwice;   // refused before anything changes
    // A digit after "=" starts a new calculation, so the old result must not stay in accum.
    if (pendingOp == int(Op::Equals)) {
        accum = 0;
        entry = QStringLiteral(" ");
        pendingOp = 0;
    }
    opPressed = false;
    // Until entering is set the entry shows a result or a starting text, which the first digit
    // replaces.
    if (!entering) entry = QStringLiteral(" ");
    entering = true;
    if (point) {
        entry += QLatin1Char('.');
        pointEntered = true;
    } else if (entry == QLatin1String(" 0")) {
        entry = QLatin1Char(' ') + c;
    } else {
        entry += c;
    }
    return {};
}

double CalcEngine::power(double x, int y, QString* refusal) {
    if (y < 0) {
        if (refusal) *refusal = calc::kPowerNegative;
        return 0;
    }
    // Multiplied out as the keypad always did; very long runs stop once the
    // product can no longer change, or go to pow.
    if (y > 1000000) return std::pow(x, y);
    double r = 1;
    for (int i = 0; i < y; ++i) {
        r *= x;
        if (!std::isfinite(r) || r == 0) break;
    }
    return r;
}

int CalcEngine::fact(int n, QString* refusal) {
    // 12! is 479001600; 13! is 6227020800 and no longer fits 32 bits.
    if (n > 12) {
        if (refusal) *refusal = calc::kTooLarge;
        return n;
    }
    if (n < 0) {
        if (refusal) *refusal = calc::kNegativeFactorial;
        return n;
    }
    int p = 1;
    for (int i = n; i >= 1; --i) p *= i;
    return p;
}

// Applies the pending operator to accum and v. accum is assigned only at the end, so a refusal
// leaves it unchanged, except that a refused power sets it to 0. dropped is written only under
// dropZeroDivide.
QString CalcEngine::evaluate(double v, bool dropZeroDivide, bool* dropped) {
    double r = accum;
    switch (Op(pendingOp)) {
    case Op::Add: r = accum + v; break;
    case Op::Sub: r = accum - v; break;
    case Op::Div:
        if (v == 0) {
            if (dropZeroDivide) {
                *dropped = true;
                return calc::kSorryDivide;
            }
            return calc::kDivideZero;
        }
        r = accum / v;
        break;
    case Op::Mul: r = v * accum; break;
    // A repeated "=" lands here and keeps accum as it is.
    case Op::Equals: return {};
    case Op::Ncr:
    case Op::Npr: {
        const auto n = truncatedWhole(accum);
        const auto k = truncatedWhole(v);
        if (!n) return accum < 0 ? calc::kEntriesNR : calc::kTooLarge;
        if (!k || !(*n >= 1 && *k >= 0 && *k <= *n)) return calc::kEntriesNR;
        // With n and k now within 0 to 12 no fact() call below can refuse, hence the nullptr. For
        // n = 5 and k = 2, Ncr gives 120 / (6 × 2) = 10 and Npr gives 120 / 6 = 20.
        if (*n > 12) return calc::kTooLarge;
        const double top = fact(*n, nullptr);
        r = pendingOp == int(Op::Ncr) ? top / (double(fact(*n - *k, nullptr)) * fact(*k, nullptr))
                                      : top / double(fact(*n - *k, nullptr));
        break;
    }
    case Op::Mod: {
        const auto b = roundedWhole(v);
        if (b && *b == 0) return calc::kDivideZero;
        const auto a = roundedWhole(accum);
        if (!a || !b) return calc::kTooLarge;
        // INT_MIN % -1 overflows in C++, so -1 is answered apart; its remainder is 0 for every
        // dividend. -7 and 3 give -1.
        r = *b == -1 ? 0 : *a % *b;   // the sign of the dividend
        break;
    }
    case Op::Power: {
        if (accum == 0 || entry.isEmpty()) return calc::kPowerEntries;
        const auto y = truncatedWhole(v);
        if (!y) return calc::kTooLarge;
        QString refusal;
        r = power(accum, *y, &refusal);
        if (!refusal.isEmpty()) {
            accum = 0;
            return refusal;
        }
        break;
    }
    }
    if (!std::isfinite(r)) return calc::kTooLarge;
    accum = r;
    return {};
}

// For 2 + 3 * 4 = the plus stores 2, the star makes 5 and "=" makes 20. A second operator in a row
// skips the evaluation and only replaces the pending one.
QString CalcEngine::op(Op key, bool dropZeroDivide) {
    const int k = int(key);
    QString refusal;
    if (key == Op::Equals || !opPressed) {
        bool dropped = false;
        refusal = evaluate(textValue(entry), dropZeroDivide, &dropped);
        // Leaves the entry, the pending operator and the flags as they were; after other refusals
        // the key still becomes pending and the entry shows accum.
        if (dropped) return refusal;
        entry = signedForm(accum);
        entering = false;
    }
    opPressed = true;
    pointEntered = false;
    pendingOp = k;
    return refusal;
}

QString CalcEngine::function(Fn f) {
    const double v = textValue(entry);
    const double af = angleFactor;
    double r = 0;
    switch (f) {
    case Fn::Reciprocal: {
        const auto a = roundedWhole(v);
        if (!a) return calc::kTooLarge;
        if (*a == 0) return calc::kDivideZero;
        r = 1.0 / *a;
        break;
    }
    case Fn::Square:
    case Fn::Cube: {
        const bool square = f == Fn::Square;
        // The limit comes first so that roundedWhole surely has a value: 46299.6 rounds to 46300,
        // whose square 2143690000 still fits 32 bits.
        if (std::fabs(v) >= (square ? 46300 : 1290)) return calc::kOverflow;
        const qint64 a = *roundedWhole(v);
        const qint64 p = square ? a * a : a * a * a;
        if (p > INT_MAX || p < INT_MIN) return calc::kOverflow;
        r = double(p);
        break;
    }
    case Fn::Root:
        if (v < 0) return calc::kNegativeRoot;
        r = std::sqrt(v);
        break;
    case Fn::Factorial: {
        const auto a = roundedWhole(v);
        if (!a) return calc::kTooLarge;
        QString refusal;
        // fact() returns n itself when it refuses, so the entry then shows the rounded number
        // beside the refusal.
        entry = signedForm(fact(*a, &refusal));
        return refusal;
    }
    case Fn::Sin: r = std::sin(v * af); break;
    case Fn::Cos: r = std::cos(v * af); break;
    case Fn::Tan: {
        const double c = std::cos(v * af);
        if (c == 0) return calc::kTanZero;
        r = std::sin(v * af) / c;
        break;
    }
    case Fn::Atan: r = std::atan(v) / af; break;
    case Fn::Ln:
        if (!(v > 0)) return calc::kLnNonPositive;
        r = std::log(v);
        break;
    case Fn::Log:
        if (!(v > 0)) return calc::kLogNonPositive;
        r = std::log(v) / std::log(10.0);
        break;
    case Fn::Exp:
        if (v >= 700) return calc::kExpTooBig;
        r = std::exp(v);
        break;
    case Fn::Negate: r = v * -1; break;
    }
    if (!std::isfinite(r)) return calc::kTooLarge;
    entry = signedForm(r);
    return {};
}

QString CalcEngine::memoryKey(Mem m) {
    const double v = textValue(entry);
    double r = memory;
    switch (m) {
    case Mem::Add: r = memory + v; break;
    case Mem::Sub: r = memory - v; break;
    case Mem::Mul: r = memory * v; break;
    case Mem::Div:
        if (v == 0) return calc::kMemoryDivide;
        r = memory / v;
        break;
    case Mem::Recall:
        entry = signedForm(memory);
        accum = textValue(entry);
        return {};
    case Mem::Clear: r = 0; break;
    }
    // Checked before memory is assigned, so a refused key leaves the stored value intact.
    if (!std::isfinite(r)) return calc::kTooLarge;
    memory = r;
    return {};
}

QString CalcEngine::push() {
    // A full list ignores the key without a refusal.
    if (qcount >= int(qvalues.size())) return {};
    const double v = textValue(entry);
    if (!std::isfinite(v)) return calc::kTooLarge;
    qvalues[qcount++] = v;
    return {};
}

// Wraps round the filled slots: with three values 0, 1, 2 lead to 1, 2, 0. The empty list is
// caught first, as % 0 is undefined.
int CalcEngine::qnext(int p) const {
    if (qcount == 0 || p + 1 > 32767) return 0;
    return (p + 1) % qcount;
}

void CalcEngine::view() {
    qview = qnext(qview);
    listText = signedForm(qvalues[qview]);
}

void CalcEngine::del() {
    if (qcount == 0) return;
    // The last value fills the gap, so order is not kept: 10, 20, 30 with qview at 0 becomes 30,
    // 20.
    qvalues[qview] = qvalues[qcount - 1];
    listText = signedForm(qvalues[qview]);
    --qcount;
}

void CalcEngine::copy() { entry = listText; }

void CalcEngine::constant(const QString& text) {
    entry = text;
    // Marks the text as a fresh operand; otherwise the next operator key would skip the
    // evaluation.
    opPressed = false;
    entering = true;
}

void CalcEngine::random(double r) { constant(signedForm(r)); }

void CalcEngine::back() {
    if (!entry.isEmpty()) entry.chop(1);
}

void CalcEngine::clearEntry() { entry = QStringLiteral(" 0"); }

void CalcEngine::clearKeepMemory() {
    accum = 0;
    pointEntered = entering = opPressed = false;
    pendingOp = 0;
    entry = QStringLiteral(" 0");
}

void CalcEngine::clearAll() {
    memory = 0;
    // Only the count is reset; the slots and qview keep their values.
    qcount = 0;
    clearKeepMemory();
}

void CalcEngine::setAngle(Angle a) {
    // The factor is radians per unit: 180 degrees or 200 grads make kPi.
    angleFactor = a == Angle::Deg ? calc::kPi / 180 : a == Angle::Rad ? 1.0 : calc::kPi / 200;
}

} // namespace sync_tools
