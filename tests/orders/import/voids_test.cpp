/*
 * Sets rule rows and orders in the shop database, runs the import pass or part of it, and checks
 * what became of the orders. Most tests go through rule(), order() and pass(), then read single
 * fields back with field(); the table-driven one builds its own Pass and runs only the voids.
 * Where nothing may change, the whole snapshot() is compared. The last test registers its own
 * hooks for the steps after the courier assignment and has to take them out again.
 */
#include "routing_fixture.h"

namespace {

// One rule and one order with the outcome expected. The two text members are compared only when
// voided is true, so the other cases leave them empty.
struct VoidCase {
    const char* rule;       // assignments on the rule row
    int ruleId;
    const char* order;      // assignments on order 1 (new, shop 1, amount 50, nick 'nick1')
    bool voided;
    const char* issd;       // expected status text when voided
    const char* note;       // the void note's reason part when voided
};

// Rule 24 looks for its keywords in remark or customerremark, and 31 compares TradeNick with nr,
// ignoring blanks around nr. Rules 36, 37 and 38 void on an amount equal to, above or below the
// given one: with the default 50, 49.5 voids under 37, but 50 does not, so the bound itself is
// excluded. A keyword is literal text, so 50% does not match 满50元. A list holding only the
// separator matches nothing, even a remark that is itself a separator.
const VoidCase kVoids[] = {
    {"isdo='是', kd='不要了|退款'", 24, "remark='我不要了'", true, "订单已作废:原因: 不要了", "留言自动作废  原因: 不要了"},
    {"isdo='是', kd='不要了|退款'", 24, "customerremark='要退款'", true, "订单已作废:原因: 退款", "留言自动作废  原因: 退款"},
    {"isdo='是', kd='不要了'", 24, "remark='我不要了', shopid=3", false, "", ""},
    {"isdo='是', kd='|'", 24, "remark='|'", false, "", ""},
    {"isdo='否', kd='不要了'", 24, "remark='我不要了'", false, "", ""},
    {"isdo='是 ', kd='不要了'", 24, "remark='我不要了'", false, "", ""},   // a switch is on only for exactly "是"
    {"isdo=' 是', kd='不要了'", 24, "remark='我不要了'", false, "", ""},
    {"isdo='是', kd='50%'", 24, "remark='满50元'", false, "", ""},
    {"isdo='是', kd='it''s'", 24, "remark='it''s over'", true, "订单已作废:原因: it's", "留言自动作废  原因: it's"},
    {"isdo='是', kd='x', nr=' 坏买家 '", 31, "TradeNick='坏买家'", true, "订单已作废:原因: 旺旺号自动作废", "旺旺号自动作废  原因:  坏买家 "},
    {"isdo='是', kd='|', nr='坏买家'", 31, "TradeNick='坏买家'", false, "", ""},
    {"isdo='是', kd='0.01|50'", 36, "", true, "订单已作废:原因: 按成交价格自动作废(=)", "按成交价格自动作废  原因:按成交价 50"},
    {"isdo='是', kd='0.01|50'", 36, "issd='已作废'", false, "", ""},
    {"isdo='是', kd='49.5'", 37, "", true, "订单已作废:原因: 按成交价格自动作废(>)", "按成交价格自动作废  原因:按成交价 >49.5"},
    {"isdo='是', kd='50'", 37, "", false, "", ""},
    {"isdo='是', kd='51'", 38, "", true, "订单已作废:原因: 按成交价格自动作废(<)", "按成交价格自动作废  原因:按成交价 <51"},
    {"isdo='是', kd='51'", 38, "TradeStatus=5", false, "", ""},
};

TEST_F(RoutingTest, automatic_voids) {
    for (const auto& c : kVoids) {
        SCOPED_TRACE(std::string(c.rule) + " / " + c.order);
        // Every case uses order number 1, so the row of the case before has to go first.
        exec(shopDb, "delete from G_Trade_TradeList");
        // All five void rules are switched off before the case sets its own, so that a rule left
        // on by an earlier case cannot void this order.
        for (int id : {24, 31, 36, 37, 38}) rule(id, "isdo='否', kd='|', nr=''");
        rule(c.ruleId, c.rule);
        order(1, *c.order ? c.order : nullptr);
        // The void note is appended to the remark the order already had, so that text is kept for
        // both outcomes.
        const QString before = field(1, "remark");
        routing::Pass p(core::session().ShopConn);
        routing::readRules(p);
        routing::autoVoids(p);
        if (c.voided) {
            EXPECT_EQ(field(1, "TradeStatus"), "0");
            EXPECT_EQ(field(1, "ptype"), "批量取消订单并作废订单");
            EXPECT_EQ(field(1, "issd"), QString::fromUtf8(c.issd));
            QString remark = field(1, "remark");
            // Only the start is compared, because the note ends with the time of the operation.
            EXPECT_TRUE(remark.startsWith(before + QStringLiteral("\r\n订单已作废| 批量操作：") + QString::fromUtf8(c.note) + QStringLiteral("  操作时间：")))
                << remark;
        } else {
            // Status 0 is what a void writes, so any other value together with the untouched
            // remark shows that the rule passed the order over.
            EXPECT_EQ(field(1, "remark"), before);
            EXPECT_NE(field(1, "TradeStatus"), "0");
        }
    }
}

// Both keywords occur in the remark, yet the order is voided once, and 不要了, the first of them, is
// the reason given.
TEST_F(RoutingTest, a_remark_with_two_keywords_gets_one_note) {
    rule(24, "isdo='是', kd='不要了|退款'");
    order(1, "remark='不要了,退款'");
    ASSERT_TRUE(pass());
    EXPECT_EQ(field(1, "remark").count(QStringLiteral("订单已作废|")), 1);
    EXPECT_EQ(field(1, "issd"), "订单已作废:原因: 不要了");
}

// The order's amount matches the first entry, 50, and only the second cannot be read as a number.
// Status 2 and an empty remark after the throw show that no void for 50 remains.
TEST_F(RoutingTest, a_bad_amount_stops_the_pass_and_leaves_its_void_undone) {
    rule(36, "isdo='是', kd='50|abc'");
    order(1);
    EXPECT_THROW(pass(), ado::Error);
    EXPECT_EQ(field(1, "TradeStatus"), "2");
    EXPECT_EQ(field(1, "remark"), "");
}

TEST_F(RoutingTest, a_switched_rule_with_no_shops_stops_the_pass) {
    rule(24, "isdo='是', kd='退款', shopid=''");
    order(1, "remark='退款'");
    EXPECT_THROW(pass(), ado::Error);
    EXPECT_EQ(field(1, "TradeStatus"), "2");
}

// Each order is at status 5, but only order 1 meets all the conditions: 2 has no waybill number, 3
// is already 发货完成 and 4 belongs to a shop outside the rule's list.
TEST_F(RoutingTest, shipped_mark_of_rule8) {
    rule(8, "isdo='是', shopid='1'");
    order(1, "TradeStatus=5, PostID='YD1'");
    order(2, "TradeStatus=5, PostID=''");
    order(3, "TradeStatus=5, PostID='YD3', issd='发货完成'");
    order(4, "TradeStatus=5, PostID='YD4', shopid=2");
    ASSERT_TRUE(pass());
    EXPECT_EQ(field(1, "TradeStatus"), "11");
    EXPECT_EQ(field(1, "bstockout"), "1");
    EXPECT_EQ(field(1, "fahuo1"), "<font  color=#FF0000>(已点发)</font>");
    for (int id : {2, 3, 4}) EXPECT_EQ(field(id, "TradeStatus"), "5") << id;
    // Switching the rule off skips its mark but not the pass, which still returns true. A new
    // order is needed because order 1 has already moved on to 11.
    rule(8, "isdo='否'");
    order(5, "TradeStatus=5, PostID='YD5'");
    ASSERT_TRUE(pass());
    EXPECT_EQ(field(5, "TradeStatus"), "5");
    EXPECT_TRUE(log.contains(QStringLiteral("[2-4]等1秒操作,'自动点发货........ ")));
}

// Rule 12 is the master switch. With it on, the remark of order 1 would fit rule 24, so the
// unchanged snapshot and empty log show that the pass stops before any work.
TEST_F(RoutingTest, master_switch_off_changes_nothing) {
    for (int id : {8, 24, 33, 16}) rule(id, "isdo='是', kd='退款'");
    rule(12, "isdo='否'");
    order(1, "remark='退款', TradeStatus=2");
    order(2, "TradeStatus=5, PostID='YD'");
    const QString before = snapshot();
    EXPECT_FALSE(pass());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(log.isEmpty());
}

// The return value tells whether the list grew: a nick already listed and an empty one both give
// false. Entries are joined by a bar with none in front of the first, and a quote in a nick is
// stored as typed.
TEST_F(RoutingTest, rule40_nick_list_grows_only_by_new_nicks) {
    EXPECT_TRUE(routing::appendAutoSendNick(db(shopDb), QStringLiteral("a'1")));
    EXPECT_EQ(value(shopDb, "select nr from kd where id=40").toString(), "a'1");
    EXPECT_TRUE(routing::appendAutoSendNick(db(shopDb), QStringLiteral("b2")));
    EXPECT_FALSE(routing::appendAutoSendNick(db(shopDb), QStringLiteral("a'1")));
    EXPECT_FALSE(routing::appendAutoSendNick(db(shopDb), QStringLiteral("")));
    EXPECT_EQ(value(shopDb, "select nr from kd where id=40").toString(), "a'1|b2");
}

} // namespace

