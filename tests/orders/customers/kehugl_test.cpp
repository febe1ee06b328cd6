/*
 * Drives the customer list window by clicking its buttons, then checks both what it shows and what
 * it wrote to G_Customer_CustomerList; the paging and address functions in `customers` are called
 * directly as well. The list tests fill the table before they open the window, because opening it
 * already loads the first list. Lists run from the highest id down in pages of 39, so with
 * unbroken ids the first id of page p is top - (p - 1) * 39. The session is shared state, set
 * before the step that reads it. Messages gather in `shown`, which is cleared where a step's
 * messages must be told apart from earlier ones.
 */
#include "customers_fixture.h"
#include "orders/customers/customers_sql.h"
#include "orders/customers/oldkh.h"
#include "core/ui/treekeys.h"
#include "platform/browser/browser.h"

#include <QUrl>

namespace {

TEST_F(CustomersTest, opens_on_the_newest_hundred_in_pages_of_39) {
    // The shop id cycles through -1, 0, 1 and 2, so the first few rows cover each kind of shop
    // cell. The newest hundred are 120 down to 21; the twenty oldest customers must not be listed.
    execNative(shop, "with recursive n(i) as (select 1 union all select i+1 from n where i<120) "
                     "insert into G_Customer_CustomerList (CustomerID, NickName, shopid, regtime) "
                     "select i, 'n' || i, (i % 4) - 1, datetime('now','localtime') from n");
    exec(shop, "update G_Customer_CustomerList set profittotal=12.5, projg=3 where CustomerID=120");
    // Has to be set before the window opens, as opening it is what makes this customer's row the
    // current one. 119 lies on the first page, which runs from 120 to 82.
    core::session().PickedUserNum = QStringLiteral("119");
    kehugl& w = list();
    EXPECT_EQ(w.windowTitle(), "客户管理");
    EXPECT_EQ(w.Combo2->itemText(0), "全部店铺/1,2");
    // The all-shops item and the two shops of UserShopList; 三店 is in the table too, but the user's
    // list "1,2" leaves it out.
    EXPECT_EQ(w.Combo2->count(), 3);
    EXPECT_EQ(w.Combo2->itemText(2), "二店/2");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 39);
    EXPECT_EQ(ids(w).first(), "120");
    EXPECT_EQ(w.Command3->text(), "共100条记录 当前页:1 / 3");
    EXPECT_EQ(w.ListView1->currentItem(), row(w, 119));
    // shop cells: 120 % 4 - 1 = -1, 119 -> 2, 118 -> 1, 117 -> 0
    EXPECT_EQ(row(w, 120)->text(8), "多店");
    EXPECT_EQ(row(w, 119)->text(8), "二店");
    EXPECT_EQ(row(w, 117)->text(8), "无数据");
    EXPECT_EQ(row(w, 120)->text(11), "12.5");
    // Jumps to the last page: 100 rows fill two pages of 39 and leave 22.
    w.Command2->click();
    EXPECT_EQ(w.Command3->text(), "共100条记录 当前页:3 / 3");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 22);
    EXPECT_EQ(ids(w).first(), "42");   // rows 79 to 100
    // One page back, from 3 to 2, which starts at 120 - 39 = 81.
    w.Command6->click();
    EXPECT_EQ(ids(w).first(), "81");
}

