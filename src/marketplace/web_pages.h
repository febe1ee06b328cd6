// The pages of the system's web application that the store-order windows open,
// and the marketplace addresses the harvest builds. One table holds each page's
// base, path and query keys in their order; values are percent-encoded from
// their code-page-936 bytes, so a value cannot add or cut keys.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace market {

enum class WebPage {
    SettlementList,   // SiteUrl  /webserver/vennaro_server/soft_oa/xx.asp  corvaneuser, UserId, xiangmu
    PurchaseSheet,    // SiteRemai /Purchase/soft_html.asp  zhangtao, xiangmu, fktype, isadd, id_key
    SalesPages,       // SiteRemai /Sales/make_html.asp  corvaneuser, xiangmu, isadd, d1, d2, lb, dd, l
    RelayLogin,       // SiteUrl  /login/taobao_login.asp  vnuser, vnpwd
    PageCopy,         // SiteUrl  /make_html.asp  weburl
    PictureSave,      // SiteUrl  /admin/fd_upload/saverom.asp  picurl, id_key
};

QStringList webPageKeys(WebPage page);
// The page's address below the session's SiteUrl or SiteRemai; nullopt when the
// number of values is not the number of keys or the base is no http/https address.
std::optional<QString> webPageUrl(WebPage page, const QStringList& values);

// Installation settings of the marketplace (group market/).
QString marketTradeHost();            // market/MarketTradeHost
QString marketplaceHomeUrl();         // market/MarketplaceHomeUrl
QString shopProductPageUrl();         // market/ShopProductPageUrl (ends where the key goes)
bool plainHttpLoginAllowed();         // market/allow_plain_http_login (off by default)

// The order-detail page: "http://" + MarketTradeHost + the detail path + "?bizOrderId=" + number + "&his=false".
QString OrderDetailUrl();
QString orderPageUrl(const QString& orderNumber);
// An http/https address on one of the configured marketplace hosts (trade, item,
// mall item, description and picture hosts, or a subdomain of one).
bool isMarketAddress(const QString& address);

} // namespace market
