/*
 * Drives the sign-in windows of the desktop program from the typed fields to the main window, and
 * the first-run windows that copy a verified user into the local store. Each test seeds SQLite
 * stores, fills a real form, clicks its button and then checks three things: the recorded
 * messages, which forms are loaded, and the global session or the rows written. The path runs from
 * login1 through Frm_Start to a named main window. Frm_Start and the first-run windows advance by
 * timer, and the tests call those timer methods themselves instead of waiting. Platform answers
 * such as MAC address, name lookup and clock are replaced by fixed ones, so outcomes depend on the
 * seeded rows alone.
 */
#include "core/embedded_db.h"
#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/settings.h"
#include "core/startup/firstlogin.h"
#include "core/startup/frm_start.h"
#include "core/startup/initialization.h"
#include "core/startup/loading.h"
#include "core/rows.h"
#include "core/startup/login1.h"
#include "core/startup/startup.h"
#include "core/startup/yesok.h"
#include "core/ui/form.h"
#include "support/suite_test.h"
#include "support/topmost_helpers.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

namespace {

// The MAC address the replaced platform reports for this computer. A user row whose pcnetid holds
// the same text is bound to this machine; other non-empty text, apart from "0", means another
// machine.
const QString kMac = QStringLiteral("AA:BB:CC:DD:EE:01");

// A cloud database with the fixed rows the sign-in reads, a user "u1" (password
// "pw") whose columns each case sets, and recorded openings of the windows that
// other parts of the system build.
class SignInTest : public SuiteTest {
protected:
    // Two of the platform functions capture this fixture, to record opened pages and to read the
    // clock, so TearDown has to replace them before the fixture is gone.
    void SetUp() override {
        SuiteTest::SetUp();
        core::startup::setPlatform({[] { return kMac; },
                                    [] { return QStringLiteral("10.0.0.5"); },
                                    [](const QString& n) {
                                        if (n == QLatin1String("shop.example")) return QStringLiteral("203.0.113.9");
                                        bool digits = !n.isEmpty() && n[0].isDigit() && !n.contains(QLatin1Char(':'));
                                        return digits ? n : QString();
                                    },
                                    [this](const QUrl& u) { browsed << u.toString(); return true; },
                                    [this] { return clock; }});
        // The present opener of each window is kept before a recorder takes its place, so TearDown
        // can put it back and a test can bring back the real window. The name is captured by value
        // because n ends with the loop pass.
        for (const char* name : {"corvane", "tvq_com", "mybrivelle", "weboaie"}) {
            QString n = QString::fromLatin1(name);
            saved[n] = ui::windowOpener(n);
            ui::registerWindow(n, [this, n] { opened << n; });
        }
        exec("cloud", "insert into Class (Classid, LinkUrl) values (1382, '127.0.0.1')");
        exec("cloud", "insert into shjia (name, sign, pc, UserLastIP, msdatauser, msdatapwd, msdataname, tel, homepage, szshi, ip, logo2, Oicq) "
                      "values ('账套A', '账套数据库存在主服务器上/异地远程登录', 'http://10.1.1.1:81', 'http://shop.example:8080', 'sa', 'p;w', 'wdgj31', "
                      "'http://10.1.1.1:82', 'http://shop.example:9090', '同主服务器ip', '同主服务器ip', '静态指定', '动态获得')");
        // Row 8 holds the site settings the start window loads. The NULL in sitekeywords checks
        // that it reads as empty text, pei1 is the start of work that clock-ins are measured
        // against, and usertype1 is "关闭" so that compact mode stays off until a test turns it on.
        exec("cloud", "insert into shopsetup (ID, newstitle1, sitekeywords, IIS, yzm_skin, siteurl, remai, sitedescription, pei1, pei2, adm_address, adm_post, usertype1) "
                      "values (8, 'editor/', NULL, 8080, 'skin', 'http://site/', 'http://pic/', '软件', '8:30:00', '23:58:00', '3.0', '关闭', '关闭')");
        addUser({});
    }
    // The openers and the platform are global, so they are put back here. Otherwise later tests
    // would call lambdas that point to a destroyed fixture.
    void TearDown() override {
        for (auto& [n, open] : saved) ui::registerWindow(n, open);
        core::startup::setPlatform({});
        SuiteTest::TearDown();
    }

    // The defaults describe a user who signs in without hindrance in C/S and B/S mode: approved,
    // bound to this computer, both switches open, shops assigned. A test changes just the field it
    // is about. The blanks around the role name are there to show trimming.
    struct User {
        QString status = QStringLiteral("审核通过"), pcnetid = kMac, netok1 = QStringLiteral("开通"), netok2 = QStringLiteral("开通");
        QString shopqx = QStringLiteral("3,0");
        int isboss = 0;
        QString rolename = QStringLiteral(" 经理 "), autoClock = QStringLiteral("no");
    };
    // The old row is deleted first, so buser holds exactly one user and queries without a where
    // clause are unambiguous. The values go into the SQL as plain text, so they must not contain a
    // single quote. A null QString becomes '' in the row, not NULL. netok3 is fixed at "关闭", which
    // is what makes WEB mode refused for an ordinary user.
    void addUser(const User& u) {
        exec("cloud", "delete from buser");
        exec("cloud", QStringLiteral("insert into buser (UserId, username, UserPassword, usertype, isboss, Rolename, bumen, Status, netok1, netok2, "
                                     "netok3, shopqx, pcnetid, Usersfz, UserQuestion, zhangtao, xiangmu, gj, fav, guan, usertypetwo) values "
                                     "('u1', ' 张三 ', '%1', '系统用户', %2, '%3', ' 销售 ', '%4', '%5', '%6', '关闭', '%7', '%8', 'sfz1', '%9', "
                                     "'账套A', '项目一', ' 17:00 ', ' 18:00 ', ' g ', ' t2 ')")
                          .arg(core::Md5Hex(QStringLiteral("pw")).toLower())   // stored lower case: compared without regard to case
                          .arg(u.isboss)
                          .arg(u.rolename, u.status, u.netok1, u.netok2, u.shopqx, u.pcnetid, u.autoClock));
    }

    // Fills the sign-in window and clicks its button; the outcome is known on return because the
    // click is handled at once. Many outcomes close login1, so use the returned reference only
    // where the window is expected to stay open.
    login1& signIn(const QString& user, const QString& pwd, const QString& server, const QString& mode, bool lan = true) {
        login1& w = ui::form<login1>();
        w.show();
        control<QComboBox>(w, "username")->setEditText(user);
        control<QLineEdit>(w, "userpwd")->setText(pwd);
        control<QComboBox>(w, "serverip")->setEditText(server);
        control<QComboBox>(w, "Combo1")->setEditText(mode);
        control<QCheckBox>(w, "Check3")->setChecked(lan);
        QTest::mouseClick(control<QPushButton>(w, "Command1"), Qt::LeftButton);
        return w;
    }
    // Runs the start window's ticks until it hands over.
    void finishStart() {
        // The limit of 20 ticks turns a start window that never closes into a failed check instead
        // of an endless loop. formLoaded is asked before each tick because ui::form would build a
        // new start window once the old one has closed.
        for (int i = 0; i < 20 && ui::formLoaded<Frm_Start>(); ++i) ui::form<Frm_Start>().Timer1_Timer();
    }
    QString cloud(const QString& sql) { return value("cloud", sql).toString(); }

