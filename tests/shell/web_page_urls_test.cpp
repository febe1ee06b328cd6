#include "core/helpers.h"
#include "shell/browser_windows.h"
#include "shell/forum.h"
#include "shell/launch_panels.h"
#include "shell/page_urls.h"
#include "shell/web_shells.h"
#include "support/list_helpers.h"
#include "support/suite_test.h"

namespace {

using namespace shell;

QString gbk(const QString& s) { return gbkPercent(s); }

class WebUrls : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        auto& s = core::session();
        s.WebUserId = QStringLiteral("u7");
        s.CurrentUserId = QStringLiteral("u7 ");
        s.WebUserName = QStringLiteral("小王");
        s.IsNetServer = 0;
        s.CurrentAccountSet = QStringLiteral("zt1");
        s.CurrentProject = QStringLiteral("p1");
        s.UserTypeTwo = QString();
        s.UserGuan = QString();
        s.UserDept = QStringLiteral("配货");
        s.SiteBaseUrl = QStringLiteral("http://site.test");
        s.SiteHost = QStringLiteral("site.test");
        s.ServerHost = QStringLiteral("srv.test:801");
        s.AccountSetServer = QStringLiteral("http://srv.test:801");
    }
};

TEST_F(WebUrls, order_flow_query_keys_in_order) {
    EXPECT_EQ(OrderFlowPageUrl(QStringLiteral("http://site.test"), QStringLiteral("/ld.asp"), NameSource::WebUserName),
              QStringLiteral("http://site.test/ld.asp?utypen=u7&isnet=0&zhangtao=zt1&xiangmu=p1&username=") + gbk(QStringLiteral("小王"))
                  + QStringLiteral("&UserId=u7%20&utype=&guan=&bumen=") + gbk(QStringLiteral("配货")) + QStringLiteral("&cp=1"));
    core::session().IsNetServer = 1;
    EXPECT_EQ(OrderFlowPageUrl(QStringLiteral("B"), QStringLiteral("/dj.asp"), NameSource::CurrentUserId),
              QStringLiteral("B/dj.asp?utypen=u7&isnet=1&zhangtao=zt1&xiangmu=p1&username=u7%20&UserId=u7%20&utype=&guan=&bumen=")
                  + gbk(QStringLiteral("配货")) + QStringLiteral("&cp=1"));
}

TEST_F(WebUrls, a_value_cannot_add_keys) {
    core::session().CurrentAccountSet = QStringLiteral("a&isnet=1#x=");
    QString url = OrderFlowPageUrl(QStringLiteral("http://h"), QStringLiteral("/p.asp"), NameSource::WebUserName);
    EXPECT_TRUE(url.contains(QStringLiteral("&zhangtao=a%26isnet%3D1%23x%3D&xiangmu=p1"))) << url;
    EXPECT_EQ(url.count(QStringLiteral("isnet=")), 1);
}

TEST_F(WebUrls, login_submit_query_with_and_without_server_key) {
    const QString tail = QStringLiteral("isweb=0&ver=2&utypen=u7&isnet=0&zhangtao=zt1&xiangmu=p1&username=") + gbk(QStringLiteral("小王"))
                       + QStringLiteral("&UserId=u7%20&utype=&guan=&bumen=") + gbk(QStringLiteral("配货"))
                       + QStringLiteral("&cp=1&httpsiisurl=http%3A%2F%2Fsite.test&httpziisurl=http%3A%2F%2Fsrv.test%3A801");
    EXPECT_EQ(LoginSubmitPageUrl(QStringLiteral("http://srv.test:801"), QStringLiteral("/bs_soft_login_submit.asp")),
              QStringLiteral("http://srv.test:801/bs_soft_login_submit.asp?") + tail);
    EXPECT_EQ(LoginSubmitPageUrl(QStringLiteral("http://site.test"), QStringLiteral("/softindex.asp"), true),
              QStringLiteral("http://site.test/softindex.asp?ztserveriisurl=site.test&") + tail);
}

