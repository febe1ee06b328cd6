/*
 * Loads the demo shop into a store of its own and checks that one routing pass over it gives
 * couriers to new orders, writes log rows and raises the print signal.
 */
#include "support/suite_test.h"
#include "orders/import/routing_job.h"
#include "core/embedded_db.h"

#include <QDir>

namespace {

// The demo shop loads and one pass routes its new orders.
class RoutingDemoTest : public SuiteTest {};

TEST_F(RoutingDemoTest, demo_shop_takes_a_routing_pass) {
    // The store has to exist before the connection opens, since the connection string picks it by
    // its database name, demoshop.
    core::createStore(QDir(dataDir()).filePath(QStringLiteral("data/demoshop.sqlite")), {QStringLiteral("shop")}, true);
    ado::Connection shop;
    shop.Open(QStringLiteral("Driver={sql server};server=x;database=demoshop"));
    EXPECT_EQ(shop.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList")).toInt(), 136);   // 100 orders, the console's 28, the order window's 8
    const int fresh = shop.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeStatus=2")).toInt();
    EXPECT_GT(fresh, 0);
    routing::Pass p(shop);
    p.userId = QStringLiteral("admin");
    ASSERT_TRUE(routing::runPass(p));
    // Asks only for fewer, not for none, because an order that matches no rule may stay new
    // without a courier.
    EXPECT_LT(shop.Scalar(QStringLiteral("select count(*) from G_Trade_TradeList where TradeStatus=2 and LogisticID=0")).toInt(), fresh);
    EXPECT_GT(shop.Scalar(QStringLiteral("select count(*) from gdtxt")).toInt(), 0);
    EXPECT_EQ(shop.Scalar(QStringLiteral("select isdo from kd where id=17")).toString(), QStringLiteral("是"));
}

} // namespace
