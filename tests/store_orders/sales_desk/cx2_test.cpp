// The desk window: its query into the sales list, the batch marks, both merged
// purchases, the resets, the batch money, its files and its page of checked orders.
#include "core/helpers.h"
#include "core/settings.h"
#include "platform/browser/browser.h"
#include "sales_desk_fixture.h"
#include "store_orders/sales_desk/desk_rules.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <set>

using sales_desk::dayKey;

namespace {
// Drops the order and any duplicates, for comparisons where only the membership of a list matters.
std::set<QString> asSet(const QStringList& l) { return {l.begin(), l.end()}; }
}

// Each order differs from the plain 101 in one respect, so a wrong result points to the condition
// that failed. 102 is already merged and shows up for dispatch but not for purchase, 103 is an
// exchange, 106 belongs to another account set, and 107 and 108 lie a day after and a day before
// today.
TEST_F(SalesDeskTest, query_selects_by_kind_period_whole_category_and_scope) {
    addOrder({.key = "101", .number = "N101"});
    addOrder({.key = "102", .number = "N102", .okmoney = 1});
    addOrder({.key = "103", .number = "N103", .worktype = "换货的客户"});
    addOrder({.key = "104", .number = "N104", .sc = "SC123"});
    // An order may carry several category codes joined by a dash. SC12 must be found as a whole
    // code inside "SC9-SC12", yet not inside SC123.
    addOrder({.key = "105", .number = "N105", .sc = "SC9-SC12"});
    addOrder({.key = "106", .number = "N106", .account = "B"});
    addOrder({.key = "107", .number = "N107", .addtime = today(1)});
    addOrder({.key = "108", .number = "N108", .addtime = today(-1)});
    addOrder({.key = "109", .number = "N109"});
    exec("server", "update xinyu set pday=6 where id_key='109'");   // past dispatch: never listed
    const QDate d0 = QDate::currentDate();
    struct Case { const char* kind; QDate from, to; const char* category; std::set<QString> keys; };
    // A period starting today ignores its end, so the first case still finds tomorrow's 107
    // although its end lies five days back. Starting yesterday, the end counts: 107 drops out and
    // 108 comes in, and an end before the start gives nothing.
    const Case cases[] = {
        {"今天要发货的客户", d0, d0.addDays(-5), "女装 (SC12)", {"101", "102", "105", "107"}},   // today: no upper bound
        {"今天要采购的客户", d0, d0, "女装 (SC12)", {"101", "105", "107"}},
        {"换货的客户", d0, d0, "女装 (SC12)", {"103"}},
        {"无货发客户", d0, d0, "女装 (SC12)", {}},
        {"今天要发货的客户", d0.addDays(-1), d0, "女装 (SC12)", {"101", "102", "105", "108"}},
        {"今天要发货的客户", d0.addDays(-1), d0.addDays(-2), "女装 (SC12)", {}},   // end before start
        {"今天要发货的客户", d0, d0, "童装 (SC1)", {}},                            // SC1 is not SC12
        {"今天要发货的客户", d0, d0, "童装 (SC123)", {"104"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.from.toString().toStdString() + " " + c.category);
        EXPECT_EQ(asSet(query(QString::fromUtf8(c.kind), c.from, c.to, QString::fromUtf8(c.category))), c.keys);
        EXPECT_TRUE(desk().Label2->text().startsWith(QStringLiteral("共查询到： %1 条记录！！！\n查询时间：").arg(c.keys.size())));
    }
    // the newest first, the key in the tenth column
    exec("server", QString("update xinyu set addtime='%1' where id_key='105'").arg(today(0, "11:00:00")));
    // At 11:00 today 105 becomes the newest order and must lead the list, while yesterday's 108
    // closes it.
    EXPECT_EQ(query(QStringLiteral("今天要发货的客户"), d0.addDays(-1), d0).first(), QStringLiteral("105"));
    EXPECT_EQ(listedKeys().last(), QStringLiteral("108"));
    // a typed kind outside the list is refused and leaves the list as it is
    EXPECT_EQ(query(QStringLiteral("全部客户")).size(), 4);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("操作项目只能从列表中选择：")));
}

