// Web tests against a loopback server only; every wait has a time limit.
#include "core/settings.h"
#include "core/ui/form.h"
#include "shell/browser_windows.h"
#include "shell/web_shells.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QWindow>
#include <QTest>

namespace {

using namespace shell;

// Lets events run until the condition holds or the time is up.
template <class F>
bool waitFor(F cond, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    while (!cond() && !deadline.hasExpired()) QTest::qWait(20);
    return cond();
}

class WebBrowser : public SuiteTest {
protected:
    TestHttpServer server;
    QList<QUrl> handedToDesktop;
    void SetUp() override {
        SuiteTest::SetUp();
        browser::setDesktopOpener([this](const QUrl& u) { handedToDesktop << u; return true; });
    }
    void TearDown() override {
        for (auto* p : browser::openPopups()) delete p;
        browser::setDesktopOpener({});
        SuiteTest::TearDown();
    }
};

TEST_F(WebBrowser, a_shell_loads_its_page_with_the_session_query) {
    server.serve(QStringLiteral("/ld.asp"), "<html><body><input id='q' value='ok'></body></html>");
    auto& s = core::session();
    s.SiteBaseUrl = server.base();
    s.WebUserId = QStringLiteral("u1");
    s.CurrentUserId = QStringLiteral("u1");
    s.WebUserName = QStringLiteral("ann");
    s.CurrentAccountSet = QStringLiteral("zt");
    s.CurrentProject = QStringLiteral("pj");
    s.UserDept = QStringLiteral("sales");
    s.IsNetServer = 1;

    auto& w = ui::form<ld>();
    w.show();
    ASSERT_TRUE(w.WebBrowser1->waitLoaded(20000));
    ASSERT_FALSE(server.requests.isEmpty());
    EXPECT_EQ(server.requests.first(),
              QStringLiteral("/ld.asp?utypen=u1&isnet=1&zhangtao=zt&xiangmu=pj&username=ann&UserId=u1&utype=&guan=&bumen=sales&cp=1"));
    // the page's elements can be read and filled
    EXPECT_EQ(w.WebBrowser1->elementValue(QStringLiteral("q")).value_or(QString()), QStringLiteral("ok"));
    EXPECT_TRUE(w.WebBrowser1->setElementValue(QStringLiteral("q"), QStringLiteral("新值\"'")));
    EXPECT_EQ(w.WebBrowser1->elementValue(QStringLiteral("q")).value_or(QString()), QStringLiteral("新值\"'"));
    EXPECT_FALSE(w.WebBrowser1->elementValue(QStringLiteral("missing")).has_value());
}

TEST_F(WebBrowser, new_windows_stay_inside_or_go_to_the_other_pane) {
    server.serve(QStringLiteral("/mail"), "<html><body><script>window.open('/second?from=mail');</script></body></html>");
    server.serve(QStringLiteral("/left"), "<html><body><script>window.open('/second?from=left');</script></body></html>");
    server.serve(QStringLiteral("/left2"), "<html><body><script>window.open('/second?from=left2');</script></body></html>");
    server.serve(QStringLiteral("/second"), "<html><body>second</body></html>");
    core::settings().setValue(QStringLiteral("web/webmail_page"), server.base() + QStringLiteral("/mail"));

    // messages: the new window is cancelled and loads in the window's own browser
    auto& m = ui::form<shell::messages>();
    m.show();
    ASSERT_TRUE(waitFor([&] { return m.WebBrowser1->url().path() == QLatin1String("/second"); }));
    EXPECT_EQ(m.WebBrowser1->url().query(), QStringLiteral("from=mail"));
    EXPECT_TRUE(browser::openPopups().isEmpty());

    // htmldo: the left browser's new window opens in the right one
    auto& h = ui::form<htmldo>();
    h.show();
    h.WebBrowser1->Navigate(server.base() + QStringLiteral("/left"));
    ASSERT_TRUE(waitFor([&] { return h.WebBrowser2->url().query() == QLatin1String("from=left"); }));
    EXPECT_EQ(h.WebBrowser1->url().path(), QStringLiteral("/left"));
    // again, now that the right browser shows a page
    h.WebBrowser1->Navigate(server.base() + QStringLiteral("/left2"));
    ASSERT_TRUE(waitFor([&] { return h.WebBrowser2->url().query() == QLatin1String("from=left2"); }));
    EXPECT_TRUE(browser::openPopups().isEmpty());

    // the other members leave it to the default: a separate browser window
    oaie* o = openOaie(server.base() + QStringLiteral("/left"));
    ASSERT_TRUE(waitFor([&] { return browser::openPopups().size() == 1; }));
    ASSERT_TRUE(waitFor([&] { return browser::openPopups().first()->view->url().query() == QLatin1String("from=left"); }));
    delete o;
}

TEST_F(WebBrowser, a_page_ending_after_the_next_address_was_asked_does_not_end_the_wait) {
    server.serve(QStringLiteral("/a"), "<html><body>a</body></html>");
    server.serve(QStringLiteral("/b"), "<html><body>b</body></html>");
    browser::WebView v;
    bool asked = false;
    QObject::connect(&v, &QWebEngineView::urlChanged, &v, [&](const QUrl& u) {
        if (asked || u.path() != QLatin1String("/a")) return;
        asked = true;
        // asked for as the first page shows: the engine then reports the first
        // page's end and nothing of the second one
        v.Navigate(server.base() + QStringLiteral("/b"));
    });
    v.Navigate(server.base() + QStringLiteral("/a"));
    ASSERT_TRUE(v.waitLoaded(15000));
    ASSERT_TRUE(asked);
    EXPECT_EQ(v.url().path(), QLatin1String("/b"));
    EXPECT_EQ(v.evaluate(QStringLiteral("document.body.textContent")).value_or(QVariant()).toString(), QLatin1String("b"));
}

TEST_F(WebBrowser, a_view_that_goes_while_its_page_is_being_asked_hears_nothing_after) {
    server.serve(QStringLiteral("/a"), "<html><body>a</body></html>");
    // the second page keeps its renderer busy, so the view's questions about it wait unanswered
    server.serve(QStringLiteral("/b"), "<html><body><script>var t = Date.now(); while (Date.now() - t < 4000) {}</script>b</body></html>");
    for (int round = 0; round < 2; ++round) {
        auto* v = new browser::WebView;
        int settled = 0;
        QObject::connect(v, &browser::WebView::settled, [&settled] { ++settled; });
        bool asked = false;
        QObject::connect(v, &QWebEngineView::urlChanged, v, [&, v](const QUrl& u) {
            if (asked || u.path() != QLatin1String("/a")) return;
            asked = true;
            v->Navigate(server.base() + QStringLiteral("/b"));   // the first page's end is then stale: the page is asked
        });
        const qsizetype before = server.requests.size();
        v->Navigate(server.base() + QStringLiteral("/a"));
        ASSERT_TRUE(waitFor([&] { return server.requests.mid(before).contains(QStringLiteral("/b")); }));
        QTest::qWait(round == 0 ? 600 : 150);
        settled = 0;
        delete v;   // the page goes after the view and ends the questions it holds
        QTest::qWait(50);
        EXPECT_EQ(settled, 0);
    }
}

TEST_F(WebBrowser, addresses_from_data_open_only_as_web_addresses) {
    auto& v = ui::form<vnie>();   // loads the stored SiteKeywords address
    EXPECT_TRUE(v.WebBrowser1->silent());
    for (const char* a : {"javascript:alert(1)", "file:///etc/passwd", "/ld.asp?x=1", "", "data:text/html,x"})
        EXPECT_FALSE(v.WebBrowser1->Navigate(QString::fromUtf8(a))) << a;
    // pages go to the desktop only as http or https; ftp has the browser's own door
    for (const char* a : {"file:///bin/sh", "ftp://x//softbaohuo.asp?a=1", "javascript:alert(1)", "http:///x"})
        EXPECT_FALSE(browser::openExternal(QString::fromUtf8(a))) << a;
    EXPECT_FALSE(v.WebBrowser1->Navigate(QStringLiteral("ftp:///nohost")));
    EXPECT_TRUE(handedToDesktop.isEmpty());
    EXPECT_TRUE(browser::openExternal(QStringLiteral("HTTPS://x/a.asp")));
    EXPECT_EQ(handedToDesktop, QList<QUrl>{QUrl(QStringLiteral("https://x/a.asp"))});
    handedToDesktop.clear();

    // the company file store is an ftp folder: handed to the desktop, not loaded;
    // the server named with or without its scheme, and told when not set or not ftp
    struct Case { const char* setting; const char* handed; const char* told; };
    const Case cases[] = {
        {"192.168.1.9/files", "ftp://192.168.1.9/files", nullptr},
        {"FTP://192.168.1.9/files", "ftp://192.168.1.9/files", nullptr},
        {"", nullptr, "没有设置 ftp 网址（安装设置 web/company_ftp_server），无法打开。"},
        {"http://192.168.1.9/", nullptr, "“http://192.168.1.9/”不是 ftp 网址，无法打开。\n请检查设置：安装设置 web/company_ftp_server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        handedToDesktop.clear();
        shown.clear();
        core::settings().setValue(QStringLiteral("web/company_ftp_server"), QString::fromUtf8(c.setting));
        ui::form<ftp>().Unload();
        if (c.handed) {
            ASSERT_EQ(handedToDesktop.size(), 1);
            EXPECT_EQ(handedToDesktop.first().toString(), QString::fromUtf8(c.handed));
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_TRUE(handedToDesktop.isEmpty());
            EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.told)});
        }
    }
    // a browser asked for an ftp address without a host tells it too
    shown.clear();
    EXPECT_FALSE(v.WebBrowser1->Navigate(QStringLiteral("ftp:///nohost")));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("“ftp:///nohost”没有主机名，无法打开。")});
}

