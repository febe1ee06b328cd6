#include "marketplace/web_pages.h"

#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"

#include <QUrl>

namespace market {
namespace {

QString setting(const char* key, const QString& def = QString()) {
    return core::settings().value(QStringLiteral("market/") + QLatin1String(key), def).trimmed();
}

QString hostOf(const QString& hostOrUrl) {
    QString h = hostOrUrl.trimmed();
    if (h.isEmpty()) return {};
    QUrl u = QUrl::fromUserInput(h.contains(QLatin1String("://")) ? h : QStringLiteral("http://") + h);
    return u.host().toLower();
}

} // namespace

QString marketTradeHost() { return setting("MarketTradeHost"); }
QString marketplaceHomeUrl() { return setting("MarketplaceHomeUrl"); }
QString shopProductPageUrl() { return setting("ShopProductPageUrl"); }
bool plainHttpLoginAllowed() {
    QString v = setting("allow_plain_http_login", QStringLiteral("0")).toLower();
    return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes");
}

QString OrderDetailUrl() {
    return QStringLiteral("http://") + marketTradeHost() + QStringLiteral("/trade/detail/trade_item_detail.htm?bizOrderId=");
}

QString orderPageUrl(const QString& orderNumber) {
    return OrderDetailUrl() + core::queryValue(orderNumber.trimmed()) + QStringLiteral("&his=false");
}

QString sellerCentreUrl() {
    QString host = setting("MarketSellerHost");
    if (host.isEmpty()) return {};
    return QStringLiteral("http://") + host + QStringLiteral("/seller_admin.htm?t=") + core::queryValue(setting("SellerHomeNumber"));
}

QString boughtItemsUrl() {
    QString host = marketTradeHost();
    if (host.isEmpty()) return {};
    return QStringLiteral("http://") + host + QStringLiteral("/trade/itemlist/list_bought_items.htm?nekot=") +
           core::queryValue(setting("MarketBoughtToken"));
}

QString marketPage(const char* hostSetting, const QString& pathAndQuery) {
    QString host = setting(hostSetting);
    return host.isEmpty() ? QString() : QStringLiteral("http://") + host + pathAndQuery;
}

QString marketSetting(const char* key) { return setting(key); }

namespace {
std::optional<QString> serverPage(const QString& pathAndQuery) {
    QString host = core::session().ServerHost.trimmed();
    if (host.isEmpty()) return std::nullopt;
    return (plainHttpLoginAllowed() ? QStringLiteral("http://") : QStringLiteral("https://")) + host + pathAndQuery;
}
} // namespace

std::optional<QString> shopRelayLoginUrl(const QString& shopName, const QString& password) {
    return serverPage(QStringLiteral("/taobao.asp?t1=") + core::queryValue(shopName) + QStringLiteral("&t2=") + core::queryValue(password));
}

std::optional<QString> shopReloginUrl() { return serverPage(QStringLiteral("/taobao2.asp")); }

bool isMarketAddress(const QString& address) {
    QUrl u(address.trimmed());
    QString scheme = u.scheme().toLower();
    if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return false;
    QString host = u.host().toLower();
    if (host.isEmpty()) return false;
    QStringList hosts{hostOf(marketTradeHost()), hostOf(setting("MarketItemPrefix")), hostOf(setting("MallItemPrefix")),
                      hostOf(setting("DescHostPrefix"))};
    for (const QString& h : setting("MarketPictureHosts").split(QLatin1Char(','), Qt::SkipEmptyParts)) hosts << hostOf(h);
    for (const QString& h : hosts)
        if (!h.isEmpty() && (host == h || host.endsWith(QLatin1Char('.') + h))) return true;
    return false;
}

} // namespace market