    QStringList opened, browsed;
    // The platform's clock function reads this member at each call, so a test can move the time
    // between two starts. 8:00 lies before the 8:30:00 start of work in shopsetup, so an automatic
    // clock-in counts as on time.
    QDateTime clock = QDateTime(QDate(2026, 12, 14), QTime(8, 0, 0));   // a Monday
    std::map<QString, std::function<void()>> saved;
};

TEST_F(SignInTest, decisions_in_order_with_their_messages) {
    // The two flags tell three outcomes apart: signed in (start window loaded, sign-in closed),
    // account refused (neither loaded), and an entry the user can mend, such as a wrong address or
    // mode (sign-in stays open). lastMessage is the final message only; earlier questions are not
    // compared.
    struct Case {
        const char* what;
        std::function<void(User&)> user;
        QString mode;
        QString server;
        bool lan;
        QString lastMessage;
        bool signedIn;
        bool windowStays;
    };
    // On a first binding this notice is the last message in place of the greeting, yet the sign-in
    // succeeds, so those rows expect signedIn with this text.
    const QString bound = QStringLiteral("您的账号已经被锁定以此计算机，此账号将只能在此电脑登录！");
    const QString hello = QStringLiteral("系统陆登陆成功，u1即将进入进行账号验证，成功后进入数据服务器：127.0.0.1");
    const QString cs = QStringLiteral("C/S模式"), bs = QStringLiteral("B/S模式");
    const QString lan = QStringLiteral("127.0.0.1");
    // The rows also fix how the checks rank. An administrator gets past the state, the switches
    // and the shop list, but a foreign MAC address still stops him, whereas the state "无限制" lifts
    // the binding too. A missing switch value counts as closed, while an empty shop list is
    // accepted because just "0" and "无数据" mean no shops.
    std::vector<Case> cases = {
        {"unrestricted: no binding, no switch or shop test",
         [](User& u) { u.status = QStringLiteral("无限制"); u.pcnetid = QStringLiteral("OTHER"); u.netok1 = QString(); u.shopqx = QStringLiteral("0"); },
         cs, lan, true, hello, true, false},
        {"first binding stores the MAC", [](User& u) { u.pcnetid = QString(); }, cs, lan, true, bound, true, false},
        {"binding \"0\" counts as unbound", [](User& u) { u.pcnetid = QStringLiteral("0"); }, cs, lan, true, bound, true, false},
        {"another computer locks the account",
         [](User& u) { u.pcnetid = QStringLiteral("11:22:33:44:55:66"); }, cs, lan, true,
         QStringLiteral("请不要换计算机登录，账号已被锁死！"), false, false},
        {"locked state", [](User& u) { u.status = QStringLiteral("no"); }, cs, lan, true, QStringLiteral(" 登录失败,您的账号被锁定......."), false, false},
        {"empty state is locked", [](User& u) { u.status = QString(); }, cs, lan, true, QStringLiteral(" 登录失败,您的账号被锁定......."), false, false},
        {"B/S switch closed", [](User& u) { u.netok2 = QStringLiteral("关闭"); }, bs, lan, true,
         QStringLiteral(" 登录失败,您的  B/S模式  功能未开通......."), false, false},
        {"C/S switch closed", [](User& u) { u.netok1 = QString(); }, cs, lan, true,
         QStringLiteral(" 登录失败,您的 C/S模式 功能未开通 ......."), false, false},
        {"WEB switch closed", [](User&) {}, QStringLiteral("WEB模式"), lan, true, QStringLiteral(" 登录失败,您的web网功能未开通......."), false, false},
        {"shop list 0", [](User& u) { u.shopqx = QStringLiteral("0"); }, cs, lan, true,
         QStringLiteral(" 登录失败,您还没有分配所属店铺权限 ......."), false, false},
        {"shop list 无数据", [](User& u) { u.shopqx = QStringLiteral("无数据"); }, cs, lan, true,
         QStringLiteral(" 登录失败,您还没有分配所属店铺权限 ......."), false, false},
        {"empty shop list is not \"0\": signs in", [](User& u) { u.shopqx = QString(); }, cs, lan, true, hello, true, false},
        {"administrator passes switches and shops",
         [](User& u) { u.isboss = 1; u.netok1 = QStringLiteral("关闭"); u.shopqx = QStringLiteral("0"); u.status = QStringLiteral("no"); },
         cs, lan, true, hello, true, false},
        {"administrator is still bound", [](User& u) { u.isboss = 1; u.pcnetid = QStringLiteral("11:22:33:44:55:66"); }, cs, lan, true,
         QStringLiteral("请不要换计算机登录，账号已被锁死！"), false, false},
        {"wide area refuses 192.168.", [](User&) {}, cs, QStringLiteral("192.168.1.20"), false,
         QStringLiteral("ip地址不对，如果您是广域网登录的话，请不要用内网地址！"), false, true},
        {"wide area refuses 10.", [](User&) {}, cs, QStringLiteral("10.2.3.4"), false,
         QStringLiteral("ip地址不对，如果您是广域网登录的话，请不要用内网地址！"), false, true},
        {"wide area accepts 172.17.", [](User&) {}, cs, QStringLiteral("172.17.0.5"), false,
         QStringLiteral("系统陆登陆成功，u1即将进入进行账号验证，成功后进入数据服务器：127.0.0.1"), true, false},
        {"unknown mode", [](User&) {}, QStringLiteral("X模式"), lan, true, QStringLiteral("您选择模式不存在！ 请用系统提供三种模式！"), false, true},
        {"unresolved host", [](User&) {}, cs, QStringLiteral("nohost.invalid"), true,
         QStringLiteral("主服务器,数据库连接出错，请联系服务商！tel:90127384650"), false, true},
    };
    // Each pass starts afresh because a sign-in writes to the user's row: a first binding stores
    // the MAC address, and a foreign one sets the state to "no". Without the new row, the cleared
    // messages and the reset session, one case would decide the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        User u;
        c.user(u);
        addUser(u);
        shown.clear();
        core::resetSession();
        login1& w = signIn(QStringLiteral("u1"), QStringLiteral("pw"), c.server, c.mode, c.lan);
        EXPECT_EQ(lastMessage(), c.lastMessage);
        EXPECT_EQ(ui::formLoaded<Frm_Start>(), c.signedIn);
        EXPECT_EQ(ui::formLoaded<login1>(), c.windowStays);
        if (c.signedIn) { EXPECT_EQ(core::session().LoginMode, c.mode); }
        // Closes whatever the case left open; a start window from a successful case would
        // otherwise make formLoaded true in the next one.
        ui::unloadAllForms();
        (void)w;
    }
    // the binding and the lock were stored on the user's row
    addUser({});
    // The default user is already bound to kMac, so the binding is emptied first. Finding kMac in
    // the row afterwards then proves that the sign-in wrote it.
    exec("cloud", "update buser set pcnetid=''");
    core::resetSession();
    signIn(QStringLiteral("u1"), QStringLiteral("pw"), QStringLiteral("127.0.0.1"), QStringLiteral("C/S模式"));
    EXPECT_EQ(cloud("select pcnetid from buser"), kMac);
    ui::unloadAllForms();
    // Any MAC address other than this computer's will do. The refusal also writes "no" to Status,
    // the value the table above treats as locked, so the account stays refused on later attempts.
    exec("cloud", "update buser set pcnetid='11:22'");
    signIn(QStringLiteral("u1"), QStringLiteral("pw"), QStringLiteral("127.0.0.1"), QStringLiteral("C/S模式"));
    EXPECT_EQ(cloud("select Status from buser"), QStringLiteral("no"));
}

