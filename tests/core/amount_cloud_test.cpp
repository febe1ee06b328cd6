/*
 * Checks the decimal arithmetic behind the money figures, and then the connection to the
 * installation's cloud. Amount holds a whole number of ten-thousandths, so typed text and sums are
 * exact to four places and finer digits are rounded. Exact keeps the unrounded result through a
 * chain of operations and rounds once, when it is turned into text. Fixed tables cover the edge
 * cases of both; a long run of generated figures then checks Exact against Amount and against
 * 128-bit whole numbers. The cloud test at the end is the one that needs the store fixture.
 */
#include "core/amount.h"
#include "core/cloud.h"
#include "core/session.h"
#include "core/settings.h"
#include "support/suite_test.h"

#include <QRegularExpression>
#include <random>

namespace {

using core::Amount;

// Units are ten-thousandths, so 12 is 120000. Half a unit rounds away from zero: 0.00005 gives 1
// and 0.00004999 gives 0. Fourteen whole digits are accepted and fifteen refused, although
// 123456789012345 in units would still fit 64 bits.
TEST(amount, parses_typed_text_exactly_or_refuses_it) {
    const struct { const char* text; std::optional<std::int64_t> units; } cases[] = {
        {"12", 120000}, {"-3.5", -35000}, {"+0.1234", 1234}, {" 7. ", 70000}, {".5", 5000},
        {"0.00005", 1}, {"-0.00005", -1}, {"0.00004999", 0}, {"99999999999999.9999", 999999999999999999LL},
        {"", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"1e3", std::nullopt},
        {"12元", std::nullopt}, {"1,000", std::nullopt}, {"1.2.3", std::nullopt},
        {"123456789012345", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto a = Amount::parse(QString::fromUtf8(c.text));
        // This must stop the test on a mismatch: the next line reads c.units whenever a has a
        // value.
        ASSERT_EQ(a.has_value(), c.units.has_value()) << c.text;
        if (a) { EXPECT_EQ(a->units(), *c.units) << c.text; }
    }
}

TEST(amount, sums_stay_exact_and_print_in_fixed_places) {
    Amount sum;
    for (int i = 0; i < 10; ++i) sum += *Amount::parse(QStringLiteral("0.1"));
    EXPECT_EQ(sum, Amount::fromInt(1));   // ten binary 0.1s are not 1
    EXPECT_EQ(Amount::parse(QStringLiteral("2.345"))->toString(2), QStringLiteral("2.35"));
    EXPECT_EQ(Amount::parse(QStringLiteral("-2.345"))->toString(2), QStringLiteral("-2.35"));
    // A negative amount that rounds to nothing must print without its minus sign.
    EXPECT_EQ(Amount::parse(QStringLiteral("-0.004"))->toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(Amount::parse(QStringLiteral("12.5000"))->toPlain(), QStringLiteral("12.5"));
    EXPECT_EQ(Amount::parse(QStringLiteral("3"))->toString(0), QStringLiteral("3"));
    // Two four-place factors give eight places, which are brought back to four; here 59.97 needs
    // no rounding. The quotient below is rounded to 3.3333.
    EXPECT_EQ((*Amount::parse(QStringLiteral("19.99")) * Amount::fromInt(3)).toPlain(), QStringLiteral("59.97"));
    EXPECT_EQ(Amount::fromInt(10).dividedBy(Amount::fromInt(3))->toPlain(), QStringLiteral("3.3333"));
    // Division by zero yields no value, so a caller has to test the result before using it.
    EXPECT_FALSE(Amount::fromInt(1).dividedBy(Amount()).has_value());
    // Null and blank fields count as zero, but text that is no number gives no value. A double is
    // rounded to four places, so 0.30000000000000004 becomes 3000 units.
    EXPECT_EQ(Amount::fromDb(QVariant())->units(), 0);
    EXPECT_EQ(Amount::fromDb(QVariant(QStringLiteral(" ")))->units(), 0);
    EXPECT_EQ(Amount::fromDb(QVariant(0.1 + 0.2))->toPlain(), QStringLiteral("0.3"));
    EXPECT_FALSE(Amount::fromDb(QVariant(QStringLiteral("abc"))).has_value());
}

using core::Exact;

// For literals known to parse: the result is dereferenced unchecked, so refused text must go
// through Exact::parse itself, as in the list of bad texts.
Exact ex(const char* text) { return *Exact::parse(QString::fromLatin1(text)); }

TEST(exact, shows_figures_rounded_once_to_fifteen_digits) {
    // In doubles, 85 - 0.3 - 85 leaves -0.29999999999999716; here the chain stays exact until
    // text() rounds it. A quotient by zero is no error but an empty figure, and it stays empty
    // through later arithmetic.
    const struct { Exact value; const char* text; } cases[] = {
        {ex("85") - ex("0.3") - ex("85"), "-0.3"},
        {ex("0.1") - ex("-20") - ex(" 20 "), "0.1"},
        {ex("0.1") - ex("-20") - ex("20") - ex("0.2"), "-0.1"},
        {ex("100") * (ex("100") - ex("88.6666")) / ex("100") - ex("11.069"), "0.2644"},
        {ex("1") / ex("3"), "0.333333333333333"},
        {ex("2") / ex("3"), "0.666666666666667"},
        {ex("-2") / ex("3"), "-0.666666666666667"},
        {ex("1000") / ex("97"), "10.3092783505155"},
        {ex("999999999999999.5"), "1000000000000000"},          // the carry adds a digit
        {ex("123456789012345678"), "123456789012346000"},         // whole digits past the fifteenth
        {ex("0.00001234567890123456"), "0.0000123456789012346"},  // leading zeros do not count
        {ex("1.00000000000000049"), "1"},
        {ex("-0.000"), "0"},
        {ex("12.50"), "12.5"},
        {Exact(*core::Amount::parse(QStringLiteral("-3.25"))), "-3.25"},
        {ex("1") / Exact(), ""},                                  // a quotient by zero
        {ex("1") / Exact() + ex("1"), ""},                        // and what is worked from it
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.text(), QString::fromLatin1(c.text)) << c.text;
    // ties go away from zero
    EXPECT_EQ(ex("2.5").text(1), QStringLiteral("3"));
    // The argument counts significant digits, not decimals: with one digit, -2.5 becomes -3.
    EXPECT_EQ(ex("-2.5").text(1), QStringLiteral("-3"));
    EXPECT_EQ(ex("0.125").text(2), QStringLiteral("0.13"));
    EXPECT_EQ(ex("7.9").floor().text(), QStringLiteral("7"));
    // floor goes down, not towards zero: -7.1 becomes -8, while a whole number such as -7 stays as
    // it is.
    EXPECT_EQ(ex("-7.1").floor().text(), QStringLiteral("-8"));
    EXPECT_EQ(ex("-7").floor().text(), QStringLiteral("-7"));
    for (const char* bad : {"", "-", ".", "+", "1e3", "1,5", "1.2.3", "12元", "0x10", "inf"})
        EXPECT_FALSE(Exact::parse(QString::fromUtf8(bad)).has_value()) << bad;
    EXPECT_EQ(Exact::parse(QStringLiteral(" 5. "))->text(), QStringLiteral("5"));
    EXPECT_EQ(Exact::parse(QStringLiteral(".25"))->text(), QStringLiteral("0.25"));
}

// Many generated figures: the arithmetic is exact (it agrees with whole-number
// arithmetic on ten-thousandths and undoes itself), and the text is within half
// a unit of its fifteenth digit, with no more digits than that.
TEST(exact, arithmetic_is_exact_and_the_text_within_half_a_unit) {
    // The fixed seed repeats the same figures on each run, so a failing round can be reproduced.
    std::mt19937_64 rng(55);
    auto units = [&](std::int64_t range) { return std::uniform_int_distribution<std::int64_t>(-range, range)(rng); };
    for (int i = 0; i < 5000; ++i) {
        // a reaches 10,000,000 and b 10,000 either way, in ten-thousandths. b can come out as
        // zero, which the divisions below have to skip.
        const core::Amount a = core::Amount::fromUnits(units(100000000000LL)), b = core::Amount::fromUnits(units(100000000));
        const Exact x(a), y(b);
        ASSERT_EQ(x + y, Exact(a + b));
        ASSERT_EQ(x - y, Exact(a - b));
        ASSERT_EQ((x + y) - y, x);
        if (!b.isZero()) {
            // The quotient is mostly an endless decimal, such as 1/3, so multiplying back to
            // exactly x holds only if nothing was rounded in between.
            ASSERT_EQ(x / y * y, x);
            ASSERT_EQ((x * y) / y, x);
        }
        // the product of two four-place amounts has eight places: compare it whole
        const Exact product = x * y * Exact::fromInt(100000000);
        // The units can multiply to 10^11 * 10^8 = 10^19, which is more than a signed 64-bit
        // integer holds.
        const __int128 whole = static_cast<__int128>(a.units()) * b.units();
        // Equal to its own floor means the scaled product is a whole number, with no digits beyond
        // the eighth place.
        ASSERT_EQ(product.floor(), product);
        // The 128-bit value is handed over in two parts that each fit 64 bits, split at 10^9. In
        // C++ the remainder takes the sign of the dividend, so the parts also add up for negative
        // products.
        ASSERT_EQ(product, Exact::fromInt(std::int64_t(whole / 1000000000)) * Exact::fromInt(1000000000) + Exact::fromInt(std::int64_t(whole % 1000000000)));

        if (b.isZero()) continue;
        const Exact q = x / y;
        const QString t = q.text();
        const std::optional<Exact> back = Exact::parse(t);
        ASSERT_TRUE(back.has_value()) << t.toStdString();
        QString digits = t;
        // Sign, point and the zeros at either end are not significant digits: 0.012 becomes 0012
        // and then 12, which counts as two.
        digits.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
        while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
        while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
        ASSERT_LE(digits.size(), 15) << t.toStdString();
        ASSERT_EQ(back->text(), t);   // the text reads back as itself
        // half a unit of the fifteenth digit: 10^(e-14)/2 where 10^e <= |q| < 10^(e+1)
        const QString intPart = QString(t).remove(QLatin1Char('-')).section(QLatin1Char('.'), 0, 0);
        // The exponent of the leading digit is read off the text: 123.4 has three whole digits, so
        // e is 2.
        int e = intPart != QLatin1String("0") ? int(intPart.size()) - 1 : 0;
        if (intPart == QLatin1String("0")) {
            const QString frac = t.section(QLatin1Char('.'), 1);
            // Below 1 the zeros after the point count: 0.0012 has two of them, so e is -1 - 2 =
            // -3.
            e = -1 - int(frac.size() - QString(frac).remove(QRegularExpression(QStringLiteral("^0+"))).size());
        }
        Exact unit = Exact::fromInt(1);
        // At most one of the two loops runs. With e = 0 this one divides by ten fourteen times,
        // giving 10^-14, the place of the fifteenth digit.
        for (int k = e - 14; k < 0; ++k) unit = unit / Exact::fromInt(10);
        for (int k = 0; k < e - 14; ++k) unit = unit * Exact::fromInt(10);
        const Exact ratio = (*back - q) * Exact::fromInt(2) / unit;   // within [-1, 1]
        // The range is tested through floor: 0 stands for [0, 1) and -1 for [-1, 0). The upper
        // end, an exact tie rounded up, has to be allowed separately.
        ASSERT_TRUE(ratio.floor() == Exact::fromInt(0) || ratio.floor() == Exact::fromInt(-1) || ratio == Exact::fromInt(1))
            << t.toStdString() << " ratio " << ratio.text().toStdString();
    }
}

// Based on SuiteTest directly, so the test has to call connectSession() itself.
class PrivateCloudTest : public SuiteTest {};

TEST_F(PrivateCloudTest, reaches_the_installation_cloud_whatever_the_session_names) {
    connectSession();
    // Set after the session has connected and before the private cloud is opened, so a connection
    // built from the session's host would carry this address and fail the checks below.
    core::session().ServerHost = QStringLiteral("203.0.113.9");   // an address typed at sign-in
    QString conn;
    {
        // The inner block ends the connection's life; its connection text is copied out first and
        // checked afterwards.
        core::PrivateCloud cloud;
        EXPECT_TRUE(cloud->IsOpen());
        EXPECT_EQ(cloud->database(), core::settings().cloudDatabase);
        conn = core::privateCloudConnStr();
    }
    EXPECT_FALSE(conn.contains(QStringLiteral("203.0.113.9")));
    EXPECT_TRUE(conn.contains(QStringLiteral("server=127.0.0.1")));
}

} // namespace
