// The harvest window end to end against the loopback marketplace: relay login,
// the harvest step, one-step completion, "更新" and the automatic run.
#include "harvest_fixture.h"
#include "marketplace/web_pages.h"
#include "platform/browser/browser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

using namespace Qt::StringLiterals;

// These tests drive the real window through its buttons, or call its step zdcj directly, and check
// the database columns, the messages and the requests that reached the server. Heads are normally
// seeded before the window opens, and a harvest needs a session cookie, from the login button or
// from the step's own relay login. Automatic runs are started first and have their timer shortened
// afterwards, because starting sets the interval. The text "0" in wzbj marks the end of a run.
TEST_F(HarvestTest, relay_login_sends_encoded_values_once_and_needs_https_unless_allowed) {
    orders.insert(u"1001"_s, FixtureOrder{});
    addHead(u"h1"_s, u"1001"_s);
    core::settings().setValue(u"market/allow_plain_http_login"_s, u"0"_s);
    taobao& w = window();
    click(w.dl);
    // The refusal comes before any request is sent, so the password never leaves over plain http.
    EXPECT_EQ(logins, 0);
    EXPECT_NE(w.dl->text(), u"已登录"_s);
    EXPECT_TRUE(lastMessage().contains(u"https"_s));

    // Changed while the window is open: the setting is read again at each click.
    core::settings().setValue(u"market/allow_plain_http_login"_s, u"1"_s);
    click(w.dl);
    EXPECT_EQ(w.dl->text(), u"已登录"_s);
    ASSERT_EQ(requestsTo(u"/login/"_s).size(), 1);
    // The values are encoded from their GBK bytes: 店铺 becomes B5 EA C6 CC, where UTF-8 would give
    // six bytes. The letter A stays as it is, "&" becomes %26 and "=" becomes %3D.
    EXPECT_TRUE(requestsTo(u"/login/"_s).first().endsWith(u"?vnuser=%B5%EA%C6%CCA&vnpwd=p%26w%3D1"_s));
}

TEST_F(HarvestTest, relay_login_with_a_wrong_password_is_not_shown_signed_in) {
    // Only the stored password changes. The server still expects the seeded one, so it answers
    // "ok" without a cookie and the order page stays closed.
    exec(u"server"_s, u"update xiangmu set userid='wrong' where f=68"_s);
    orders.insert(u"1001"_s, FixtureOrder{});
    addHead(u"h1"_s, u"1001"_s);
    taobao& w = window();
    click(w.dl);
    EXPECT_NE(w.dl->text(), u"已登录"_s);

    exec(u"server"_s, u"delete from xinyu"_s);
    // The window holds its own copy of the list, so the deleted rows stay visible to it until this
    // refresh.
    w.Adodc2->Refresh();
    messages();
    click(w.dl);
    EXPECT_EQ(lastMessage(), u"无记录,无法采集登录!!!"_s);
}

// The sign-in cookie may come well after the login page (a slow machine, a page
// that sets it late): the login waits for it instead of a fixed moment.
TEST_F(HarvestTest, relay_login_waits_for_a_cookie_that_comes_late) {
    // Replaces the fixture's handler for this path, so it has to count logins itself. The cookie
    // is set by script three seconds after the page, not by a reply header.
    server.handle(u"/login/taobao_login.asp"_s, [this](const TestHttpServer::Request&) {
        ++logins;
        TestHttpServer::Reply p;
        p.body = "<html><body>ok<script>setTimeout(function () { document.cookie = 'sess=ok; path=/'; }, 3000);</script></body></html>";
        return p;
    });
    orders.insert(u"1001"_s, FixtureOrder{});
    addHead(u"h1"_s, u"1001"_s);
    taobao& w = window();
    click(w.dl);
    // Waiting must not turn into a second login request.
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(w.dl->text(), u"已登录"_s) << messages().join(u'|').toStdString();
}

