/*
 * Runs the order console window against a test database and checks what a user would see: rows,
 * captions, messages and pages. A test writes its orders first and then opens the window or calls
 * addXX, which runs the kept query under the chosen period, fills one page and returns the number
 * of matches. Node clicks, searches and period changes alter that query or period, and the next
 * fill shows the effect. Session values and settings are shared state read when the window
 * connects, so tests that vary them set them before opening it.
 */
#include "console_fixture.h"
#include "orders/console/console_sql.h"
#include "core/settings.h"
#include "core/ui/msgbox.h"
#include "platform/browser/browser.h"
#include "support/demo_install.h"

#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

TEST_F(ConsoleTest, opens_on_todays_orders_with_the_tree_and_decoded_columns) {
    tree(5);
    order(1, "TradeStatus=5, thh='加急', LogisticID=1001, PostID='DF1', remark='已付款', printexpress=3, printpos=7");
    order(2, "shopid=9, LogisticID=77");
    // Two days old, so it stays out of the list the window opens with.
    order(3, nullptr, 2);
    exec(shop, QStringLiteral("insert into G_Trade_GoodsList (TradeID, GoodsID, SellCount) values (1, 1, 2), (1, 2, 1)"));
    shop_dian& w = console();
    // The flag tells the rest of the program that the list is open; Unload has to take it back, as
    // the last check shows.
    EXPECT_EQ(core::orderListOpen(), "1");
    EXPECT_EQ(w.windowTitle(), "销售系统");
    EXPECT_EQ(keys(w), (QStringList{"1", "2"}));
    EXPECT_FALSE(w.Check2->isChecked());
    EXPECT_EQ(node(w, 3)->text(0), "p3");
    EXPECT_EQ(w.Frame8->title(), "查询结果：共2 条记录 页次:1,共 1页  每页27条记录");
    // Copies the 19 cells of one row, so the checks below can name them by column number.
    const QStringList first = [&] {
        QStringList l;
        for (int c = 0; c < 19; ++c) l << row(w, 1)->text(c);
        return l;
    }();
    EXPECT_EQ(first[0], "NO1");
    EXPECT_EQ(first[4], "10.5");
    // The sum of the pieces sold, 2 and 1, not the number of goods lines, which is 2.
    EXPECT_EQ(first[5], "3");
    EXPECT_EQ(first[6], "旗舰店");
    EXPECT_EQ(first[8], "东方快递:DF1");
    EXPECT_EQ(first[9], "[5]正常/急!");
    EXPECT_EQ(first[15], "有备注");
    EXPECT_EQ(first[16], "有反现");
    EXPECT_EQ(first[17], "3");
    EXPECT_EQ(first[18], "7");
    EXPECT_EQ(row(w, 2)->text(5), "0");
    // No shop with number 9 is known, so the cell shows a text for missing data and the order
    // still gets its row.
    EXPECT_EQ(row(w, 2)->text(6), "无数据");
    // The carrier number 77 finds no name either, and this wording takes its place in front of the
    // empty waybill.
    EXPECT_EQ(row(w, 2)->text(8), "未打单发货:");
    EXPECT_FALSE(w.id_key->isVisible());
    // unticking a column hides it without a new query
    w.findChild<QCheckBox*>(QStringLiteral("Check16"))->click();
    // The numbers in the box names do not match the columns: Check16 governs column 14 and Check3
    // column 0, so the pairing is held by the code alone.
    EXPECT_FALSE(w.ListView1->isColumnHidden(14));
    w.findChild<QCheckBox*>(QStringLiteral("Check3"))->click();
    EXPECT_TRUE(w.ListView1->isColumnHidden(0));
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 2);
    w.Unload();
    EXPECT_EQ(core::orderListOpen(), "0");
}