TEST_F(CustomersTest, searches_by_days_figure_and_shop) {
    // The figures sit on or between the bounds used below. For a total between 100 and 200,
    // customers 2 and 3 lie exactly on a bound and drop out, while 1 (150) and 4 (120) stay.
    // Customer 5 would fit with 180, but has no shop id and so matches no shop choice.
    customer(1, "a", 0, "profittotal=150, projg=100, shopid=1");
    customer(2, "b", -1, "profittotal=100, projg=150, shopid=2");
    customer(3, "c", -3, "profittotal=200, projg=50, shopid=-1");
    customer(4, "d", 1, "profittotal=120, projg=0, shopid=2");
    customer(5, "e", 0, "profittotal=180, projg=0, shopid=null");
    exec(shop, "update G_Cfg_ShopList set ShopName='二/店' where ShopID=2");   // the id is the item's last part
    kehugl& w = list();
    const QDate today = QDate::currentDate();
    // `from` and `to` are days relative to today. With -3 and -1 the range ends at the start of
    // today, which finds 3 and 2 but not 1; with 0 and -5 the end lies before the start and is not
    // applied, so tomorrow's customer 4 is found as well.
    const struct {
        int from, to;
        const char* figure;
        const char *low, *high;
        int shopItem;
        QStringList found;
    } cases[] = {
        {0, 0, "消费能力选择", "", "", 0, {"4", "1"}},          // from today: the last day is ignored, an empty shop never
        {0, -5, "消费能力选择", "", "", 0, {"4", "1"}},
        {-1, 0, "消费能力选择", "", "", 0, {"2", "1"}},         // up to the start of tomorrow
        {-3, -1, "消费能力选择", "", "", 0, {"3", "2"}},        // the all-shops item takes -1
        {-3, 1, "按总消费金额", "100", "200", 0, {"4", "1"}},  // bounds exclusive
        {-3, 1, "按单件最高金额", " 50 ", "150", 0, {"1"}},
        {-3, 1, "消费能力选择", "", "", 2, {"4", "2"}},         // "二/店/2"
    };
    for (const auto& c : cases) {
        // Each search marks the customers it finds in stat2. Without this reset the marks of the
        // case before would still be there and the count at the end of the loop would be too high.
        exec(shop, "update G_Customer_CustomerList set stat2=null");
        w.da1->setDate(today.addDays(c.from));
        w.da2->setDate(today.addDays(c.to));
        w.Combo1->setCurrentText(QString::fromUtf8(c.figure));
        // The text goes in as typed, spaces included: " 50 " has to work as the number 50.
        w.Text1->setText(QString::fromUtf8(c.low));
        w.Text2->setText(QString::fromUtf8(c.high));
        w.Combo2->setCurrentIndex(c.shopItem);
        shown.clear();
        w.Command1->click();
        EXPECT_EQ(messages(), QStringList{"ok"}) << c.from << c.figure;
        EXPECT_EQ(ids(w), c.found) << c.from << " " << c.to << " " << c.figure;
        EXPECT_EQ(count(shop, "select count(*) from G_Customer_CustomerList where stat2='已搜索'"), c.found.size()) << c.from << c.figure;
    }
    // a bound that is no number: told, nothing searched or marked
    exec(shop, "update G_Customer_CustomerList set stat2=null");
    // The upper bound is still empty from the last case, yet the one message expected is about the
    // lower bound.
    w.Combo1->setCurrentText(QStringLiteral("按总消费金额"));
    w.Text1->setText(QStringLiteral("abc"));
    shown.clear();
    w.Command1->click();
    EXPECT_EQ(messages(), QStringList{"“最低金额”必须填写数字！"});
    EXPECT_EQ(count(shop, "select count(*) from G_Customer_CustomerList where stat2 is not null"), 0);
}

TEST_F(CustomersTest, the_mark_tree_lists_by_its_column) {
    // Five kinds go in but the tree gets four nodes: 系统, with f = 0, is left out. The trailing
    // space in '待电话 ' is deliberate test data, since the stored marks are compared with it.
    exec("server", "insert into usertype (usertype, f) values ('全部', 2), ('已搜索', 2), ('已更新', 2), ('待电话 ', 2), ('系统', 0)");
    // Customers 1 and 2 carry the same mark in different columns. The 已更新 node reads stat3, so it
    // must list 2 and not 1; 已搜索 reads stat2 and 待电话 reads stat.
    customer(1, "a", 0, "stat='已更新'");
    customer(2, "b", 0, "stat3='已更新'");
    customer(3, "c", 0, "stat2='已搜索'");
    customer(4, "d", 0, "stat='待电话 '");
    kehugl& w = list();
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ui::nodeKey(root), "bktree_boot");
    EXPECT_EQ(root->text(0), "用户管理");
    ASSERT_EQ(root->childCount(), 4);
    // The label drops the trailing space and gains brackets, while the node's key keeps the space,
    // as the lookup below relies on.
    EXPECT_EQ(root->child(3)->text(0), "待电话[]");
    const struct {
        const char* key;
        QStringList found;
    } cases[] = {{"bktree_treepid_K_已搜索", {"3"}},
                 {"bktree_treepid_K_已更新", {"2"}},
                 {"bktree_treepid_K_待电话 ", {"4"}},
                 {"bktree_treepid_K_全部", {"4", "3", "2", "1"}}};
    for (const auto& c : cases) {
        w.TreeView1_NodeClick(ui::findNode(w.TreeView1, QString::fromUtf8(c.key)));
        EXPECT_EQ(ids(w), c.found) << c.key;
    }
    // Puts a one-row list on screen first, so that a reload caused by the root would be visible.
    w.TreeView1_NodeClick(ui::findNode(w.TreeView1, QStringLiteral("bktree_treepid_K_已更新")));
    w.TreeView1_NodeClick(root);   // the root changes nothing
    EXPECT_EQ(ids(w), QStringList{"2"});
    EXPECT_FALSE(w.searchCondition.has_value());   // the tree does not search
}