// Only the text before the first "/" of `sign` is the location; without "/" it is all of it.
TEST_F(SignInTest, account_set_location_is_the_sign_before_its_slash) {
    struct Case { const char* sign; bool onMainServer; };
    const Case cases[] = {
        {"账套数据库存在主服务器上/本地局域网登录", true},
        {"账套数据库存在主服务器上", true},
        {"账套数据库存在主服务器上 ", false},
        {"/账套数据库存在主服务器上", false},
    };
    // The text before the slash is compared exactly: a trailing blank makes it a different
    // location, and a leading slash leaves an empty one. In both cases the account set does not
    // count as being on the main server, and the session gets neither a shop connection string nor
    // a main server address.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sign);
        exec("cloud", QStringLiteral("update shjia set sign='%1'").arg(QString::fromUtf8(c.sign)));
        core::resetSession();
        signIn(QStringLiteral("u1"), QStringLiteral("pw"), QStringLiteral("127.0.0.1"), QStringLiteral("C/S模式"));
        const core::Session& s = core::session();
        EXPECT_EQ(!s.ShopConnStr.isEmpty(), c.onMainServer);
        EXPECT_EQ(s.MainServerIp, c.onMainServer ? QStringLiteral("127.0.0.1") : QString());
        ui::unloadAllForms();
    }
}

TEST_F(SignInTest, wrong_password_and_injection_fail_and_close_the_connections) {
    // Two of the names contain SQL of their own. They have to be taken as plain text that matches
    // no user, and so end with the same message as a wrong password for a real user.
    for (const QString& user : {QStringLiteral("u1"), QStringLiteral("u1' or '1'='1"), QStringLiteral("x' or 1=1 --")}) {
        SCOPED_TRACE(user.toStdString());
        shown.clear();
        login1& w = signIn(user, user == QLatin1String("u1") ? QStringLiteral("wrong") : QStringLiteral("anything"),
                           QStringLiteral("127.0.0.1"), QStringLiteral("C/S模式"));
        EXPECT_EQ(lastMessage(), QStringLiteral("密码不正确 !"));
        EXPECT_TRUE(ui::formLoaded<login1>());
        EXPECT_FALSE(ui::formLoaded<Frm_Start>());
        // A failed attempt must leave nothing behind in the session: both connections are closed
        // again and NetLoggedIn stays 0, while the window remains for another try.
        EXPECT_FALSE(core::session().MainConn.IsOpen());
        EXPECT_FALSE(core::session().ServerConn.IsOpen());
        EXPECT_EQ(core::session().NetLoggedIn, 0);
        (void)w;
    }
    // The user's row is still there, and still just one, after names that carried SQL.
    EXPECT_EQ(count("cloud", "select count(*) from buser where usertype='系统用户'"), 1);
    // a second try with the right password signs in; Enter in the password box does what the button does
    login1& w = ui::form<login1>();
    // Only the name and password are typed here; server and mode are whatever the window holds
    // after the failed attempts.
    w.username->setEditText(QStringLiteral("u1"));
    w.userpwd->setText(QStringLiteral("pw"));
    QTest::keyClick(w.userpwd, Qt::Key_Return);
    EXPECT_TRUE(ui::formLoaded<Frm_Start>());
    EXPECT_TRUE(core::session().MainConn.IsOpen());
}

TEST_F(SignInTest, empty_fields_and_declined_question) {
    // The refusal serves for the first question only: the next sign-in gets past its own question
    // and stops at the blank password instead.
    answerNo();
    signIn(QStringLiteral("u1"), QStringLiteral("pw"), QStringLiteral("127.0.0.1"), QStringLiteral("C/S模式"));
    EXPECT_EQ(lastMessage(), QStringLiteral("登录提醒：局域网登录！系统将 切换到 ->内部(127.0.0.1)局域网业务数据库，确定局域网登录？"));
    // The question comes before the entry is saved, so declining it leaves the logins file empty.
    EXPECT_TRUE(core::startup::readLocalLines(login1::loginsFile()).join(QString()).isEmpty());   // nothing remembered
    // A password of blanks counts as empty. The last two messages are compared because the
    // question, whose wording depends on the network box, is asked before the fields are checked.
    signIn(QStringLiteral("u1"), QStringLiteral("  "), QStringLiteral("8.8.8.8"), QStringLiteral("C/S模式"), false);
    EXPECT_EQ(messages().mid(messages().size() - 2),
              QStringList({QStringLiteral("登录提醒：广域网登录！系统将 切换到 ->外网(8.8.8.8)广域网业务数据库，确定广域网登录？"),
                           QStringLiteral("密码不能为空")}));
    // The chosen network is stored in the session once the question is accepted, even though this
    // sign-in then fails.
    EXPECT_EQ(core::session().DataNetwork, QStringLiteral("广域网"));
    signIn(QString(), QStringLiteral("pw"), QStringLiteral("127.0.0.1"), QStringLiteral("C/S模式"));
    EXPECT_EQ(lastMessage(), QStringLiteral("用户名不能为空"));
    // The question is asked even with no server, showing empty brackets where the address would
    // be; the missing address is reported afterwards, and that outcome closes the window.
    signIn(QStringLiteral("u1"), QStringLiteral("pw"), QString(), QStringLiteral("C/S模式"));
    EXPECT_EQ(messages().mid(messages().size() - 2),
              QStringList({QStringLiteral("登录提醒：局域网登录！系统将 切换到 ->内部()局域网业务数据库，确定局域网登录？"),
                           QStringLiteral(" 登录失败,您还没有设置服务器地址 .......")}));
    EXPECT_FALSE(ui::formLoaded<login1>());
}

TEST_F(SignInTest, bs_sign_in_leaves_site_settings_empty) {
    signIn(QStringLiteral("u1"), QStringLiteral("pw"), QStringLiteral("192.168.0.8"), QStringLiteral("B/S模式"));
    // The main window is opened by the start window's ticks, not by the sign-in itself, so without
    // this call the list of opened windows would be empty.
    finishStart();
    const core::Session& s = core::session();
    EXPECT_EQ(opened, QStringList{QStringLiteral("tvq_com")});
    EXPECT_EQ(s.LoginMode, QStringLiteral("B/S模式"));
    EXPECT_EQ(s.DataNetwork, QStringLiteral("C/S模式"));
    // Row 8 of shopsetup does have a title, working hours and port 8080. Empty text and 0 here
    // show that B/S mode does not load them.
    EXPECT_TRUE(s.NewsTitle.isEmpty());
    EXPECT_TRUE(s.WorkStart.isEmpty());
    EXPECT_EQ(s.SiteIisPort, 0);
    EXPECT_EQ(s.UserRole, QStringLiteral("经理"));
    EXPECT_EQ(s.CurrentUserId, QStringLiteral("u1"));
    // The same column feeds two session fields: CurrentUserName keeps the blanks as stored, while
    // WebUserName is trimmed. Role and department are trimmed as well.
    EXPECT_EQ(s.CurrentUserName, QStringLiteral(" 张三 "));
    EXPECT_EQ(s.WebUserName, QStringLiteral("张三"));
    EXPECT_EQ(s.UserDept, QStringLiteral("销售"));
    EXPECT_EQ(s.UserGj, QStringLiteral("17:00"));
    EXPECT_EQ(s.ImNumberLabel, QStringLiteral("旺旺号"));
    EXPECT_EQ(s.NetLoggedIn, 1);
    EXPECT_EQ(s.UserShopList, QStringLiteral("3,0"));
    // a private server address: the local-network addresses of the account set
    EXPECT_EQ(s.AccountSetServer, QStringLiteral("http://10.1.1.1:81"));
    EXPECT_EQ(s.SiteBaseUrl, QStringLiteral("http://10.1.1.1:82"));
    EXPECT_EQ(s.ServerHost, QStringLiteral("10.1.1.1:81"));
    EXPECT_EQ(s.SiteHost, QStringLiteral("10.1.1.1:82"));   // 动态获得: a dotted address resolves to itself
    // No attendance row is written; the default user's autoClock is "no".
    EXPECT_EQ(count("cloud", "select count(*) from dk"), 0);
}

