/*
 * Runs the courier routing pass over small hand-made shops and compares the courier and status
 * that orders end with. A routing test first stores its couriers with express, its rule settings
 * with rule and its orders with order, then runs pass() and reads the results back with field. One
 * table of cases serves two tests that differ only in how the pass reaches the new orders, so both
 * paths have to give the same answers. The remaining tests take a few rules at a time, or ask
 * readRules which path it picks for a given mix of orders.
 */
#include "routing_fixture.h"

namespace {

// One order and the result it must have after a single pass. A logisticId of 0 means no courier
// was given, and 1015 is post. Status 2 is a new order, 5 one ready to print and 11 a shipped one.
struct CourierCase {
    int id;
    const char* order;      // assignments on top of a new order of shop 1
    int logisticId;         // expected after one pass
    int status;
    const char* why;
};

// Rule 9 is off: orders with a courier and a remark end back at status 2.
const CourierCase kCases[] = {
    {1, "Province='浙江'", 1001, 5, "two region rows: the lower id wins"},
    {2, "Province='广东'", 1002, 5, "second row's region"},
    {3, "Province='河北', Town='清苑县'", 0, 2, "isems leaves out a county"},
    {4, "Province='河北', Town='莲池区', adr='东风路1号'", 1004, 5, "isems row routes a plain address"},
    {5, "Province='湖南'", 0, 2, "'湖南||北' reads as one name"},
    {6, "Province='四川', City='成都'", 1006, 5, "kd '||' is absent, okkd1 pair holds"},
    {7, "Province='云南'", 0, 2, "ismax row without a bulk list routes nothing"},
    {8, "Province='浙江', remark='更改面单'", 0, 2, "keep-courier text"},
    {9, "Province='浙江', remark='不要平邮'", 1015, 2, "'不要' keeps out of 2.2; 平邮 of step 4 gives post, no status change"},
    {10, "Province='广东', customerremark='ems'", 1015, 2, "2.3 has no '不要' test; rule 9 off sends it back"},
    {11, "Province='广东', customerremark='不要EMS'", 1015, 2, "'ems' of 2.3 still matches"},
    {12, "Province='广东', remark='请用东方'", 1001, 2, "courier name in the remark (isly 0)"},
    {13, "Province='湖南', LogisticID=1015", 1015, 5, "already post, no remark: to print"},
    {14, "Province='浙江', PostID='YD123'", 0, 2, "has a waybill: untouched"},
    {15, "Province='浙江', PostID='问题单'", 1001, 5, "problem waybill counts as none"},
    {16, "Province='广东', shopid=3", 1009, 5, "shop rows: the highest id wins"},
    {17, "Province='内蒙古', City='阿拉善盟'", 1015, 2, "EMS list of the last row that has one"},
    {18, "Province='浙江', ptype='作废'", 0, 2, "void kind is never routed"},
    {19, "Province='浙江', TradeStatus=11", 0, 11, "shipped orders are not touched"},
    {20, "Province='贵州'", 0, 2, "an area list of two characters counts as absent"},
};

class CourierPrecedence : public RoutingTest {
protected:
    // All couriers and orders are stored before the one pass, so the cases compete for the same
    // rows and a new courier row can change the result of cases written for other rows. If the
    // pass itself fails, ASSERT_TRUE leaves run() at once instead of reporting every case as
    // wrong.
    void run() {
        // Shares 浙江 with row 102, so case 1 shows the lower id winning. With isly=0 the courier
        // can also be named in a remark: case 12 is in 广东, which only row 102 serves, yet ends at
        // 1001 because its remark says 东方.
        express(101, 1001, "东方", "kd='浙江|江苏', isly=0");
        express(102, 1002, "南方", "kd='浙江|广东'");
        // Competes with row 109 for shop 3. Case 16 is in 广东 but gets 1009, so a shop row goes
        // before the region row 102, and 109 goes before 103.
        express(103, 1003, "北辰", "shopid='3'");
        express(104, 1004, "北岭", "kd='河北|山西', isems=1");
        // The list holds just two characters and so counts as absent, which leaves case 20 without
        // a courier.
        express(110, 1010, "黔运", "kd='贵州'");
        express(105, 1005, "湘运", "kd='湖南||北'");
        // Only the province and city pair can match here. Case 6 has 四川 and 成都, so it gets 1006
        // although the kd list is empty between its bars.
        express(106, 1006, "蜀运", "kd='||', okkd1='四川-成都'");
        express(107, 1007, "滇运", "kd='云南', ismax=1, nr='大批量内容'");
        // A match in the ems list leads to post, not to this row's own courier: case 17 ends at
        // 1015 and not at 1008. Its city 阿拉善盟 is longer than the listed 阿拉善, so the city need not
        // be equal to the listed name.
        express(108, 1008, "旧邮", "kd='上海', ems='内蒙古-阿拉善'");
        express(109, 1009, "西运", "shopid='3'");
        for (const auto& c : kCases) order(c.id, c.order);
        ASSERT_TRUE(pass());
        for (const auto& c : kCases) {
            // EXPECT keeps the loop going after a mismatch, and the id and reason in the message
            // tell which case broke.
            EXPECT_EQ(field(c.id, "LogisticID").toInt(), c.logisticId) << c.id << " " << c.why;
            EXPECT_EQ(field(c.id, "TradeStatus").toInt(), c.status) << c.id << " " << c.why;
        }
    }
};

// A store of new orders only: the pass reads the table in key order, and the
// courier step builds the status index again after turning the statuses.
TEST_F(CourierPrecedence, reading_the_table) {
    // The path is set by hand, because the share of new orders among these cases is not what this
    // test is about.
    reach = routing::Pass::Reach::Table;
    mostlyNew = true;
    ado::Connection& c = core::session().ShopConn;
    const QString index = QStringLiteral("select sql from sqlite_master where name='ix_trade_status'");
    const QString before = c.Scalar(index).toString();
    // Without this check a missing index would read as empty text both before and after the pass,
    // and the comparison at the end would pass without proving anything.
    ASSERT_FALSE(before.isEmpty());
    run();
    EXPECT_EQ(c.Scalar(index).toString(), before);
}

// The same rows change when the new orders are reached through the status index.
TEST_F(CourierPrecedence, through_the_status_index) {
    reach = routing::Pass::Reach::Index;
    run();
}

// The pass reads the whole table when the new orders are at least a quarter of it.
TEST_F(RoutingTest, the_share_of_new_orders_picks_how_the_pass_reaches_them) {
    // One new order among four is exactly a quarter, the lowest share that still reads the table.
    order(1);
    for (int id = 2; id <= 4; ++id) order(id, "TradeStatus=11");
    routing::Pass p(core::session().ShopConn);
    routing::readRules(p);
    EXPECT_EQ(p.reach, routing::Pass::Reach::Table);
    EXPECT_FALSE(p.mostlyNew);   // from half on
    // One new order among five is 20 percent, below a quarter, so the index is chosen. A new Pass
    // is read after each change of the rows.
    order(5, "TradeStatus=11");
    routing::Pass q(core::session().ShopConn);
    routing::readRules(q);
    EXPECT_EQ(q.reach, routing::Pass::Reach::Index);
    EXPECT_FALSE(q.mostlyNew);
    // Three more new orders make four of eight. That is exactly half, where mostlyNew begins.
    for (int id = 6; id <= 8; ++id) order(id);
    routing::Pass r(core::session().ShopConn);
    routing::readRules(r);
    EXPECT_EQ(r.reach, routing::Pass::Reach::Table);
    EXPECT_TRUE(r.mostlyNew);
}

TEST_F(RoutingTest, rule9_releases_or_holds_orders_with_remarks) {
    express(101, 1001, "东方", "kd='浙江|上海'");
    order(1, "Province='浙江', remark='加急'");
    order(2, "Province='浙江', remark='加急', shopid=2");
    order(3, "Province='浙江', remark='加急', TradeStatus=5, LogisticID=1001");
    rule(9, "isdo='是', shopid='1'");
    ASSERT_TRUE(pass());
    EXPECT_EQ(field(1, "TradeStatus"), "5");
    EXPECT_EQ(field(2, "TradeStatus"), "5");   // step 3 routes it whatever its remark
    EXPECT_EQ(field(3, "TradeStatus"), "5");
    // The second pass starts from what the first one left, all three orders at status 5 with a
    // remark. With the rule off they go back to 2, including order 2, whose shop the rule did not
    // list before.
    rule(9, "isdo='否'");
    ASSERT_TRUE(pass());
    for (int id : {1, 2, 3}) EXPECT_EQ(field(id, "TradeStatus"), "2") << id;
}

TEST_F(RoutingTest, post_words_of_rules_11_32_and_33) {
    rule(11, "isdo='是', kd='挂号'");
    rule(32, "isdo='是', nr='邮局'");
    rule(33, "isdo='是'");
    rule(9, "isdo='是', shopid='1,2'");
    // isly=0 is needed for order 4 to mean anything: it lets a remark name 东方, so a result of 1015
    // instead of 1001 shows that the joined word 东方邮局 blocked the name.
    express(101, 1001, "东方", "kd='浙江|上海', isly=0");
    order(1, "Province='浙江', remark='挂号'");          // region, then rule 11
    order(2, "Province='湖南', remark='走邮局'");         // rule 32 word
    order(3, "Province='湖南'");                          // rule 33
    order(4, "Province='湖南', remark='东方邮局'");       // name joined to a rule-32 word: no name match
    order(5, "Province='湖南', remark='更改面单'");       // keep text: not even rule 33
    ASSERT_TRUE(pass());
    EXPECT_EQ(field(1, "LogisticID"), "1015");
    EXPECT_EQ(field(2, "LogisticID"), "1015");
    EXPECT_EQ(field(3, "LogisticID"), "1015");
    EXPECT_EQ(field(3, "TradeStatus"), "5");
    EXPECT_EQ(field(4, "LogisticID"), "1015");
    EXPECT_EQ(field(5, "LogisticID"), "0");
    EXPECT_EQ(field(5, "TradeStatus"), "2");
}

TEST_F(RoutingTest, rule40_nicks_go_to_the_auto_send_courier_and_lose_their_lines) {
    exec(shopDb, "insert into G_Cfg_LogisticList (LogisticID, Name, bAutoSendType) values (1030, '自动发货', 1)");
    // The nick list is split at the bar and the blanks around a nick are dropped, so ' vip1 '
    // still matches vip1. The doubled quote is SQL spelling for the nick vip'2.
    rule(40, "isdo='是', kd='x', nr=' vip1 |vip''2', shopid='1'");
    // Order 1 already has a waybill and order 2 is already at status 5, and neither keeps rule 40
    // from taking them.
    order(1, "TradeNick='vip1', PostID='YD1'");
    order(2, "TradeNick='vip''2', TradeStatus=5");
    order(3, "TradeNick='vip1', shopid=2");
    order(4, "TradeNick='other'");
    goods(1, "A1");
    for (int id : {1, 2, 3, 4}) line(id, 1);
    ASSERT_TRUE(pass());
    for (int id : {1, 2}) {
        EXPECT_EQ(field(id, "LogisticID"), "1030") << id;
        EXPECT_EQ(field(id, "TradeStatus"), "5") << id;
        EXPECT_EQ(count(shopDb, QStringLiteral("select count(*) from G_Trade_GoodsList where TradeID=%1").arg(id)), 0) << id;
    }
    EXPECT_EQ(field(3, "LogisticID"), "0");
    // One line each is left: order 3 has a listed nick but belongs to shop 2, and order 4 has
    // another nick.
    EXPECT_EQ(count(shopDb, "select count(*) from G_Trade_GoodsList where TradeID in (3,4)"), 2);
}

// Without a courier marked for automatic sending, step 10 must not reach orders
// whose courier is merely empty.
TEST_F(RoutingTest, no_auto_send_courier_deletes_no_lines) {
    rule(40, "isdo='是', kd='x', nr='vip1', shopid='1'");
    // Both orders have no courier. If the missing automatic courier were compared as 0, it would
    // match them and their lines would be deleted.
    order(1, "TradeStatus=5, TradeNick='vip1'");
    order(2, "TradeStatus=5");
    goods(1, "A1");
    line(1, 1);
    line(2, 1);
    ASSERT_TRUE(pass());
    EXPECT_EQ(count(shopDb, "select count(*) from G_Trade_GoodsList"), 2);
    EXPECT_EQ(field(1, "LogisticID"), "0");
}

TEST_F(RoutingTest, rule16_raises_the_print_signal_every_pass) {
    rule(16, "isdo='是'");
    ASSERT_TRUE(pass());
    EXPECT_EQ(value(shopDb, "select isdo from kd where id=17").toString(), "是");
    // The signal is cleared between the passes, otherwise the 是 of the first pass could still
    // stand there and hide what the second one does.
    routing::clearPrintReminder(db(shopDb));
    rule(16, "isdo='否'");
    ASSERT_TRUE(pass());
    EXPECT_EQ(value(shopDb, "select isdo from kd where id=17").toString(), "否");
}

// Rule texts are data: quotes and LIKE wildcards in them match only themselves.
TEST_F(RoutingTest, rule_texts_reach_sql_as_values) {
    // The doubled quotes are SQL spelling, so the stored name is O'Neil% and the region 浙'江. Order
    // 3 lacks the quote and the percent sign and order 4 lacks the quote, so neither may match.
    express(101, 1001, "O''Neil%", "kd='浙''江', isly=0");
    order(1, "Province='浙''江'");
    order(2, "Province='广东', remark='找 O''Neil% 送'");
    order(3, "Province='广东', remark='找 ONeil 送'");
    order(4, "Province='浙江'");
    ASSERT_TRUE(pass());
    EXPECT_EQ(field(1, "LogisticID"), "1001");
    EXPECT_EQ(field(2, "LogisticID"), "1001");
    EXPECT_EQ(field(3, "LogisticID"), "0");
    EXPECT_EQ(field(4, "LogisticID"), "0");
}

} // namespace
