// Adding to a money column in the statement keeps the decimal: many random
// sequences of entries and transfers leave every balance at the exact sum.
#include "core/amount.h"
#include "core/money_column.h"
#include "support/suite_test.h"

#include <array>
#include <random>

namespace {

using core::Amount;

class MoneyColumnTest : public SuiteTest {};

TEST_F(MoneyColumnTest, entries_and_transfers_keep_balances_at_the_exact_sum) {
    ado::Connection& c = db(QStringLiteral("cloud"));
    std::array<int, 3> ids{};
    for (int& id : ids) {
        c.Execute(QStringLiteral("insert into Performance (ptype, title) values ('money-test', 'row')"));
        id = c.Scalar(QStringLiteral("select max(id) from Performance")).toInt();
    }
    std::mt19937_64 rng(19);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // amounts of 0 to 4 places, up to ±10,000
    auto amount = [&] {
        static constexpr std::int64_t step[] = {10000, 1000, 100, 10, 1};
        const std::int64_t s = step[pick(5)];
        return Amount::fromUnits(std::uniform_int_distribution<std::int64_t>(-100000000 / s, 100000000 / s)(rng) * s);
    };
    auto add = [&](int row, Amount a) {
        ASSERT_EQ(core::addToMoneyColumn(c, QStringLiteral("Performance"), QStringLiteral("money"), a, QStringLiteral("id=?"), {ids[size_t(row)]}), 1);
    };
    for (int sequence = 0; sequence < 1000; ++sequence) {
        std::array<Amount, 3> expected{};
        for (size_t r = 0; r < ids.size(); ++r) {
            // a start of NULL counts 0
            expected[r] = r == 0 ? Amount() : amount();
            c.Execute(QStringLiteral("update Performance set money=? where id=?"), {r == 0 ? QVariant() : expected[r].toSql(), ids[r]});
        }
        const int steps = 1 + pick(8);
        for (int s = 0; s < steps; ++s) {
            const Amount a = amount();
            if (pick(2) == 0) {
                const int row = pick(3);
                add(row, a);
                expected[size_t(row)] += a;
            } else {
                const int from = pick(3), to = (from + 1 + pick(2)) % 3;
                ado::Transaction t(c);
                add(from, -a);
                add(to, a);
                t.commit();
                expected[size_t(from)] -= a;
                expected[size_t(to)] += a;
            }
        }
        for (size_t r = 0; r < ids.size(); ++r) {
            const QVariant stored = c.Scalar(QStringLiteral("select money from Performance where id=?"), {ids[r]});
            // the stored number is the decimal's own (the nearest binary value to it), not a binary sum
            ASSERT_EQ(stored.toDouble(), expected[r].toDouble())
                << "sequence " << sequence << " row " << r << " stored " << QString::number(stored.toDouble(), 'g', 17).toStdString()
                << " expected " << expected[r].toPlain().toStdString();
            ASSERT_EQ(core::amountOrZero(stored), expected[r]);
        }
    }
}

} // namespace