TEST_F(SignInTest, cs_sign_in_over_the_wide_area_loads_everything) {
    User u;
    // A non-zero isboss of 2 makes the role "BOSS" in place of the row's own role name, and the
    // number itself is kept in IsBoss.
    u.isboss = 2;
    u.autoClock = QStringLiteral("打卡");
    addUser(u);
    signIn(QStringLiteral("u1"), QStringLiteral("pw"), QStringLiteral("203.0.113.7"), QStringLiteral("C/S模式"), false);
    // A reference, not a copy, so the checks after finishStart see what the start window changed.
    const core::Session& s = core::session();
    EXPECT_EQ(s.DataNetwork, QStringLiteral("广域网"));
    EXPECT_EQ(s.UserRole, QStringLiteral("BOSS"));
    EXPECT_EQ(s.IsBoss, 2);
    EXPECT_EQ(s.TypedServer, QStringLiteral("203.0.113.7"));
    EXPECT_EQ(s.ServerPublicIp, QStringLiteral("203.0.113.7"));
    EXPECT_EQ(s.MainServerIp, QStringLiteral("203.0.113.7"));
    EXPECT_EQ(s.AccountSetServer, QStringLiteral("http://shop.example:8080"));
    EXPECT_EQ(s.SiteBaseUrl, QStringLiteral("http://shop.example:9090"));
    EXPECT_EQ(s.ServerHost, QStringLiteral("shop.example:8080"));        // 静态指定: kept as written
    EXPECT_EQ(s.SiteHost, QStringLiteral("203.0.113.9:9090"));          // 动态获得: resolved, port kept
    // the account set's values are braced: a ';' in the password adds no attribute
    auto attrs = ado::parseConnectionString(s.ShopConnStr);
    // The server is the address typed at sign-in, since the sign column places this account set on
    // the main server. Parsing the string back shows the value as a driver would see it.
    EXPECT_EQ(attrs.value(QStringLiteral("server")), QStringLiteral("203.0.113.7"));
    EXPECT_EQ(attrs.value(QStringLiteral("pwd")), QStringLiteral("p;w"));
    EXPECT_EQ(attrs.value(QStringLiteral("database")), QStringLiteral("wdgj31"));
    EXPECT_TRUE(s.ShopConn.IsOpen());
    EXPECT_TRUE(s.ExchangeConn2.IsOpen());
    EXPECT_TRUE(s.ExchangeConn.IsOpen());   // opened after every sign-in with an exchange database
    EXPECT_TRUE(s.ServerConn.IsOpen());
    EXPECT_EQ(s.IsNetServer, 0);

    finishStart();
    // Before the ticks this field read "广域网"; the start window changes it.
    EXPECT_EQ(s.DataNetwork, QStringLiteral("内部局域网"));
    EXPECT_EQ(s.NewsTitle, QStringLiteral("editor/"));
    EXPECT_EQ(s.SiteKeywords, QString());   // NULL reads as the empty text
    EXPECT_EQ(s.SiteIisPort, 8080);
    EXPECT_EQ(s.WorkStart, QStringLiteral("8:30:00"));
    EXPECT_EQ(s.AdmPost, QStringLiteral("关闭"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("corvane")});
    // 14 December 2026 is a Monday, and 8:00:00 is not later than 8:30:00, hence "星期一" and "准时".
    // The hour is written without a leading zero.
    EXPECT_EQ(lastMessage(), QStringLiteral("系统自动上班打卡成功!!!  星期一  上班 打卡 准时  时间： 8:00:00"));
    EXPECT_EQ(count("cloud", "select count(*) from dk where UserId='u1' and state='准时' and ptype='打卡一上班'"), 1);
    // the password was neither remembered nor put anywhere else on disk
    QFile f(login1::loginsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray remembered = f.readAll();
    // The line holds user, server, mode and the state of the local-network box, here 0. Comparing
    // the whole file byte for byte proves that no password is in it and that the text is stored as
    // GBK with a CR LF ending.
    EXPECT_EQ(remembered, QByteArray("u1|203.0.113.7|") + QByteArray(QStringEncoder("GBK").encode(QStringLiteral("C/S模式"))) + "|0\r\n");
}

TEST_F(SignInTest, start_window_settings_clock_in_and_compact_mode) {
    core::Session& s = core::session();
    // Connects the session directly, so the start window can be tested many times without a
    // sign-in before each.
    connectSession();
    s.CurrentUserId = QStringLiteral("u1");
    auto start = [&] {
        s.LoginMode = QStringLiteral("C/S模式");
        ui::form<Frm_Start>();
        finishStart();
    };
    // a port that is no number is refused; the start goes on
    exec("cloud", "update shopsetup set IIS='abc', pei2=NULL where ID=8");
    // Set to 0 beforehand, so the 0 after the start shows that "abc" was not taken as a port and
    // left no other value. The NULL in pei2 must come out as empty text, and the main window must
    // open all the same.
    s.SiteIisPort = 0;
    start();
    EXPECT_EQ(s.SiteIisPort, 0);
    EXPECT_EQ(s.WorkEnd, QString());
    EXPECT_EQ(opened.last(), QStringLiteral("corvane"));

    struct Clock { QTime at; QString state; };
    s.AutoClock = QStringLiteral("打卡");
    // The two times sit on either side of the limit: 8:30:00 equals the start of work and is still
    // on time, one second more is late.
    for (const Clock& c : {Clock{QTime(8, 30, 0), QStringLiteral("准时")}, Clock{QTime(8, 30, 1), QStringLiteral("迟到")}}) {
        // Today's row has to go before each start, because an existing one can keep a new clock-in
        // from being written, as the rest row below shows.
        exec("cloud", "delete from dk");
        clock = QDateTime(QDate(2026, 12, 15), c.at);
        start();
        EXPECT_EQ(cloud("select state from dk"), c.state);
        EXPECT_EQ(cloud("select pname from dk"), QStringLiteral("星期二  上班 打卡 ") + c.state + QStringLiteral("  时间： ") + c.at.toString("H:mm:ss"));
    }
    // a rest row of today: no second row, no message
    exec("cloud", "delete from dk");
    exec("cloud", "insert into dk (UserId, ptype) values ('u1', '调休')");
    shown.clear();
    start();
    EXPECT_EQ(count("cloud", "select count(*) from dk"), 1);
    EXPECT_TRUE(messages().isEmpty());

    // compact mode: the messenger panel instead of the main window, on top at the top-left corner
    exec("cloud", "update shopsetup set usertype1='开启' where ID=8");
    opened.clear();
    // Takes the place of the recorder for this window, so its opening is counted in
    // messenger.opens and not in opened. An empty opened list therefore means that no ordinary
    // main window was started.
    TopmostStandIn messenger(QStringLiteral("mybrivelle"));
    start();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(messenger.opens, 1);
    EXPECT_TRUE(messenger.shownTopmost());
}

TEST_F(SignInTest, window_not_built_yet_is_reported) {
    // An empty function stands for a window that has no opener. The start window must name it in a
    // message and still close, not call the empty function.
    ui::registerWindow(QStringLiteral("tvq_com"), {});
    core::session().LoginMode = QStringLiteral("B/S模式");
    ui::form<Frm_Start>();
    finishStart();
    EXPECT_EQ(lastMessage(), QStringLiteral("窗口“tvq_com”尚未提供。"));
    EXPECT_FALSE(ui::formLoaded<Frm_Start>());
}

// A store that is damaged, in use by another program, empty or missing fails the
// sign-in as a connection failure with the database's words and the file, never
// as a wrong password; a lock is waited for once, briefly.
TEST_F(SignInTest, damaged_locked_empty_and_missing_stores_fail_as_connection_failures) {
    const QString connError = QStringLiteral("主服务器,数据库连接出错，请联系服务商！tel:90127384650");
    const QString file = ado::storeFile(core::settings().cloudDatabase);
    ado::BackendConfig cfg = ado::config();
    // The locked case waits this long before it fails, so a short time keeps the test quick.
    cfg.openBusyTimeoutMs = 50;
    ado::configure(cfg);
    closeTestConnections();   // the next opening reads the file afresh
    const QString saved = file + QStringLiteral(".saved");
    // An intact copy, from which the store is restored after each kind of damage.
    ASSERT_TRUE(QFile::copy(file, saved));
    struct Case {
        const char* what;
        std::function<void()> damage;
        QString words;   // part of the database's text
    };
    sqlite3* locker = nullptr;
    auto resize = [&](qint64 size) {
        QFile f(file);
        ASSERT_TRUE(f.resize(size));
    };
    // The first two texts come from SQLite itself: half a file is malformed, and 8192 bytes of "x"
    // lack a database header. SQLite by default accepts an empty file as a new database and
    // creates a missing one, so these two cases need checks of the program's own, with its own
    // words.
    const std::vector<Case> cases = {
        {"truncated", [&] { resize(QFileInfo(file).size() / 2); }, QStringLiteral("malformed")},
        {"overwritten", [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(QByteArray(8192, 'x'));
         }, QStringLiteral("not a database")},
        {"empty", [&] { resize(0); }, QStringLiteral("是空的")},
        {"missing", [&] { QFile::remove(file); }, QStringLiteral("不存在")},
        {"locked", [&] {
             ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &locker), SQLITE_OK);
             // Exclusive locking mode keeps the file lock after COMMIT until the connection
             // closes. The locker must therefore stay open during the sign-in and be closed before
             // the file is replaced.
             ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT; "
                                            "select count(*) from sqlite_master;", nullptr, nullptr, nullptr), SQLITE_OK);
         }, QStringLiteral("数据库正被其他程序使用")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        shown.clear();
        login1& w = signIn(QStringLiteral("u1"), QStringLiteral("pw"), QStringLiteral("127.0.0.1"), QStringLiteral("C/S模式"));
        ASSERT_FALSE(shown.empty());
        const QString last = lastMessage();
        EXPECT_TRUE(last.startsWith(connError + QLatin1Char('\n'))) << last;
        EXPECT_TRUE(last.contains(c.words)) << last;
        EXPECT_TRUE(last.contains(file)) << last;
        // Looks through the whole list and not just the last message, since a wrong-password or
        // success message shown earlier would mislead the user just as much.
        for (const QString& m : messages()) {
            EXPECT_NE(m, QStringLiteral("密码不正确 !"));
            EXPECT_FALSE(m.startsWith(QStringLiteral("系统陆登陆成功"))) << m;
        }
        EXPECT_FALSE(core::session().MainConn.IsOpen());
        EXPECT_TRUE(w.isVisible());
        if (locker) {
            sqlite3_close(locker);
            locker = nullptr;
        }
        // QFile::copy does not overwrite an existing file, so the damaged one is removed first. In
        // the missing case there is nothing to remove, which does no harm.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(saved, file));
    }
}