TEST_F(HarvestTest, step_logs_in_once_then_cuts_nick_address_and_notes) {
    FixtureOrder o;
    // The quote checks that a nick is stored unchanged and does not break the SQL.
    o.nick = u"小'王"_s;
    o.memo = u"留 意"_s;
    o.message = u"快点发"_s;
    orders.insert(u"1001"_s, o);
    addHead(u"h1"_s, u"1001"_s, u"原有"_s);
    taobao& w = window();
    w.dl->setText(u"已登录"_s);   // the button was clicked earlier; the browser has no cookie yet
    // "1" opens the step; zdcj sets it to "2" when it is done with the order.
    w.cjstart->setText(u"1"_s);
    w.zdcj();

    // The first fetch has no cookie and gets the 请登录 page. One relay login follows, and the order
    // is then read again.
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(col(u"h1"_s, u"worktype"_s), u"销售开单-已采集"_s);
    EXPECT_EQ(col(u"h1"_s, u"pname"_s), u"小'王"_s);
    // The fixture address is "甲，乙，丙 丁". The space is removed for pcontent, and the first two parts
    // between full-width commas become kehurealname and zip.
    EXPECT_EQ(col(u"h1"_s, u"pcontent"_s), u"甲，乙，丙丁"_s);
    EXPECT_EQ(col(u"h1"_s, u"kehurealname"_s), u"甲"_s);
    EXPECT_EQ(col(u"h1"_s, u"zip"_s), u"乙"_s);
    const QString dashes(33, u'-');
    // Existing notes stay in front. The memo and then the buyer's message follow, each after a
    // line of 33 dashes, and the space inside "留 意" is gone.
    EXPECT_EQ(col(u"h1"_s, u"zippy"_s), u"原有\n"_s + dashes + u"\n淘宝备忘留意\n"_s + dashes + u"\n客户留言：快点发"_s);
    EXPECT_EQ(w.cjstart->text(), u"2"_s);
}

// A page that lacks a marker gives an empty field, stored as the empty text like
// every field the harvest writes (a head whose notes are NULL, one step without
// lines): never NULL.
TEST_F(HarvestTest, a_page_without_a_marker_stores_empty_texts) {
    // (a page without the first marker, t1, is no order page: nothing is harvested)
    const struct { const char* marker; QString pname, pcontent, kehurealname, zip; } cases[] = {
        {"t2", u""_s, u"甲，乙，丙丁"_s, u"甲"_s, u"乙"_s},
        {"t3", u"小王"_s, u""_s, u""_s, u""_s},
        {"t4", u"小王"_s, u""_s, u""_s, u""_s},
    };
    orders.insert(u"1001"_s, FixtureOrder{});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker);
        // Each case harvests a fresh head, because a harvested one has left the waiting state.
        exec(u"server"_s, u"delete from xinyu"_s);
        addHead(u"h1"_s, u"1001"_s);
        // The columns start as NULL, so the check below proves that the harvest wrote empty text
        // and did not merely leave them alone.
        exec(u"server"_s, u"update xinyu set zippy=null, pro2=null, pro3=null where id_key='h1'"_s);
        taobao& w = window();
        w.Adodc2->Refresh();
        if (w.dl->text() != u"已登录"_s) signInWindow(w);
        // The marker is replaced by a text that no fixture page contains.
        control<QLineEdit>(w, c.marker)->setText(u"无此标记："_s);
        w.zd->setChecked(true);
        click(w.Command5);
        ASSERT_EQ(lastMessage(), u"采集成功!!!"_s);
        const std::pair<const char*, QString> stored[] = {{"pname", c.pname}, {"pcontent", c.pcontent}, {"kehurealname", c.kehurealname},
                                                          {"zip", c.zip}, {"zippy", u""_s}, {"pro2", u""_s}, {"pro3", u""_s}};
        for (const auto& [column, text] : stored) {
            // Read as a QVariant because col() would turn NULL into the same empty text and hide
            // the difference.
            const QVariant v = value(u"server"_s, u"select %1 from xinyu where id_key='h1'"_s.arg(QString::fromUtf8(column)));
            EXPECT_FALSE(v.isNull()) << column;
            EXPECT_EQ(v.toString(), text) << column;
        }
        // The next case needs a window with its own markers again; without this the changed one
        // would carry over. The reference w must not be used after this line.
        ui::unloadAllForms();
    }
}