TEST_F(WebUrls, menu_sign_in_keeps_the_page_query) {
    EXPECT_EQ(MenuSignInUrl(QStringLiteral("upFile.asp?src=代办业务归档&moduleid=466")),
              QStringLiteral("http://srv.test:801/corvanq_login_submit.asp?weburl=admin/upFile.asp?src=") + gbk(QStringLiteral("代办业务归档"))
                  + QStringLiteral("&moduleid=466&userid=u7%20&zhangtao=zt1&xiangmu=p1"));
    core::session().SavedNewsTitle = QStringLiteral("http://news.test");
    EXPECT_EQ(tongzhi::address(), QStringLiteral("http://news.test/soft_login_submit.asp?weburl=admin/systemInfo.asp?moduleid=426"
                                                 "&userid=u7%20&zhangtao=zt1&xiangmu=p1"));
}

TEST_F(WebUrls, shell_addresses_by_window) {
    struct Case { const char* window; QString start; bool byUserId; };
    const Case cases[] = {
        {"baohuo", "http://site.test/baohuo.asp?", true},   {"baohuo2", "http://site.test/baohuo1.asp?", true},
        {"dj", "http://site.test/dj.asp?", true},           {"fahuo", "http://site.test/fahuo.asp?", true},
        {"fahuo2", "http://site.test/fahuo.asp?", true},    {"thuo", "http://site.test/thh.asp?", true},
        {"ld", "http://site.test/ld.asp?", false},          {"peihuo", "http://site.test/peihuo.asp?", false},
        {"zhaodan", "http://site.test/zhaodan.asp?", false}, {"otheragj", "http://srv.test:801/yhq.asp?", false},
    };
    for (const Case& c : cases) {
        QString url = shellAddress(*shellPage(QString::fromUtf8(c.window)));
        EXPECT_TRUE(url.startsWith(c.start)) << c.window << " " << url;
        EXPECT_TRUE(url.contains(c.byUserId ? QStringLiteral("&username=u7%20&") : QStringLiteral("&username=") + gbk(QStringLiteral("小王")) + "&"))
            << c.window;
    }
    EXPECT_EQ(fahuo2::returnsAddress(), QStringLiteral("http://site.test/thh.asp?utypen=") + gbk(QStringLiteral("仓库"))
                                            + QStringLiteral("&zhangtao=zt1&guan=&bumen=") + gbk(QStringLiteral("发货")) + QStringLiteral("&cp=1"));
}

TEST(web_rules, site_admin_address) {
    struct Case { const char* base; const char* want; };
    const Case cases[] = {
        {"http://site.test", "http://site.test/admin/website.asp"},
        {"http://site.test:8080", "http://site.test:8080/admin/website.asp"},
        {"http://site.test/shop/a", "http://site.test/admin/website.asp"},
        {"http://a/b", "http://a/admin/website.asp"},     // the "/" is the ninth character
        {"http://a", "http://a/admin/website.asp"},       // under nine characters
        {"", "/admin/website.asp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(websitegl::adminAddress(QString::fromUtf8(c.base)), QString::fromUtf8(c.want)) << c.base;
}

TEST(web_rules, notice_text_strips_tags) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"<p>1 > 0</p>", "  0 "},
        {"<P>a</P>", " a "},
        {"x&nbsp;y", "xy"},
        {"x&NBSP;y", "x&NBSP;y"},
        {"<b>\n</b>z", " \n z"},
        {"", ""},
    };
    for (const Case& c : cases) {
        QString t = QString::fromUtf8(c.in);
        EXPECT_EQ(gstong::nohtml(t), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(t, QString::fromUtf8(c.out));
    }
}

TEST(web_rules, shutdown_time_text_has_no_leading_zeros) {
    EXPECT_EQ(shutdownTimeText(QTime(9, 5, 0)), QStringLiteral("9:5:0"));
    EXPECT_EQ(shutdownTimeText(QTime(22, 30, 15)), QStringLiteral("22:30:15"));
    EXPECT_TRUE(forumManager(QStringLiteral("销售经理")));
    EXPECT_TRUE(forumManager(QStringLiteral("BOSS")));
    EXPECT_FALSE(forumManager(QStringLiteral("boss")));
    EXPECT_FALSE(forumManager(QStringLiteral("员工")));
}

} // namespace