// The account set's shop store held by another program: the sign-in waits under a
// second, names the store before the database's words, and opens no main window.
TEST_F(SignInTest, a_shop_store_in_use_elsewhere_stops_the_sign_in_and_names_the_store) {
    // The limits are checked on the configuration as it stands, which this test does not shorten,
    // because they bound how long a user waits at a locked store.
    EXPECT_LT(ado::config().busyTimeoutMs, 1000);
    EXPECT_LT(ado::config().openBusyTimeoutMs, 1000);
    const QString file = QFileInfo(ado::storeFile(QStringLiteral("wdgj31"))).absoluteFilePath();
    closeTestConnections();   // the next opening reads the file afresh
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT; select count(*) from sqlite_master;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    login1& w = signIn(QStringLiteral("u1"), QStringLiteral("pw"), QStringLiteral("127.0.0.1"), QStringLiteral("C/S模式"));
    sqlite3_close(locker);
    const QString last = lastMessage();
    // The program's own sentence with the file comes first and SQLite's "database is locked"
    // follows on a later line, so the user reads which store is busy before the technical text.
    // Since the cloud store is free here, the path must be that of the shop store.
    EXPECT_TRUE(last.startsWith(QStringLiteral("数据库正被其他程序使用，请稍后再试。（文件“%1”）\n").arg(file))) << last;
    EXPECT_TRUE(last.contains(QStringLiteral("database is locked"))) << last;
    EXPECT_FALSE(ui::formLoaded<Frm_Start>());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(w.isVisible());
}

// Another program holds the cloud store's write lock (WAL: reads go on, writes wait
// and fail). The sign-in reads only, so it passes; the main window's first write
// fails: its message, no main window, the sign-in again. Once the lock is gone the
// same sign-in window signs in and the main window opens.
TEST_F(SignInTest, a_cloud_store_locked_at_sign_in_opens_no_main_window_until_it_is_free) {
    // SetUp put a recorder in this place. The failing write happens in the real main window, so
    // its own opener is needed.
    ui::registerWindow(QStringLiteral("corvane"), saved[QStringLiteral("corvane")]);   // the real main window
    ui::registerWindow(QStringLiteral("everday"), [] {});                             // its reminder is beside the point
    // Asks for the main window without building one. The test relies on getting nullptr while it
    // does not exist; a call that created it would spoil the check.
    auto mainWindow = [] { return ui::formClass(QStringLiteral("corvane"))(false); };
    const QString file = QFileInfo(ado::storeFile(core::settings().cloudDatabase)).absoluteFilePath();
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &locker), SQLITE_OK);
    QByteArray journal;
    // The lambda has to be free of captures to serve as a C callback, so the target is handed in
    // through the void pointer. Returning 0 lets SQLite go on; another value would abort the
    // statement.
    sqlite3_exec(locker, "PRAGMA journal_mode", [](void* out, int, char** v, char**) {
        *static_cast<QByteArray*>(out) = v[0];
        return 0;
    }, &journal, nullptr);
    // The rest depends on WAL mode. There, BEGIN EXCLUSIVE blocks other writers but not readers,
    // so the sign-in can pass and the failure moves to the first write; with a rollback journal
    // the sign-in's reads would already be blocked.
    EXPECT_EQ(journal, "wal");
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    signIn(QStringLiteral("u1"), QStringLiteral("pw"), QStringLiteral("127.0.0.1"), QStringLiteral("C/S模式"));
    // Getting this far shows that the sign-in itself wrote nothing to the locked store. The
    // messages are printed because they tell where it stopped otherwise.
    ASSERT_TRUE(ui::formLoaded<Frm_Start>()) << messages().join(QLatin1Char('\n'));
    finishStart();
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("数据库正被其他程序使用，请稍后再试。（文件“%1”）\n").arg(file))) << lastMessage();
    EXPECT_EQ(shown.back().kind, msg::Kind::Critical);
    // A main window whose first write failed must not remain, not even hidden, and the user is
    // returned to a visible sign-in window.
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_FALSE(ui::formLoaded<firstlogin>());   // nothing goes over the sign-in
    ASSERT_TRUE(ui::formLoaded<login1>());
    EXPECT_TRUE(ui::form<login1>().isVisible());

    ASSERT_EQ(sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(locker);
    // Objects released with deleteLater go when an event loop runs, and the test has none running
    // here. Sending these events by hand removes the abandoned windows, so the second attempt is
    // not mixed up with them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // the abandoned windows go
    shown.clear();
    signIn(QStringLiteral("u1"), QStringLiteral("pw"), QStringLiteral("127.0.0.1"), QStringLiteral("C/S模式"));
    finishStart();
    for (const QString& m : messages()) EXPECT_FALSE(m.startsWith(QStringLiteral("数据库正被其他程序使用"))) << m;
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_FALSE(ui::formLoaded<login1>());
    // This row is written to the same store that refused writes before, so it proves that the lock
    // is really gone and the sign-in was logged.
    EXPECT_EQ(cloud("select dotype from userip where userid='u1' and logtype='登录日志'"), QStringLiteral("网络登录成功!!!"));
}