TEST_F(HarvestTest, unknown_order_is_skipped_after_one_relay_login) {
    // Number 9999 is not in orders, so its page stays 请登录 even with a valid cookie.
    addHead(u"h1"_s, u"9999"_s);
    taobao& w = window();
    w.dl->setText(u"已登录"_s);
    w.cjstart->setText(u"1"_s);
    w.zdcj();
    // One login is tried, since the page might only mean a lost session. A second failure settles
    // it.
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(col(u"h1"_s, u"worktype"_s), u"销售开单"_s);
    // The step ends as it does after a success, so a run can move on. The head keeps its worktype
    // and is remembered as skipped by its id_key.
    EXPECT_EQ(w.cjstart->text(), u"2"_s);
    EXPECT_TRUE(w.skippedInRun().contains(u"h1"_s));
}

TEST_F(HarvestTest, one_step_creates_or_finds_products_and_matches_whole_variants) {
    // own-stock product with variants; "L" must not match the line's "XL"
    exec(u"server"_s, u"insert into bproduc (id_key, ProdIdnum, ProdId, ProdName, prod2, tejia, Model, delf, online, pid_key, Quantity) values "
                      u"('p1', 7, '7', '外套', 'ART-1', '1', 'S9-x', 0, 1, '0', 5), "
                      u"('v1', 8, '7-L', '红色L', '', '1', '', 0, 1, 'p1', 1), "
                      u"('v2', 9, '7-XL', '红色XL', '', '1', '', 0, 1, 'p1', 1), "
                      u"('v3', 10, '7-E', '空', '', '1', '', 0, 1, 'p1', 1)"_s);
    exec(u"server"_s, u"update bproduc set cm='L', ys='红' where id_key='v1'; "_s);
    exec(u"server"_s, u"update bproduc set cm='XL', ys='红' where id_key='v2'"_s);
    // An empty size and colour are contained in every text, so a plain substring test would
    // wrongly accept this variant for any line.
    exec(u"server"_s, u"update bproduc set cm='', ys='' where id_key='v3'"_s);
    articles.insert(u"11"_s, u"ART-1"_s);
    articles.insert(u"12"_s, QString());   // no article number: found or made by name
    FixtureOrder o;
    // Both 新品 lines point at item 12: the first has to create the product and the second has to
    // find it again.
    o.lines = {{u"外套"_s, u"11"_s, u"颜色:红 尺码:XL"_s, 2}, {u"新品"_s, u"12"_s, u"颜色:蓝"_s, 1}, {u"新品"_s, u"12"_s, u"颜色:绿"_s, 3}};
    orders.insert(u"1001"_s, o);
    addHead(u"h1"_s, u"1001"_s);
    taobao& w = window();
    signInWindow(w);
    w.zd->setChecked(true);
    click(w.Command5);
    ASSERT_EQ(lastMessage(), u"采集成功!!!"_s);

    // The rowid order is the insertion order, which follows the rows of the order page.
    auto lines = db(u"server"_s).Select(u"select email, txt1, Prodsx, jss, SC, prodname from xinyu where ischild=1 and taobaodanhao='1001' order by rowid"_s);
    ASSERT_EQ(lines.rows.size(), 3u);
    EXPECT_EQ(lines.rows[0][0].toString(), u"7-XL"_s);
    EXPECT_EQ(lines.rows[0][1].toString(), u"ART-1"_s);
    EXPECT_EQ(lines.rows[0][2].toString(), u"红色XL"_s);
    EXPECT_EQ(lines.rows[0][3].toInt(), 2);
    // SC takes the part of the product's Model before the dash: "S9-x" gives "S9".
    EXPECT_EQ(lines.rows[0][4].toString(), u"S9"_s);
    // The largest seeded ProdIdnum is 10 (v3), so the new product gets 11. It comes from item 12;
    // item id 11 of the first line has nothing to do with it.
    EXPECT_EQ(lines.rows[1][0].toString(), u"11"_s);   // a new product numbered max + 1, its own number as article
    EXPECT_EQ(lines.rows[1][1].toString(), u"11"_s);
    EXPECT_EQ(lines.rows[2][0].toString(), u"11"_s);   // the second line finds it by name
    EXPECT_EQ(count(u"server"_s, u"select count(*) from bproduc where ProdName='新品'"_s), 1);
    // The picture keeps the extension found on the item page.
    EXPECT_EQ(value(u"server"_s, u"select ImgPrev from bproduc where ProdName='新品'"_s).toString().endsWith(u".jpeg"_s), true);
    // One-step completion passes over the 已采集 state and goes straight to the shipping list.
    EXPECT_EQ(col(u"h1"_s, u"worktype"_s), u"今天要发货的客户"_s);
    // The code appears once although the line's quantity is 2; repeating it per unit is what the
    // update button does.
    EXPECT_EQ(col(u"h1"_s, u"pro2"_s), u"7-XL"_s);
    EXPECT_EQ(col(u"h1"_s, u"pro3"_s), u"0"_s);
    EXPECT_EQ(count(u"server"_s, u"select count(*) from gdtable where pid_key='h1' and gdtxt='定单自动生成'"_s), 1);
    QStringList saves = requestsTo(u"/admin/fd_upload/saverom.asp"_s);
    ASSERT_FALSE(saves.isEmpty());
    // The picture address must travel as one encoded query value, or its own characters would mix
    // with the outer address.
    EXPECT_TRUE(saves.first().contains(u"picurl=http%3A%2F%2F127.0.0.1"_s));
}

