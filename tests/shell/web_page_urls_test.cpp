#include "admin/tvq_com.h"
#include "core/helpers.h"
#include "core/startup/yesok.h"
#include "orders/import/print2016.h"
#include "orders/import/sd.h"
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

// Every address of a server page the suite builds, from session values that hold
// Chinese text and a value with "&", "=" and "#": the keys stay the server's, in
// their order, and each value reaches the page as the %XX of its GBK bytes.
class WebUrls : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        auto& s = core::session();
        s.WebUserId = QStringLiteral("u7");
        s.CurrentUserId = QStringLiteral("u7 ");
        s.WebUserName = QStringLiteral("小王");
        s.IsNetServer = 0;
        s.CurrentAccountSet = QStringLiteral("账套&isnet=1#x");
        s.CurrentProject = QStringLiteral("p1");
        s.UserTypeTwo = QString();
        s.UserGuan = QString();
        s.UserDept = QStringLiteral("配货");
        s.SiteBaseUrl = QStringLiteral("http://site.test");
        s.SiteHost = QStringLiteral("site.test");
        s.SiteUrl = QStringLiteral("http://admin.test");
        s.ServerHost = QStringLiteral("srv.test:801");
        s.AccountSetServer = QStringLiteral("http://srv.test:801");
        s.SavedNewsTitle = QStringLiteral("http://news.test");
    }
};

