#include "core/amount.h"
#include <algorithm>
#include <cmath>

namespace core {

namespace {
// a / b rounded half away from zero (b > 0)
std::int64_t divRound(__int128 a, __int128 b) {
    const bool neg = a < 0;
    if (neg) a = -a;
    __int128 q = a / b;
    if ((a % b) * 2 >= b) ++q;
    return static_cast<std::int64_t>(neg ? -q : q);
}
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
        if (++wholeDigits > 14) return std::nullopt;   // beyond what a money column holds
    }
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
            const int d = t[i++].unicode() - '0';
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
        const QString s = v.toString();
        if (s.trimmed().isEmpty()) return Amount();
        return parse(s);
    }
    }
}

Amount Amount::fromDouble(double v) {
    return fromUnits(static_cast<std::int64_t>(std::llround(v * 10000.0)));
}

Amount Amount::rounded(int places) const {
    places = std::clamp(places, 0, 4);
    const std::int64_t step = kPow10[4 - places];
    return fromUnits(divRound(units_, step) * step);
}

QString Amount::toString(int places) const {
    places = std::clamp(places, 0, 4);
    const std::int64_t r = rounded(places).units_;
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
    if (negative) s.remove(0, 1);
    int end = s.indexOf(QLatin1Char('.'));
    if (end < 0) end = s.size();
    for (int i = end - 3; i > 0; i -= 3) s.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + s : s;
}

Amount operator*(Amount a, Amount b) {
    return Amount::fromUnits(divRound(static_cast<__int128>(a.units_) * b.units_, 10000));
}

std::optional<Amount> Amount::dividedBy(Amount d) const {
    if (d.units_ == 0) return std::nullopt;
    __int128 n = static_cast<__int128>(units_) * 10000;
    __int128 den = d.units_;
    if (den < 0) { den = -den; n = -n; }
    return fromUnits(divRound(n, den));
}

} // namespace core