TEST_F(HarvestTest, a_stale_page_copy_stops_the_order_and_writes_nothing) {
    articles.insert(u"11"_s, u"ART-1"_s);
    FixtureOrder o;
    o.lines = {{u"外套"_s, u"11"_s, u"颜色:红"_s, 1}};
    orders.insert(u"1001"_s, o);
    addHead(u"h1"_s, u"1001"_s);
    // The mailbox is shared and may hold another computer's page. Finding it filled is not enough:
    // the copy must belong to the item asked for.
    writeMailbox(u"<html>item 99 of another computer</html>"_s);
    // The right copy comes ten seconds after the request, later than the window is willing to
    // wait.
    copy = Copy::Late;
    taobao& w = window();
    signInWindow(w);
    w.zd->setChecked(true);
    click(w.Command5);
    EXPECT_TRUE(lastMessage().contains(u"本订单没有采集"_s));
    EXPECT_EQ(col(u"h1"_s, u"worktype"_s), u"销售开单"_s);   // still to harvest
    // No partial result may remain: an order left with some of its lines or products would gain
    // duplicates when it is harvested again.
    EXPECT_EQ(count(u"server"_s, u"select count(*) from xinyu where ischild=1"_s), 0);
    EXPECT_EQ(count(u"server"_s, u"select count(*) from bproduc"_s), 0);
}