TEST_F(CustomersTest, a_search_keeps_the_page_within_its_result) {
    execNative(shop, "with recursive n(i) as (select 1 union all select i+1 from n where i<200) "
                     "insert into G_Customer_CustomerList (CustomerID, NickName, shopid, profittotal, regtime) "
                     "select i, 'n' || i, 1, i, datetime('now','localtime','-2 days') from n");
    kehugl& w = list();
    w.Command2->click();
    // The opening list holds 100 customers in 3 pages. The searches below start from page 3, so
    // this must hold for their page numbers to mean anything.
    ASSERT_EQ(w.pager.pageno, 3);
    w.da1->setDate(QDate::currentDate().addDays(-5));
    w.Combo1->setCurrentText(QStringLiteral("按总消费金额"));
    w.Text1->setText(QStringLiteral("0"));
    w.Text2->setText(QStringLiteral("181"));   // 180 customers: 5 pages
    w.Command1->click();
    EXPECT_EQ(w.Command3->text(), "共180条记录 当前页:3 / 5");
    w.Text2->setText(QStringLiteral("79"));   // 78 customers: 2 pages
    // Page 3 no longer exists, so the window falls back to the last page, 2, which starts at 78 -
    // 39 = 39.
    w.Command1->click();
    EXPECT_EQ(w.Command3->text(), "共78条记录 当前页:2 / 2");
    EXPECT_EQ(ids(w).first(), "39");
    // an empty result keeps the page numbers
    w.Text2->setText(QStringLiteral("1"));
    w.Command1->click();
    EXPECT_EQ(w.Command3->text(), "共0条记录 当前页:2 / 2");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
}

TEST_F(CustomersTest, marks_go_on_checked_rows_and_on_every_page_of_the_last_search) {
    execNative(shop, "with recursive n(i) as (select 1 union all select i+1 from n where i<90) "
                     "insert into G_Customer_CustomerList (CustomerID, NickName, shopid, profittotal, regtime) "
                     "select i, 'n' || i, 1, i, datetime('now','localtime') from n");
    kehugl& w = list();
    // nothing checked
    w.Command12->click();
    EXPECT_EQ(messages(), QStringList{"您什么也没有选择或者产品不存在！！！  "});
    // `row` sees only the page on screen and gives null for other ids. With 90 customers the first
    // page runs from 90 to 52, so these three are on it.
    for (int id : {88, 85, 80}) row(w, id)->setCheckState(0, Qt::Checked);
    w.Check1->setChecked(true);
    w.Command12->click();
    EXPECT_EQ(lastMessage(), "ok");
    EXPECT_FALSE(w.Check1->isChecked());
    // One click writes the mark to all three columns; the next checks make sure that no unchecked
    // customer got it.
    EXPECT_EQ(count(shop, "select count(*) from G_Customer_CustomerList where stat='已短信' and stat2='已短信' and stat3='已短信'"), 3);
    EXPECT_EQ(field(85, "stat"), "已短信");
    EXPECT_EQ(count(shop, "select count(*) from G_Customer_CustomerList where stat is not null"), 3);
    // the mass mark before a search would reach every customer: refused
    shown.clear();
    w.Command9->click();
    EXPECT_EQ(messages(), QStringList{"请先搜索客户，再把搜索到的客户设为待电话客户！"});
    EXPECT_EQ(count(shop, "select count(*) from G_Customer_CustomerList where stat='待电话'"), 0);
    // after a search: every customer of it, on every page, and no other
    w.Combo1->setCurrentText(QStringLiteral("按总消费金额"));
    w.Text1->setText(QStringLiteral("0"));
    w.Text2->setText(QStringLiteral("61"));
    w.Command1->click();
    // The bounds 0 and 61 are exclusive, so the search finds customers 1 to 60 on two pages. Only
    // 39 are on screen, and a count of 60 shows that the mark works from the search and not from
    // the visible rows.
    w.Command9->click();
    EXPECT_EQ(lastMessage(), "ok");
    EXPECT_EQ(count(shop, "select count(*) from G_Customer_CustomerList where stat='待电话'"), 60);
    EXPECT_EQ(count(shop, "select count(*) from G_Customer_CustomerList where stat='待电话' and profittotal>=61"), 0);
    EXPECT_EQ(field(88, "stat"), "已短信");
}