TEST_F(WebBrowser, every_opening_makes_another_page_window) {
    oaie* a = openOaie(server.base() + QStringLiteral("/p1"));
    oaie* b = openOaie(server.base() + QStringLiteral("/p1"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->WebBrowser1->requested(), b->WebBrowser1->requested());
    // opened by name, the address comes in the session's BrowserUrl
    core::session().BrowserUrl = server.base() + QStringLiteral("/p2");
    ui::windowOpener(QStringLiteral("oaie"))();
    ui::windowOpener(QStringLiteral("oaie"))();
    int made = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* o = qobject_cast<oaie*>(t); o && o != a && o != b) {
            EXPECT_EQ(o->WebBrowser1->requested(), core::session().BrowserUrl);
            ++made;
            o->deleteLater();
        }
    EXPECT_EQ(made, 2);
    for (const char* name : {"websitegl", "weboa", "weboaie", "oa2", "vnie", "ftp", "wg", "noie", "fromie2", "ztgl", "messages",
                             "htmldo", "toolie", "webshow", "ld", "fahuo2", "myie", "bbs", "bbsclass", "gstong", "tongzhi",
                             "kelvo", "tavqel", "Form1"})
        EXPECT_TRUE(ui::windowBuilt(QString::fromUtf8(name))) << name;
    delete a;
    delete b;
}