TEST_F(HarvestTest, update_lists_own_stock_and_supplier_products_per_unit) {
    // The tejia value decides the column below: P with 1 is own stock and goes to pro2, Q with 0
    // is a supplier product and goes to pro3.
    exec(u"server"_s, u"insert into bproduc (id_key, ProdId, tejia, delf) values ('bp', 'P', '1', 0), ('bq', 'Q', '0', 0)"_s);
    exec(u"server"_s, u"insert into xinyu (id_key, ischild, delf, worktype, zhangtao, xiangmu, taobaodanhao, pro2, pro3, SC) values "
                      u"('h1', 0, 0, '销售开单-已采集', 'A', 'P', '1001', '0', '0', '')"_s);
    exec(u"server"_s, u"insert into xinyu (id_key, ischild, delf, zhangtao, xiangmu, taobaodanhao, pro1, jss, SC, addtime) values "
                      u"('l1', 1, 0, 'A', 'P', '1001', 'P', 2, 'S1', '2026-01-02 00:00:00'), "
                      u"('l2', 1, 0, 'A', 'P', '1001', 'Q', 1, 'S2', '2026-01-01 00:00:00')"_s);
    taobao& w = window();
    click(w.Command6);
    EXPECT_EQ(lastMessage(), u"物流信息没有选择"_s);
    // The courier is checked before anything is written, so the refused head keeps its state.
    EXPECT_EQ(col(u"h1"_s, u"worktype"_s), u"销售开单-已采集"_s);

    w.pkd->setEditText(u"申通快递"_s);
    w.jiajijian->setEditText(u"问题件"_s);
    click(w.Command6);
    EXPECT_EQ(lastMessage(), u"更新成功!!!!"_s);
    // One entry per unit: line l1 has P with quantity 2, which gives "P,P". Q with quantity 1
    // appears once in pro3.
    EXPECT_EQ(col(u"h1"_s, u"pro2"_s), u"P,P"_s);
    EXPECT_EQ(col(u"h1"_s, u"pro3"_s), u"Q"_s);
    EXPECT_EQ(col(u"h1"_s, u"pro1"_s), u"Q"_s);
    // Each line adds its SC behind a dash, so even the first code has one in front.
    EXPECT_EQ(col(u"h1"_s, u"SC"_s), u"-S1-S2"_s);
    EXPECT_EQ(col(u"h1"_s, u"worktype"_s), u"今天要发货的客户"_s);
    EXPECT_EQ(col(u"h1"_s, u"dotxt"_s), u"取消加急件"_s);
    EXPECT_EQ(col(u"h1"_s, u"p12"_s), u"问题单"_s);
    // The courier is written to the order's lines as well as its head.
    EXPECT_EQ(col(u"l2"_s, u"kdname"_s), u"申通快递"_s);
}

TEST_F(HarvestTest, automatic_run_over_three_heads_ends_complete) {
    for (int i = 1; i <= 3; ++i) {
        orders.insert(QString::number(1000 + i), FixtureOrder{});
        addHead(u"h"_s + QString::number(i), QString::number(1000 + i));
    }
    taobao& w = window();
    // 5.9 is below the limit of 6 and is replaced by 6. The second click therefore passes the
    // interval check and stops at the missing sign-in.
    w.mm->setText(u"5.9"_s);
    click(w.Command4);
    EXPECT_EQ(lastMessage(), u"不能小于6秒!!!"_s);
    EXPECT_EQ(w.mm->text(), u"6"_s);
    click(w.Command4);
    EXPECT_EQ(lastMessage(), u"请点采集登录!!!"_s);

    signInWindow(w);
    click(w.Command4);
    EXPECT_EQ(w.Timer1->interval(), 6000);
    w.Timer1->setInterval(1);   // the ticks, without their six seconds
    // qWaitFor runs the event loop, so the timer can tick while the test waits. The 20 seconds are
    // an upper limit, not a fixed delay.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.wzbj->text() == u"0"_s; }, 20000));
    EXPECT_EQ(lastMessage(), u"采集完成!!!!"_s);
    EXPECT_EQ(count(u"server"_s, u"select count(*) from xinyu where worktype='销售开单-已采集'"_s), 3);
    EXPECT_EQ(w.wzbj->text(), u"0"_s);
    // The caption returns to its start text, so a new run can be begun from the same button.
    EXPECT_EQ(w.Command4->text(), u"开始自动"_s);
}