TEST_F(CustomersTest, the_phone_export_names_the_checked_ids_in_list_order) {
    customer(12, "a", 0);
    customer(7, "b", 0);
    customer(5, "c", 0);
    QStringList opened;
    // Takes the place of the desktop's browser and records the address. The lambda holds a
    // reference to the local `opened`, so it must not stay installed after this test ends.
    browser::setDesktopOpener([&opened](const QUrl& u) { opened << QString::fromLatin1(u.toEncoded()); return true; });
    core::Session& s = core::session();
    s.SiteHost = QStringLiteral("site");
    // The & and = inside the name would split the query string if they went out as they are; they
    // have to arrive as %26 and %3D.
    s.CurrentAccountSet = QStringLiteral("账套&x=1");
    s.CurrentProject = QStringLiteral("p");
    kehugl& w = list();
    row(w, 12)->setCheckState(0, Qt::Checked);
    row(w, 7)->setCheckState(0, Qt::Checked);
    w.Check1->setChecked(true);
    w.Command11->click();
    EXPECT_EQ(opened, QStringList{"http://site/admin/Purchase/soft_fk9.asp?fktype=%C9%FA%B3%C9%CD%F8%D2%B3&zhangtao=%D5%CB%CC%D7%26x%3D1"
                                  "&xiangmu=p&isadd=1&delid=12%2C7"});
    EXPECT_FALSE(w.Check1->isChecked());
    // An empty opener drops the lambda before `opened` goes out of scope.
    browser::setDesktopOpener({});
}

TEST_F(CustomersTest, a_large_result_pages_from_either_end) {
    const customers::ListQuery all = twoThousandHundredToday();
    // Keeps the test on the path for large results: if the limit were raised to 2100 or more, the
    // cases below would no longer reach it.
    ASSERT_GT(2100, customers::kSortedApart);
    // 2100 customers make 53 full pages and one of 33, 54 in all. Pages 27 and 30 lie on either
    // side of the middle: 2100 - 26 * 39 = 1086 and 2100 - 29 * 39 = 969. Page numbers out of
    // range are brought back to the nearest end, 99 to 54 and 0 to 1.
    const struct {
        int asked, page, first, rows;
    } cases[] = {{1, 1, 2100, 39}, {27, 27, 1086, 39}, {30, 30, 969, 39}, {54, 54, 33, 33}, {99, 54, 33, 33}, {0, 1, 2100, 39}};
    for (const auto& c : cases) {
        const customers::Page p = customers::fetchPage(core::session().ShopConn, all, c.asked);
        EXPECT_EQ(p.count, 2100);
        EXPECT_EQ(p.pages, 54);
        EXPECT_EQ(p.page, c.page) << c.asked;
        // Stops the test on a wrong row count, since front() and back() below must not be called
        // on an empty page.
        ASSERT_EQ(static_cast<int>(p.rows.rows.size()), c.rows) << c.asked;
        const int id = p.rows.column(QStringLiteral("CustomerID"));
        EXPECT_EQ(p.rows.rows.front().value(id).toInt(), c.first) << c.asked;
        EXPECT_EQ(p.rows.rows.back().value(id).toInt(), c.first - c.rows + 1) << c.asked;
    }
}

