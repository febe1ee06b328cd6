/*
 * Does decimal arithmetic in two forms. Amount counts ten-thousandths in 64 bits; it multiplies,
 * divides and rounds through divRound, half away from zero, with products widened to 128 bits
 * first. Exact keeps a fraction, so chained sums and quotients lose nothing until text rounds once
 * for display. Its results are built by of, which keeps the invariants: positive denominator,
 * lowest terms, denominator at most 10^37. Overflow or a zero divisor gives an invalid Exact, and
 * the operators pass that on.
 */
#include "core/amount.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace core {

namespace {
// a / b rounded half away from zero (b > 0)
std::int64_t divRound(__int128 a, __int128 b) {
    // Works on the magnitude so that ties go outward on both sides: -7 / 2 gives q = 3 and
    // remainder 1, and 1 * 2 >= 2 lifts q to 4, hence -4.
    const bool neg = a < 0;
    if (neg) a = -a;
    __int128 q = a / b;
    if ((a % b) * 2 >= b) ++q;
    return static_cast<std::int64_t>(neg ? -q : q);
}
// Indexed by 4 - places: the units in one step of the last kept place, 100 for two places.
constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000};
} // namespace

std::optional<Amount> Amount::parse(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) neg = t[i++] == QLatin1Char('-');
    __int128 whole = 0;
    int wholeDigits = 0;
    while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
        whole = whole * 10 + (t[i++].unicode() - '0');
        // Fourteen digits scaled by 10000 still fit in 64 bits; leading zeros count towards the
        // limit.
        if (++wholeDigits > 14) return std::nullopt;   // beyond what a money column holds
    }
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
            const int d = t[i++].unicode() - '0';
            // The fifth decimal alone decides the rounding; later ones are only checked to be
            // digits. "1.23455" gives frac 2345 and roundUp, so 12346 units.
            if (fracDigits < 4) { frac = frac * 10 + d; ++fracDigits; }
            else if (fracDigits++ == 4) roundUp = d >= 5;
        }
    }
    if (i != t.size() || (wholeDigits == 0 && fracDigits == 0)) return std::nullopt;
    while (fracDigits < 4) { frac *= 10; ++fracDigits; }
    __int128 u = whole * 10000 + frac + (roundUp ? 1 : 0);
    return fromUnits(static_cast<std::int64_t>(neg ? -u : u));
}

std::optional<Amount> Amount::fromDb(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return Amount();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return fromInt(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        return fromDouble(v.toDouble());
    default: {
        // Decimals that arrive as text keep their exact digits by going through parse. A blank
        // text counts as 0 here, though parse refuses it.
        const QString s = v.toString();
        if (s.trimmed().isEmpty()) return Amount();
        return parse(s);
    }
    }
}

Amount Amount::fromDouble(double v) {
    // Scaling before rounding absorbs binary noise: 0.30000000000000004 becomes 3000 units,
    // exactly 0.3.
    return fromUnits(static_cast<std::int64_t>(std::llround(v * 10000.0)));
}

Amount Amount::rounded(int places) const {
    places = std::clamp(places, 0, 4);
    // 12.3456 to two places: step is 100, 123456 / 100 rounds to 1235, times 100 is 123500, or
    // 12.35.
    const std::int64_t step = kPow10[4 - places];
    return fromUnits(divRound(units_, step) * step);
}

QString Amount::toString(int places) const {
    places = std::clamp(places, 0, 4);
    // Rounding first lets a carry reach the whole part (0.999 to two places is "1.00") and takes
    // the sign from the rounded value, so -0.001 prints as "0.00".
    const std::int64_t r = rounded(places).units_;
    // The smallest 64-bit value has no positive counterpart, so it is shifted by one before the
    // negation.
    const std::uint64_t a = r < 0 ? static_cast<std::uint64_t>(-(r + 1)) + 1 : static_cast<std::uint64_t>(r);
    QString s = QString::number(a / 10000);
    if (places > 0) {
        const std::uint64_t f = (a % 10000) / static_cast<std::uint64_t>(kPow10[4 - places]);
        s += QLatin1Char('.') + QString::number(f).rightJustified(places, QLatin1Char('0'));
    }
    return r < 0 ? QLatin1Char('-') + s : s;
}

