// Web tests against a loopback server only; every wait has a time limit.
#include "core/settings.h"
#include "core/ui/form.h"
#include "shell/browser_windows.h"
#include "shell/web_shells.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QDeadlineTimer>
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
    EXPECT_TRUE(browser::openPopups().isEmpty());
}

TEST_F(WebBrowser, addresses_from_data_open_only_as_web_addresses) {
    auto& v = ui::form<vnie>();   // loads the stored SiteKeywords address
    EXPECT_TRUE(v.WebBrowser1->silent());
    for (const char* a : {"javascript:alert(1)", "file:///etc/passwd", "/ld.asp?x=1", "", "data:text/html,x"})
        EXPECT_FALSE(v.WebBrowser1->Navigate(QString::fromUtf8(a))) << a;
    EXPECT_FALSE(browser::openExternal(QStringLiteral("file:///bin/sh")));
    EXPECT_TRUE(handedToDesktop.isEmpty());

    // the company file store is an ftp folder: handed to the desktop, not loaded
    core::settings().setValue(QStringLiteral("web/company_ftp_server"), QStringLiteral("192.168.1.9/files"));
    ui::form<ftp>();
    ASSERT_EQ(handedToDesktop.size(), 1);
    EXPECT_EQ(handedToDesktop.first().toString(), QStringLiteral("ftp://192.168.1.9/files"));
}

TEST_F(WebBrowser, every_opening_makes_another_page_window) {
    oaie* a = openOaie(server.base() + QStringLiteral("/p1"));
    oaie* b = openOaie(server.base() + QStringLiteral("/p1"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->WebBrowser1->requested(), b->WebBrowser1->requested());
    EXPECT_TRUE(ui::windowBuilt(QStringLiteral("oaie")));
    for (const char* name : {"websitegl", "weboa", "weboaie", "oa2", "vnie", "ftp", "wg", "noie", "fromie2", "ztgl", "messages",
                             "htmldo", "toolie", "webshow", "ld", "fahuo2", "myie", "bbs", "bbsclass", "gstong", "tongzhi",
                             "kelvo", "tavqel", "Form1"})
        EXPECT_TRUE(ui::windowBuilt(QString::fromUtf8(name))) << name;
    delete a;
    delete b;
}

TEST_F(WebBrowser, weboaie_cannot_be_closed) {
    core::session().ServerHost = QStringLiteral("127.0.0.1:1");
    auto& w = ui::form<weboaie>();
    w.show();
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(ui::formLoaded<weboaie>());
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
}

} // namespace
