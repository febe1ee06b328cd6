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

} // namespace market