TEST_F(SignInTest, demo_install_signs_in_as_admin) {
    // The new directory must be set and applied before the stores are created, or they would be
    // made in the fixture's own directory. The user and account set below then come from the demo
    // data, not from SetUp's rows; the port of 80 instead of 8080 shows the same.
    core::settings().dataDir = dataDir() + QStringLiteral("/demo");
    core::applyDatabaseSettings();
    core::createEmbeddedDatabases(true);
    signIn(QStringLiteral("admin"), QStringLiteral("admin888"), QStringLiteral("127.0.0.1"), QStringLiteral("C/S模式"));
    ASSERT_TRUE(ui::formLoaded<Frm_Start>()) << messages().join(QLatin1Char('\n'));
    const core::Session& s = core::session();
    EXPECT_EQ(s.CurrentAccountSet, QStringLiteral("演示账套"));
    EXPECT_EQ(s.UserRole, QStringLiteral("BOSS"));
    EXPECT_TRUE(s.ShopConn.IsOpen());
    EXPECT_EQ(s.ShopConn.database(), QStringLiteral("wdgj31"));
    finishStart();
    EXPECT_EQ(opened, QStringList{QStringLiteral("corvane")});
    EXPECT_EQ(s.WorkStart, QStringLiteral("8:30:00"));
    EXPECT_EQ(s.SiteIisPort, 80);
}

TEST_F(SignInTest, loading_hands_over_to_the_sign_in_or_the_first_run) {
    // An empty setting leads to the sign-in window and "1" to the first-run window; exactly one of
    // the two may be loaded afterwards.
    for (const QString& firstRun : {QString(), QStringLiteral("1")}) {
        SCOPED_TRACE(firstRun.toStdString());
        core::settings().setValue(QStringLiteral("signin/first_run"), firstRun);
        // Any non-zero count will do, so that the 0 found after the hand-over shows a reset.
        core::session().ConnOpenCount = 5;
        ui::windowOpener(QStringLiteral("Main"))();
        ASSERT_TRUE(ui::formLoaded<loading>());
        loading& l = ui::form<loading>();
        // A tick from the running timer would add to those made by hand and could hand over
        // earlier than the test expects.
        l.Timer1->stop();   // ticked by hand here
        while (l.ProgressBar1->value() < 100) l.Timer1_Timer();
        EXPECT_FALSE(ui::formLoaded<login1>());
        l.Timer1_Timer();   // the tick that finds the bar full hands over
        EXPECT_FALSE(ui::formLoaded<loading>());
        EXPECT_EQ(core::session().ConnOpenCount, 0);
        EXPECT_EQ(ui::formLoaded<login1>(), firstRun.isEmpty());
        EXPECT_EQ(ui::formLoaded<Initialization1>(), !firstRun.isEmpty());
        ui::unloadAllForms();
    }
    // a re-login never runs the first-run verification
    int exitCode = -1;
    // The program's exit is caught by this hook, so the test can go on and read the code. The
    // start value of -1 tells "no exit asked for" from an exit with code 0.
    core::setExitHook([&](int c) { exitCode = c; });
    core::session().ReloginMark = QStringLiteral("重新登录");
    Initialization1& w = ui::form<Initialization1>();
    // With the re-login mark set, the ticks end in a message and an exit, and the verification
    // window Initialization2 is not opened.
    for (int i = 0; i < 21 && ui::formLoaded<Initialization1>(); ++i) w.Timer2_Timer();
    EXPECT_EQ(lastMessage(), QStringLiteral("您是重新创建用户登录，请关闭软件，重新登录操作！！！"));
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(ui::formLoaded<Initialization2>());
}

// ---- remembered logins and servers ----

void writeGbk(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringEncoder("GBK").encode(text));
}
// A file that cannot be opened gives a null string, which compares equal to empty text, so a check
// for expected content fails without a crash.
QString readGbk(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QStringDecoder("GBK").decode(f.readAll());
}

TEST_F(SignInTest, remembered_logins_fill_rewrite_and_remove) {
    // The empty line and the line without bars must be passed over when reading. The ids "ab" and
    // "b" are chosen because one is contained in the other, which catches a search by plain text.
    writeGbk(login1::loginsFile(), QStringLiteral("张三|srv1|C/S模式|1\r\n\r\nab|host-b|B/S模式|0\r\nno bar line\r\nb|srv2|WEB模式|0\r\n"));
    writeGbk(login1::serversFile(), QStringLiteral("srv1 \r\n\r\nsrv3 \r\n"));
    // The window reads both files when it is built, so they have to be written before this line.
    login1& w = ui::form<login1>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quorvel资本  USER IP:10.0.0.5"));
    // the last entry fills the boxes; lists keep every user and server in file order
    EXPECT_EQ(w.username->currentText(), QStringLiteral("b"));
    EXPECT_EQ(w.serverip->currentText(), QStringLiteral("srv2"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("WEB模式"));
    EXPECT_FALSE(w.Check3->isChecked());
    // Check2 is ticked because there are remembered entries; on a first start, without any, it is
    // clear.
    EXPECT_TRUE(w.Check2->isChecked());
    EXPECT_EQ(w.username->count(), 3);
    EXPECT_EQ(w.serverip->count(), 5);
    EXPECT_EQ(core::session().RememberedLogins,
              QStringLiteral("张三|srv1|C/S模式|1-ab|host-b|B/S模式|0-b|srv2|WEB模式|0-"));
    EXPECT_EQ(core::session().RememberedServers, QStringLiteral("srv1 srv3 "));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("官网下载: http://127.0.0.1/download/"));

    // choosing a user fills that user's own entry (a user id inside another does not match)
    w.username->setEditText(QStringLiteral("b"));
    // Setting the text alone is not the choice of an entry, so the handler is called directly. A
    // plain search for "b|" would first hit the line of "ab" and fill in host-b instead of srv2.
    w.username_Click();
    EXPECT_EQ(w.serverip->currentText(), QStringLiteral("srv2"));
    w.username->setEditText(QStringLiteral("张三"));
    w.username_Click();
    EXPECT_EQ(w.serverip->currentText(), QStringLiteral("srv1"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("C/S模式"));
    EXPECT_TRUE(w.Check3->isChecked());

    struct Save { QString user, server, mode; int net; QString want; };
    // The saves run one after another on the same file, so each expected text builds on the one
    // before. The order of the rows matters, and a new row must start from the result of the last.
    const std::vector<Save> saves = {
        // the user's line moves to the end; empty and bar-less lines go; other users stay
        {QStringLiteral("张三"), QStringLiteral("srv9:81"), QStringLiteral("万能模式"), 0,
         QStringLiteral("ab|host-b|B/S模式|0\r\nb|srv2|WEB模式|0\r\n张三|srv9:81|万能模式|0\r\n")},
        // a user id that is part of another's does not remove it
        {QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("C/S模式"), 1,
         QStringLiteral("ab|host-b|B/S模式|0\r\nb|srv2|WEB模式|0\r\n张三|srv9:81|万能模式|0\r\na|s|C/S模式|1\r\n")},
        // an empty user leaves the file as it is
        {QString(), QStringLiteral("x"), QStringLiteral("C/S模式"), 1,
         QStringLiteral("ab|host-b|B/S模式|0\r\nb|srv2|WEB模式|0\r\n张三|srv9:81|万能模式|0\r\na|s|C/S模式|1\r\n")},
    };
    for (const Save& c : saves) {
        w.SaveRememberedLogin(c.user, c.server, c.mode, c.net);
        EXPECT_EQ(readGbk(login1::loginsFile()), c.want);
    }
    QFile raw(login1::loginsFile());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains(QByteArray(QStringEncoder("GBK").encode(QStringLiteral("张三|srv9")))));   // code page 936 on disk
    raw.close();

    // servers: a remembered one (with its blank) is not added again
    w.SaveRememberedServer(QStringLiteral("srv3"));
    w.SaveRememberedServer(QStringLiteral("srv4"));
    EXPECT_EQ(readGbk(login1::serversFile()), QStringLiteral("srv1 \r\n\r\nsrv3 \r\nsrv4 \r\n"));

    // removal: the user's lines become empty lines; boxes show the last remaining entry
    w.username->setEditText(QStringLiteral(" 张三 "));
    QTest::mouseClick(control<QToolButton>(w, "Image1"), Qt::LeftButton);
    EXPECT_EQ(readGbk(login1::loginsFile()), QStringLiteral("ab|host-b|B/S模式|0\r\nb|srv2|WEB模式|0\r\n\r\na|s|C/S模式|1\r\n"));
    EXPECT_EQ(w.username->count(), 3);
    EXPECT_EQ(w.username->currentText(), QStringLiteral("a"));
    EXPECT_EQ(w.serverip->currentText(), QStringLiteral("s"));
}