QString Amount::toPlain() const {
    QString s = toString(4);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString Amount::toGrouped(int places) const {
    QString s = toString(places);
    const bool negative = s.startsWith(QLatin1Char('-'));
    // The sign comes off first, or -100.00 would be grouped as "-,100.00".
    if (negative) s.remove(0, 1);
    int end = s.indexOf(QLatin1Char('.'));
    if (end < 0) end = s.size();
    for (int i = end - 3; i > 0; i -= 3) s.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + s : s;
}

Amount operator*(Amount a, Amount b) {
    // Both factors carry the 10000 scale, so one is divided out: 1.5 * 2.25 is 15000 * 22500 /
    // 10000 = 33750 units, 3.375.
    return Amount::fromUnits(divRound(static_cast<__int128>(a.units_) * b.units_, 10000));
}

std::optional<Amount> Amount::dividedBy(Amount d) const {
    if (d.units_ == 0) return std::nullopt;
    __int128 n = static_cast<__int128>(units_) * 10000;
    __int128 den = d.units_;
    // divRound needs a positive divisor, so the sign moves to the numerator.
    if (den < 0) { den = -den; n = -n; }
    return fromUnits(divRound(n, den));
}

} // namespace core

namespace core {

namespace {
using u128 = unsigned __int128;
// Denominators stay below this, so a remainder times ten never overflows.
constexpr __int128 kMaxDen = static_cast<__int128>(1000000000000000000LL) * 10000000000000000000ULL;   // 10^37

// The one value whose negation overflows; of refuses it, so a stored num_ can always be negated.
constexpr __int128 kMinInt = static_cast<__int128>(u128(1) << 127);

u128 magnitude(__int128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

// gcd(0, n) is n, which makes of store zero as 0/1.
__int128 gcd(__int128 a, __int128 b) {
    u128 x = magnitude(a), y = magnitude(b);
    while (y != 0) {
        const u128 r = x % y;
        x = y;
        y = r;
    }
    return static_cast<__int128>(x);
}

std::string decimalDigits(u128 v) {
    std::string s;
    do {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    } while (v != 0);
    return s;
}
} // namespace

Exact::Exact(Amount a) { *this = of(a.units(), 10000); }

Exact Exact::fromInt(std::int64_t whole) { return of(whole, 1); }

Exact Exact::of(__int128 num, __int128 den) {
    Exact e = invalid();
    if (den == 0 || num == kMinInt || den == kMinInt) return e;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Lowest terms let operator== compare the fields directly and leave more room before an
    // overflow: 12.5 arrives as 125000/10000 and is kept as 25/2.
    const __int128 g = gcd(num, den);
    num /= g;
    den /= g;
    if (den > kMaxDen) return e;
    e.num_ = num;
    e.den_ = den;
    return e;
}

std::optional<Exact> Exact::parse(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) neg = t[i++] == QLatin1Char('-');
    __int128 num = 0, den = 1;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9')) return std::nullopt;
        ++digits;
        if (__builtin_mul_overflow(num, 10, &num) || __builtin_add_overflow(num, t[i].unicode() - '0', &num)) return std::nullopt;
        if (point && __builtin_mul_overflow(den, 10, &den)) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    const Exact e = of(neg ? -num : num, den);
    if (!e.valid()) return std::nullopt;
    return e;
}

Exact Exact::operator-() const {
    if (!valid()) return *this;
    return of(-num_, den_);
}

Exact operator+(const Exact& a, const Exact& b) {
    if (!a.valid() || !b.valid()) return Exact::invalid();
    // Taking out the gcd keeps the intermediate products small: 1/6 + 1/4 has g = 2 and gives 2 +
    // 3 over 3 * 4, so 5/12.
    const __int128 g = gcd(a.den_, b.den_);
    __int128 l, r, num, den;
    if (__builtin_mul_overflow(a.num_, b.den_ / g, &l) || __builtin_mul_overflow(b.num_, a.den_ / g, &r) ||
        __builtin_add_overflow(l, r, &num) || __builtin_mul_overflow(a.den_ / g, b.den_, &den))
        return Exact::invalid();
    return Exact::of(num, den);
}

Exact operator-(const Exact& a, const Exact& b) { return a + -b; }

Exact operator*(const Exact& a, const Exact& b) {
    if (!a.valid() || !b.valid()) return Exact::invalid();
    // Common factors are cancelled crosswise before multiplying, to put off overflow: 2/3 * 3/4
    // has g1 = 2 and g2 = 3, leaving 1 * 1 over 1 * 2.
    const __int128 g1 = gcd(a.num_, b.den_), g2 = gcd(b.num_, a.den_);
    __int128 num, den;
    if (__builtin_mul_overflow(a.num_ / g1, b.num_ / g2, &num) || __builtin_mul_overflow(a.den_ / g2, b.den_ / g1, &den))
        return Exact::invalid();
    return Exact::of(num, den);
}

Exact operator/(const Exact& a, const Exact& b) {
    if (!b.valid() || b.num_ == 0) return Exact::invalid();
    return a * Exact::of(b.den_, b.num_);
}

Exact Exact::floor() const {
    if (!valid()) return *this;
    __int128 q = num_ / den_;
    // Integer division truncates towards zero: -7/2 gives -3, and the remainder lowers it to -4.
    if (num_ < 0 && num_ % den_ != 0) --q;
    return of(q, 1);
}

QString Exact::text(int significant) const {
    if (!valid()) return QString();
    if (num_ == 0) return QStringLiteral("0");
    significant = std::max(significant, 1);
    const u128 d = u128(den_);
    u128 r = magnitude(num_) % d;
    const u128 whole = magnitude(num_) / d;
    // the digits, the point after `pointAt` of them; one digit past the last
    // significant one decides the rounding (a long division never ends in endless 9s)
    std::string digits = whole != 0 ? decimalDigits(whole) : std::string();
    int pointAt = int(digits.size());
    int counted = pointAt;
    while (r != 0 && counted < significant + 1) {
        r *= 10;
        const int digit = int(r / d);
        r %= d;
        digits += char('0' + digit);
        // Zeros between the point and the first other digit are not significant, so they are
        // written but not counted.
        if (counted > 0 || digit != 0) ++counted;
    }
    const size_t first = digits.find_first_not_of('0');
    const size_t keep = first + size_t(significant);
    if (digits.size() > keep) {
        const bool up = digits[keep] >= '5';
        // Dropped digits become zeros and are not cut off, since those before the point hold place
        // value: 12345 to 3 digits is 12300.
        for (size_t k = keep; k < digits.size(); ++k) digits[k] = '0';
        // The carry runs left through nines: 99.96 to 3 digits turns "9996" into "0000", then a
        // leading 1 goes in and the point moves one place, giving 100.
        for (size_t k = keep; up; --k) {
            if (k == 0) {
                digits.insert(digits.begin(), '1');
                ++pointAt;
                break;
            }
            if (digits[k - 1] == '9') {
                digits[k - 1] = '0';
            } else {
                ++digits[k - 1];
                break;
            }
        }
    }
    std::string intPart = digits.substr(0, size_t(pointAt));
    std::string fracPart = digits.substr(size_t(pointAt));
    while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
    // Below 1 the whole part is empty and must still show as 0.
    const size_t lead = intPart.find_first_not_of('0');
    intPart = lead == std::string::npos ? std::string("0") : intPart.substr(lead);
    std::string out = num_ < 0 ? "-" : "";
    out += intPart;
    if (!fracPart.empty()) out += "." + fracPart;
    return QString::fromLatin1(out.c_str());
}

} // namespace core