TEST_F(WebBrowser, weboaie_offers_no_close) {
    core::session().ServerHost = QStringLiteral("127.0.0.1:1");
    auto& w = ui::form<weboaie>();
    w.show();
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    // what the window system sends for the title bar or Alt+F4 is refused
    QCloseEvent e;
    QCoreApplication::sendEvent(w.windowHandle(), &e);
    EXPECT_FALSE(e.isAccepted());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(ui::formLoaded<weboaie>());
    // the program's own unloading closes it
    w.Unload();
    EXPECT_FALSE(ui::formLoaded<weboaie>());
}

TEST_F(WebBrowser, site_management_buttons) {
    auto& s = core::session();
    s.SiteUrl = QStringLiteral("http://site.test/shop");
    s.SiteRemai = QStringLiteral("http://pics.test");
    s.ServerHost = QStringLiteral("srv.test:801");
    s.NewsTitle = QStringLiteral("editor/index.asp");
    auto& w = ui::form<websitegl>();
    EXPECT_EQ(w.WebBrowser1->requested(), QStringLiteral("http://site.test/shop"));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_EQ(w.WebBrowser1->requested(), QStringLiteral("http://site.test/admin/website.asp"));
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_EQ(w.WebBrowser1->requested(), QStringLiteral("http://srv.test:801/editor/index.asp"));
    // "总后台" cuts nothing and opens a new webshow each time; websitegl stays
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    webshow* first = w.lastShow;
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, w.lastShow);
    EXPECT_EQ(w.lastShow->WebBrowser1->requested(), QStringLiteral("http://site.test/shop/admin/index.asp"));
    EXPECT_TRUE(w.lastShow->WebBrowser1->silent());
    EXPECT_EQ(w.WebBrowser1->requested(), QStringLiteral("http://srv.test:801/editor/index.asp"));
    delete first;
    delete w.lastShow;
    // with the server typed as a host name the site base is the picture base
    ui::unloadAllForms();
    s.IsNetServer = 1;
    EXPECT_EQ(ui::form<websitegl>().WebBrowser1->requested(), QStringLiteral("http://pics.test"));
}

