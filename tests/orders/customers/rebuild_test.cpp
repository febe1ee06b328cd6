#include "customers_fixture.h"
#include "orders/customers/customers_sql.h"
#include "orders/customers/kehuupdate.h"

namespace {

class RebuildTest : public CustomersTest {
protected:
    // an order of `nick` in `shopid` with total `total` and lines of the given piece counts
    void order(int id, const char* nick, int shopid, double total, std::initializer_list<int> lines, int status = 2) {
        exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeNick, shopid, alltotal, TradeStatus) values (%1, '%2', %3, %4, %5)")
                       .arg(id)
                       .arg(QString::fromUtf8(nick))
                       .arg(shopid)
                       .arg(total)
                       .arg(status));
        int goods = id * 10;
        for (int pieces : lines) {
            ++goods;
            exec(shop, QStringLiteral("insert into G_Goods_GoodsList (GoodsID, GoodsNO) values (%1, 'G%1')").arg(goods));
            exec(shop, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SellCount) values (%1, %2, %3)").arg(id).arg(goods).arg(pieces));
        }
    }
    QStringList stats(int id) {
        QStringList out;
        for (const char* c : {"tradecount", "profittotal", "projg", "shopid", "prohh", "stat3"}) {
            const QVariant v = value(shop, QStringLiteral("select %1 from G_Customer_CustomerList where CustomerID=%2").arg(QString::fromUtf8(c)).arg(id));
            out << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        return out;
    }
    void setUpCustomers() {
        customer(1, "alice", 0);
        customer(2, "alice", -1);              // the same nickname: the same figures
        customer(3, "bob", -1, "stat='待电话', prohh='x'");
        customer(4, "carl", 0);               // no orders
        customer(5, "alice", -10);             // registered before the period
        customer(0, "alice", 0);               // key 0 is never processed
        customer(6, "", 0);                    // an empty nickname owns no orders
        // alice: the highest per-piece amount is her first one-line order (90 for 1 piece)
        order(1, "alice", 3, 90, {1});
        order(2, "alice", 3, 100, {2});        // 50 a piece
        order(3, "alice", 3, 500, {1, 1});     // two lines: no single product
        order(4, "alice", 3, 10, {}, 0);       // void, no lines: counts in number and sum
        order(5, "bob", 3, 20, {});
        order(6, "bob", 5, 30, {});
        order(7, "bob", 3, 40, {});
        order(8, "", 7, 1000, {1});
    }
};

TEST_F(RebuildTest, recomputes_the_customers_of_the_period_in_one_pass) {
    setUpCustomers();
    kehugl& l = list();
    kehuupdate& w = ui::form<kehuupdate>();
    w.da1->setDate(QDate::currentDate().addDays(-1));
    w.da2->setDate(QDate::currentDate());
    w.Command1->click();
    EXPECT_EQ(messages(), QStringList{"操作成功！"});
    const QStringList alice{"4", "700", "90", "3", "G11", "已更新"};
    EXPECT_EQ(stats(1), alice);
    EXPECT_EQ(stats(2), alice);
    EXPECT_EQ(stats(3), (QStringList{"3", "90", "0", "-1", "", "已更新"}));
    EXPECT_EQ(field(3, "stat"), "待电话");
    EXPECT_EQ(stats(4), (QStringList{"0", "0", "0", "0", "", "已更新"}));
    EXPECT_EQ(stats(6), (QStringList{"0", "0", "0", "0", "", "已更新"}));
    EXPECT_EQ(stats(5)[5], "NULL");
    EXPECT_EQ(stats(0)[5], "NULL");
    // the customer list shows the new figures
    EXPECT_EQ(row(l, 4)->text(8), "无数据");
    EXPECT_EQ(row(l, 3)->text(8), "多店");
    EXPECT_EQ(row(l, 1)->text(10), "4");
}

TEST_F(RebuildTest, the_period_rule_is_the_searchs) {
    setUpCustomers();
    customer(7, "dave", 3);
    const QDate today = QDate::currentDate();
    // from today: everyone registered from the start of today on, whatever the last day says
    EXPECT_EQ(customers::rebuild(core::session().ShopConn, today, today.addDays(-3), today), 4);   // 1, 4, 6, 7
    EXPECT_EQ(field(7, "stat3"), "已更新");
    EXPECT_EQ(field(2, "stat3"), "");
}

TEST_F(RebuildTest, a_period_without_customers_says_that_nothing_was_updated) {
    setUpCustomers();
    kehuupdate& w = ui::form<kehuupdate>();
    w.da1->setDate(QDate::currentDate().addDays(-30));
    w.da2->setDate(QDate::currentDate().addDays(-20));
    w.Command1->click();
    EXPECT_EQ(messages(), QStringList{"没有更新：这段时间内没有登记的客户。"});
    EXPECT_EQ(count(shop, "select count(*) from G_Customer_CustomerList where stat3 is not null"), 0);
}

TEST_F(RebuildTest, a_failing_write_leaves_every_customer_as_it_was) {
    setUpCustomers();
    execNative(shop, "create trigger fail_carl before update on G_Customer_CustomerList when new.CustomerID=4 "
                     "begin select raise(abort, 'disk full'); end");
    ui::form<kehuupdate>().Command1->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains(QStringLiteral("disk full"))) << messages().first();
    EXPECT_EQ(count(shop, "select count(*) from G_Customer_CustomerList where stat3 is not null or tradecount<>0"), 0);
}

} // namespace
