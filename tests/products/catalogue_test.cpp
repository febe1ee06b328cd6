// The catalogue's pieces and its window: picker ids, page addresses, the list,
// search and totals, the rights of the edit modes and the toolbar.
#include "products/catalogue.h"
#include "products/product_web.h"
#include "products_fixture.h"
#include "support/http_server.h"

#include <QGroupBox>
#include <QToolBar>
#include <QTreeWidget>
#include <QBuffer>
#include "core/helpers.h"
#include "core/settings.h"
#include "core/ui/treekeys.h"
#include "platform/browser/browser.h"

using products::CatalogueWindow;

// Categories carry their id as (SC12), subcategories as (15), and the flag says which form to cut.
// The blank before the bracket is optional, since entries are written both with and without it. An
// entry without brackets comes back whole.
TEST(ProductPickers, entries_give_their_ids) {
    struct Case { const char* entry; bool category; const char* id; };
    const Case cases[] = {
        {"女装(SC12)", true, "12"},
        {"女装 (SC12)", true, "12"},
        {"裙子 (15)", false, "15"},
        {"(15)", false, "15"},
        {"没有括号", true, "没有括号"},
        {"没有括号", false, "没有括号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(products::pickId(QString::fromUtf8(c.entry), c.category), QString::fromUtf8(c.id));
    }
    // pickModel keeps the SC prefix that pickId removes. pickNumber gives no value when the entry
    // holds no number, where pickId would return the text itself.
    EXPECT_EQ(products::pickModel(QStringLiteral("女装 (SC12)")), QStringLiteral("SC12"));
    EXPECT_FALSE(products::pickNumber(QStringLiteral("没有括号"), true).has_value());
    EXPECT_EQ(products::categoryEntry(QStringLiteral("女装"), QStringLiteral("12")), QStringLiteral("女装 (SC12)"));
    EXPECT_EQ(products::subCategoryEntry(QStringLiteral("裙子"), QStringLiteral("15"), false), QStringLiteral("裙子(15)"));
}

// Chinese values are percent-encoded from their GBK bytes, two per character, so 演 becomes %D1%DD;
// UTF-8 would give three. An & or = inside a value is encoded too, otherwise the user id a&b=c
// would split into further parameters. A key with an empty value, such as xiangmu, stays in the
// address.
TEST(ProductPages, addresses_keep_keys_and_order_and_encode_values_from_gbk) {
    // This test has no fixture, so it resets the session itself and starts without values left by
    // another test.
    core::resetSession();
    core::Session& s = core::session();
    s.ServerHost = QStringLiteral("srv.example");
    s.SiteRemai = QStringLiteral("http://pic.example");
    s.SiteUrl = QStringLiteral("http://web.example");
    s.CurrentAccountSet = QStringLiteral("演示账套");
    s.CurrentUserId = QStringLiteral("a&b=c");
    s.CurrentProject = QString();
    // The trailing slash is deliberate: the expected addresses have a single slash after the host,
    // so the join must not double it.
    core::settings().setValue(QStringLiteral("products/product_site"), QStringLiteral("http://shop.example/"));
    struct Case { QString got, want; };
    const Case cases[] = {
        {products::categoryPageUrl().value_or(QString()),
         QStringLiteral("http://srv.example/admin/Class.asp?ztsoft=1&ChannelID=0&zhangtao=%D1%DD%CA%BE%D5%CB%CC%D7&UserId=a%26b%3Dc&xiangmu=")},
        {products::collectionPageUrl().value_or(QString()),
         QStringLiteral("http://pic.example/boss/xiaohao.asp?ztsoft=1&ChannelID=0&corvaneuser=%D1%DD%CA%BE%D5%CB%CC%D7&UserId=a%26b%3Dc&xiangmu=")},
        {products::contentPageUrl(QStringLiteral("2024123")).value_or(QString()), QStringLiteral("http://web.example/boss/softpic/wexo2show.asp?id_key=2024123")},
        {products::uploadPageUrl(QStringLiteral("777")).value_or(QString()),
         QStringLiteral("http://pic.example/admin/fd_upload/upload.asp?formname=add_pro&editname=pro_smallpic&imagename=777_sml2&uppath=/PIC/DIGI")},
        {products::productPageUrl(QStringLiteral("k1")),
         QStringLiteral("http://shop.example/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=k1")},
        {products::toolbarPageUrl().value_or(QString()), QStringLiteral("http://shop.example/webserver/vennaro_corvane_server/soft_oa/pic/pic/dk.asp?")},
    };
    // An address that could not be built became an empty string through value_or, so it fails here
    // as a plain mismatch.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST_F(ProductsTest, load_lists_stocked_products_and_shows_the_first_with_its_variants) {
    // The stock of 9 equals the variants' 4 + 5, and each of the three numbers differs, so the
    // checks below can tell whose value is shown.
    addProduct(QStringLiteral("p1"), 100, QStringLiteral("连衣裙"), QStringLiteral("M"), 9);
    addVariant(QStringLiteral("p1"), QStringLiteral("v1"), 101, QStringLiteral("红"), QStringLiteral("S"), 4);
    addVariant(QStringLiteral("p1"), QStringLiteral("v2"), 102, QStringLiteral("红"), QStringLiteral("M"), 5);
    addProduct(QStringLiteral("p2"), 103, QStringLiteral("空库存"), QStringLiteral("N"), 0);
    auto& w = openCatalogue();
    EXPECT_EQ(w.Adodc1->count(), 1);   // the load lists products with stock only
    EXPECT_EQ(w.Adodc2->count(), 2);
    // the detail area ends on the first variant, the article number stays the product's
    EXPECT_EQ(w.Text1->text(), QStringLiteral("M红S"));
    // 4 is the stock of variant v1, not the 9 of the product.
    EXPECT_EQ(w.cpkc->text(), QStringLiteral("4"));
    // 100 is the product's number; the variant shown has 101.
    EXPECT_EQ(w.Label3->text(), QStringLiteral("100"));
    EXPECT_EQ(w.Text6->text(), QStringLiteral("10"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("女装(SC12)"));
    EXPECT_EQ(w.midclass->currentText(), QStringLiteral("裙子(15)"));
    EXPECT_EQ(w.Combo3->currentText(), QStringLiteral("自己现货"));
    // Showing a product locks the edit area, which is opened again by one of the edit buttons.
    EXPECT_FALSE(w.Frame1->isEnabled());
    EXPECT_EQ(w.Frame1->title(), QStringLiteral("操作区"));

    // a category node lists products without stock too; the root changes nothing
    QTreeWidgetItem* cat = ui::findNode(w.TreeView1, QStringLiteral("kcK_12"));
    // findNode gives null for an unknown key, and the node is needed for the click below.
    ASSERT_NE(cat, nullptr);
    w.TreeView1->setCurrentItem(cat);
    w.TreeView1_NodeClick();
    EXPECT_EQ(w.Adodc1->count(), 2);
    w.TreeView1->setCurrentItem(ui::findNode(w.TreeView1, QStringLiteral("kcboot")));
    w.TreeView1_NodeClick();
    EXPECT_EQ(w.Adodc1->count(), 2);
    EXPECT_TRUE(messages().isEmpty());
}

// The stock box belongs to the variant shown: moving on to a product without a
// variant row leaves it empty, never the stock of the product shown before.
TEST_F(ProductsTest, stock_box_follows_the_product_moved_to) {
    // The product's own 300 differs from its variant's 200, so the box shows at once which of the
    // two was read.
    addProduct(QStringLiteral("p1"), 100, QStringLiteral("连衣裙"), QStringLiteral("M"), 300);
    addVariant(QStringLiteral("p1"), QStringLiteral("v1"), 101, QStringLiteral("红"), QStringLiteral("S"), 200);
    addProduct(QStringLiteral("p2"), 102, QStringLiteral("无款式"), QStringLiteral("N"), 18);
    // A drop-ship product has no variant row either, yet its own stock of 7 is shown, unlike the
    // 18 of p2.
    addProduct(QStringLiteral("p3"), 103, QStringLiteral("代发"), QStringLiteral("D"), 7, QStringLiteral("0"));
    auto check = [](products::CatalogueWindow& w) {
        // Rows count from 1. The order reaches p2 once after p1 and once after p3, so a stock left
        // over from either neighbour (200 or 7) would show up.
        const struct { int row; const char* number; const char* stock; } moves[] = {
            {1, "100", "200"}, {2, "102", ""}, {3, "103", "7"}, {2, "102", ""}, {1, "100", "200"}};
        for (const auto& m : moves) {
            SCOPED_TRACE(m.row);
            w.Adodc1->setAbsolutePosition(m.row);
            EXPECT_EQ(w.Label3->text(), QString::fromUtf8(m.number));
            EXPECT_EQ(w.cpkc->text(), QString::fromUtf8(m.stock));
        }
    };
    check(openCatalogue());
    // The reduced window runs through the same moves, since the rule holds for both windows.
    check(openCatalogue<products::progl2>());
}

TEST_F(ProductsTest, an_empty_catalogue_opens_usable) {
    // Without classes the category picker is empty too, so the window opens with neither products
    // nor categories.
    exec(QStringLiteral("server"), QStringLiteral("delete from Class"));
    auto& w = openCatalogue();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("没有信息！！！")});
    EXPECT_EQ(w.Adodc2->count(), 0);
    EXPECT_EQ(w.Combo1->count(), 0);
    click(w.Command6);   // modify with no product: the mode starts, nothing breaks
    click(w.Command5);
    click(w.Command2);
    // This answer shows that the modify mode did start: without a mode Command2 would say
    // 当前状态为不可修改状态 instead.
    EXPECT_EQ(lastMessage(), QStringLiteral("信息不完整或者没有取图片地址!!!"));
}