TEST_F(WebBrowser, web_edition_reads_its_class_row) {
    connectSession();
    core::session().ServerPublicIp = QStringLiteral("1.2.3.4");
    // no row: the load stops with the data layer's error and loads nothing
    auto& a = ui::form<weboa>();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(a.WebBrowser1->requested().isEmpty());
    ui::unloadAllForms();
    exec(QStringLiteral("cloud"), QStringLiteral("insert into Class (Classid, LinkUrl) values (1381, 'http://oa.test:81')"));
    auto& b = ui::form<weboa>();
    EXPECT_TRUE(b.WebBrowser1->requested().startsWith(QStringLiteral("http://oa.test:81/soft_login_submit.asp?isweb=0&ver=2&utypen=")));
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Vennaro系统 服务器公网IP：1.2.3.4"));
}

TEST_F(WebBrowser, restored_windows_are_maximized_again) {
    auto& w = ui::form<fahuo2>();
    w.showNormal();
    w.resize(400, 300);
    ASSERT_TRUE(waitFor([&] { return bool(w.windowState() & Qt::WindowMaximized); }, 3000));
    auto& g = ui::form<websitegl>();   // no state test: it is left as the user sets it
    g.showNormal();
    g.resize(400, 300);
    QTest::qWait(50);
    EXPECT_FALSE(g.windowState() & Qt::WindowMaximized);
}

TEST_F(WebBrowser, business_panes_hide_and_come_back) {
    auto& h = ui::form<htmldo>();
    h.show();
    EXPECT_TRUE(h.WebBrowser1->requested().isEmpty());   // no page of its own
    QTest::mouseClick(h.Image1, Qt::LeftButton);
    EXPECT_TRUE(h.Frame1->isHidden());
    EXPECT_EQ(h.leftHidden, 1);
    QTest::mouseClick(h.Image2, Qt::LeftButton);
    EXPECT_TRUE(h.Frame2->isHidden());
    QTest::mouseClick(h.Image1, Qt::LeftButton);
    QTest::mouseClick(h.Image2, Qt::LeftButton);
    EXPECT_FALSE(h.Frame1->isHidden());
    EXPECT_FALSE(h.Frame2->isHidden());
    EXPECT_EQ(h.leftHidden + h.rightHidden, 0);
    EXPECT_EQ(h.WebBrowser2->newWindowMode(), browser::WebView::NewWindow::Default);
}

TEST_F(WebBrowser, toolie_shows_the_lookup_text) {
    toolie* t = openToolie(QStringLiteral("http://127.0.0.1:9/track"), true, QStringLiteral("查询单号：SF1"));
    EXPECT_EQ(t->Text1->text(), QStringLiteral("查询单号：SF1"));
    EXPECT_EQ(t->WebBrowser1->requested(), QStringLiteral("http://127.0.0.1:9/track"));
    delete t;
}

} // namespace
