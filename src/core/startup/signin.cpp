// The sign-in procedure of the sign-in window: mode, network, remembered entry,
// server, cloud and server databases, password, computer binding, state, mode
// switch and shop rights; then the session values, the account set's databases
// and the next window.
#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/startup/frm_start.h"
#include "core/startup/login1.h"
#include "core/startup/startup.h"
#include "core/startup/yesok.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "core/ui/watch.h"
#include "core/unfinished.h"
#include "platform/ado/bound.h"
#include "platform/browser/site.h"

#include <QCoreApplication>

namespace {
const QString kCs = QStringLiteral("C/S模式");
const QString kBs = QStringLiteral("B/S模式");
const QString kWeb = QStringLiteral("WEB模式");
const QString kAny = QStringLiteral("万能模式");
const QString kConnError = QStringLiteral("主服务器,数据库连接出错，请联系服务商！tel:90127384650");

// From the cloud connection on, a failing database step is skipped and the
// values it would have set stay as they were. A store that cannot be read or
// written at all (in use elsewhere, a full disk) ends the sign-in with its
// message instead: nothing signs in on it.
template <class F>
bool attempt(F&& f) {
    try {
        f();
        return true;
    } catch (const ado::Error& e) {
        if (ado::storeUnavailable(e)) throw;
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

// The database's text of a failing step, empty when it ran.
template <class F>
QString failureText(F&& f) {
    try {
        f();
        return {};
    } catch (const ado::Error& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromStdString(e.what());
    }
}

bool startsWithDigit(const QString& s) { return !s.isEmpty() && s[0] >= QLatin1Char('0') && s[0] <= QLatin1Char('9'); }
} // namespace

struct login1::UserRow {
    QString UserId, username, Status, pcnetid, Rolename, netok1, netok2, netok3, shopqx, zhangtao, xiangmu;
    QString UserQuestion, Usersfz, gj, fav, guan, bumen, usertypetwo;
    int usernum = 0, isboss = 0;
};

void login1::SignIn() {
    if (running_) return;   // Enter pressed again while a message of this run is open
    running_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    // The sign-in pauses and lets events through; closing the window meanwhile
    // ends it there (the guard of the click swallows that quietly).
    ui::WindowWatch watch{this};

    core::Session& s = core::session();
    const core::Settings& cfg = core::settings();
    const QString server = serverip->currentText().trimmed();
    const QString user = username->currentText().trimmed();
    const QString pwd = userpwd->text().trimmed();
    const QString mode = Combo1->currentText();
    s.TypedServer = server;

    if (mode == kAny) {
        universalPath(server, user, pwd, mode);
        return;
    }
    if (mode != kCs && mode != kWeb && mode != kBs) {
        msg::info(QStringLiteral("您选择模式不存在！ 请用系统提供三种模式！"));
        return;
    }

    if (Check2->isChecked()) {
        s.DataNetwork = QStringLiteral("广域网");
        if (core::startup::isPrivateAddress(server)) {
            msg::info(QStringLiteral("ip地址不对，如果您是广域网登录的话，请不要用内网地址！"));
            return;
        }
        if (!msg::yesNo(QStringLiteral("登录提醒：广域网登录！系统将 切换到 ->外网(") + server +
                        QStringLiteral(")广域网业务数据库，确定广域网登录？")))
            return;
    } else {
        if (!msg::yesNo(QStringLiteral("登录提醒：局域网登录！系统将 切换到 ->内部(") + server +
                        QStringLiteral(")局域网业务数据库，确定局域网登录？")))
            return;
        s.DataNetwork = QStringLiteral("内部局域网");
    }

    if (!checkEntries(server, user, pwd, mode)) return;

    const QString x = HostToIp(server);
    Label3->setText(x.isEmpty() ? QStringLiteral("验证失败，请检查您的服务器域名地址是否正确，系统即将关闭。。。。")
                                : QStringLiteral("验证成功，") + x + QStringLiteral(",[") + mode + QStringLiteral("]模式登录中。。。。"));
    ui::pause(1000);
    SocketsInitialize();
    const QString resolved = HostToIp(server);
    s.ServerHost = s.ServerPublicIp = resolved.isEmpty() ? QStringLiteral("主机名不能被解释") : resolved;

    // the cloud database; a server that does not resolve cannot be reached
    s.MainConnStr = core::buildConnStr(s.ServerHost, cfg.dbLogin(), cfg.dbPassword(), cfg.cloudDatabase);
    s.IsNetServer = Check1->isChecked() ? 1 : 0;
    // A store that is damaged or in use fails here with the database's own words,
    // never later as a wrong password.
    const QString openError = resolved.isEmpty() ? QString() : failureText([&] { s.MainConn.Open(s.MainConnStr); });
    if (resolved.isEmpty() || !s.MainConn.IsOpen()) {
        s.MainConn.Close();
        msg::info(openError.isEmpty() ? kConnError : kConnError + QLatin1Char('\n') + openError);
        return;
    }

    attempt([&] {
        const QVariant v = s.MainConn.Scalar(QStringLiteral("select LinkUrl from Class where Classid=1382"));
        if (v.isValid() && !v.isNull()) s.DataServer = v.toString();
    });
    msg::info(QStringLiteral("系统陆登陆成功，") + user + QStringLiteral("即将进入进行账号验证，成功后进入数据服务器：") + s.DataServer);

    s.ServerConnStr = core::buildConnStr(s.DataServer, cfg.dbLogin(), cfg.dbPassword(), cfg.serverDatabase);
    const bool hasServer = !s.DataServer.trimmed().isEmpty();
    const bool open2 = hasServer && attempt([&] { s.ServerConn2.Open(s.ServerConnStr); });
    s.ServerConnStr2 = s.ServerConnStr;
    const bool open1 = hasServer && attempt([&] { s.ServerConn.Open(s.ServerConnStr); });
    if (!open1 || !open2) {
        s.ServerConn.Close();
        msg::info(QStringLiteral("数据服务器,") + s.DataServer + QStringLiteral(", 数据库连接出错，请联系服务商！tel:90127384650"));
        Label3->setText(QStringLiteral("数据服务器,") + s.DataServer + QStringLiteral(",数据库连接出错,准备账号验证，请销等。。。。"));
    }
    Label3->setText(QStringLiteral("系统登录成功,准备账号验证，请销等。。。。"));
    ui::letEvents();

    // the password: the typed user id only as a bound value; digests compare without regard to case
    UserRow row;
    bool found = false;
    const QString readError = failureText([&] {
        ado::Recordset rs(QStringLiteral("select * from buser where UserId=") + sql::value(user) +
                              QStringLiteral(" and upper(UserPassword)=") + sql::value(core::Md5Hex(pwd)) +
                              QStringLiteral(" and usertype='系统用户'"),
                          s.MainConn);
        if (rs.eof()) return;
        found = true;
        auto t = [&](const char* c) {
            QString v;
            attempt([&] { v = rs.text(QString::fromLatin1(c)); });
            return v;
        };
        row.UserId = t("UserId");
        row.username = t("username");
        row.Status = t("Status");
        row.pcnetid = t("pcnetid");
        row.Rolename = t("Rolename");
        row.netok1 = t("netok1");
        row.netok2 = t("netok2");
        row.netok3 = t("netok3");
        row.shopqx = t("shopqx");
        row.zhangtao = t("zhangtao");
        row.xiangmu = t("xiangmu");
        row.UserQuestion = t("UserQuestion");
        row.Usersfz = t("Usersfz");
        row.gj = t("gj");
        row.fav = t("fav");
        row.guan = t("guan");
        row.bumen = t("bumen");
        row.usertypetwo = t("usertypetwo");
        row.usernum = t("usernum").toInt();
        row.isboss = t("isboss").toInt();
    });
    if (!found && !readError.isEmpty()) {   // the user table cannot be read: that is no wrong password
        msg::error(readError);
        s.MainConn.Close();
        s.ServerConn2.Close();
        s.ServerConn.Close();
        return;
    }
    if (!found) {
        msg::warn(QStringLiteral("密码不正确 !"));
        userpwd->setFocus();
        s.MainConn.Close();
        s.ServerConn2.Close();
        s.ServerConn.Close();
        return;
    }

    QString mac;
    attempt([&] { mac = core::startup::MacAddress(); });
    s.UserStatus = row.Status;
    if (row.Status == QStringLiteral("无限制")) {
        loadSession(row, server, mode);
        return;
    }

    // the computer binding holds for administrators too
    const ado::Bound where = QStringLiteral(" where usernum=") + sql::value(row.usernum);
    if (row.pcnetid.isEmpty() || row.pcnetid == QLatin1String("0")) {
        attempt([&] { ado::execute(s.MainConn, QStringLiteral("update buser set pcnetid=") + sql::value(mac) + where); });
        msg::info(QStringLiteral("您的账号已经被锁定以此计算机，此账号将只能在此电脑登录！"));
    } else if (row.pcnetid.compare(mac, Qt::CaseInsensitive) != 0) {
        attempt([&] { ado::execute(s.MainConn, QStringLiteral("update buser set Status='no'") + where); });
        msg::info(QStringLiteral("请不要换计算机登录，账号已被锁死！"));
        Unload();
        return;
    }

    if (row.isboss <= 0) {
        auto refuse = [&](const QString& text) {
            msg::warn(text);
            Unload();
        };
        if (row.Status != QStringLiteral("审核通过")) return refuse(QStringLiteral(" 登录失败,您的账号被锁定......."));
        const QString open = QStringLiteral("开通");
        if (mode == kBs && row.netok2 != open) return refuse(QStringLiteral(" 登录失败,您的  B/S模式  功能未开通......."));
        if (mode == kWeb && row.netok3 != open) return refuse(QStringLiteral(" 登录失败,您的web网功能未开通......."));
        if (mode == kCs && row.netok1 != open) return refuse(QStringLiteral(" 登录失败,您的 C/S模式 功能未开通 ......."));
        // only these two texts mean "no shop"; an empty list signs in
        const QString shops = row.shopqx.trimmed();
        if (shops == QLatin1String("0") || shops == QStringLiteral("无数据"))
            return refuse(QStringLiteral(" 登录失败,您还没有分配所属店铺权限 ......."));
    }
    loadSession(row, server, mode);
}

// Both sign-in paths: a missing server closes the window; the entry is remembered
// before a missing name or password is asked for.
bool login1::checkEntries(const QString& server, const QString& user, const QString& pwd, const QString& mode) {
    if (server.isEmpty()) {
        msg::warn(QStringLiteral(" 登录失败,您还没有设置服务器地址 ......."));
        Unload();
        return false;
    }
    Check1->setChecked(!startsWithDigit(server));
    SaveRememberedLogin(user, server, mode, Check3->isChecked() ? 1 : 0);
    SaveRememberedServer(server);
    if (user.isEmpty()) {
        msg::warn(QStringLiteral("用户名不能为空"));
        username->setFocus();
        return false;
    }
    if (pwd.isEmpty()) {
        msg::warn(QStringLiteral("密码不能为空"));
        userpwd->setFocus();
        return false;
    }
    return true;
}

void login1::universalPath(const QString& server, const QString& user, const QString& pwd, const QString& mode) {
    if (!checkEntries(server, user, pwd, mode)) return;
    QString x = HostToIp(server);
    if (x.isEmpty()) x = server;
    Label3->setText(QStringLiteral("验证成功，") + x + QStringLiteral(",[") + mode + QStringLiteral("]模式登录中。。。。"));
    ui::pause(1000);
    if (!server.contains(QLatin1Char(':'))) {
        msg::info(QStringLiteral("万能模式要端口号 例：ip:端口！"));
        return;
    }
    // a server the gate refuses is told there; the sign-in stays to mend it in
    if (!browser::siteBase(core::typedServerSite(server))) return;
    ui::form<yesok>().Show();
    Unload();
}

void login1::loadSession(const UserRow& row, const QString& server, const QString& mode) {
    core::Session& s = core::session();
    const core::Settings& cfg = core::settings();

    s.UserRole = row.isboss > 0 ? QStringLiteral("BOSS") : row.Rolename.trimmed();
    s.UserBsMode = row.netok2;
    s.UserWebMode = row.netok3;
    s.IsBoss = row.isboss;
    s.CurrentUserId = row.UserId;
    s.CurrentAccountSet = row.zhangtao;
    s.CurrentProject = row.xiangmu;
    s.AutoClock = row.UserQuestion;
    s.UserShopList = row.shopqx;
    s.WebUserId = row.UserId.trimmed();
    s.UserNum = row.usernum;
    s.UserIdCard = row.Usersfz;
    s.UserGj = row.gj.trimmed();
    s.WebUserName = row.username.trimmed();
    s.UserTypeTwo = row.usertypetwo.trimmed();
    s.UserFav = row.fav.trimmed();
    s.ImNumberLabel = QStringLiteral("旺旺号");
    s.UserGuan = row.guan.trimmed();
    s.UserDept = row.bumen.trimmed();
    s.CurrentUserName = row.username;
    s.NetLoggedIn = 1;

    Label3->setText(QStringLiteral("账号验证成功,账套数据库存加载中，请销等。。。。"));
    ui::pause(1000);

    // each column of the account set's row by a query of its own; a missing row or
    // a NULL reads as the empty text, a failed read leaves the value as it was
    auto shjia = [&](const char* column) -> std::optional<QString> {
        std::optional<QString> out;
        attempt([&] {
            const QVariant v = ado::scalar(s.MainConn, QStringLiteral("select ") + QString::fromLatin1(column) +
                                                           QStringLiteral(" from shjia where name=") + sql::value(row.zhangtao));
            out = v.isValid() && !v.isNull() ? v.toString() : QString();
        });
        return out;
    };
    auto text = [&](const char* column) { return shjia(column).value_or(QString()); };

    const QString sign = text("sign");
    const QString location = sign.section(QLatin1Char('/'), 0, 0);   // the whole text when it has no "/"
    const bool privateServer = core::startup::isPrivateAddress(server);
    if (auto v = shjia(privateServer ? "pc" : "UserLastIP")) s.AccountSetServer = *v;

    // the exchange database lives beside the account set's shop database and is
    // reached with the same login
    QString accountSetStr, exchangeServer, exchangeStr;
    if (location == QStringLiteral("账套数据库存在主服务器上")) {
        s.MainServerIp = s.ServerHost;
        accountSetStr = core::buildConnStr(s.ServerHost, text("msdatauser"), text("msdatapwd"), text("msdataname"));
        if (auto v = shjia(privateServer ? "tel" : "homepage")) s.SiteBaseUrl = *v;
        exchangeServer = s.ServerHost;
        exchangeStr = core::buildConnStr(s.ServerHost, text("msdatauser"), text("msdatapwd"), cfg.exchangeDatabase);
    } else if (location == QStringLiteral("账套数据库存在外地服务器上")) {
        const bool wide = Check2->isChecked();
        s.ShopDbServer = text(wide ? "szshi" : "ip");
        s.ShopDbUser = text("msdatauser");
        s.ShopDbPassword = text("msdatapwd");
        accountSetStr = core::buildConnStr(s.ShopDbServer, s.ShopDbUser, s.ShopDbPassword, text("msdataname"));
        if (auto v = shjia(wide ? "homepage" : "tel")) s.SiteBaseUrl = *v;
        exchangeServer = s.ShopDbServer;
        exchangeStr = core::buildConnStr(s.ShopDbServer, s.ShopDbUser, s.ShopDbPassword, cfg.exchangeDatabase);
    }
    // the import and its information window work on ExchangeConn: open after every
    // sign-in whose account set has an exchange database, as ExchangeConn2 is
    if (!exchangeStr.isEmpty()) {
        s.ExchangeConnStr = exchangeStr;
        attempt([&] { s.ExchangeConn.Open(s.ExchangeConnStr); });
    }

    s.ShopConnStr = accountSetStr;
    if (accountSetStr.isEmpty() || !attempt([&] { s.ShopConn.Open(accountSetStr); })) s.ShopConn.Close();
    if (!exchangeServer.isEmpty())
        attempt([&] { s.ExchangeConn2.Open(core::buildConnStr(exchangeServer, cfg.dbLogin(), cfg.dbPassword(), cfg.exchangeDatabase)); });
    // two-store work a stop left half done is finished before any window reads it;
    // what cannot be finished now is met again when its window opens
    core::finishUnfinishedWork(s);

    ui::letEvents();
    s.ServerHost = core::startup::withoutHttp(s.AccountSetServer);
    s.SiteHost = core::startup::withoutHttp(s.SiteBaseUrl);
    const QString dynamic = QStringLiteral("动态获得");
    if (text("logo2") == dynamic) s.ServerHost = core::startup::resolveHostKeepPort(s.ServerHost);
    if (text("Oicq") == dynamic) s.SiteHost = core::startup::resolveHostKeepPort(s.SiteHost);

    if (mode == kWeb) {
        core::startup::openRegisteredWindow(QStringLiteral("weboaie"));
        Unload();
        return;
    }
    s.LoginMode = mode;
    ui::form<Frm_Start>().Show();
    Unload();
}