// Covers the four buttons that only set a mark on the ticked orders. The checks run from nothing
// ticked, through a missing right, to success, and the note count shows that the refused clicks
// wrote nothing.
TEST_F(SalesDeskTest, marks_check_rights_change_the_checked_orders_and_keep_the_list) {
    addOrder({.key = "101", .number = "N101"});
    addOrder({.key = "102", .number = "N102"});
    query(QStringLiteral("今天要发货的客户"));
    auto& d = desk();

    click(d.Command4);
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择订单！！！"));
    tick({"101"});
    core::session().UserRole = QStringLiteral("售后");
    for (QPushButton* b : {d.Command4, d.Command9}) {
        click(b);
        EXPECT_EQ(lastMessage(), QStringLiteral("您没有操作权限！！！"));
    }
    EXPECT_EQ(notes("101"), 0);

    // One row per button: a role that may use it, the column it changes, the value expected there
    // and the start of its message. The after-sales role refused above for two of the buttons is
    // accepted for the other two.
    struct Case { QPushButton* button; const char* role; const char* column; const char* value; const char* text; };
    const Case cases[] = {
        {d.Command4, "财务主管", "more", "2", "操作成功!!!"},
        {d.Command6, "售后", "p23", "取消换货的客户", "操作成功！！！"},
        {d.Command7, "售后", "p31", "取消退货的客户", "操作成功！！！"},
        {d.Command9, "BOSS", "more1", "3", "操作成功！！！"},
    };
    // Counts the notes of order 101 across the cases, since a successful mark adds exactly one: 1
    // after the first button, 4 after the last.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        core::session().UserRole = QString::fromUtf8(c.role);
        // The ticks have to be set again in each round, because the action before it ran the query
        // anew and the fresh rows start unticked.
        tick({"101"});
        click(c.button);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.text) + QStringLiteral("\n共处理 1 个订单。"));
        EXPECT_EQ(col("101", QString::fromUtf8(c.column)), QString::fromUtf8(c.value));
        EXPECT_EQ(notes("101"), ++n);
        // the desk lists its own query again: the orders stay for the next action
        EXPECT_EQ(asSet(listedKeys()), (std::set<QString>{"101", "102"}));
    }
    // Order 102 was listed all the time but not ticked, so it must have neither mark nor note.
    EXPECT_EQ(col("102", "more"), QStringLiteral("0"));
    EXPECT_EQ(notes("102"), 0);
    EXPECT_EQ(column("select gdtxt from gdtable where pid_key='101' order by id").first(), QStringLiteral("合并付款 成功！！！"));

    // a ticked order gone meanwhile: nothing changed, and it says which
    tick({"102"});
    exec("server", "update xinyu set delf=1 where id_key='102'");
    click(d.Command6);
    EXPECT_EQ(lastMessage(), QStringLiteral("所选订单已不存在，未作任何操作：102"));
    EXPECT_EQ(notes("102"), 0);
}

// Of three ticked orders the first stays, the second is flagged as deleted and the third loses its
// row altogether. Both ways of disappearing must be reported alike, while the remaining order is
// still processed.
TEST_F(SalesDeskTest, actions_on_ticked_orders_name_those_deleted_meanwhile) {
    auto& d = desk();
    // The source and the purchase way are needed by the merge button, the last of the three cases;
    // they are set once and stay for the whole loop.
    d.hbhy->setEditText(QStringLiteral("广州"));
    d.hbf2->setChecked(true);
    struct Case { QPushButton* button; const char* keys[3]; const char* text; };
    const Case cases[] = {
        {d.Command4, {"a1", "a2", "a3"}, "操作成功!!!\n共处理 1 个订单。\n以下订单已不存在，未作处理："},
        {d.Command2, {"b1", "b2", "b3"}, "操作成功!!!\n共处理 1 个订单。\n以下订单已不存在，未作处理："},
        {d.Command3, {"c1", "c2", "c3"}, "ok!!!!!!!!!!\n共处理 1 个订单。\n以下订单已不存在，未作处理："},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        QStringList keys;
        for (const char* k : c.keys) {
            keys << QString::fromLatin1(k);
            addOrder({.key = keys.last(), .number = QStringLiteral("N") + keys.last()});
        }
        query(QStringLiteral("今天要发货的客户"));
        tick(keys);
        // after they were listed and ticked: one deleted, one gone from the store
        exec("server", QStringLiteral("update xinyu set delf=1 where id_key='%1'").arg(keys[1]));
        exec("server", QStringLiteral("delete from xinyu where id_key='%1'").arg(keys[2]));
        click(c.button);
        // the two gone, in the list's order
        const QString text = QString::fromUtf8(c.text);
        // An assertion that stops the test, because the text cut off behind this prefix is only a
        // list of keys if the prefix matched.
        ASSERT_TRUE(lastMessage().startsWith(text)) << lastMessage();
        EXPECT_EQ(asSet(lastMessage().mid(text.size()).split(QLatin1Char(','))), (std::set<QString>{keys[1], keys[2]}));
        EXPECT_EQ(notes(keys[0]), 1);
        EXPECT_EQ(notes(keys[1]), 0);
    }
    EXPECT_EQ(col("a1", "more"), QStringLiteral("2"));
    EXPECT_EQ(col("a2", "more"), QStringLiteral("0"));
}