TEST_F(ProductsTest, search_finds_by_name_number_and_maker_number) {
    // The doubled quote is for the insert statement; the stored name is O'Neil 裙.
    addProduct(QStringLiteral("p1"), 100, QStringLiteral("O''Neil 裙"), QStringLiteral("M-1"), 3);
    addProduct(QStringLiteral("p2"), 101, QStringLiteral("衬衫"), QStringLiteral("M-2"), 0);
    auto& w = openCatalogue();
    struct Case { const char* field; const char* text; int found; };
    // O'N checks that a quote in the search text is escaped. 衬 and 101 find a product with stock
    // 0, so the search does not filter by stock. The % is not escaped and acts as a wildcard, so
    // it finds both products.
    const Case cases[] = {{"名称", "O'N", 1}, {"名称", "衬", 1}, {"货号", "101", 1}, {"厂家货号", "M-1", 1}, {"名称", "%", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w.cp2->setEditText(QString::fromUtf8(c.field));
        w.cp1->setText(QString::fromUtf8(c.text));
        click(w.Command4);
        EXPECT_EQ(w.Adodc1->count(), c.found);
    }
    // line breaks are cleaned in the box; a blank search does nothing
    w.cp2->setEditText(QStringLiteral("货号"));
    // The cleaned text 100 finds p1. Had the break stayed in, the number would match nothing.
    w.cp1->setText(QStringLiteral("10\r\n0"));
    click(w.Command4);
    EXPECT_EQ(w.cp1->text(), QStringLiteral("100"));
    EXPECT_EQ(w.Adodc1->count(), 1);
    w.cp1->setText(QStringLiteral("   "));
    click(w.Command4);
    // The count is still that of the search before, so the blank text neither emptied the list nor
    // listed everything.
    EXPECT_EQ(w.Adodc1->count(), 1);
    // nothing found: the message, an empty variant grid, the detail area kept
    w.cp1->setText(QStringLiteral("999"));
    click(w.Command4);
    EXPECT_EQ(lastMessage(), QStringLiteral("没有信息！！！"));
    EXPECT_EQ(w.Adodc2->count(), 0);
    EXPECT_EQ(w.Label3->text(), QStringLiteral("100"));
}

// The groups follow the category: 447 is packaging, 449 is other, and the rest are products, here
// 100 + 20 = 120. The one row in 449 is drop-ship, so that group has no sum and its text ends at
// the colon. A sum that is not negative gets a leading blank.
TEST_F(ProductsTest, totals_line_counts_packaging_and_other_apart) {
    addProduct(QStringLiteral("a"), 1, QStringLiteral("甲"), QStringLiteral("A"), 100);
    addProduct(QStringLiteral("b"), 2, QStringLiteral("乙"), QStringLiteral("B"), 20);
    addProduct(QStringLiteral("c"), 3, QStringLiteral("丙"), QStringLiteral("C"), 30, QStringLiteral("1"), 447);
    addProduct(QStringLiteral("d"), 4, QStringLiteral("丁"), QStringLiteral("D"), 500, QStringLiteral("0"), 449);   // drop-ship: not counted
    auto& w = openCatalogue();
    EXPECT_EQ(w.Frame3->title(), QStringLiteral("产品库存总数为： 120  包装库存总数为： 30  其他库存总数为："));
}

// The three totals come from one statement: each equals its own sum statement,
// whatever rows the sums leave out (deleted, offline, drop-ship, variants, no
// category, no stock) and when a group has no row at all.
TEST_F(ProductsTest, totals_equal_the_three_sums_of_their_own) {
    // Two rows count as products, 7.5 + 40 = 47.5, and one as other, -12. The rest fall out one by
    // one: 900 is a variant, 300 deleted, 50 offline, 60 without a category and 70 without a
    // quantity.
    addProduct(QStringLiteral("a"), 1, QStringLiteral("甲"), QStringLiteral("A"), 7.5);
    addProduct(QStringLiteral("b"), 2, QStringLiteral("乙"), QStringLiteral("B"), -12, QStringLiteral("1"), 449);
    addProduct(QStringLiteral("c"), 3, QStringLiteral("丙"), QStringLiteral("C"), 40);
    addVariant(QStringLiteral("c"), QStringLiteral("c1"), 4, QStringLiteral("红"), QStringLiteral("S"), 900);
    addProduct(QStringLiteral("d"), 5, QStringLiteral("丁"), QStringLiteral("D"), 300);
    addProduct(QStringLiteral("e"), 6, QStringLiteral("戊"), QStringLiteral("E"), 50);
    addProduct(QStringLiteral("f"), 7, QStringLiteral("己"), QStringLiteral("F"), 60);
    addProduct(QStringLiteral("g"), 8, QStringLiteral("庚"), QStringLiteral("G"), 70);
    exec(QStringLiteral("server"), QStringLiteral("update bproduc set delf=1 where id_key='d'"));
    exec(QStringLiteral("server"), QStringLiteral("update bproduc set online=0 where id_key='e'"));
    // In SQL a comparison with null is never true, so a row without a category fails even
    // LarCode<>447 and belongs to no group.
    exec(QStringLiteral("server"), QStringLiteral("update bproduc set LarCode=null where id_key='f'"));
    exec(QStringLiteral("server"), QStringLiteral("update bproduc set Quantity=null where id_key='g'"));
    // Rebuilds one group's text from a statement of its own. A null sum, meaning no row with a
    // quantity, becomes an empty text and not 0, and the sign of a negative number takes the place
    // of the leading blank.
    auto own = [&](const char* condition) {
        const QVariant v = value(QStringLiteral("server"),
                                 QStringLiteral("select sum(Quantity) from bproduc where delf=0 and tejia='1' and online=1 and pid_key='0' and ") +
                                     QString::fromLatin1(condition));
        return v.isNull() ? QString() : (v.toDouble() >= 0 ? QStringLiteral(" ") : QString()) + core::basicNumberText(v.toDouble(), 15);
    };
    auto& w = openCatalogue();
    const QString title = QStringLiteral("产品库存总数为：") + own("LarCode<>447 and LarCode<>449") + QStringLiteral("  包装库存总数为：") +
                          own("LarCode=447") + QStringLiteral("  其他库存总数为：") + own("LarCode=449");
    // The worked-out text guards the helper itself: if own and the window were wrong in the same
    // way, the next check alone would not notice.
    EXPECT_EQ(title, QStringLiteral("产品库存总数为： 47.5  包装库存总数为：  其他库存总数为：-12"));
    EXPECT_EQ(w.Frame3->title(), title);
}

TEST_F(ProductsTest, edit_rights_follow_the_role) {
    addProduct(QStringLiteral("p1"), 100, QStringLiteral("裙"), QStringLiteral("M"), 3);
    auto& w = openCatalogue();
    struct Case { const char* role; bool may; };
    // The role is compared case-sensitively, so boss has no rights where BOSS has them.
    const Case cases[] = {{"仓库发货员", true}, {"发货", true}, {"BOSS", true}, {"boss", false}, {"财务", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        // Changed while the window is open, so the right must be read from the session at each
        // click and not kept from the load.
        core::session().UserRole = QString::fromUtf8(c.role);
        for (QPushButton* b : {w.Command3, w.Command6, w.Command8}) {
            shown.clear();
            w.Adodc1->Refresh();   // shows the product: the frame is disabled again
            click(b);
            EXPECT_EQ(w.Frame1->isEnabled(), c.may);
            EXPECT_EQ(messages(), c.may ? QStringList{} : QStringList{QStringLiteral("您没有操作权限！！！")});
        }
        // the approval tests the right itself, whatever the frame's state
        shown.clear();
        // Called directly instead of clicked, because a disabled button would take no click and
        // the refusal would never be reached.
        w.Command5_Click();
        EXPECT_EQ(lastMessage(), c.may ? QStringLiteral("审核成功!!!") : QStringLiteral("您没有操作权限！！！"));
    }
    core::session().UserRole = QStringLiteral("BOSS");
    w.Adodc1->Refresh();
    shown.clear();
    // The role would allow the change, but no edit mode was started after the refresh, so the save
    // is refused for that reason.
    click(w.Command2);
    EXPECT_EQ(lastMessage(), QStringLiteral("当前状态为不可修改状态"));
}

TEST_F(ProductsTest, approval_marks_the_current_product) {
    addProduct(QStringLiteral("p1"), 100, QStringLiteral("裙"), QStringLiteral("M"), 3);
    auto& w = openCatalogue();
    // A new product has no row yet, so the approval has to go by the grid's current row, p1, and
    // not by the key in the edit area.
    click(w.Command3);   // "新建": the approval still takes the grid's product
    click(w.Command5);
    EXPECT_EQ(value(QStringLiteral("server"), QStringLiteral("select gjsh from bproduc where id_key='p1'")).toString(), QStringLiteral("已审核"));
    EXPECT_EQ(w.Label12->text(), QStringLiteral("已审核"));
    // The approval must not end the mode begun above: the edit area stays open and the state still
    // says 增加.
    EXPECT_TRUE(w.Frame1->isEnabled());
    EXPECT_EQ(w.myadd->text(), QStringLiteral("增加"));
}

TEST_F(ProductsTest, toolbar_product_download_needs_boss_and_network) {
    auto& w = openCatalogue();
    core::session().NetLoggedIn = 0;
    w.Toolbar1_ButtonClick(8);
    EXPECT_EQ(lastMessage(), QStringLiteral("没有联网不能数据管理!!! 或者您不是系统管理员"));
    shown.clear();
    // These buttons must stay silent here. Button 6 is left out because it opens the browser, and
    // 8 is the download checked above.
    for (int i : {1, 2, 3, 5, 7, 9, 11}) w.Toolbar1_ButtonClick(i);
    EXPECT_TRUE(messages().isEmpty());
    // the reduced window has seven buttons and no download
    auto& w2 = openCatalogue<products::progl2>();
    shown.clear();   // its load found no product
    EXPECT_EQ(w2.Toolbar1->actions().size(), 7);
    EXPECT_EQ(w.Toolbar1->actions().size(), 11);
    // Index 8 lies beyond the seven buttons of this window and has to be ignored, without the
    // message the full window gives.
    w2.Toolbar1_ButtonClick(8);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(w2.findChild<QPushButton*>(QStringLiteral("Command9")), nullptr);
}

TEST_F(ProductsTest, toolbar_opens_the_plain_browser_on_the_toolbar_page) {
    QString opened;
    ui::registerWindow(QStringLiteral("noie"), [&] { opened = core::session().BrowserUrl; });
    core::settings().setValue(QStringLiteral("products/product_site"), QStringLiteral("http://shop.example"));
    auto& w = openCatalogue();
    w.Toolbar1_ButtonClick(6);
    EXPECT_EQ(opened, QStringLiteral("http://shop.example/webserver/vennaro_corvane_server/soft_oa/pic/pic/dk.asp?"));
    // a product site not set, or of another scheme: told naming it, the browser not opened
    for (const char* site : {"", "ftp://shop.example"}) {
        // Both are emptied in each round; otherwise the address or message of the round before
        // would decide the checks.
        opened.clear();
        shown.clear();
        core::settings().setValue(QStringLiteral("products/product_site"), QString::fromUtf8(site));
        w.Toolbar1_ButtonClick(6);
        EXPECT_TRUE(opened.isEmpty()) << site;
        // Exactly one message is expected, and the test stops if there is none to read.
        ASSERT_EQ(shown.size(), 1u) << site;
        EXPECT_TRUE(lastMessage().contains(QStringLiteral("安装设置 products/product_site"))) << site;
    }
}

TEST_F(ProductsTest, source_address_opens_only_web_addresses) {
    QList<QUrl> opened;
    // The stub records the address and returns true for success, so no real browser starts during
    // the test.
    browser::setDesktopOpener([&](const QUrl& u) { opened << u; return true; });
    auto& w = openCatalogue();
    shown.clear();
    // The blanks around the address must be removed, as the recorded one has none.
    w.Text5->setText(QStringLiteral(" http://127.0.0.1/item "));
    w.Label10_Click();
    EXPECT_TRUE(shown.empty());
    // another scheme is told which address and why, once
    w.Text5->setText(QStringLiteral("file:///etc/passwd"));
    w.Label10_Click();
    // Still one address, so the file address did not reach the opener. The check also covers the
    // index used below.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("http://127.0.0.1/item"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("“file:///etc/passwd”不是 http 或 https 网址，无法打开。")});
    // a desktop that opens nothing: the window's own box, and only it
    shown.clear();
    // Returning false plays a desktop that cannot open the address. The address itself is valid,
    // so the message about the scheme must not appear as well.
    browser::setDesktopOpener([](const QUrl&) { return false; });
    w.Text5->setText(QStringLiteral("http://127.0.0.1/item"));
    w.Label10_Click();
    browser::setDesktopOpener({});
    EXPECT_EQ(messages(), QStringList{QStringLiteral("调用浏览器错误！")});
    EXPECT_EQ(shown.front().title, QStringLiteral("错误："));
}

TEST_F(ProductsTest, upload_page_and_picture_come_from_the_picture_site) {
    TestHttpServer site;
    site.serve(QStringLiteral("/admin/fd_upload/upload.asp"), "<html><body><form id='f'>上传</form></body></html>");
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray png;
    {
        // The inner block closes the buffer before the bytes in png are used.
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
    }
    core::Session& s = core::session();
    // The picture site points to the local server, so both the upload page and the picture are
    // requested from it.
    s.SiteRemai = site.base();
    s.NetLoggedIn = 1;
    auto& w = openCatalogue();
    click(w.Command3);
    const QString name = w.myproid->text();
    // Command3 gives the new product its key, which is part of both the upload address and the
    // picture's name.
    ASSERT_FALSE(name.isEmpty());
    // The request list is complete only once the page has loaded, so the wait comes before the
    // check.
    EXPECT_TRUE(w.WebBrowser1->waitLoaded());
    EXPECT_TRUE(site.requests.contains(QStringLiteral("/admin/fd_upload/upload.asp?formname=add_pro&editname=pro_smallpic&imagename=")
                                       + name + QStringLiteral("_sml2&uppath=/PIC/DIGI")));
    // The picture can be served only now, as its name holds the key made by the click. The upload
    // address says /PIC/DIGI while the picture is fetched from /pic/digi in lower case. The name
    // ends in .jpg although the data is PNG, and it still has to be shown.
    site.serve(QStringLiteral("/pic/digi/") + name + QStringLiteral("_sml2.jpg"), png, "image/png");
    click(w.Command1);
    EXPECT_EQ(w.pic->text(), QStringLiteral("/pic/digi/") + name + QStringLiteral("_sml2.jpg"));
    EXPECT_FALSE(w.Image2->pixmap().isNull());
}

TEST_F(ProductsTest, content_window_shows_its_openers_product) {
    addProduct(QStringLiteral("p1"), 100, QStringLiteral("甲"), QStringLiteral("A"), 9);
    addProduct(QStringLiteral("p2"), 101, QStringLiteral("乙"), QStringLiteral("B"), 3);
    core::session().SiteUrl = QStringLiteral("http://web.example");
    auto& w = openCatalogue();
    auto& w2 = openCatalogue<products::progl2>();
    // The second window moves to p2 while the first stays on p1, so the two openers stand on
    // different products.
    w2.Adodc1->setAbsolutePosition(2);
    w2.Command7_Click();
    ASSERT_TRUE(ui::formLoaded<products::proie>());
    EXPECT_EQ(ui::form<products::proie>().productKey(), QStringLiteral("p2"));
    // The content window is already loaded with p2, so this click has to switch its key and its
    // page to p1, not just bring the window up again.
    w.Command7_Click();
    EXPECT_EQ(ui::form<products::proie>().productKey(), QStringLiteral("p1"));
    EXPECT_EQ(ui::form<products::proie>().WebBrowser1->requested(), QStringLiteral("http://web.example/boss/softpic/wexo2show.asp?id_key=p1"));
}