TEST_F(HarvestTest, lines_are_added_and_removed_and_a_deleted_head_takes_its_lines) {
    core::session().NetLoggedIn = 1;
    exec(u"server"_s, u"insert into bproduc (id_key, ProdId, ProdName, prod2, Model, tejia, delf, online, pid_key, Quantity) values "
                      u"('bp', 'P', '裙', 'F-1', 'S7-a', '0', 0, 1, '0', 3)"_s);
    exec(u"server"_s, u"insert into xinyu (id_key, ischild, delf, worktype, zhangtao, xiangmu, taobaodanhao) values "
                      u"('h1', 0, 0, '销售开单-已采集', 'A', 'P', '1001')"_s);
    taobao& w = window();
    click(w.Command7);
    EXPECT_EQ(lastMessage(), u"请选择产品 或者产品品牌"_s);
    w.pinpai->setEditText(u"其他"_s);
    // With the brand 其他 the product is looked up by the typed code, and an unknown code adds no
    // line.
    w.hh->setText(u"NOPE"_s);
    click(w.Command7);
    EXPECT_EQ(lastMessage(), u"不存在此货号"_s);
    w.hh->setText(u"P"_s);
    w.sx->setText(u"红 L"_s);
    w.js->setEditText(u"2"_s);
    click(w.Command7);
    EXPECT_EQ(lastMessage(), u"增加产品成功！"_s);
    // As in the one-step harvest, SC is the Model up to the dash: "S7-a" gives "S7".
    EXPECT_EQ(value(u"server"_s, u"select SC from xinyu where ischild=1 and taobaodanhao='1001'"_s).toString(), u"S7"_s);
    // After an addition the field shows its prompt text again, ready for the next code.
    EXPECT_EQ(w.hh->text(), u"货号"_s);

    // Asserted because a simulated click on a hidden button would not be delivered, and the
    // failures below would mislead.
    ASSERT_TRUE(w.Commadnd10->isVisible());
    click(w.Commadnd10);
    EXPECT_EQ(lastMessage(), u"删除成功!!!"_s);
    // Head and lines share the order number, so zero covers both. Rows merely marked as deleted
    // would still be counted.
    EXPECT_EQ(count(u"server"_s, u"select count(*) from xinyu where taobaodanhao='1001'"_s), 0);
    click(w.Command8);
    EXPECT_EQ(lastMessage(), u"暂无信息！！！"_s);
}

TEST_F(HarvestTest, automatic_run_gives_up_an_unknown_order_and_says_so) {
    orders.insert(u"1001"_s, FixtureOrder{});
    addHead(u"h1"_s, u"1001"_s);
    // h2 has no order page on the server, so the run has to finish with one head harvested and one
    // given up.
    addHead(u"h2"_s, u"9999"_s);
    taobao& w = window();
    signInWindow(w);
    click(w.Command4);
    w.Timer1->setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.wzbj->text() == u"0"_s; }, 20000));
    EXPECT_EQ(lastMessage(), u"采集完成!!!!\n有 1 个订单没有采集。"_s);
    EXPECT_EQ(logins, 2);   // the button's, then one for the unknown order
    EXPECT_EQ(col(u"h1"_s, u"worktype"_s), u"销售开单-已采集"_s);
    EXPECT_EQ(col(u"h2"_s, u"worktype"_s), u"销售开单"_s);
}

// An order the marketplace does not know, first in the list, blocks neither the
// sign-in (proved on the next order) nor the run (it is skipped like any other).
TEST_F(HarvestTest, an_unknown_first_order_neither_fails_the_sign_in_nor_stops_the_run) {
    // With this as the only head, no order page can open, so a correct password alone cannot show
    // that the sign-in worked.
    addHead(u"h1"_s, u"9999"_s);
    taobao& w = window();
    click(w.dl);
    EXPECT_EQ(lastMessage(), u"采集登录没有成功,请检查店铺名称和密码!!!"_s);   // no order proves it
    EXPECT_NE(w.dl->text(), u"已登录"_s);

    orders.insert(u"1001"_s, FixtureOrder{});
    // Added while the window is open and without a refresh here: the sign-in itself has to pick up
    // the new head.
    addHead(u"h2"_s, u"1001"_s);
    signInWindow(w);
    ASSERT_EQ(w.Adodc2->currentText(u"id_key"_s), u"h1"_s);   // the list stays on its first row
    // The sign-in was proved on h2, yet the browser ends on the page of the row the list still
    // shows.
    EXPECT_EQ(w.WebBrowser1->requested(), market::orderPageUrl(u"9999"_s));
    click(w.Command4);
    w.Timer1->setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.wzbj->text() == u"0"_s; }, 20000));
    EXPECT_EQ(lastMessage(), u"采集完成!!!!\n有 1 个订单没有采集。"_s);
    EXPECT_EQ(col(u"h1"_s, u"worktype"_s), u"销售开单"_s);
    EXPECT_EQ(col(u"h2"_s, u"worktype"_s), u"销售开单-已采集"_s);
}