// The page beside the one on screen follows its keys: the same rows as the
// offset while nothing changed, and no customer skipped or shown twice when
// one of the shown page went meanwhile.
TEST_F(CustomersTest, the_pages_beside_the_shown_one_follow_its_keys) {
    const customers::ListQuery all = twoThousandHundredToday();
    ado::Connection& c = core::session().ShopConn;
    using Span = std::pair<qint64, qint64>;   // a page's first and last key
    auto firstAndLast = [](const customers::Page& p) { return Span{p.keys.front(), p.keys.back()}; };
    // This page is the anchor for the calls below and is not fetched again after the delete, so
    // its keys stay 1086 to 1048. The name hides the message list that other tests clear.
    const customers::Page shown = customers::fetchPage(c, all, 27);   // 1086..1048
    ASSERT_EQ(firstAndLast(shown), Span(1086, 1048));
    const struct {
        int asked;
        qint64 first, last;
    } beside[] = {{26, 1125, 1087}, {27, 1086, 1048}, {28, 1047, 1009}};
    // Page 26 is reached upwards from key 1086 and page 28 downwards from key 1048, but both come
    // back with the highest id first.
    for (const auto& b : beside) {
        const customers::Page p = customers::fetchPage(c, all, b.asked, &shown);
        EXPECT_EQ(p.page, b.asked);
        EXPECT_EQ(firstAndLast(p), Span(b.first, b.last)) << b.asked;
        EXPECT_EQ(static_cast<int>(p.rows.rows.size()), 39) << b.asked;
        EXPECT_EQ(p.rows.rows.front().value(p.rows.column(QStringLiteral("CustomerID"))).toLongLong(), b.first) << b.asked;
    }
    execNative(shop, "delete from G_Customer_CustomerList where CustomerID=1070");
    // The shown page ended at 1048, so the next one goes on at 1047 although 1070 is gone.
    // Counting rows instead would skip 1053 of them, land on 1046, and never show customer 1047.
    EXPECT_EQ(firstAndLast(customers::fetchPage(c, all, 28, &shown)), Span(1047, 1009));
    // by offset, that page now starts one further down
    EXPECT_EQ(firstAndLast(customers::fetchPage(c, all, 28)), Span(1046, 1008));
    // further away, the first page, or another list: by offset
    EXPECT_EQ(firstAndLast(customers::fetchPage(c, all, 30, &shown)), Span(968, 930));
    customers::Page second = customers::fetchPage(c, all, 2);
    EXPECT_EQ(firstAndLast(customers::fetchPage(c, all, 1, &second)), Span(2100, 2062));
    // Differs from `all` only by customer 5, far down the list, so page 28 would hold the same
    // rows either way. Starting at 1046 rather than 1047 proves that keys from another query are
    // not used.
    const customers::ListQuery shop2{QStringLiteral("{c}shopid=1 and {c}CustomerID<>5"), {}, 0};
    EXPECT_EQ(firstAndLast(customers::fetchPage(c, shop2, 28, &shown)), Span(1046, 1008));
}

TEST_F(CustomersTest, the_returning_customer_page_is_opened_on_the_site_only) {
    core::Session& s = core::session();
    s.CurrentAccountSet = QStringLiteral("演示 账套");
    s.CurrentUserId = QStringLiteral("u&1");
    s.CurrentProject = QStringLiteral("p");
    // The expected query has the Chinese text in two-byte codes rather than UTF-8, the space as
    // %20 and the user's & as %26.
    const QString page = QStringLiteral("/boss/oldkh.asp?ztsoft=1&corvaneuser=%D1%DD%CA%BE%20%D5%CB%CC%D7&UserId=u%261&xiangmu=p");
    // the site as a full address, with its scheme kept, or as a bare host (http)
    const std::pair<const char*, const char*> accepted[] = {
        {"http://site", "http://site"}, {"site", "http://site"}, {"https://site/", "https://site"}, {"127.0.0.1:8089", "http://127.0.0.1:8089"}};
    // A trailing slash on the site is dropped, so the path does not begin with two. The last
    // address contains a colon but no scheme, and still counts as a host with its port.
    for (const auto& [site, base] : accepted) {
        s.SiteUrl = QString::fromUtf8(site);
        shown.clear();
        EXPECT_EQ(customers::returningCustomerUrl(), QString::fromUtf8(base) + page) << site;
        EXPECT_TRUE(shown.empty()) << site;
    }
    // any other scheme, or none set: refused, told once naming the setting
    for (const char* site : {"file:///etc", "javascript:alert(1)", "ftp://site/", ""}) {
        s.SiteUrl = QString::fromUtf8(site);
        shown.clear();
        EXPECT_TRUE(customers::returningCustomerUrl().isEmpty()) << site;
        // Exactly one message per refusal; the assert also ends the test before lastMessage() is
        // asked for one that is not there.
        ASSERT_EQ(shown.size(), 1u) << site;
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("系统设置 › 网址设置 › 网站管理内"))) << site;
    }
    shown.clear();
    // SiteUrl is still empty from the last round of the loop. The window opens all the same, but
    // its browser is asked for no page and the user is told once.
    oldkh& w = ui::form<oldkh>();
    EXPECT_EQ(w.windowTitle(), "老客户管理");
    EXPECT_TRUE(w.WebBrowser1->requested().isEmpty());
    EXPECT_EQ(shown.size(), 1u);
}

} // namespace