TEST_F(ConsoleTest, node_filters_keep_the_page_and_the_period) {
    tree(45);
    // The figures below follow from these groups: 25 and 15 orders of today make 40, the one from
    // 60 days ago makes 41 within three months, and the one from 120 days ago makes 42 within half
    // a year.
    for (int id = 1; id <= 25; ++id) order(id);
    for (int id = 31; id <= 45; ++id) order(id, "PostID='', TradeStatus=2");
    order(50, nullptr, 60);
    order(51, nullptr, 120);
    shop_dian& w = console();
    w.Combo1->setEditText(QStringLiteral("10"));
    // The return value is the count over all pages, not the rows shown: 40 orders at 10 a page
    // give 4 pages.
    EXPECT_EQ(w.addXX(), 40);
    w.Command8->click();
    EXPECT_EQ(w.pageno, 4);
    // a node with more pages opens at the same page; one with fewer at its last
    clickNode(w, 41);   // the last 90 days: 41 orders, 5 pages
    EXPECT_EQ(w.pageno, 4);
    w.Command8->click();
    EXPECT_EQ(w.pageno, 5);
    clickNode(w, 3);    // today: 4 pages
    EXPECT_EQ(w.pageno, 4);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 10);
    w.Command7->click();   // on the last page "下一页" refills the same page
    EXPECT_EQ(w.pageno, 4);
    // A copy, so that the comparison after the click on the group can show the statement was left
    // alone.
    const console::ListQuery kept = w.listsql;
    clickNode(w, 2);    // a group: the statement stays
    EXPECT_TRUE(w.listsql == kept);
    // position 41 lists 90 days whatever the period
    clickNode(w, 41);
    EXPECT_EQ(w.addXX(), 41);
    w.Combo3->setCurrentText(QStringLiteral("全部"));
    w.Combo3_Click();
    EXPECT_EQ(w.addXX(), 41);
    // under "全部" the node's own 90 days is its only date
    EXPECT_EQ(console::render(w.listsql, w.perioddays, QDate::currentDate()).from.values.size(), 1);
    // Today's node lists the same 40 under "全部", as its own day condition remains.
    clickNode(w, 3);
    EXPECT_EQ(w.addXX(), 40);
    w.Combo3->setCurrentText(QStringLiteral("三个月"));
    w.Combo3_Click();
    clickNode(w, 15);
    // This node tests no day, so the period alone decides: 41 under three months, 42 without a
    // period, and 42 again under half a year, since 120 days is less than 180.
    EXPECT_EQ(w.addXX(), 41);
    w.Combo3->setCurrentText(QStringLiteral("全部"));
    w.Combo3_Click();
    EXPECT_EQ(w.addXX(), 42);
    w.Combo3->setCurrentText(QStringLiteral("半年"));
    w.Combo3_Click();
    EXPECT_EQ(w.addXX(), 42);
}

// The day nodes run as ranges on the column: each lists exactly the rows its
// DATEDIFF condition holds, at the edges of the days too.
TEST_F(ConsoleTest, day_nodes_list_what_their_day_condition_holds) {
    tree(41);
    // The values sit on both sides of the edges: tomorrow, today and yesterday for the one day
    // nodes, 6 and 7 for a week, 89 to 91 for the 90 days. An off by one in a range moves at least
    // one of them.
    const int daysAgo[] = {-1, 0, 1, 2, 6, 7, 89, 90, 91, 200};
    int id = 0;
    for (int d : daysAgo) {
        order(++id, "PostID='DF1', issd='发货完成'", d < 0 ? 0 : d);
        // The helper is given a number of days back, so tomorrow's order is made as one of today
        // and then moved on by a day.
        if (d < 0) exec(shop, QStringLiteral("update G_Trade_TradeList set RegTime=dateadd(day, 1, RegTime) where TradeID=%1").arg(id));
        // shipped on the same day
        exec(shop, QStringLiteral("update G_Trade_TradeList set fahuodate=RegTime where TradeID=%1").arg(id));
    }
    // A NULL date satisfies neither DATEDIFF nor a comparison, so both forms must leave this order
    // out.
    order(++id, "RegTime=NULL, PostID='DF1', issd='发货完成'");
    shop_dian& w = console();
    for (const char* period : {"三个月", "全部"}) {
        w.Combo3->setCurrentText(QString::fromUtf8(period));
        w.Combo3_Click();
        for (int position : {3, 10, 12, 40, 41}) {
            clickNode(w, position);
            // the node's condition as written, DATEDIFF and all, under the period
            QString count = QStringLiteral("select count(*) from G_Trade_TradeList where (") + *console::nodeCondition(position) + QLatin1Char(')');
            // The period is added in its written form as well, so the expected number owes nothing
            // to the range rewrite that the window uses.
            if (w.perioddays != -1) count += QStringLiteral(" and ") + console::periodCondition(w.perioddays);
            EXPECT_EQ(w.addXX(), value(shop, count).toInt()) << period << " " << position;
        }
    }
}