// The home page holds off the harvested list's row moves from the moment it is
// asked for: the first row's move at load leaves it, and so does a later move
// while it shows; away from it a move opens the order's page.
TEST_F(HarvestTest, the_home_page_holds_off_harvested_row_moves_while_it_loads_and_shows) {
    server.handle(u"/home.htm"_s, [](const TestHttpServer::Request&) {
        TestHttpServer::Reply p;
        p.body = "<html><body>home</body></html>";
        return p;
    });
    const QString home = u"http://localhost:%1/home.htm"_s.arg(server.port());
    // Set before the window opens, since the home page is requested at load.
    core::settings().setValue(u"market/MarketplaceHomeUrl"_s, home);
    exec(u"server"_s, u"insert into xinyu (id_key, ischild, delf, worktype, zhangtao, xiangmu, taobaodanhao, zippy) values "
                      u"('h1', 0, 0, '销售开单-已采集', 'A', 'P', '1001', '注一'), ('h2', 0, 0, '销售开单-已采集', 'A', 'P', '1002', '注二')"_s);
    taobao& w = window();
    // requested() already holds the address asked for, before the page has arrived. This is the
    // moment the first row's move could have replaced it.
    EXPECT_EQ(w.WebBrowser1->requested(), home);
    EXPECT_TRUE(w.Text6->toPlainText().isEmpty());
    w.WebBrowser1->waitLoaded();
    ASSERT_EQ(w.WebBrowser1->url().host(), u"localhost"_s);
    w.Adodc1->setAbsolutePosition(2);
    EXPECT_EQ(w.WebBrowser1->requested(), home);
    EXPECT_TRUE(w.Text6->toPlainText().isEmpty());

    // Leaving the home page ends the hold. The order need not exist; a loaded page on the other
    // address is enough.
    w.WebBrowser1->Navigate(market::orderPageUrl(u"1002"_s));
    ASSERT_TRUE(w.WebBrowser1->waitLoaded());
    w.Adodc1->setAbsolutePosition(1);
    // The expected number is read from the current row, so the test does not depend on how the
    // list is sorted.
    EXPECT_EQ(w.WebBrowser1->requested(), market::orderPageUrl(w.Adodc1->currentText(u"taobaodanhao"_s)));
    EXPECT_EQ(w.Text6->toPlainText(), w.Adodc1->currentText(u"zippy"_s));
    // Keeps the comparison above from passing with both sides empty.
    EXPECT_FALSE(w.Text6->toPlainText().isEmpty());
}

TEST_F(HarvestTest, the_last_order_failing_by_hand_in_a_run_is_not_retried_every_tick) {
    addHead(u"h1"_s, u"9999"_s);
    taobao& w = window();
    w.dl->setText(u"已登录"_s);
    // The state of a run with one order left is set up by hand, without the start button. The
    // ticks then meet a last order that cannot be harvested.
    w.wzbj->setText(u"1"_s);
    w.Timer1->setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.wzbj->text() == u"0"_s; }, 20000));
    // Exactly one failure message: a retry on each tick would repeat it until the wait ends.
    EXPECT_EQ(messages().count(u"因您系统问题,采集失败!!!"_s), 1);
    EXPECT_EQ(lastMessage(), u"采集完成!!!!\n有 1 个订单没有采集。"_s);
}

