// Money: a decimal with four places, held as a whole number of ten-thousandths,
// so sums and balances are exact (no binary floating sums). Typed amounts are
// parsed exactly; a text that is not a number is refused.
#pragma once
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace core {

class Amount {
public:
    constexpr Amount() = default;
    static constexpr Amount fromUnits(std::int64_t tenThousandths) { Amount a; a.units_ = tenThousandths; return a; }
    static Amount fromInt(std::int64_t whole) { return fromUnits(whole * 10000); }
    // "12", "-3.5", "+0.1234", " 7. " (blanks around): exact; more than four places
    // round half away from zero; anything else (empty, "1e3", "12元", "1,000") is nullopt.
    static std::optional<Amount> parse(const QString& text);
    // A value read from a database column: numbers and numeric texts; NULL and
    // empty texts are 0; a non-numeric text is nullopt.
    static std::optional<Amount> fromDb(const QVariant& v);
    // The nearest amount to a double (values the database handed over as float).
    static Amount fromDouble(double v);

    std::int64_t units() const { return units_; }
    bool isZero() const { return units_ == 0; }
    double toDouble() const { return static_cast<double>(units_) / 10000.0; }
    // Fixed places (0 to 4), rounded half away from zero: "12.50" for places 2.
    QString toString(int places = 2) const;
    // The shortest exact form: "12.5", "-3", "0.0001" (stored texts, bound values).
    QString toPlain() const;
    // Thousands grouped, fixed places: "1,200.00", "-30.00".
    QString toGrouped(int places = 2) const;
    // For binding to a decimal column: the exact text, so no float reaches SQL.
    QVariant toSql() const { return toPlain(); }
    Amount rounded(int places) const;

    Amount operator-() const { return fromUnits(-units_); }
    Amount& operator+=(Amount o) { units_ += o.units_; return *this; }
    Amount& operator-=(Amount o) { units_ -= o.units_; return *this; }
    friend Amount operator+(Amount a, Amount b) { return a += b; }
    friend Amount operator-(Amount a, Amount b) { return a -= b; }
    // Product of two amounts (price × quantity), rounded half away from zero to four places.
    friend Amount operator*(Amount a, Amount b);
    // Quotient to four places, rounded half away from zero; nullopt for a zero divisor.
    std::optional<Amount> dividedBy(Amount d) const;
    friend auto operator<=>(Amount a, Amount b) = default;

private:
    std::int64_t units_ = 0;
};

// A stored figure read as an amount (sums, totals, quantities shown): NULL and
// texts that are no number count 0.
inline Amount amountOrZero(const QVariant& v) { return Amount::fromDb(v).value_or(Amount()); }

// A figure worked from amounts and typed numbers (a per-cent formula, a quotient,
// a calculator's running total): a fraction of two whole numbers, so nothing is
// rounded on the way; it is rounded once, where it is shown (`text`). A figure
// beyond what the fraction holds (about 37 digits either side) or a quotient by
// zero is invalid, and so is everything worked from it.
class Exact {
public:
    constexpr Exact() = default;
    Exact(Amount a);   // implicit: an amount is an exact figure
    static Exact fromInt(std::int64_t whole);
    // Typed text: an optional sign, digits with an optional decimal point, blanks
    // around ("12", "-0.3", " 5. ", ".25"); anything else (empty, "-", "1e3") is nullopt.
    static std::optional<Exact> parse(const QString& text);

    bool valid() const { return den_ != 0; }
    bool isZero() const { return valid() && num_ == 0; }
    // The largest whole number not above the figure.
    Exact floor() const;
    // The system's number text: the decimal rounded half away from zero to
    // `significant` digits, no trailing zeros, "0" before the point below 1, "-"
    // when negative ("0.2644", "-0.3", "1000"); empty for an invalid figure.
    QString text(int significant = 15) const;

    friend Exact operator+(const Exact& a, const Exact& b);
    friend Exact operator-(const Exact& a, const Exact& b);
    friend Exact operator*(const Exact& a, const Exact& b);
    friend Exact operator/(const Exact& a, const Exact& b);   // invalid for a zero divisor
    Exact operator-() const;
    friend bool operator==(const Exact& a, const Exact& b) { return a.num_ == b.num_ && a.den_ == b.den_; }

private:
    static Exact of(__int128 num, __int128 den);   // lowest terms, invalid when out of range
    static Exact invalid() { Exact e; e.den_ = 0; return e; }
    __int128 num_ = 0;
    __int128 den_ = 1;   // > 0; 0 marks an invalid figure
};

} // namespace core