// The one-scan counts give what each code's own statement counts, over orders
// that vary every tested value: NULLs, the PostID kinds, remarks, the day edges.
TEST_F(ConsoleTest, all_counts_match_each_codes_statement) {
    // Each set is crossed with each day below, which makes 15 times 7, or 105 orders. A condition
    // that treats NULL, '' and a text alike would give different numbers in the two ways of
    // counting.
    const char* const sets[] = {
        "ptype='换货', issd='未发货', thh='加急'",
        "ptype='售后预换货清单', issd='换货中,等待客户退货', thh='问题'",
        "ptype='退货', issd='退货已收到', thh='维权/投诉', PostID='问题单1'",
        "ptype='补发', issd='配货中', PostID='DF1', thh='物流丢件'",
        "ptype='正常', issd='发货完成', PostID='DF2', remark='有'",
        "ptype='正常', issd='已包装等快递取件', PostID='DF3', customerremark='有'",
        "ptype='废单', issd='订单已作废', TradeStatus=0, thh='纠纷'",
        "ptype=NULL, issd=NULL, thh=NULL, PostID=NULL, remark=NULL, customerremark=NULL",
        "issd='审单完成,等待报货', PostID='DF4', thh='退款电话'",
        "issd='不发货退款', thh='好评', remark=NULL",
        "ptype='预售', issd='准备发货中', thh='中评', PostID=''",
        "ptype='换货', issd='收到退货', thh='差评错判'",
        // statuses besides 0 and 2, and none
        "TradeStatus=5, ptype='换货', issd='配货中', PostID='DF5'",
        "TradeStatus=11, ptype='退货', issd='发货完成', PostID='问题单2', customerremark=''",
        "TradeStatus=NULL, ptype='补发', issd='未发货', PostID='', remark='备注'",
    };
    const int daysAgo[] = {-1, 0, 1, 6, 7, 90, 91};
    int id = 0;
    for (const char* a : sets)
        for (int d : daysAgo) {
            order(++id, a, d < 0 ? 0 : d);
            if (d < 0) exec(shop, QStringLiteral("update G_Trade_TradeList set RegTime=dateadd(day, 1, RegTime) where TradeID=%1").arg(id));
            // Every third order has no shipping date. As 3 and 7 share no factor, each order day
            // occurs both with and without one.
            exec(shop, QStringLiteral("update G_Trade_TradeList set fahuodate=%2 where TradeID=%1")
                           .arg(id)
                           .arg(id % 3 == 0 ? QStringLiteral("NULL") : QStringLiteral("RegTime")));
        }
    ado::Connection& conn = core::session().ShopConn;
    // Code 70 is not among them, as it counts rows of pday and not orders.
    const int codes[] = {3,  4,  5,  6,  7,  8,  10, 14, 16, 20, 21, 22, 23, 24, 25, 26,  27,  28,  29,  30,  47,  48, 49,
                         50, 51, 52, 53, 54, 55, 57, 58, 60, 61, 63, 66, 67, 68, 201, 202, 203, 204, 205, 301};
    for (int days : {90, 180, -1}) {
        const QMap<int, qint64> all = console::allCounts(conn, days);
        // The default of -1 makes a code that is absent from the map fail, where 0 could pass for
        // a correct empty count.
        for (int code : codes) EXPECT_EQ(all.value(code, -1), conn.Scalar(*console::countStatement(code, days)).toLongLong()) << code << " " << days;
    }
}