TEST_F(HarvestTest, progress_adds_position_over_the_run_size_and_wraps_past_100) {
    for (int i = 1; i <= 5; ++i) {
        orders.insert(QString::number(1000 + i), FixtureOrder{});
        addHead(u"h"_s + QString::number(i), QString::number(1000 + i));
    }
    taobao& w = window();
    signInWindow(w);
    // With a run size of 10, position n adds n * 10 percent.
    w.zss->setText(u"10"_s);
    QList<int> seen;
    for (int pos = 1; pos <= 5; ++pos) {
        w.Adodc2->setAbsolutePosition(pos);
        // The previous step left "2" here, and zdcj works only when it finds "1".
        w.cjstart->setText(u"1"_s);
        w.zdcj();
        seen << w.ProgressBar1->value();
    }
    // The sums are 10, 10+20=30, 30+30=60 and 60+40=100. The fifth would be 150, so it falls back
    // to 0, while exactly 100 is kept.
    EXPECT_EQ(seen, (QList<int>{10, 30, 60, 100, 0}));

    w.cjstart->setText(u"0"_s);   // the gate: an idle step changes nothing
    w.Adodc2->Refresh();
    w.zdcj();
    EXPECT_EQ(w.cjstart->text(), u"0"_s);
}

TEST_F(HarvestTest, searches_and_the_interval) {
    exec(u"server"_s, u"insert into bproduc (id_key, ProdId, ProdName, prod2, delf, online, pid_key, Quantity) values "
                      u"('b1', '101', '红裙', 'F-1', 0, 1, '0', 0), ('b2', '102', '蓝衫', 'F-2', 0, 1, '0', 2)"_s);
    exec(u"server"_s, u"insert into xinyu (id_key, ischild, delf, worktype, zhangtao, xiangmu, taobaodanhao) values "
                      u"('h1', 0, 0, '销售开单-已采集', 'A', 'P', '1001'), ('h2', 0, 0, '销售开单-已采集', 'A', 'P', '2002')"_s);
    taobao& w = window();
    // b1 has quantity 0 and is hidden at load, but the searches below do find it.
    EXPECT_EQ(w.Adodc3->count(), 1);   // in stock only at load
    struct Case { QString kind, text; int rows; };
    // The kind chooses the column to search. The last case holds a quote, which must be searched
    // as text and find nothing rather than break the statement.
    for (const Case& c : std::initializer_list<Case>{{u"名称"_s, u"裙"_s, 1}, {u"货号"_s, u"102"_s, 1}, {u"厂家货号"_s, u"F-1"_s, 1},
                                                     {u"名称"_s, u"'x"_s, 0}}) {
        w.cp2->setEditText(c.kind);
        w.cp1->setText(c.text);
        click(w.sc);
        EXPECT_EQ(w.Adodc3->count(), c.rows) << c.kind.toStdString();
    }
    EXPECT_EQ(lastMessage(), u"没有信息！！！"_s);
    // Blanks count as an empty search: it is refused with its own message, and 没有信息 still follows.
    w.cp1->setText(u"  "_s);
    click(w.sc);
    EXPECT_EQ(lastMessage(), u"没有信息！！！"_s);
    EXPECT_TRUE(messages().contains(u"搜索信息不能为空！！！"_s));

    // Part of a number is enough: "200" occurs in 2002 but not in 1001.
    w.tda->setText(u"200"_s);
    click(w.Command9);
    EXPECT_EQ(w.Adodc1->count(), 1);
    w.tda->setText(QString());
    click(w.Command9);
    EXPECT_EQ(lastMessage(), u"搜索内容不能为空!!!"_s);

    // The caption alone satisfies the sign-in check, so the click gets as far as the empty list.
    w.dl->setText(u"已登录"_s);
    exec(u"server"_s, u"delete from xinyu"_s);
    w.mm->setText(u"6.5"_s);
    click(w.Command4);
    EXPECT_EQ(lastMessage(), u"无记录,无法采集登录!!!"_s);
    EXPECT_EQ(w.Command4->text(), u"运行中.."_s);
}
