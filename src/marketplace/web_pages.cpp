#include "marketplace/web_pages.h"

#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"

#include <QUrl>

namespace market {
namespace {

QString setting(QStringView key) { return core::setting(key).trimmed(); }

QString hostOf(const QString& hostOrUrl) {
    QString h = hostOrUrl.trimmed();
    if (h.isEmpty()) return {};
    QUrl u = QUrl::fromUserInput(h.contains(QLatin1String("://")) ? h : QStringLiteral("http://") + h);
    return u.host().toLower();
}

} // namespace

QString marketTradeHost() { return setting(u"market/MarketTradeHost"); }
QString marketplaceHomeUrl() { return setting(u"market/MarketplaceHomeUrl"); }
QString shopProductPageUrl() { return setting(u"market/ShopProductPageUrl"); }
bool plainHttpLoginAllowed() {
    QString v = setting(u"market/allow_plain_http_login").toLower();
    return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes");
}

QString OrderDetailUrl() {
    return QStringLiteral("http://") + marketTradeHost() + QStringLiteral("/trade/detail/trade_item_detail.htm?bizOrderId=");
}

QString orderPageUrl(const QString& orderNumber) {
    return OrderDetailUrl() + core::queryValue(orderNumber.trimmed()) + QStringLiteral("&his=false");
}

QString sellerCentreUrl() {
    QString host = setting(u"market/MarketSellerHost");
    if (host.isEmpty()) return {};
    return QStringLiteral("http://") + host + QStringLiteral("/seller_admin.htm?t=") + core::queryValue(setting(u"market/SellerHomeNumber"));
}

QString boughtItemsUrl() {
    QString host = marketTradeHost();
    if (host.isEmpty()) return {};
    return QStringLiteral("http://") + host + QStringLiteral("/trade/itemlist/list_bought_items.htm?nekot=") +
           core::queryValue(setting(u"market/MarketBoughtToken"));
}

QString marketPage(const char* hostSetting, const QString& pathAndQuery) {
    QString host = marketSetting(hostSetting);
    return host.isEmpty() ? QString() : QStringLiteral("http://") + host + pathAndQuery;
}

QString marketSetting(const char* key) { return setting(QString(QStringLiteral("market/") + QLatin1String(key))); }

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
    QStringList hosts{hostOf(marketTradeHost()), hostOf(setting(u"market/MarketItemPrefix")), hostOf(setting(u"market/MallItemPrefix")),
                      hostOf(setting(u"market/DescHostPrefix"))};
    for (const QString& h : setting(u"market/MarketPictureHosts").split(QLatin1Char(','), Qt::SkipEmptyParts)) hosts << hostOf(h);
    for (const QString& h : hosts)
        if (!h.isEmpty() && (host == h || host.endsWith(QLatin1Char('.') + h))) return true;
    return false;
}

} // namespace market