// An installation's orders hold many distinct texts: more groups than one
// statement of the counts takes must still add up to each code's own count.
TEST_F(ConsoleTest, all_counts_add_up_over_more_groups_than_one_statement_takes) {
    const char* const ptypes[] = {"换货", "退货", "补发", "正常", "售后预换货清单"};
    const char* const thhs[] = {"", "加急", "问题", "退款", "好评"};
    const char* const posts[] = {"''", "'问题单'", "'DF'", "NULL"};
    // The remainders spread the values so that few orders share a group. Orders 1 and 451 have the
    // same status text, both ending in 1, but their PostID picks are 1 and 3, so they still fall
    // apart.
    for (int id = 1; id <= 1000; ++id)
        exec(shop, QStringLiteral("insert into G_Trade_TradeList (TradeID, TradeStatus, ptype, issd, thh, PostID, remark, customerremark, "
                                  "RegTime) values (%1, %2, '%3', '%4', '%5', %6, %7, '', getdate())")
                       .arg(id)
                       .arg(id % 3 == 0 ? 0 : id % 3 == 1 ? 2 : 5)
                       .arg(QString::fromUtf8(ptypes[id % 5]), QStringLiteral("审单完成,等待报货%1").arg(id % 450), QString::fromUtf8(thhs[id % 7 % 5]),
                            QString::fromUtf8(posts[id % 4]), id % 11 == 0 ? QStringLiteral("'有'") : QStringLiteral("NULL")));
    ado::Connection& conn = core::session().ShopConn;
    // Counting without a period keeps all 1000 orders in, so the number of groups is at its
    // largest.
    const QMap<int, qint64> all = console::allCounts(conn, -1);
    for (int code : {3,  4,  5,  6,  7,  8,  10, 14, 16, 20, 21, 22, 23, 24, 25, 26,  27,  28,  29,  30,  47,  48, 49,
                     50, 51, 52, 53, 54, 55, 57, 58, 60, 61, 63, 66, 67, 68, 201, 202, 203, 204, 205, 301})
        EXPECT_EQ(all.value(code, -1), conn.Scalar(*console::countStatement(code, -1)).toLongLong()) << code;
}