namespace {

// The steps that follow the courier assignment plug in through hooks; the frame
// writes their log lines and runs them in order, after the couriers are set.
TEST_F(RoutingTest, later_steps_run_in_order_after_the_couriers) {
    QStringList ran;
    rule(33, "isdo='是'");
    order(1);
    // Each hook records the order's LogisticID beside its log line, so 1015 in every entry shows
    // that the courier was already stored when the hook ran.
    for (auto s : {routing::LaterStep::Exchange, routing::LaterStep::FreightTopUp, routing::LaterStep::ReturnRecheck})
        routing::setLaterStep(s, [&ran, s, this](routing::Pass&) {
            ran << routing::laterStepLogLine(s) + field(1, "LogisticID");
        });
    ASSERT_TRUE(pass());
    EXPECT_EQ(ran, (QStringList{QStringLiteral("[4]等1秒操作,换货单生成.. 1015"), QStringLiteral("[5]等1秒操作,补运费发货....... 1015"),
                                QStringLiteral("[6]等1秒操作,退货反检测....... 1015")}));
    EXPECT_EQ(log.mid(log.size() - 3), (QStringList{routing::laterStepLogLine(routing::LaterStep::Exchange),
                                                    routing::laterStepLogLine(routing::LaterStep::FreightTopUp),
                                                    routing::laterStepLogLine(routing::LaterStep::ReturnRecheck)}));
    ran.clear();
    rule(12, "isdo='否'");
    EXPECT_FALSE(pass());
    EXPECT_TRUE(ran.isEmpty());
    // The hooks hold a reference to the local list and stay registered after the test body ends,
    // so they are replaced by empty ones before the list goes away.
    for (auto s : {routing::LaterStep::Exchange, routing::LaterStep::FreightTopUp, routing::LaterStep::ReturnRecheck})
        routing::setLaterStep(s, {});
}

} // namespace
