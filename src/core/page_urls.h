// Addresses of the server's web pages with the session query. Every window that
// opens a page of the system's web application forms its address here, from the
// session values read at the moment of the call (sign-in, main window, order
// import and administration alike, so it lives in core).
//
// Values are percent-encoded as code-page-936 bytes (the pages are GBK pages), so
// a value holding "&", "#" or "=" cannot add or cut keys; keys, their order, the
// base and the page path stay exactly as written.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace browser {
struct Site;
}

namespace core {

// Which session value fills `username` of the order-flow query.
enum class NameSource { WebUserName, CurrentUserId };

// One query value: code page 936 bytes, everything but A-Z a-z 0-9 - . _ ~ as %XX.
QString queryValue(const QString& v);

// base + page + "?utypen=..&isnet=..&zhangtao=..&xiangmu=..&username=..&UserId=..
//   &utype=..&guan=..&bumen=..&cp=1"
QString OrderFlowPageUrl(const QString& base, const QString& page, NameSource name);
// The base of `site` (browser::siteBase) + path + "?fktype=生成网页&zhangtao=..&xiangmu=..
//   &isadd=1&delid=" + the order key without single quotes and blanks: an order's sheet
// pages. nullopt (the refusal told, naming the setting) when the site is refused.
std::optional<QString> OrderSheetPageUrl(const browser::Site& site, const QString& path, const QString& orderKey);

// The base of the typed server (a host, or an http/https address) + "/yesok_default0.asp?ok=1
//   &isweb=0&ver=2&utypen=..&isnet=..&zhangtao=..&xiangmu=..&name=" user "&UserId=" user
//   "&utype=..&guan=..&bumen=..&cp=1&httpsiisurl=..&password=" password; nullopt (told)
// when the typed server is refused.
std::optional<QString> UniversalEntryUrl(const QString& server, const QString& user, const QString& password);
// The sign-in's typed server as the user finds it.
browser::Site typedServerSite(const QString& server);

// base + page + "?" + ["ztserveriisurl=" SiteHost "&"] + "isweb=0&ver=2&utypen=..
//   ..&cp=1&httpsiisurl=..&httpziisurl=.."
QString LoginSubmitPageUrl(const QString& base, const QString& page, bool serverKey = false);

// The base of ServerHost + "/corvanq_login_submit.asp?weburl=admin/" + adminPage
//   + "&userid=..&zhangtao=..&xiangmu=..". The administration page keeps its own
// query as given (its further keys reach the server as keys of their own).
// nullopt (told) when the server address is refused.
std::optional<QString> MenuSignInUrl(const QString& adminPage);
// The same shape on another base and sign-in page (the notice page).
QString MenuSignInUrlOn(const QString& base, const QString& signInPage, const QString& adminPage);

// The base of ServerHost + "/admin/Purchase/soft_fk3.asp?yue=..&zfk=..&zhangtao=..&xiangmu=..
//   &Credit=..&pid=..": the ledger's web report of one category node (nullopt: refused, told).
std::optional<QString> LedgerReportUrl(const QString& yue, const QString& zfk, const QString& credit, const QString& pid);

// The base of ServerHost + "/admin/Purchase/hz.asp?TradeID=..&zhangtao=..": a stock
// bill's second summary as a web page (nullopt: refused, told).
std::optional<QString> PurchaseSummaryUrl(const QString& tradeId);

// The outside parcel-tracking page (sites/parcel_tracking, a whole address): nullopt
// when it is not set or not an http/https address, told naming the setting.
std::optional<QString> ParcelTrackingPageUrl();
// That page in a new browser window `toolie`, `text` (the courier and waybill
// for the user to copy) written above it, modal when asked; nothing opens when
// the page is refused (told). false when nothing opened.
bool openParcelTracking(const QString& text, bool modal);

// The session's site addresses with the setting each is filled in from: a page
// built on one takes its base from browser::siteBase(site), which names the
// setting when it is refused.
browser::Site serverSite();       // ServerHost: the main server of the account set
browser::Site accountSetSite();   // SiteBaseUrl, else SiteHost (taken from it): the account set's server
browser::Site remaiSite();        // SiteRemai: the system settings' outer site
browser::Site keywordsSite();     // SiteKeywords: the system settings' gathering site
browser::Site siteUrlSite();      // SiteUrl: the system settings' own web site
browser::Site publicServerSite(); // ServerPublicIp: the sign-in's server, as it resolved
browser::Site launcherServerSite(); // LauncherServerIp: the same server, as the launcher keeps it

// The web application's pages that the store-order and marketplace windows open: one
// table holds each page's base (the session's SiteUrl or SiteRemai), path and query keys
// in their order.
enum class WebPage {
    SettlementList,   // SiteUrl   /webserver/vennaro_server/soft_oa/xx.asp  corvaneuser, UserId, xiangmu
    PurchaseSheet,    // SiteRemai /Purchase/soft_html.asp  zhangtao, xiangmu, fktype, isadd, id_key
    SalesPages,       // SiteRemai /Sales/make_html.asp  corvaneuser, xiangmu, isadd, d1, d2, lb, dd, l
    RelayLogin,       // SiteUrl   /login/taobao_login.asp  vnuser, vnpwd
    PageCopy,         // SiteUrl   /make_html.asp  weburl
    PictureSave,      // SiteUrl   /admin/fd_upload/saverom.asp  picurl, id_key
};
QStringList webPageKeys(WebPage page);
// base + the page's path + its keys with `values`; nullopt when the number of values
// is not the number of keys.
std::optional<QString> webPageUrlOn(const QString& base, WebPage page, const QStringList& values);
// The same below the base of the session's SiteUrl or SiteRemai (browser::siteBaseOf);
// nullopt also when that setting is refused, told by the caller.
std::optional<QString> webPageUrl(WebPage page, const QStringList& values);

} // namespace core