TEST_F(ConsoleTest, counts_follow_the_codes) {
    // The links cover the forms a node can have: a code behind "&k=", behind a bare "k=" or "=",
    // one without a statement, and one without any code.
    tree(14, {{3, "&k=3"}, {4, "&k=9"}, {5, "k=54"}, {6, "k=66"}, {7, "k=70"}, {8, "=301"}, {9, "/none"}, {10, "&k=5"}});
    order(1, "thh='退款'");
    order(2, "remark='换货：改尺码'");
    // 100 days old, so it is outside the opening period of three months and joins the counts only
    // under "全部".
    order(3, "customerremark='加急'", 100);
    // Two open rows and one finished, so code 70 must give 2 under any period.
    exec(shop, QStringLiteral("insert into pday (pname, isok) values ('a', 0), ('b', 0), ('c', 1)"));
    shop_dian& w = console();
    w.Check2->click();
    EXPECT_EQ(messages(), QStringList{"数量较多，计算时间长一些，请销等。。。"});
    EXPECT_EQ(node(w, 3)->text(0), "p3[2]");
    // A code without a statement still gets a number, 0, whereas the link without a code below
    // leaves its caption as it was.
    EXPECT_EQ(node(w, 4)->text(0), "p4[0]");
    EXPECT_EQ(node(w, 5)->text(0), "p5[1]");
    EXPECT_EQ(node(w, 6)->text(0), "p6[1]");
    EXPECT_EQ(node(w, 7)->text(0), "p7[2]");
    // 301 counts what node 14 lists: remarked new orders, "换货" remarks included
    EXPECT_EQ(node(w, 8)->text(0), "p8[1]");
    clickNode(w, 14);
    EXPECT_EQ(w.addXX(), 1);
    EXPECT_EQ(node(w, 9)->text(0), "p9");
    EXPECT_EQ(w.ccp(QStringLiteral("x&k=3")), 2);
    EXPECT_EQ(w.ccp(QStringLiteral("x&k=9")), 0);
    w.Combo3->setCurrentText(QStringLiteral("全部"));
    // With counting switched on, a change of period has to renew the numbers too, not only the
    // list.
    w.Combo3_Click();
    EXPECT_EQ(lastMessage(), "左边导航区,数量较多，计算时间长一些，请销等。。。");
    EXPECT_EQ(node(w, 7)->text(0), "p7[2]");
    // Order 3 has a customer's remark and now counts beside order 2, so 1 becomes 2.
    EXPECT_EQ(node(w, 8)->text(0), "p8[2]");
    // Both numbers were taken after the change: the old order is part of them.
    EXPECT_EQ(node(w, 10)->text(0), "p10[2]");
}

TEST_F(ConsoleTest, row_click_and_double_click) {
    order(1);
    order(2);
    shop_dian& w = console();
    // Setting the current item alone hands nothing over; the click handler copies the key and the
    // order number into their fields.
    w.ListView1->setCurrentItem(row(w, 2));
    w.ListView1_Click();
    EXPECT_EQ(w.id_key->text(), "2");
    EXPECT_EQ(w.Text1->text(), "NO2");
    w.ListView1_DblClick();
    // The double click leaves the key in the session, where the window for the order picks it up.
    EXPECT_EQ(core::session().OrderTradeId, "2");
    w.addXX();
    // A refill builds new rows, so the selection has to be found again by key and not kept by
    // pointer.
    EXPECT_EQ(w.ListView1->currentItem(), row(w, 2));
    exec(shop, QStringLiteral("delete from G_Trade_TradeList"));
    w.addXX();
    w.show();
    shown.clear();
    // A real mouse event on the empty list, for which the window must be shown: with no row under
    // it the handler must report that and not read a missing item.
    QTest::mouseClick(w.ListView1->viewport(), Qt::LeftButton);
    EXPECT_EQ(messages(), QStringList{"没有选择任何数据!"});
    EXPECT_EQ(shown.at(0).title, "操作提示");
}