TEST_F(SignInTest, first_start_and_server_box_rules) {
    // No remembered files have been written in this test, so building the window has to create
    // them, and the boxes keep the values from the form's design.
    login1& w = ui::form<login1>();
    // both files are created; the design contents stay
    EXPECT_TRUE(QFile::exists(login1::loginsFile()));
    EXPECT_TRUE(QFile::exists(login1::serversFile()));
    EXPECT_EQ(w.serverip->currentText(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("B/S模式"));
    EXPECT_TRUE(w.Check3->isChecked());
    EXPECT_FALSE(w.Check2->isChecked());
    EXPECT_EQ(w.Label1->text(), QStringLiteral("官网下载: http://127.0.0.1/download/"));
    // Typing in the server box picks the mode: a numeric address gives C/S, a host name gives B/S.
    // A blank address changes the label to a request to choose a server.
    w.serverip->setEditText(QStringLiteral("8.8.8.8"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("C/S模式"));
    w.serverip->setEditText(QStringLiteral("shop.example"));
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("B/S模式"));
    w.serverip->setEditText(QStringLiteral("  "));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("官网下载: 请先选择服务器"));
    // the download link with an empty server: warning, the page, the window closes
    QTest::mouseClick(w.Label1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral(" 登录失败,您还没有设置服务器地址 ......."));
    // The page opens in spite of the missing server, since its address does not depend on the
    // server box.
    EXPECT_EQ(browsed, QStringList{QStringLiteral("http://127.0.0.1/download/")});
    EXPECT_FALSE(ui::formLoaded<login1>());
}

TEST_F(SignInTest, universal_mode_needs_a_port_and_sends_the_typed_values) {
    // Without a port the entry is refused, but user, server and mode are already remembered by
    // then. The password must not be in the file, and no database connection is opened.
    signIn(QStringLiteral("u1"), QStringLiteral("p&w"), QStringLiteral("8.8.8.8"), QStringLiteral("万能模式"));
    EXPECT_EQ(lastMessage(), QStringLiteral("万能模式要端口号 例：ip:端口！"));
    EXPECT_TRUE(readGbk(login1::loginsFile()).contains(QStringLiteral("u1|8.8.8.8|万能模式|1")));
    EXPECT_FALSE(readGbk(login1::loginsFile()).contains(QStringLiteral("p&w")));
    EXPECT_FALSE(core::session().MainConn.IsOpen());
    // with a port: the universal-mode window takes over with the typed values
    core::session().WebUserId = QStringLiteral("u1");
    signIn(QStringLiteral("u1"), QStringLiteral("p&w"), QStringLiteral("http://8.8.8.8:81"), QStringLiteral("万能模式"));
    ASSERT_TRUE(ui::formLoaded<yesok>());
    EXPECT_FALSE(ui::formLoaded<login1>());
    // values are encoded: the "&" of the password adds no key
    EXPECT_EQ(ui::form<yesok>().WebBrowser1->url().toString(QUrl::FullyEncoded),
              QStringLiteral("http://8.8.8.8:81/yesok_default0.asp?ok=1&isweb=0&ver=2&utypen=u1&isnet=0&zhangtao=&xiangmu=&name=u1"
                             "&UserId=u1&utype=&guan=&bumen=&cp=1&httpsiisurl=&password=p%26w"));
    // The counterpart to the address above: isnet follows IsNetServer and utypen follows the now
    // empty WebUserId. Blanks around the server are cut off, while those of the user name are kept
    // and encoded as %20. If no address were returned, value_or would give empty text and the
    // comparison would fail.
    core::session().IsNetServer = 1;
    core::session().WebUserId.clear();
    EXPECT_EQ(yesok::EntryAddress(QStringLiteral(" http://host:81 "), QStringLiteral(" a "), QString()).value_or(QString()),
              QStringLiteral("http://host:81/yesok_default0.asp?ok=1&isweb=0&ver=2&utypen=&isnet=1&zhangtao=&xiangmu=&name=%20a%20&UserId=%20a%20"
                             "&utype=&guan=&bumen=&cp=1&httpsiisurl=&password="));
}

// A server the page gate refuses is told, and the sign-in stays for the address
// to be mended; the universal-mode window does not open.
TEST_F(SignInTest, universal_mode_with_a_refused_server_keeps_the_sign_in) {
    struct Case { const char* server; const char* why; };
    // Each entry contains a colon and so gets past the demand for a port, which leaves the refusal
    // to the address check. The last one has a well-formed port that lies above 65535.
    const Case cases[] = {
        {"javascript:alert(1)", "不是 http 或 https 网址"},
        {"ftp://x:21", "不是 http 或 https 网址"},
        {"http://u:p@8.8.8.8:81", "含有用户名或密码"},
        {"8.8.8.8:99999", "端口超出范围（1-65535）"},
    };
    // The message names the setting to look at. It is taken from the program rather than written
    // out here, so that a change of its wording does not break the test.
    const QString setting = core::typedServerSite(QString()).setting;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        shown.clear();
        login1& w = signIn(QStringLiteral("u1"), QStringLiteral("pw"), QString::fromLatin1(c.server), QStringLiteral("万能模式"));
        // Exactly one message also means that universal mode does not ask the local or wide area
        // question first.
        ASSERT_EQ(shown.size(), 1u) << messages().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(shown.front().kind, msg::Kind::Warning);
        EXPECT_EQ(shown.front().text, QStringLiteral("网站地址“") + QString::fromLatin1(c.server) + QStringLiteral("”") + QString::fromUtf8(c.why) +
                                          QStringLiteral("，无法打开网页。\n请检查设置：") + setting);
        ASSERT_TRUE(ui::formLoaded<login1>());
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(ui::formLoaded<yesok>());
    }
    // the address mended in the same window signs in
    shown.clear();
    signIn(QStringLiteral("u1"), QStringLiteral("pw"), QStringLiteral("8.8.8.8:81"), QStringLiteral("万能模式"));
    EXPECT_TRUE(shown.empty()) << messages().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(ui::formLoaded<yesok>());
    EXPECT_FALSE(ui::formLoaded<login1>());
    EXPECT_TRUE(ui::form<yesok>().WebBrowser1->url().toString().startsWith(QStringLiteral("http://8.8.8.8:81/yesok_default0.asp?")));
}

