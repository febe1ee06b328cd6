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
// "http://" host + path + "?fktype=生成网页&zhangtao=..&xiangmu=..&isadd=1&delid=" + the
// order key without single quotes and blanks: an order's sheet pages.
QString OrderSheetPageUrl(const QString& host, const QString& path, const QString& orderKey);

// "http://" host + "/yesok_default0.asp?ok=1&isweb=0&ver=2&utypen=..&isnet=..&zhangtao=..
//   &xiangmu=..&name=" user "&UserId=" user "&utype=..&guan=..&bumen=..&cp=1&httpsiisurl=..
//   &password=" password. `host` is the typed server with every "http://" removed.
QString UniversalEntryUrl(const QString& host, const QString& user, const QString& password);

// base + page + "?" + ["ztserveriisurl=" SiteHost "&"] + "isweb=0&ver=2&utypen=..
//   ..&cp=1&httpsiisurl=..&httpziisurl=.."
QString LoginSubmitPageUrl(const QString& base, const QString& page, bool serverKey = false);

// "http://" ServerHost "/corvanq_login_submit.asp?weburl=admin/" + adminPage
//   + "&userid=..&zhangtao=..&xiangmu=..". The administration page keeps its own
// query as given (its further keys reach the server as keys of their own).
QString MenuSignInUrl(const QString& adminPage);
// The same shape on another base and sign-in page (the notice page).
QString MenuSignInUrlOn(const QString& base, const QString& signInPage, const QString& adminPage);

// "http://" ServerHost "/admin/Purchase/soft_fk3.asp?yue=..&zfk=..&zhangtao=..&xiangmu=..
//   &Credit=..&pid=..": the ledger's web report of one category node.
QString LedgerReportUrl(const QString& yue, const QString& zfk, const QString& credit, const QString& pid);

// "http://" ServerHost "/admin/Purchase/hz.asp?TradeID=..&zhangtao=..": a stock
// bill's second summary as a web page.
QString PurchaseSummaryUrl(const QString& tradeId);

// The session's site addresses with the setting each is filled in from, for a
// page built on one (platform/browser openExternal names the setting when the
// site is not set).
browser::Site serverSite();       // ServerHost: the main server of the account set
browser::Site accountSetSite();   // SiteBaseUrl, else SiteHost (taken from it): the account set's server
browser::Site remaiSite();        // SiteRemai: the system settings' outer site
browser::Site keywordsSite();     // SiteKeywords: the system settings' gathering site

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
// The same below the session's SiteUrl or SiteRemai (trailing "/" dropped); nullopt
// also when that base is no http/https address.
std::optional<QString> webPageUrl(WebPage page, const QStringList& values);

} // namespace core