TEST_F(ConsoleTest, searches) {
    order(1, "TradeNO2='AB12', sndto='张三', Province='广东'");
    // Outside three months, in another province, and with a literal percent sign: each of these
    // keeps it out of, or singles it out in, one of the searches below.
    order(2, "TradeNO2='AB12%', remark='厂家乙', Province='浙江'", 200);
    order(3, "TradeNO2='XX', LogisticID=1001, printexpress=4");
    shop_dian& w = console();
    // Runs one search the way a user does and returns the keys listed. Messages are cleared before
    // the click, so the checks after a call see only that search's own.
    auto run = [&](const char* kind, const char* text) {
        w.searchlb->setCurrentText(QString::fromUtf8(kind));
        w.search->setText(QString::fromUtf8(text));
        shown.clear();
        w.mycss->click();
        return keys(w);
    };
    // blanks and the scanner's prefix go; the cleaned text stays in the box
    EXPECT_EQ(run("客户单号", " T200PAB1 2 "), QStringList{"1"});
    // What the box shows after the search is what was searched for.
    EXPECT_EQ(w.search->text(), "AB12");
    // "%" matches itself
    w.Combo3->setCurrentText(QStringLiteral("全部"));
    w.Combo3_Click();
    // As a wildcard the sign would also match order 1, whose number ends in 12; both orders are in
    // reach under "全部".
    EXPECT_EQ(run("客户单号", "12%"), QStringList{"2"});
    w.Combo3->setCurrentText(QStringLiteral("三个月"));
    w.Combo3_Click();
    // 厂家 ignores the period and the region
    w.Text2->setText(QStringLiteral("广东"));
    EXPECT_EQ(run("厂家", "厂家"), QStringList{"2"});
    // Order 2 also has "AB" in its number but fails on the region and on the period.
    EXPECT_EQ(run("模糊查询", "AB"), QStringList{"1"});
    w.Text2->setText(QStringLiteral("所有"));
    // The typed carrier name is matched to its number first; a name that matches no carrier gives
    // an empty list and a message.
    EXPECT_EQ(run("按发货快递查询", "东方"), QStringList{"3"});
    EXPECT_EQ(run("按发货快递查询", "无此快递"), QStringList{});
    EXPECT_EQ(messages(), QStringList{"没有信息！！！"});
    EXPECT_EQ(run("货运单打印批次", "4"), QStringList{"3"});
    EXPECT_EQ(run("[订单总数统计]", ""), (QStringList{"1", "3"}));
    run("姓名", "   ");
    // Blanks only are cleaned to an empty text, which is refused with a warning before any query
    // runs.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "信息不能为空");
    EXPECT_EQ(shown[0].kind, msg::Kind::Warning);
    // a kind without a statement runs the kept one again
    EXPECT_EQ(run("接单人", "x"), (QStringList{"1", "3"}));
}

TEST_F(ConsoleTest, the_connection_goes_only_to_allowed_hosts_and_never_shows_the_password) {
    core::settings().setValue(QStringLiteral("shop_console/password"), QStringLiteral("s3cret-pw"));
    core::session().PawnShopServer = QStringLiteral("evil.example.com");
    ado::Connection c;
    try {
        console::openConsoleConnection(c);
        FAIL() << "opened";
    } catch (const ado::Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("evil.example.com")));
        EXPECT_FALSE(e.text().contains(QStringLiteral("s3cret-pw")));
    }
    // The refusal comes before the connection is opened, not after a failed attempt.
    EXPECT_FALSE(c.IsOpen());
    core::session().PawnShopServer = QStringLiteral("127.0.0.1");
    EXPECT_TRUE(console::consoleConnStr().contains(QStringLiteral("wdgj31")));
    console::openConsoleConnection(c);
    EXPECT_TRUE(c.IsOpen());
}