TEST_F(WebUrls, every_page_address_keeps_its_keys_and_encodes_values_in_gbk) {
    const QString zt = gbk(QStringLiteral("账套")) + QStringLiteral("%26isnet%3D1%23x");
    const QString wang = gbk(QStringLiteral("小王"));
    const QString dept = gbk(QStringLiteral("配货"));
    // the session's query, naming `user` as the user
    auto query = [&](const QString& user) -> QString {
        return QStringLiteral("utypen=u7&isnet=0&zhangtao=") + zt + QStringLiteral("&xiangmu=p1&username=") + user
             + QStringLiteral("&UserId=u7%20&utype=&guan=&bumen=") + dept + QStringLiteral("&cp=1");
    };
    const QString sites = QStringLiteral("&httpsiisurl=http%3A%2F%2Fsite.test&httpziisurl=http%3A%2F%2Fsrv.test%3A801");
    const QString typed = QStringLiteral("王 &name=x");
    const QString typedQ = gbk(QStringLiteral("王")) + QStringLiteral("%20%26name%3Dx");

    struct Case { QString what; std::optional<QString> got; QString want; };
    std::vector<Case> cases = {
        {"order flow, web name", OrderFlowPageUrl(QStringLiteral("http://site.test"), QStringLiteral("/ld.asp"), NameSource::WebUserName),
         QStringLiteral("http://site.test/ld.asp?") + query(wang)},
        {"order flow, user id", OrderFlowPageUrl(QStringLiteral("http://site.test"), QStringLiteral("/dj.asp"), NameSource::CurrentUserId),
         QStringLiteral("http://site.test/dj.asp?") + query(QStringLiteral("u7%20"))},
        {"login submit", LoginSubmitPageUrl(QStringLiteral("http://srv.test:801"), QStringLiteral("/soft_login_submit.asp")),
         QStringLiteral("http://srv.test:801/soft_login_submit.asp?isweb=0&ver=2&") + query(wang) + sites},
        {"login submit with the server key", LoginSubmitPageUrl(QStringLiteral("http://site.test"), QStringLiteral("/softindex.asp"), true),
         QStringLiteral("http://site.test/softindex.asp?ztserveriisurl=site.test&isweb=0&ver=2&") + query(wang) + sites},
        // the administration page keeps its own query; its Chinese text is encoded
        {"menu sign-in", MenuSignInUrl(QStringLiteral("upFile.asp?src=代办业务归档&moduleid=466")),
         QStringLiteral("http://srv.test:801/corvanq_login_submit.asp?weburl=admin/upFile.asp?src=") + gbk(QStringLiteral("代办业务归档"))
             + QStringLiteral("&moduleid=466&userid=u7%20&zhangtao=") + zt + QStringLiteral("&xiangmu=p1")},
        {"notice page", tongzhi::address(),
         QStringLiteral("http://news.test/soft_login_submit.asp?weburl=admin/systemInfo.asp?moduleid=426&userid=u7%20&zhangtao=") + zt
             + QStringLiteral("&xiangmu=p1")},
        {"returned parcels", fahuo2::returnsAddress(),
         QStringLiteral("http://site.test/thh.asp?utypen=") + gbk(QStringLiteral("仓库")) + QStringLiteral("&zhangtao=") + zt
             + QStringLiteral("&guan=&bumen=") + gbk(QStringLiteral("发货")) + QStringLiteral("&cp=1")},
        {"universal mode", yesok::EntryAddress(QStringLiteral(" http://srv.test:81 "), typed, QStringLiteral("p&w")),
         QStringLiteral("http://srv.test:81/yesok_default0.asp?ok=1&isweb=0&ver=2&utypen=u7&isnet=0&zhangtao=") + zt
             + QStringLiteral("&xiangmu=p1&name=") + typedQ + QStringLiteral("&UserId=") + typedQ + QStringLiteral("&utype=&guan=&bumen=") + dept
             + QStringLiteral("&cp=1&httpsiisurl=http%3A%2F%2Fsite.test&password=p%26w")},
        {"audit desk", ui::form<sd>().deskAddress(), QStringLiteral("http://site.test/sddj.asp?") + query(QStringLiteral("u7%20"))},
        {"print desk", ui::form<print2016>().deskAddress(), QStringLiteral("http://site.test/print2016.asp?") + query(QStringLiteral("u7%20"))},
        {"launcher web sign-in", tvq_com::webSignInAddress(),
         QStringLiteral("http://srv.test:801/bs_soft_login_submit.asp?isweb=0&ver=2&") + query(wang) + sites},
        {"stock bill summary", core::PurchaseSummaryUrl(QStringLiteral("42")),
         QStringLiteral("http://srv.test:801/admin/Purchase/hz.asp?TradeID=42&zhangtao=") + zt},
        {"account-set administration", ui::form<ztgl>().WebBrowser1->requested(),
         QStringLiteral("http://admin.test/admin/manageshjia.asp?ztsoft=1&ChannelID=0&corvaneuser=") + zt
             + QStringLiteral("&UserId=u7%20&xiangmu=p1")},
    };
    // the web shells: the order-flow query on their page
    struct Shell { const char* window; const char* page; bool byUserId; };
    const Shell shells[] = {
        {"baohuo", "http://site.test/baohuo.asp?", true},   {"baohuo2", "http://site.test/baohuo1.asp?", true},
        {"dj", "http://site.test/dj.asp?", true},           {"fahuo", "http://site.test/fahuo.asp?", true},
        {"fahuo2", "http://site.test/fahuo.asp?", true},    {"thuo", "http://site.test/thh.asp?", true},
        {"ld", "http://site.test/ld.asp?", false},          {"peihuo", "http://site.test/peihuo.asp?", false},
        {"zhaodan", "http://site.test/zhaodan.asp?", false}, {"otheragj", "http://srv.test:801/yhq.asp?", false},
    };
    for (const Shell& c : shells)
        cases.push_back({QStringLiteral("shell ") + QString::fromUtf8(c.window), shellAddress(*shellPage(QString::fromUtf8(c.window))),
                         QString::fromUtf8(c.page) + query(c.byUserId ? QStringLiteral("u7%20") : wang)});

    for (const Case& c : cases) {
        const QString got = c.got.value_or(QStringLiteral("(refused)"));
        EXPECT_EQ(got, c.want) << c.what.toStdString();
        // nothing but ASCII goes out; no value opened a key of its own
        for (QChar ch : got) EXPECT_LT(ch.unicode(), 0x80) << c.what.toStdString();
        EXPECT_LE(got.count(QStringLiteral("isnet=")), 1) << c.what.toStdString();
    }
    EXPECT_TRUE(shown.empty()) << messages().join(QStringLiteral(" | ")).toStdString();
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
