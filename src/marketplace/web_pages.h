// The marketplace addresses the harvest builds and the market/ settings. The
// system's own web pages come from core::webPageUrl (core/page_urls.h).
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace market {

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

// "http://" + MarketSellerHost + "/seller_admin.htm?t=" + SellerHomeNumber; empty
// while the host is not set.
QString sellerCentreUrl();
// "http://" + MarketTradeHost + "/trade/itemlist/list_bought_items.htm?nekot=" +
// MarketBoughtToken; empty while the host is not set.
QString boughtItemsUrl();

// "http://" + the host of market/<hostSetting> + pathAndQuery; empty while the host
// is not set.
QString marketPage(const char* hostSetting, const QString& pathAndQuery);
// A market/ setting, trimmed (tokens, page-tracking codes).
QString marketSetting(const char* key);
// The shop relay login and re-login of the web application on ServerHost: https, or
// http when market/allow_plain_http_login is on; nullopt without a ServerHost.
std::optional<QString> shopRelayLoginUrl(const QString& shopName, const QString& password);
std::optional<QString> shopReloginUrl();

} // namespace market
