#include "marketplace/web_pages.h"

#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/browser/address.h"
#include "platform/browser/browser.h"

#include <QUrl>

namespace market {
namespace {

QString setting(QStringView key) { return core::setting(key).trimmed(); }

// A page on the host an installation setting names, its base from the site gate.
// `asked`: the user asked for this page, so a setting not filled in is told too,
// naming it; else (a page loaded by itself, for effect or as a row shows) it gives
// nothing quietly, as the installation has no such page. A refused value is
// always told there, naming the setting.
std::optional<QString> hostPage(QStringView key, const QString& pathAndQuery, bool asked) {
    const browser::Site site = core::settingSite(key);
    return asked ? browser::sitePage(site, pathAndQuery) : browser::sitePageIfSet(site, pathAndQuery);
}

QString hostOf(const QString& hostOrUrl) {
    QString h = hostOrUrl.trimmed();
    if (h.isEmpty()) return {};
    return browser::toUrl(browser::withWebScheme(h)).host().toLower();
}

} // namespace

QString marketTradeHost() { return setting(u"market/MarketTradeHost"); }
QString marketplaceHomeUrl() { return setting(u"market/MarketplaceHomeUrl"); }
QString shopProductPageUrl() { return setting(u"market/ShopProductPageUrl"); }
bool plainHttpLoginAllowed() {
    QString v = setting(u"market/allow_plain_http_login").toLower();
    return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes");
}

std::optional<QString> OrderDetailUrl() {
    return hostPage(u"market/MarketTradeHost", QStringLiteral("/trade/detail/trade_item_detail.htm?bizOrderId="), false);
}

std::optional<QString> orderPageUrl(const QString& orderNumber) {
    const auto detail = OrderDetailUrl();
    if (!detail) return std::nullopt;
    return *detail + core::queryValue(orderNumber.trimmed()) + QStringLiteral("&his=false");
}

std::optional<QString> sellerCentreUrl() {
    return hostPage(u"market/MarketSellerHost", QStringLiteral("/seller_admin.htm?t=") + core::queryValue(setting(u"market/SellerHomeNumber")),
                    false);
}

std::optional<QString> boughtItemsUrl() {
    return hostPage(u"market/MarketTradeHost",
                    QStringLiteral("/trade/itemlist/list_bought_items.htm?nekot=") + core::queryValue(setting(u"market/MarketBoughtToken")), true);
}

std::optional<QString> marketPage(const char* hostSetting, const QString& pathAndQuery) {
    return hostPage(QString(QStringLiteral("market/") + QLatin1String(hostSetting)), pathAndQuery, true);
}

std::optional<QString> marketPageIfSet(const char* hostSetting, const QString& pathAndQuery) {
    return hostPage(QString(QStringLiteral("market/") + QLatin1String(hostSetting)), pathAndQuery, false);
}

QString marketSetting(const char* key) { return setting(QString(QStringLiteral("market/") + QLatin1String(key))); }

namespace {
// The shop's password travels in the query: https unless the installation allows plain http.
std::optional<QString> serverPage(const QString& pathAndQuery) {
    if (core::session().ServerHost.trimmed().isEmpty()) return std::nullopt;
    auto base = browser::siteBase(core::serverSite());
    if (!base) return std::nullopt;
    return (plainHttpLoginAllowed() ? *base : browser::onHttps(*base)) + pathAndQuery;
}
} // namespace

std::optional<QString> shopRelayLoginUrl(const QString& shopName, const QString& password) {
    return serverPage(QStringLiteral("/taobao.asp?t1=") + core::queryValue(shopName) + QStringLiteral("&t2=") + core::queryValue(password));
}

std::optional<QString> shopReloginUrl() { return serverPage(QStringLiteral("/taobao2.asp")); }

bool isMarketAddress(const QString& address) {
    if (!browser::isWebAddress(address)) return false;
    QString host = browser::toUrl(address).host().toLower();
    if (host.isEmpty()) return false;
    QStringList hosts{hostOf(marketTradeHost()), hostOf(setting(u"market/MarketItemPrefix")), hostOf(setting(u"market/MallItemPrefix")),
                      hostOf(setting(u"market/DescHostPrefix"))};
    for (const QString& h : setting(u"market/MarketPictureHosts").split(QLatin1Char(','), Qt::SkipEmptyParts)) hosts << hostOf(h);
    for (const QString& h : hosts)
        if (!h.isEmpty() && (host == h || host.endsWith(QLatin1Char('.') + h))) return true;
    return false;
}

} // namespace market