// Follows one merge through all the tables it writes: the batch and its product counts, the
// source, the day's shipping list, the purchase lines, the orders and their notes. Orders 101 and
// 102 share a customer, and 103 has no purchase lines at all.
TEST_F(SalesDeskTest, merge_of_checked_orders_counts_files_prices_and_notes_them) {
    addOrder({.key = "101", .number = "N101", .pname = "nick1", .pro2 = "P1,P2", .received = 100});
    addOrder({.key = "102", .number = "N102", .pname = "nick1", .pro2 = "P1", .received = 30});
    addOrder({.key = "103", .number = "N103", .pname = "nick2", .received = 10});
    addLine("201", "N101", "P1", 1);
    addLine("202", "N101", "P2", 2);
    addLine("203", "N101", "P1", 1, "下单完成,待发货", "已删除");
    addLine("204", "N102", "P1", 1);
    addLine("205", "N102", "P2", 1, "下单完成,待发货", QString(), "B");   // another account set's line of the same number
    query(QStringLiteral("今天要发货的客户"));
    tick({"101", "102", "103"});
    auto& d = desk();
    // The blanks around the source are deliberate: the rows checked below must hold the trimmed
    // name.
    d.hbhy->setEditText(QStringLiteral(" 广州 "));
    d.hbcgy->setEditText(QStringLiteral("小王"));
    d.hbf2->setChecked(true);
    click(d.Command3);
    EXPECT_EQ(lastMessage(), QStringLiteral("ok!!!!!!!!!!\n共处理 3 个订单。"));

    // No batch id was entered, so the merge makes one itself. The test cannot know it beforehand
    // and reads it from the first order, then expects the same id wherever the batch is recorded.
    const QString batch = col("101", "moneyuser");
    const QString day = dayKey(QDate::currentDate());
    ASSERT_FALSE(batch.isEmpty());
    EXPECT_EQ(col("102", "moneyuser"), batch);
    EXPECT_EQ(count("server", QString("select count(*) from pricetable where f=113 and hy='广州' and moneyuser='%1' and SCPID='%2'").arg(batch, day)), 1);
    // The count is the number of orders naming a product, not the quantity bought: P1 is named by
    // 101 and 102 and gives 2, while P2 gives 1 although its line asks for two pieces.
    EXPECT_EQ(column("select proid || ':' || ddan from pricetable where f=1121 order by pricename"), (QStringList{"2:101,102", "1:101"}));
    EXPECT_EQ(count("server", "select count(*) from pstable where pscr='广州' and zhangtao='A' and xiangmu='P'"), 1);
    // the day's list of the source with one entry per customer
    const QString list = value("server", QString("select id_key from xinyu where worktype='发货清单' and fh='广州' and SC='%1'").arg(day)).toString();
    // Entries are grouped by customer name, with the order keys joined by commas, so three orders
    // make two entries.
    EXPECT_EQ(column(QString("select pname || ':' || txt5 from xinyu where pid_key='%1' order by pname").arg(list)),
              (QStringList{"nick1:101,102", "nick2:103"}));
    // purchase lines priced from the catalogue, a removed line not, another account set's line untouched
    EXPECT_EQ(col("201", "price").toDouble(), 10.5);
    // The prices of the two live lines, 10.5 and 4.0, add up to the cost of 14.5 expected for
    // order 101 below.
    EXPECT_EQ(col("202", "price").toDouble(), 4.0);
    EXPECT_EQ(col("202", "atype2"), QStringLiteral("合并采购完成,待发货!!!"));
    EXPECT_EQ(col("202", "ptype"), batch);
    EXPECT_EQ(col("203", "price").toDouble(), 0.0);
    // The removed line is moved on too, but with a different status text from the priced lines and
    // without a price.
    EXPECT_EQ(col("203", "atype2"), QStringLiteral("合并采购完成，等发货!"));
    EXPECT_EQ(col("205", "atype2"), QStringLiteral("下单完成,待发货"));
    // the orders: cost, profit and the purchase
    EXPECT_EQ(col("101", "js_js1").toDouble(), 14.5);
    // Profit is the amount received minus the cost: 100 - 14.5 = 85.5. Order 103 has no lines, so
    // its cost is 0 and its profit is the full 10 received.
    EXPECT_EQ(col("101", "js_js2").toDouble(), 85.5);
    EXPECT_EQ(col("103", "js_js1").toDouble(), 0.0);
    EXPECT_EQ(col("103", "js_js2").toDouble(), 10.0);
    EXPECT_EQ(col("101", "fhdate"), day);
    EXPECT_EQ(col("101", "tel"), QStringLiteral("广州"));
    EXPECT_EQ(col("101", "cgname"), QStringLiteral("小王"));
    EXPECT_EQ(col("101", "xf"), QStringLiteral("0"));
    EXPECT_EQ(col("101", "iscg"), QStringLiteral("已采购"));
    EXPECT_EQ(col("101", "fkuser"), QStringLiteral("取消上报仓库发货"));
    EXPECT_EQ(column("select gdtxt from gdtable where pid_key='103'"),
              QStringList{QStringLiteral("合并采购操作完成,同时操作: 取消上报仓库发货,取消问题,取消加急件:网货代发方式供货商;广州员采购员:小王 合并采购ID:") + batch});
    EXPECT_FALSE(d.hbf1->isChecked());
    // the list shows the desk's query again
    EXPECT_EQ(asSet(listedKeys()), (std::set<QString>{"101", "102", "103"}));

    // a second merge of a merged order leaves it in its batch and says nothing changed, naming it
    tick({"101"});
    // The part after the dash would be the new batch id. Since the order is already merged, 999
    // must appear nowhere, and the old batch and the single note must stay.
    d.Text3->setEditText(QStringLiteral("广州-999"));
    click(d.Command3);
    EXPECT_EQ(lastMessage(), QStringLiteral("没有符合条件的订单，没有任何修改。\n以下订单已不在等待采购，未作处理：101"));
    EXPECT_EQ(col("101", "moneyuser"), batch);
    EXPECT_EQ(notes("101"), 1);
    EXPECT_EQ(count("server", "select count(*) from pricetable where moneyuser='999'"), 0);
}