TEST_F(ConsoleTest, the_server_check_compares_the_host_and_a_named_port) {
    struct Case {
        const char* server;
        const char* hosts;
        const char* connectsTo;   // nullptr: refused
    };
    // Case is ignored in the comparison, but the name is passed on as it was written, instance
    // name included. An entry with an unreadable port, or an empty list, admits nothing.
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.1", "127.0.0.1"},
        {"http://127.0.0.1:8088", "127.0.0.1", "127.0.0.1,8088"},
        {" http://127.0.0.1:8088/ ", "10.0.0.5, 127.0.0.1:8088", "127.0.0.1,8088"},
        {"http://127.0.0.1:8088", "127.0.0.1:1433", nullptr},
        {"127.0.0.1,1433", "127.0.0.1:1433", "127.0.0.1,1433"},
        {"127.0.0.1:1444", "127.0.0.1:1433", nullptr},
        {"Db1\\SQLEXPRESS", "db1", "Db1\\SQLEXPRESS"},
        {"localhost", "127.0.0.1, LOCALHOST", "localhost"},
        {"evil.example.com", "127.0.0.1", nullptr},
        {"127.0.0.1.evil.example.com", "127.0.0.1", nullptr},
        {"http://127.0.0.1@evil.example.com/", "127.0.0.1", nullptr},
        {"http://evil.example.com/127.0.0.1", "127.0.0.1", nullptr},
        {"127.0.0.1;server=evil.example.com", "127.0.0.1", nullptr},
        {"127.0.0.1:x", "127.0.0.1", nullptr},
        {"127.0.0.1", "127.0.0.1:x", nullptr},
        {"127.0.0.1", "", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.server);
        core::settings().setValue(QStringLiteral("shop_console/hosts"), QString::fromUtf8(k.hosts));
        core::session().PawnShopServer = QString::fromUtf8(k.server);
        if (k.connectsTo) {
            // The semicolon closes the server part, so a port missing from or left over in the
            // result fails the check as well.
            EXPECT_TRUE(console::consoleConnStr().startsWith(QStringLiteral("Driver={sql server};server=") + QString::fromUtf8(k.connectsTo) + ";"))
                << console::consoleConnStr();
        } else {
            try {
                console::consoleConnStr();
                // ADD_FAILURE records the case and lets the loop go on, where FAIL would end the
                // whole test.
                ADD_FAILURE() << "admitted";
            } catch (const ado::Error& e) {
                // The message names the address as configured, only trimmed, so it can be found
                // again in the settings.
                EXPECT_EQ(e.text(), QStringLiteral("典当shop服务器“%1”不在设置 shop_console/hosts 允许的主机之中，未连接。")
                                        .arg(QString::fromUtf8(k.server).trimmed()));
            }
        }
    }
    // an admitted address opens the console without a word
    core::settings().setValue(QStringLiteral("shop_console/hosts"), QStringLiteral("127.0.0.1"));
    core::session().PawnShopServer = QStringLiteral("http://127.0.0.1:8088");
    EXPECT_TRUE(console().netconn_shop.IsOpen());
    EXPECT_TRUE(shown.empty()) << messages().join(" | ");
}

// Adds nothing to its base; a separate name is needed because a test suite can have only one
// fixture class.
class DemoConsoleTest : public DemoInstallTest {};

TEST_F(DemoConsoleTest, the_demo_names_a_console_server_it_admits) {
    useDemoInstall();
    signInDemoBoss();
    // the value the main window's load takes
    core::session().PawnShopServer = value(QStringLiteral("cloud"), QStringLiteral("select LinkUrl from Class where Classid=1386")).toString();
    // An empty address would also open the window, but unconnected and with a message, so the
    // value itself is checked first.
    EXPECT_FALSE(core::session().PawnShopServer.isEmpty());
    EXPECT_TRUE(ui::form<shop_dian>().netconn_shop.IsOpen());
    EXPECT_TRUE(shown.empty()) << messages().join(" | ");
}

