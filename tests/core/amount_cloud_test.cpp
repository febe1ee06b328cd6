#include "core/amount.h"
#include "core/cloud.h"
#include "core/session.h"
#include "core/settings.h"
#include "support/suite_test.h"

namespace {

using core::Amount;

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
    EXPECT_EQ(Amount::parse(QStringLiteral("-0.004"))->toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(Amount::parse(QStringLiteral("12.5000"))->toPlain(), QStringLiteral("12.5"));
    EXPECT_EQ(Amount::parse(QStringLiteral("3"))->toString(0), QStringLiteral("3"));
    EXPECT_EQ((*Amount::parse(QStringLiteral("19.99")) * Amount::fromInt(3)).toPlain(), QStringLiteral("59.97"));
    EXPECT_EQ(Amount::fromInt(10).dividedBy(Amount::fromInt(3))->toPlain(), QStringLiteral("3.3333"));
    EXPECT_FALSE(Amount::fromInt(1).dividedBy(Amount()).has_value());
    EXPECT_EQ(Amount::fromDb(QVariant())->units(), 0);
    EXPECT_EQ(Amount::fromDb(QVariant(QStringLiteral(" ")))->units(), 0);
    EXPECT_EQ(Amount::fromDb(QVariant(0.1 + 0.2))->toPlain(), QStringLiteral("0.3"));
    EXPECT_FALSE(Amount::fromDb(QVariant(QStringLiteral("abc"))).has_value());
}

class PrivateCloudTest : public SuiteTest {};

TEST_F(PrivateCloudTest, reaches_the_installation_cloud_whatever_the_session_names) {
    connectSession();
    core::session().ServerHost = QStringLiteral("203.0.113.9");   // an address typed at sign-in
    QString conn;
    {
        core::PrivateCloud cloud;
        EXPECT_TRUE(cloud->IsOpen());
        EXPECT_EQ(cloud->database(), core::settings().cloudDatabase);
        conn = core::privateCloudConnStr();
    }
    EXPECT_FALSE(conn.contains(QStringLiteral("203.0.113.9")));
    EXPECT_TRUE(conn.contains(QStringLiteral("server=127.0.0.1")));
}

} // namespace
