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

// Pages on the host of a market/ setting take their base from the site gate
// (a bare host means http): nullopt where they cannot be opened. A refused value
// is told, naming the setting; one not filled in is told only for a page the
// user asks for (marketPage, boughtItemsUrl), the others give nothing quietly.

// The order-detail page: the base of MarketTradeHost + the detail path + "?bizOrderId=" + number + "&his=false".
std::optional<QString> OrderDetailUrl();
std::optional<QString> orderPageUrl(const QString& orderNumber);
// An http/https address on one of the configured marketplace hosts (trade, item,
// mall item, description and picture hosts, or a subdomain of one).
bool isMarketAddress(const QString& address);

// The base of MarketSellerHost + "/seller_admin.htm?t=" + SellerHomeNumber.
std::optional<QString> sellerCentreUrl();
// The base of MarketTradeHost + "/trade/itemlist/list_bought_items.htm?nekot=" + MarketBoughtToken.
std::optional<QString> boughtItemsUrl();

// The base of market/<hostSetting> + pathAndQuery, asked for by the user.
std::optional<QString> marketPage(const char* hostSetting, const QString& pathAndQuery);
// The same for a page a window loads by itself (for effect, at load).
std::optional<QString> marketPageIfSet(const char* hostSetting, const QString& pathAndQuery);
// A market/ setting, trimmed (tokens, page-tracking codes).
QString marketSetting(const char* key);
// The shop relay login and re-login of the web application on ServerHost: https, or
// http when market/allow_plain_http_login is on; nullopt without a ServerHost.
std::optional<QString> shopRelayLoginUrl(const QString& shopName, const QString& password);
std::optional<QString> shopReloginUrl();

} // namespace market