TEST_F(ConsoleTest, no_console_server_is_said_once_a_session_and_the_console_opens) {
    core::session().PawnShopServer.clear();
    // Unloading between the two rounds makes the second a new window. The message can then stay
    // away only if the session, and not the window, remembers that it was shown.
    for (int opening = 0; opening < 2; ++opening) {
        console();
        ui::unloadAllForms();
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "没有设置典当shop服务器（服务器设置“典当系统ip”），销售系统未连接。");
    EXPECT_EQ(shown[0].kind, msg::Kind::Information);
    // a new session says it again
    core::resetSession();
    connectSession();
    // The window opens in this state too; it is just not connected.
    EXPECT_FALSE(console().netconn_shop.IsOpen());
    // One message from the first session and one from the second, as `shown` is never cleared in
    // this test.
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ConsoleTest, department_menu_lookups_and_pages) {
    order(7);
    shop_dian& w = console();
    QStringList opened;
    for (const char* name : {"server", "ld", "kcname", "toolie", "zhaodan"})
        ui::registerWindow(QString::fromLatin1(name), [&opened, name] { opened << QString::fromLatin1(name); });
    core::session().UserDept = QStringLiteral("销售");
    for (const char* key : {"智能分单", "录单", "找单"}) w.Toolbar1_ButtonMenuClick(QString::fromUtf8(key));
    core::session().UserDept = QStringLiteral("销售部");
    w.Toolbar1_ButtonMenuClick(QStringLiteral("录单"));
    // The department is compared in full: "销售" opens two of its three entries, while "销售部", which
    // merely begins with it, opens nothing for "录单". The refusals are silent.
    EXPECT_EQ(opened, (QStringList{"ld", "zhaodan"}));
    EXPECT_TRUE(shown.empty());
    // a page: values encoded, keys and their order kept
    core::Session& s = core::session();
    s.SiteBaseUrl = QStringLiteral("http://site");
    s.CurrentUserId = QStringLiteral("u&1");
    s.CurrentAccountSet = QStringLiteral("账套");
    // The values are chosen to need encoding: the comma becomes %2C, the ampersand in the user's
    // name %26 so that it does not start a new parameter, and Chinese characters two bytes each in
    // the GBK code of the server's pages.
    s.UserShopList = QStringLiteral("1,2");
    w.Toolbar1_ButtonMenuClick(QStringLiteral("发货统计"));
    EXPECT_EQ(opened.last(), "toolie");
    EXPECT_EQ(s.BrowserUrl, "http://site/ztsystem/sells1.asp?usershopqx=1%2C2%20&k=%C7%B0%CC%EC%BC%B0%D6%AE%C7%B0%CE%B4%B7%A2&cp=1&userid=u%261"
                            "&zhangtao=%D5%CB%CC%D7&bumen=%CF%FA%CA%DB%B2%BF");
    // lookups hand over only a typed text
    w.Command12->click();
    EXPECT_EQ(lastMessage(), "查询内容不能为！");
    // A refused lookup must not leave the start mark behind for the next window.
    EXPECT_TRUE(s.StartedFromList.isEmpty());
    w.Text3->setText(QStringLiteral("广东"));
    // The Return key in the box does the same as the button.
    QTest::keyClick(w.Text3, Qt::Key_Return);
    EXPECT_EQ(opened.last(), "kcname");
    EXPECT_EQ(s.StartedFromList, "从这里启动");
    // page buttons: the ticked keys
    QStringList desktop;
    // Addresses are collected here and no browser is started. The function refers to a local list,
    // so it has to be taken back before the test ends, or a later page would write to a list that
    // is gone.
    browser::setDesktopOpener([&desktop](const QUrl& u) { desktop << QString::fromLatin1(u.toEncoded()); return true; });
    shown.clear();
    w.Command10->click();
    EXPECT_EQ(lastMessage(), "您什么也没有选择或者产品不存在！！！  ");
    tick(w, {7});
    w.Command10->click();
    ASSERT_EQ(desktop.size(), 1);
    // The key of the ticked order goes into the last parameter; a parameter without a value is
    // still sent, and the ones around it keep their places.
    EXPECT_TRUE(desktop[0].endsWith(QStringLiteral("/softbaohuo.asp?fktype=%C9%FA%B3%C9%CD%F8%D2%B3&zhangtao=%D5%CB%CC%D7&xiangmu=&isadd=1&delid=7")))
        << desktop[0].toStdString();
    // a base address of another scheme opens nothing
    s.SiteBaseUrl = QStringLiteral("ftp://x/");
    w.Command10->click();
    // Still the one address from before, so nothing was handed to the desktop.
    EXPECT_EQ(desktop.size(), 1);
    browser::setDesktopOpener({});
    // the strip hides and shows the navigation area
    w.show();
    w.Image1->click();
    EXPECT_FALSE(w.Frame11->isVisible());
    // The same strip works both ways, so a second click has to bring the area back.
    w.Image1->click();
    EXPECT_TRUE(w.Frame11->isVisible());
}

} // namespace
