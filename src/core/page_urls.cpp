/*
 * Builds the addresses of the server's web pages from the session and the caller's values, and
 * opens the parcel tracking page in a window. A site function pairs an address from the settings
 * with the name of its box, browser::siteBase or siteBaseOf makes a base of it, and the builder
 * appends path and query; without a base the result is nullopt. Typed and session text passes
 * through queryValue, so it reaches the page as GBK bytes. The session is read at each call, so
 * its fields must be filled before an address is asked for.
 */
#include "core/page_urls.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "platform/browser/browser.h"

#include <QApplication>
#include <QList>
#include <QSet>
#include <QUrl>

namespace core {

// GBK bytes first, then %XX: "中" becomes "%D6%D0" and "&" becomes "%26", so a value cannot end its
// own parameter. A character outside GBK arrives as "%3F", the "?" of AnsiBytes.
QString queryValue(const QString& v) {
    return QString::fromLatin1(AnsiBytes(v).toPercentEncoding());
}

// Non-ASCII characters of a fixed page path and its own query as %XX of their
// code-page-936 bytes; the ASCII text (and so its "?", "&" and "=") stays.
static QString gbkPath(const QString& text) {
    QString out;
    for (QChar c : text) {
        // A "%" stays as well, so escapes already in the path are not encoded twice. For the same
        // reason this does not suit typed values, whose "&" would start a new parameter.
        if (c.unicode() < 0x80) out += c;
        else out += QString::fromLatin1(AnsiBytes(QString(c)).toPercentEncoding());
    }
    return out;
}

// The session's part of a page query, "utypen=...&cp=1", naming `user` as the user.
static QString sessionQuery(const QString& user) {
    const Session& s = session();
    // Starts and ends without "&"; callers that put more before or after it add their own.
    return QStringLiteral("utypen=") + queryValue(s.WebUserId)
         + QStringLiteral("&isnet=") + QString::number(s.IsNetServer)
         + QStringLiteral("&zhangtao=") + queryValue(s.CurrentAccountSet)
         + QStringLiteral("&xiangmu=") + queryValue(s.CurrentProject)
         + QStringLiteral("&username=") + queryValue(user)
         + QStringLiteral("&UserId=") + queryValue(s.CurrentUserId)
         + QStringLiteral("&utype=") + queryValue(s.UserTypeTwo)
         + QStringLiteral("&guan=") + queryValue(s.UserGuan)
         + QStringLiteral("&bumen=") + queryValue(s.UserDept)
         + QStringLiteral("&cp=1");
}

QString OrderFlowPageUrl(const QString& base, const QString& page, NameSource name) {
    const Session& s = session();
    // The choice affects only the username parameter; UserId carries CurrentUserId in both cases.
    const QString& user = name == NameSource::WebUserName ? s.WebUserName : s.CurrentUserId;
    return base + page + QLatin1Char('?') + sessionQuery(user);
}

std::optional<QString> OrderSheetPageUrl(const browser::Site& site, const QString& path, const QString& orderKey) {
    const auto base = browser::siteBase(site);
    if (!base) return std::nullopt;
    const Session& s = session();
    QString key = orderKey;
    // Quotes and blanks are taken out of the key before encoding, so "'A 12'" is sent as A12.
    key.remove(QLatin1Char('\'')).remove(QLatin1Char(' '));
    return *base + path + QStringLiteral("?fktype=") + queryValue(QStringLiteral("生成网页")) +
           QStringLiteral("&zhangtao=") + queryValue(s.CurrentAccountSet) + QStringLiteral("&xiangmu=") + queryValue(s.CurrentProject) +
           QStringLiteral("&isadd=1&delid=") + queryValue(key);
}

browser::Site typedServerSite(const QString& server) { return {QStringLiteral("登录 › 服务器"), server}; }

// The base comes from the server typed at sign-in, not from a saved site, and the typed user fills
// both name and UserId. The remaining fields are the session's, so those must already belong to
// the account set being entered.
std::optional<QString> UniversalEntryUrl(const QString& server, const QString& user, const QString& password) {
    const auto base = browser::siteBase(typedServerSite(server));
    if (!base) return std::nullopt;
    const Session& s = session();
    return *base + QStringLiteral("/yesok_default0.asp?ok=1&isweb=0&ver=2&utypen=") + queryValue(s.WebUserId)
         + QStringLiteral("&isnet=") + QString::number(s.IsNetServer)
         + QStringLiteral("&zhangtao=") + queryValue(s.CurrentAccountSet)
         + QStringLiteral("&xiangmu=") + queryValue(s.CurrentProject)
         + QStringLiteral("&name=") + queryValue(user)
         + QStringLiteral("&UserId=") + queryValue(user)
         + QStringLiteral("&utype=") + queryValue(s.UserTypeTwo)
         + QStringLiteral("&guan=") + queryValue(s.UserGuan)
         + QStringLiteral("&bumen=") + queryValue(s.UserDept)
         + QStringLiteral("&cp=1&httpsiisurl=") + queryValue(s.SiteBaseUrl)
         + QStringLiteral("&password=") + queryValue(password);
}

QString LoginSubmitPageUrl(const QString& base, const QString& page, bool serverKey) {
    const Session& s = session();
    QString url = base + page + QLatin1Char('?');
    // Goes in front of the fixed parameters and brings its own "&", because the text that follows
    // starts directly with isweb.
    if (serverKey) url += QStringLiteral("ztserveriisurl=") + queryValue(s.SiteHost) + QLatin1Char('&');
    return url + QStringLiteral("isweb=0&ver=2&") + sessionQuery(s.WebUserName)
         + QStringLiteral("&httpsiisurl=") + queryValue(s.SiteBaseUrl)
         + QStringLiteral("&httpziisurl=") + queryValue(s.AccountSetServer);
}

QString MenuSignInUrlOn(const QString& base, const QString& signInPage, const QString& adminPage) {
    const Session& s = session();
    // adminPage keeps its own "?" and "&": "a.asp?x=1&y=2" gives
    // weburl=admin/a.asp?x=1&y=2&userid=..., where y stands beside userid as a parameter of the
    // sign-in page.
    return base + signInPage + QStringLiteral("?weburl=admin/") + gbkPath(adminPage)
         + QStringLiteral("&userid=") + queryValue(s.CurrentUserId)
         + QStringLiteral("&zhangtao=") + queryValue(s.CurrentAccountSet)
         + QStringLiteral("&xiangmu=") + queryValue(s.CurrentProject);
}

// Supplies the saved main server and the fixed sign-in page; a caller that already holds a base
// uses MenuSignInUrlOn.
std::optional<QString> MenuSignInUrl(const QString& adminPage) {
    const auto base = browser::siteBase(serverSite());
    if (!base) return std::nullopt;
    return MenuSignInUrlOn(*base, QStringLiteral("/corvanq_login_submit.asp"), adminPage);
}

std::optional<QString> PurchaseSummaryUrl(const QString& tradeId) {
    const auto base = browser::siteBase(serverSite());
    if (!base) return std::nullopt;
    const Session& s = session();
    return *base + QStringLiteral("/admin/Purchase/hz.asp?TradeID=") + queryValue(tradeId) +
           QStringLiteral("&zhangtao=") + queryValue(s.CurrentAccountSet);
}

// An empty argument still sends its key, as in "&pid=", so the page receives the same set of
// parameters each time.
std::optional<QString> LedgerReportUrl(const QString& yue, const QString& zfk, const QString& credit, const QString& pid) {
    const auto base = browser::siteBase(serverSite());
    if (!base) return std::nullopt;
    const Session& s = session();
    return *base + QStringLiteral("/admin/Purchase/soft_fk3.asp?yue=") + queryValue(yue) +
           QStringLiteral("&zfk=") + queryValue(zfk) + QStringLiteral("&zhangtao=") + queryValue(s.CurrentAccountSet) +
           QStringLiteral("&xiangmu=") + queryValue(s.CurrentProject) + QStringLiteral("&Credit=") + queryValue(credit) +
           QStringLiteral("&pid=") + queryValue(pid);
}

// Named as the user finds them: the account-set window (项目管理) and the system
// settings window (系统设置).
browser::Site serverSite() {
    return {QStringLiteral("项目管理 › 系统总主服务器设置 › http网址"), session().ServerHost};
}
browser::Site accountSetSite() {
    // pages are built on either: the sign-in takes the host from the address
    const Session& s = session();
    // An address of blanks counts as empty, and then SiteHost is used.
    return {QStringLiteral("项目管理 › 业务账套数据服务器设置 › http网址"), s.SiteBaseUrl.trimmed().isEmpty() ? s.SiteHost : s.SiteBaseUrl};
}
browser::Site remaiSite() { return {QStringLiteral("系统设置 › 网址设置 › 网站管理外"), session().SiteRemai}; }
browser::Site keywordsSite() { return {QStringLiteral("系统设置 › 网址设置 › 远程采集"), session().SiteKeywords}; }
browser::Site siteUrlSite() { return {QStringLiteral("系统设置 › 网址设置 › 网站管理内"), session().SiteUrl}; }
browser::Site publicServerSite() { return {QStringLiteral("登录 › 服务器"), session().ServerPublicIp}; }
// Bears the same box name as publicServerSite but reads another session field, so a message naming
// the box does not tell the two apart.
browser::Site launcherServerSite() { return {QStringLiteral("登录 › 服务器"), session().LauncherServerIp}; }

namespace {
// Which setting a page's base comes from; webPageUrl maps Site to siteUrlSite and Remai to
// remaiSite.
enum class PageBase { Site, Remai };
struct PageRow {
    WebPage page;
    PageBase base;
    // Appended as it stands, without encoding, so it must be plain ASCII.
    const char* path;
    // In the order of the caller's values: the first value belongs to the first key. Reordering
    // keys here means reordering the values at the callers.
    QStringList keys;
};
const PageRow& pageRow(WebPage page) {
    // Built once, at the first call, and constant after that, so the references handed out stay
    // valid.
    static const QList<PageRow> rows{
        {WebPage::SettlementList, PageBase::Site, "/webserver/vennaro_server/soft_oa/xx.asp",
         {QStringLiteral("corvaneuser"), QStringLiteral("UserId"), QStringLiteral("xiangmu")}},
        {WebPage::PurchaseSheet, PageBase::Remai, "/Purchase/soft_html.asp",
         {QStringLiteral("zhangtao"), QStringLiteral("xiangmu"), QStringLiteral("fktype"), QStringLiteral("isadd"), QStringLiteral("id_key")}},
        {WebPage::SalesPages, PageBase::Remai, "/Sales/make_html.asp",
         {QStringLiteral("corvaneuser"), QStringLiteral("xiangmu"), QStringLiteral("isadd"), QStringLiteral("d1"), QStringLiteral("d2"),
          QStringLiteral("lb"), QStringLiteral("dd"), QStringLiteral("l")}},
        {WebPage::RelayLogin, PageBase::Site, "/login/taobao_login.asp", {QStringLiteral("vnuser"), QStringLiteral("vnpwd")}},
        {WebPage::PageCopy, PageBase::Site, "/make_html.asp", {QStringLiteral("weburl")}},
        {WebPage::PictureSave, PageBase::Site, "/admin/fd_upload/saverom.asp", {QStringLiteral("picurl"), QStringLiteral("id_key")}},
    };
    for (const PageRow& r : rows)
        if (r.page == page) return r;
    // A page without a row gets the first one, so a new WebPage value needs its row above.
    return rows.front();
}
} // namespace

QStringList webPageKeys(WebPage page) { return pageRow(page).keys; }

// PictureSave with the values "a b" and "7" gives base +
// "/admin/fd_upload/saverom.asp?picurl=a%20b&id_key=7".
std::optional<QString> webPageUrlOn(const QString& base, WebPage page, const QStringList& values) {
    const PageRow& r = pageRow(page);
    // Keeps the loop below inside both lists, since it indexes values by the position of the key.
    if (values.size() != r.keys.size()) return std::nullopt;
    QString url = base + QLatin1String(r.path);
    for (int i = 0; i < r.keys.size(); ++i)
        url += (i == 0 ? QStringLiteral("?") : QStringLiteral("&")) + r.keys[i] + QLatin1Char('=') + queryValue(values[i]);
    return url;
}

std::optional<QString> webPageUrl(WebPage page, const QStringList& values) {
    // Checked before the site is looked up; nullopt therefore means either a wrong number of
    // values or a setting that yields no base.
    if (values.size() != pageRow(page).keys.size()) return std::nullopt;
    // silent: the harvesting loops call it for every item and say themselves what is missing
    const auto base = browser::siteBaseOf((pageRow(page).base == PageBase::Site ? siteUrlSite() : remaiSite()).value);
    if (!base) return std::nullopt;
    return webPageUrlOn(*base, page, values);
}

std::optional<QString> ParcelTrackingPageUrl() {
    const browser::Site site = settingSite(u"sites/parcel_tracking");
    // The setting holds the whole page address, so it is checked as an external address and gets
    // no path or query added.
    if (!browser::checkExternal(site.value, site)) return std::nullopt;
    return site.value.trimmed();
}

// Opener and address are both settled before the session is touched, so a false return leaves
// BrowserUrl and BrowserText as they were.
bool openParcelTracking(const QString& text, bool modal) {
    const auto open = ui::windowOpener(QStringLiteral("toolie"));
    if (!open) return false;
    const auto page = ParcelTrackingPageUrl();
    if (!page) return false;
    // toolie is a new window at every opening: the one that was not there before
    auto toolies = [] {
        QSet<QWidget*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("toolie")) out.insert(w);
        return out;
    };
    // Must be taken before open(), or the new window could not be told from those already there.
    const QSet<QWidget*> before = modal ? toolies() : QSet<QWidget*>();
    Session& s = session();
    // Both fields are in place before open() runs, because the opener takes no arguments.
    s.BrowserUrl = *page;
    s.BrowserText = text;
    open();
    if (!modal) return true;
    for (QWidget* w : toolies()) {
        // Leaves earlier windows as they are, and also a new one that is modal already.
        if (before.contains(w) || w->isModal()) continue;
        // Qt applies a changed modality only when a window is shown again, hence hide, set, show.
        w->hide();
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
    // The modal window blocks input to the others but not this call, which returns while it is
    // still open.
    return true;
}

} // namespace core