// ---- first run: verification copy and project set-up ----

class FirstRunTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // the receiving database is a store of its own here (the local store holds the shared tables already)
        execNative("local", "create table if not exists buser (usernum integer primary key autoincrement, UserId text, UserPassword text, serverip text, "
                      "isboss integer, username text, zhangtao text, xiangmu text, usertype text, id_key text, serveradder text)");
        execNative("local", "create table if not exists xiangmu (id integer primary key autoincrement, ztname text, boss text, hy text, xmname text, "
                      "typename text, qx text, title text, userid text, id_key text, f integer default 0)");
        execNative("local", "create table if not exists userquanxian (id integer primary key autoincrement, username text, xm text, userqx text, f integer, "
                      "addtime text, title text, id_key text, istrue integer)");
        // ServerConn is the source that verification reads from and ServerConn2 the database that
        // receives the copy. Exchanging them would reverse the direction of the copy.
        core::Session& s = core::session();
        s.ServerConn.Open(connStr(QStringLiteral("server")));
        s.ServerConn2.Open(connStr(QStringLiteral("local")));
        s.ConnOpenCount = 1;
        exec("server", QStringLiteral("insert into buser (UserId, UserPassword, usertype, Status, isboss, username, zhangtao, xiangmu, id_key) "
                                      "values ('boss1', '%1', '系统用户', '审核通过', 1, '老板', 'A', 'p', 'k-user')")
                           .arg(core::Md5Hex(QStringLiteral("pw"))));
        // One trade with two module rows (f=1). A project set up for this trade gets one f=2 row
        // for each of them, which gives the counts checked later.
        exec("server", "insert into hangye (hyname, f, qx) values ('零售', 0, NULL), ('零售', 1, 'm1'), ('零售', 1, 'm2')");
        exec("server", "insert into mbtable (mbname) values ('网店')");
    }
    // Fills in the verification window, clicks, and ticks until it closes or 21 ticks have passed.
    // The window is fetched anew for each tick and w is not used after the click, since the window
    // may be gone by then.
    void verify() {
        Initialization2& w = ui::form<Initialization2>();
        w.username->setText(QStringLiteral("boss1"));
        w.pwd->setText(QStringLiteral("pw"));
        w.ip->setText(QStringLiteral("127.0.0.1"));
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        for (int i = 0; i < 21 && ui::formLoaded<Initialization2>(); ++i) ui::form<Initialization2>().Timer1_Timer();
    }
};

TEST_F(FirstRunTest, set_up_then_verify_twice_copies_once_and_spares_other_account_sets) {
    // The three old rows test the limits of the clean-up: the first belongs to this account set
    // and must go, the second to another account set, and the third has f=68 and is neither a
    // trade nor a project row.
    exec("local", "insert into xiangmu (ztname, boss, hy, f, id_key) values ('A', 'boss1', 'old', 0, 'old-a'), ('B', 'boss1', 'b', 0, 'keep-b'), "
                  "('A', 'boss1', NULL, 68, 'shop-a')");
    verify();   // no trade row in A yet: the project set-up opens
    EXPECT_TRUE(ui::formLoaded<firstlogin2>());
    EXPECT_EQ(core::session().CurrentAccountSet, QStringLiteral("A"));
    firstlogin2& f = ui::form<firstlogin2>();
    EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("零售"));
    f.Text1->setText(QStringLiteral(" 新项目 "));
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    // The set-up works on the timer too. The loop ends when the window closes, which a successful
    // set-up does before the verification window comes back.
    for (int i = 0; i < 21 && ui::formLoaded<firstlogin2>(); ++i) ui::form<firstlogin2>().Timer1_Timer();
    EXPECT_EQ(lastMessage(), QStringLiteral("新项目 创建成功!!!"));
    // Four rows for one project: two with f=2, one for each module row of the trade, and the trade
    // and project rows above them. The project row has the name trimmed, whereas the f=2 rows keep
    // it as typed.
    EXPECT_EQ(count("server", "select count(*) from xiangmu where ztname='A' and boss='boss1'"), 4);
    EXPECT_EQ(value("server", "select xmname from xiangmu where f=1").toString(), QStringLiteral("新项目"));
    EXPECT_EQ(count("server", "select count(*) from xiangmu where f=2 and xmname=' 新项目 '"), 2);
    // only this account set's trade/project rows went from the receiving database
    EXPECT_EQ(count("local", "select count(*) from xiangmu where id_key in ('keep-b','shop-a')"), 2);
    EXPECT_EQ(count("local", "select count(*) from xiangmu where id_key='old-a'"), 0);
    EXPECT_TRUE(ui::formLoaded<Initialization2>());

    verify();
    verify();   // a second verification adds nothing twice
    EXPECT_EQ(count("local", "select count(*) from buser where UserId='boss1'"), 1);
    EXPECT_EQ(value("local", "select serverip from buser").toString(), QStringLiteral("127.0.0.1"));
    // The same four rows as on the server, after two verifications: the copy replaces or skips
    // what is there and does not add to it. The rows with f=68 are left out of the count.
    EXPECT_EQ(count("local", "select count(*) from xiangmu where ztname='A' and boss='boss1' and f in (0,1,2)"), 4);
    EXPECT_EQ(lastMessage(), QStringLiteral("系统验证成功!!!"));
    EXPECT_TRUE(ui::formLoaded<login1>());

    // a second project for the same trade is refused
    ui::unloadAllForms();
    firstlogin2& again = ui::form<firstlogin2>();
    again.Text1->setText(QStringLiteral("另一个"));
    QTest::mouseClick(again.Command1, Qt::LeftButton);
    // This loop does not ask whether the window is still loaded. It relies on a refused set-up
    // leaving the window open; if that changes, the reference would no longer be valid.
    for (int i = 0; i < 21; ++i) again.Timer1_Timer();
    EXPECT_EQ(lastMessage(), QStringLiteral("存在此项目,请换其他的!!!"));
}

TEST_F(FirstRunTest, verification_input_checks) {
    Initialization2& w = ui::form<Initialization2>();
    // With the network choice untouched the address must be numeric. The refusal comes at the
    // click, and StartFlag stays 0, so the timed part does not begin.
    w.ip->setText(QStringLiteral("server.lan"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("系统规定服务器内部局域网地址应该为数字，请重新输入！！！"));
    EXPECT_EQ(w.StartFlag, 0);
    // With this choice a host name is allowed: the same "server.lan" is still in the box, and the
    // check now gets as far as the blank password.
    w.ser->setEditText(QStringLiteral("内部广域网"));
    w.username->setText(QStringLiteral("boss1"));
    w.pwd->setText(QStringLiteral("   "));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    for (int i = 0; i < 21; ++i) w.Timer1_Timer();
    EXPECT_EQ(lastMessage(), QStringLiteral("信息填写不完整！"));
    w.pwd->setText(QStringLiteral("bad"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    for (int i = 0; i < 21; ++i) w.Timer1_Timer();
    EXPECT_EQ(lastMessage(), QStringLiteral("对不起！不存在此用户，或者 用户密码错误，或者账户被锁定，待审核中。。。！!"));
    // No failed verification may leave a user in the receiving database.
    EXPECT_EQ(count("local", "select count(*) from buser"), 0);
}

} // namespace
