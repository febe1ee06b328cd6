#include "support/suite_test.h"
#include "orders/entry/order_record.h"

namespace {

// The order number with a fixed clock and random source: minute and second of
// the first reading, the product of the second reading's second and the random
// fraction as single-precision text.
TEST(TradeNo, joins_minute_second_and_the_single_precision_product) {
    struct Case {
        int minute, second, secondAgain;
        double random;
        const char* expected;
    };
    const Case cases[] = {
        {5, 7, 7, 0.5, "JY120613573.5"},
        {0, 0, 0, 0.7, "JY120613000"},
        {12, 1, 1, 0.25, "JY1206131210.25"},
        {59, 59, 59, 0.123456789, "JY12061359597.283951"},   // seven significant digits
        {10, 59, 0, 0.9, "JY12061310590"},                  // the clock turned: second read again
        {3, 4, 1, 0.000001, "JY120613341E-06"},
    };
    for (const Case& c : cases) {
        int reading = 0;
        orders::setTradeNoSource({[&] {
                                      const int s = reading++ == 0 ? c.second : c.secondAgain;
                                      return QDateTime(QDate(2026, 12, 17), QTime(9, c.minute, s));
                                  },
                                  [&] { return c.random; }});
        EXPECT_EQ(orders::newTradeNo(), c.expected) << c.expected;
    }
    orders::setTradeNoSource({});
    EXPECT_TRUE(orders::newTradeNo().startsWith("JY120613"));
}

TEST(ShopList, takes_whole_numbers_only) {
    EXPECT_EQ(orders::shopIds("1,2,0"), (QList<qint64>{1, 2, 0}));
    EXPECT_EQ(orders::shopIds(" 3 , x,3,,4"), (QList<qint64>{3, 4}));
    EXPECT_TRUE(orders::shopIds("").isEmpty());
    EXPECT_TRUE(orders::shopIds("1) or (1=1").isEmpty());
}

class OrderRecordTest : public SuiteTest {};

TEST_F(OrderRecordTest, next_keys_are_the_largest_plus_one) {
    connectSession();
    ado::Connection& shop = core::session().ShopConn;
    EXPECT_EQ(orders::nextTradeId(shop), 1);
    EXPECT_EQ(orders::nextCustomerId(shop), 1);
    exec("shop", "insert into G_Trade_TradeList (TradeID) values (70000)");
    exec("shop", "insert into G_Customer_CustomerList (CustomerID) values (9)");
    EXPECT_EQ(orders::nextTradeId(shop), 70001);
    EXPECT_EQ(orders::nextCustomerId(shop), 10);
}

} // namespace