// Ticked orders that wait no longer for purchase (merged, exchanged or past
// dispatch since they were listed) are left as they are and named, apart from
// the orders gone.
TEST_F(SalesDeskTest, merge_of_checked_orders_names_those_no_longer_waiting) {
    // Each case is the SQL assignment that takes an order out of the waiting ones; it is applied
    // after the order was ticked, so the list on the screen is already out of date when the merge
    // starts.
    struct Case { const char* change; };
    const Case cases[] = {
        {"okmoney=1"},
        {"worktype='换货的客户'"},
        {"pday=6"},
        {"ghstk=1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The round number goes into the keys, so each round works on three new orders and does
        // not meet those merged or changed by an earlier one.
        const QString waiting = QStringLiteral("w%1").arg(n), moved = QStringLiteral("m%1").arg(n), gone = QStringLiteral("g%1").arg(n);
        ++n;
        for (const QString& k : {waiting, moved, gone}) addOrder({.key = k, .number = QStringLiteral("N") + k});
        query(QStringLiteral("今天要发货的客户"));
        tick({waiting, moved, gone});
        exec("server", QStringLiteral("update xinyu set %1 where id_key='%2'").arg(QString::fromUtf8(c.change), moved));
        exec("server", QStringLiteral("update xinyu set delf=1 where id_key='%1'").arg(gone));
        // Read after the change and before the click, so that a value set by the case itself, such
        // as okmoney=1, belongs to the expected state. The three columns are joined into one
        // string to compare them at once.
        const QString movedBefore = col(moved, "moneyuser") + col(moved, "okmoney") + col(moved, "iscg");
        auto& d = desk();
        d.hbhy->setEditText(QStringLiteral("广州"));
        d.hbf2->setChecked(true);
        click(d.Command3);
        // Missing orders and orders no longer waiting are named on separate lines, the missing
        // ones first, and neither kind counts among the processed.
        EXPECT_EQ(lastMessage(), QStringLiteral("ok!!!!!!!!!!\n共处理 1 个订单。\n以下订单已不存在，未作处理：") + gone +
                                     QStringLiteral("\n以下订单已不在等待采购，未作处理：") + moved);
        EXPECT_EQ(col(waiting, "iscg"), QStringLiteral("已采购"));
        EXPECT_EQ(notes(waiting), 1);
        EXPECT_EQ(col(moved, "moneyuser") + col(moved, "okmoney") + col(moved, "iscg"), movedBefore);
        EXPECT_EQ(notes(moved), 0);
        EXPECT_EQ(notes(gone), 0);
    }
}

TEST_F(SalesDeskTest, merge_of_checked_orders_books_no_line_out_of_stock) {
    // The prices are far apart on purpose: if the line out of stock were counted, the cost would
    // be 120 and the profit -20 instead of 70 and 30.
    exec("server", "insert into bproduc (id_key, ProdId, ProdName, PriceOrigin, delf) values ('b3', 'P3', '鞋', 70, 0), ('b4', 'P4', '帽', 50, 0)");
    addOrder({.key = "101", .number = "N101", .received = 100});
    addLine("201", "N101", "P3", 1);
    addLine("202", "N101", "P4", 1, "无货");
    mergeFromGuangzhou({"101"});
    // only the goods bought count: cost 70, profit 100 - 70
    EXPECT_EQ(col("101", "js_js1").toDouble(), 70.0);
    EXPECT_EQ(col("101", "js_js2").toDouble(), 30.0);
    EXPECT_EQ(col("201", "atype2"), QStringLiteral("合并采购完成,待发货!!!"));
    EXPECT_EQ(col("202", "atype2"), QStringLiteral("无货"));
    EXPECT_EQ(col("202", "price").toDouble(), 0.0);
    // The line out of stock must also stay unpurchased and unmerged, not merely unpriced.
    EXPECT_NE(col("202", "iscg"), QStringLiteral("已采购"));
    EXPECT_EQ(col("202", "okmoney"), QStringLiteral("0"));
}

// This merge takes no ticks but finds its orders by period and category. It runs once for goods in
// stock and once for goods ordered from a source, because the two ways differ in what they store
// as source, purchaser and batch rows.
TEST_F(SalesDeskTest, merge_by_period_files_the_orders_chosen_at_its_start_in_both_ways) {
    for (const bool stock : {true, false}) {
        SCOPED_TRACE(stock ? "现货现发" : "网货代发");
        // The second round reuses the same keys and counts rows in whole tables, so everything the
        // first round wrote has to go.
        exec("server", "delete from xinyu; delete from pricetable; delete from gdtable");
        addOrder({.key = "101", .number = "N101", .pname = "nick1", .pro2 = "P1"});
        addOrder({.key = "102", .number = "N102", .pname = "nick1"});
        addOrder({.key = "103", .number = "N103", .account = "B"});
        // The three lines differ only in status: one with the plain comma, one with the full-width
        // comma and one left by a reset. All of them count as waiting for purchase.
        addLine("201", "N101", "P1", 1, "下单完成,待发货");
        addLine("202", "N102", "P1", 1, "下单完成，待发货");
        addLine("203", "N102", "P2", 1, "采购重置待发货!!!");
        auto& d = desk();
        d.dx->setEditText(QStringLiteral("女装 (SC12)"));
        d.hbhy->setEditText(QStringLiteral("广州"));
        d.hbcgy->setEditText(QStringLiteral("小王"));
        (stock ? d.hbf1 : d.hbf2)->setChecked(true);
        // Only the part after the dash becomes the batch id, here B7.
        d.Text3->setEditText(QStringLiteral("广州-B7"));
        click(d.hbcg);
        EXPECT_EQ(lastMessage(), QStringLiteral("ok!!!!!!!!!!\n共处理 2 个订单。"));

        const QString day = dayKey(QDate::currentDate());
        // The values expected on the orders: goods in stock carry fixed texts and no purchaser,
        // goods from a source carry the source and the purchaser entered above.
        const QString fh = stock ? QStringLiteral("现货现发") : QStringLiteral("广州");
        const QString tel = stock ? QStringLiteral("现货现发方式") : QStringLiteral("广州");
        const QString buyer = stock ? QString() : QStringLiteral("小王");
        const QString list = value("server", QString("select id_key from xinyu where worktype='发货清单' and fh='%1' and SC='%2'").arg(fh, day)).toString();
        EXPECT_EQ(column(QString("select txt5 from xinyu where pid_key='%1'").arg(list)), QStringList{"101,102"});
        EXPECT_EQ(count("server", "select count(*) from pricetable where f=113"), stock ? 1 : 0);
        // Only 101 names a product, so the product row lists 101 alone although both orders are in
        // the batch. The other way writes no batch rows here at all.
        EXPECT_EQ(column("select ddan || '/' || moneyuser from pricetable where f=1121"), stock ? QStringList{"101/B7"} : QStringList{});
        for (const char* k : {"101", "102"}) {
            SCOPED_TRACE(k);
            EXPECT_EQ(col(k, "moneyuser"), QStringLiteral("B7"));
            EXPECT_EQ(col(k, "xf"), stock ? QStringLiteral("1") : QStringLiteral("0"));
            EXPECT_EQ(col(k, "tel"), tel);
            EXPECT_EQ(col(k, "cgname"), buyer);
            // Compared as strings, null and empty text look alike, so the raw value is tested as
            // well: the purchaser must be stored as empty text even when there is none.
            EXPECT_FALSE(value("server", QString("select cgname from xinyu where id_key='%1'").arg(k)).isNull()) << "the purchaser is text";
            EXPECT_EQ(col(k, "okmoney"), QStringLiteral("1"));
            EXPECT_EQ(notes(k), 1);
        }
        // lines of both comma forms and reset lines are taken up
        for (const char* l : {"201", "202", "203"}) {
            SCOPED_TRACE(l);
            EXPECT_EQ(col(l, "iscg"), QStringLiteral("已采购"));
            EXPECT_EQ(col(l, "atype2"), QStringLiteral("合并采购完成，等发货!"));
            EXPECT_EQ(col(l, "ptype"), QStringLiteral("B7"));
            EXPECT_FALSE(value("server", QString("select cgname from xinyu where id_key='%1'").arg(l)).isNull());
        }
        EXPECT_EQ(column("select gdtxt from gdtable where pid_key='101'"),
                  QStringList{QStringLiteral("合并采购操作完成:") + (stock ? QStringLiteral("现货现发方式") : QStringLiteral("网货代发方式")) +
                              QStringLiteral("供货商;") + tel + QStringLiteral("员采购员:") + buyer + QStringLiteral(" 合并采购ID:B7")});
        EXPECT_EQ(col("103", "okmoney"), QStringLiteral("0"));
        // nothing left to merge: nothing written
        click(d.hbcg);
        // The first click left no order waiting, so repeating it must report that and add no
        // second note.
        EXPECT_EQ(lastMessage(), QStringLiteral("没有符合条件的订单，没有任何修改。"));
        EXPECT_EQ(notes("101"), 1);
    }
}

// A merge first puts 101 and 102 into one shipping entry and 103 into another. Then 101 is reset
// by its tick and the rest by the period, to show how the entries shrink and when they are
// retired.
TEST_F(SalesDeskTest, resets_by_checks_and_by_period_take_the_orders_out_of_their_entries) {
    addOrder({.key = "101", .number = "N101", .pname = "nick1"});
    addOrder({.key = "102", .number = "N102", .pname = "nick1"});
    addOrder({.key = "103", .number = "N103", .pname = "nick2"});
    addOrder({.key = "104", .number = "N104", .account = "B", .okmoney = 1});
    addLine("201", "N101", "P1", 1);
    query(QStringLiteral("今天要发货的客户"));
    tick({"101", "102", "103"});
    auto& d = desk();
    d.hbhy->setEditText(QStringLiteral("广州"));
    d.hbf2->setChecked(true);
    click(d.Command3);
    // Orders and shipping entries share one table and the customer name; only an entry has a
    // parent key, which is what tells them apart here.
    const QString nick1 = value("server", "select id_key from xinyu where pname='nick1' and pid_key is not null").toString();
    const QString nick2 = value("server", "select id_key from xinyu where pname='nick2' and pid_key is not null").toString();

    click(d.Command2);   // the list was listed again: nothing is ticked
    EXPECT_EQ(lastMessage(), QStringLiteral("您没有选择订单！！！"));
    tick({"101"});
    click(d.Command2);
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!!!\n共处理 1 个订单。"));
    // The entry held "101,102"; taking out 101 leaves "102", and as it still holds an order it
    // stays live.
    EXPECT_EQ(col(nick1, "txt5"), QStringLiteral("102"));
    EXPECT_EQ(col(nick1, "delf"), QStringLiteral("0"));
    struct Want { const char* key; const char* column; const char* value; };
    // The reset reaches both the order and its purchase line, and the line's new status is one
    // that a later merge by period takes up again.
    for (const Want& w : {Want{"101", "okmoney", "0"}, Want{"101", "atype2", "可发货"}, Want{"101", "moneyuser", "无数据"},
                          Want{"101", "iscg", "未采购"}, Want{"101", "tel", "无数据"}, Want{"101", "iskddh_hh", "未录单号"},
                          Want{"201", "atype2", "采购重置待发货!!!"}, Want{"201", "iscg", "未采购"}, Want{"201", "okmoney", "0"}}) {
        SCOPED_TRACE(std::string(w.key) + " " + w.column);
        EXPECT_EQ(col(w.key, w.column), QString::fromUtf8(w.value));
    }
    EXPECT_EQ(column("select gdtxt from gdtable where pid_key='101' order by id").last(),
              QStringLiteral("合并采购重置 成功！！！,合并采购ID重设置成功!!!"));

    // the period reset: every order of the user in it; an entry left empty is retired
    d.dx->setEditText(QStringLiteral("女装 (SC12)"));
    // Three orders are processed, since 101 is taken in again although it was already reset by its
    // tick.
    click(d.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!!!\n共处理 3 个订单。"));
    EXPECT_EQ(col(nick1, "delf"), QStringLiteral("1"));
    // The retired entry keeps its last order key; only the deletion mark tells that it is no
    // longer in use.
    EXPECT_EQ(col(nick1, "txt5"), QStringLiteral("102"));
    EXPECT_EQ(col(nick2, "delf"), QStringLiteral("1"));
    EXPECT_EQ(col("102", "iscg"), QStringLiteral("已采购"));   // the period reset leaves the purchase mark
    // Unlike the reset by ticks, which writes a placeholder text, the period reset leaves this
    // column empty.
    EXPECT_EQ(col("102", "tel"), QString());
    EXPECT_EQ(col("104", "okmoney"), QStringLiteral("1"));    // another account set's order
}

// The entry no longer lists the order when the reset runs. Its order list must then stay as it is
// and the entry must not be retired, but its time of change is still renewed.
TEST_F(SalesDeskTest, reset_stamps_the_orders_own_entry_also_when_it_no_longer_holds_the_order) {
    addOrder({.key = "101", .number = "N101", .pname = "nick1"});
    mergeFromGuangzhou({"101"});
    const QString entry = value("server", "select id_key from xinyu where pname='nick1' and pid_key is not null").toString();
    // With an empty key the update below would match no row, and the later checks would say
    // nothing about the entry.
    ASSERT_FALSE(entry.isEmpty());
    // meanwhile another desk took the order out of the entry
    exec("server", QString("update xinyu set txt5='999', updatetime='2020-01-01 00:00:00' where id_key='%1'").arg(entry));
    tick({"101"});
    click(desk().Command2);
    EXPECT_EQ(col(entry, "txt5"), QStringLiteral("999"));
    EXPECT_EQ(col(entry, "delf"), QStringLiteral("0"));
    // The old stamp of 2020 makes the renewal visible; only the day is compared, because the time
    // of the click is not known.
    EXPECT_TRUE(col(entry, "updatetime").startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd ")))) << col(entry, "updatetime").toStdString();
}

// Five orders carry the batch id, but 104 belongs to another account set and 105 is deleted, so
// the money is divided by three.
TEST_F(SalesDeskTest, batch_money_is_spread_over_the_live_orders_of_the_batch) {
    for (const char* k : {"101", "102", "103"}) addOrder({.key = k, .number = QString("N") + k, .moneyuser = "B1"});
    addOrder({.key = "104", .number = "N104", .account = "B", .moneyuser = "B1"});
    addOrder({.key = "105", .number = "N105", .moneyuser = "B1"});
    exec("server", "update xinyu set delf=1 where id_key='105'");
    // the shipping list and its entry carry the batch id too
    exec("server", "insert into xinyu (id_key, worktype, fh, SC, moneyuser, zhangtao, xiangmu) values ('301', '发货清单', '广州', '2024/1/1', 'B1', 'A', 'P')");
    exec("server", "insert into xinyu (id_key, pid_key, pname, txt5, moneyuser) values ('302', '301', 'nick', '101', 'B1')");
    auto& d = desk();

    // The refusals come in order: nothing filled in, then a batch without its proof text, then a
    // total that is not a number. Until all three are settled no order may be changed.
    click(d.Command11);
    EXPECT_EQ(lastMessage(), QStringLiteral("请转入采购ID 或者.证明.发货单"));
    d.hbid->setEditText(QStringLiteral("广州-B1"));
    click(d.Command11);
    EXPECT_EQ(lastMessage(), QStringLiteral("请转入采购ID 或者.证明.发货单"));
    d.Text1->setText(QStringLiteral("发货单 12 张"));
    d.Text2->setText(QStringLiteral("一百"));
    click(d.Command11);
    EXPECT_EQ(lastMessage(), QStringLiteral("“总额”必须填写数字！"));
    EXPECT_EQ(count("server", "select count(*) from xinyu where rumoney<>0"), 0);

    // Blanks around the number are accepted, though a number written in words was not.
    d.Text2->setText(QStringLiteral(" 100 "));
    click(d.Command11);
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功!!!\n共处理 3 个订单。"));
    EXPECT_EQ(column("select id_key from xinyu where rumoney=100 order by id_key"), (QStringList{"101", "102", "103"}));
    // Each order keeps the full total of 100 in rumoney and gets its share in js_js2: 100 / 3,
    // kept to four decimals. The shipping list row with the same batch id gets nothing.
    EXPECT_EQ(col("101", "js_js2").toDouble(), 33.3333);
    EXPECT_EQ(col("301", "js_js2").toDouble(), 0.0);
    // Reading with value(0) gives an empty string when no note was written, so the check fails
    // without an access past the end. The note closes with the proof text as entered.
    EXPECT_TRUE(column("select gdtxt from gdtable where pid_key='102'").value(0).endsWith(QStringLiteral("----------------\r\n\r\n发货单 12 张")));
    EXPECT_EQ(count("server", "select count(*) from gdtable"), 3);
}

// Both exports are compared as bytes in the ANSI encoding, because quotes, commas, blanks and line
// ends are part of the format to be kept.
TEST_F(SalesDeskTest, profit_list_and_pay_sheet_go_to_the_exports_folder) {
    const QString exports = dataDir() + QStringLiteral("/exports");
    core::settings().setValue(QStringLiteral("files/exports_dir"), exports);
    addOrder({.key = "101", .number = "N101", .received = 100, .more1 = 1});
    addOrder({.key = "102", .number = "N102", .received = 50, .more1 = 1});
    addOrder({.key = "103", .number = "N103", .more1 = 0});
    exec("server", "update xinyu set js_js1=80, js_js2=20 where id_key='101'; update xinyu set js_js1=55, js_js2=-5 where id_key='102'");
    addLine("201", "N101", "P1", 2);
    addLine("202", "N101", "P2", 5, "无货");
    addLine("203", "N101", "P2", 7, "下单完成,待发货", "删除");
    query(QStringLiteral("今天要发货的客户"));
    auto& d = desk();
    auto* search = qobject_cast<QLineEdit*>(ui::windowControl("cg_wg", "search"));
    ASSERT_NE(search, nullptr);

    tick({"103"});
    click(d.Command10);
    // Order 103 has no approval mark, so nothing is left to export, and not even the folder may be
    // created.
    EXPECT_EQ(lastMessage(), QStringLiteral("您应该选择已经审核的订单！！！"));
    EXPECT_FALSE(QDir(exports).exists());

    // The unapproved 103 is skipped without a message. The sum covers the other two, 20 - 5 = 15,
    // so a loss reduces the total.
    tick({"101", "102", "103"});
    click(d.Command10);
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功！！！"));
    const QStringList files = QDir(exports).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().endsWith(QStringLiteral("本次利润清单.txt")));
    QFile f(QDir(exports).filePath(files.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith(core::AnsiBytes(QStringLiteral("\"共单：\",\" 2单    总利润：\",\" 15\"\r\n"))));
    EXPECT_TRUE(bytes.contains(core::AnsiBytes(QStringLiteral("\"订单：N102实收：\",\"50 进价 55    利润：\",-5\r\n"))));

    // The search text becomes the file name. An empty one or one with path parts is answered with
    // a warning, and the folder still holds only the profit list.
    for (const char* bad : {"", "../../x"}) {
        search->setText(QString::fromUtf8(bad));
        click(d.Command8);
        EXPECT_EQ(shown.back().kind, msg::Kind::Warning);
    }
    EXPECT_EQ(QDir(exports).entryList(QDir::Files).size(), 1);
    search->setText(QStringLiteral("小王"));
    tick({"101", "103"});
    click(d.Command8);
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功！！！"));
    QFile pay(QDir(exports).filePath(QStringLiteral("小王.txt")));
    ASSERT_TRUE(pay.open(QIODevice::ReadOnly));
    // Only the 2 pieces of the first line count; the 5 out of stock and the 7 of the removed line
    // do not. Order 103 has no lines and shows no quantity, but it still counts as one of the two
    // orders.
    EXPECT_EQ(pay.readAll(), core::AnsiBytes(QStringLiteral("\"N101    件数： 2\"\r\n\"N103    件数：\"\r\n\"小王共接单：\",\" 2单    件数：\",\" 2\"\r\n")));
}

TEST_F(SalesDeskTest, page_of_checked_orders_keeps_listed_keys_and_opens_its_address) {
    std::vector<QUrl> opened;
    // Replaces the desktop's browser by a function that records the address, so no real page
    // opens.
    browser::setDesktopOpener([&](const QUrl& u) { opened.push_back(u); return true; });
    core::session().SiteRemai = QStringLiteral("http://site.example");
    addOrder({.key = "101", .number = "N101"});
    addOrder({.key = "102", .number = "N102"});
    query(QStringLiteral("今天要发货的客户"));
    // a line the desk did not list: its key never reaches the saved list
    auto* foreign = new QTreeWidgetItem(list(), QStringList{"", "", "", "", "", "", "", "", "", "1' or '1'='1"});
    foreign->setCheckState(0, Qt::Checked);
    tick({"102", "1' or '1'='1"});
    click(desk().Command5);
    // The first message already gives one order although two rows are ticked: the row added by
    // hand is sorted out before the counting.
    EXPECT_EQ(messages().first(), QStringLiteral("共  1单,正在生成信息.销等........."));
    EXPECT_EQ(column("select htmlid from ShopList"), QStringList{"'102'"});
    const QString key = value("server", "select id_key from ShopList").toString();
    ASSERT_EQ(opened.size(), 1u);
    // The address is compared in its encoded form to pin down the exact bytes sent. It carries the
    // key of the saved list and not the order keys themselves.
    EXPECT_EQ(opened.front().toString(QUrl::FullyEncoded),
              QStringLiteral("http://site.example/Purchase/soft_html.asp?zhangtao=A&xiangmu=P&fktype=%C9%FA%B3%C9%CD%F8%D2%B3&isadd=0&id_key=") + key);
    // The recording function refers to a local list, so it is taken out before that list goes out
    // of scope.
    browser::setDesktopOpener({});
}

// The notes are written after other parts of the merge, so a failure there shows whether the whole
// action runs as one transaction.
TEST_F(SalesDeskTest, an_action_failing_half_way_leaves_nothing_behind) {
    addOrder({.key = "101", .number = "N101", .pname = "nick1", .pro2 = "P1"});
    addOrder({.key = "102", .number = "N102", .pname = "nick2"});
    addLine("201", "N101", "P1", 1);
    query(QStringLiteral("今天要发货的客户"));
    tick({"101", "102"});
    // the notes cannot be written: the merge stops at the first one
    execNative("server", "create trigger no_notes before insert on gdtable begin select raise(abort, 'notes refused'); end");
    auto& d = desk();
    d.hbhy->setEditText(QStringLiteral("广州"));
    click(d.Command3);
    // The database's own error text has to reach the user.
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("notes refused")));
    EXPECT_EQ(col("101", "okmoney"), QStringLiteral("0"));
    EXPECT_EQ(col("201", "atype2"), QStringLiteral("下单完成,待发货"));
    // These are the tables a successful merge fills: the batch rows, the source and the shipping
    // list with its entries. All of them must be as empty as before the click.
    EXPECT_EQ(count("server", "select count(*) from pricetable"), 0);
    EXPECT_EQ(count("server", "select count(*) from pstable"), 0);
    EXPECT_EQ(count("server", "select count(*) from xinyu where worktype='发货清单' or pid_key is not null"), 0);
}
