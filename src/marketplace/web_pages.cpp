#include "marketplace/web_pages.h"

#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"

#include <QUrl>

namespace market {
namespace {

enum class Base { Site, Remai };
struct PageRow {
    WebPage page;
    Base base;
    const char* path;
    QStringList keys;
};

const QList<PageRow>& pages() {
    static const QList<PageRow> rows{
        {WebPage::SettlementList, Base::Site, "/webserver/vennaro_server/soft_oa/xx.asp",
         {QStringLiteral("corvaneuser"), QStringLiteral("UserId"), QStringLiteral("xiangmu")}},
        {WebPage::PurchaseSheet, Base::Remai, "/Purchase/soft_html.asp",
         {QStringLiteral("zhangtao"), QStringLiteral("xiangmu"), QStringLiteral("fktype"), QStringLiteral("isadd"), QStringLiteral("id_key")}},
        {WebPage::SalesPages, Base::Remai, "/Sales/make_html.asp",
         {QStringLiteral("corvaneuser"), QStringLiteral("xiangmu"), QStringLiteral("isadd"), QStringLiteral("d1"), QStringLiteral("d2"),
          QStringLiteral("lb"), QStringLiteral("dd"), QStringLiteral("l")}},
        {WebPage::RelayLogin, Base::Site, "/login/taobao_login.asp", {QStringLiteral("vnuser"), QStringLiteral("vnpwd")}},
        {WebPage::PageCopy, Base::Site, "/make_html.asp", {QStringLiteral("weburl")}},
        {WebPage::PictureSave, Base::Site, "/admin/fd_upload/saverom.asp", {QStringLiteral("picurl"), QStringLiteral("id_key")}},
    };
    return rows;
}

const PageRow& row(WebPage page) {
    for (const PageRow& r : pages())
        if (r.page == page) return r;
    return pages().front();
}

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

QStringList webPageKeys(WebPage page) { return row(page).keys; }

std::optional<QString> webPageUrl(WebPage page, const QStringList& values) {
    const PageRow& r = row(page);
    if (values.size() != r.keys.size()) return std::nullopt;
    const core::Session& s = core::session();
    QString base = (r.base == Base::Site ? s.SiteUrl : s.SiteRemai).trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    QUrl b(base);
    QString scheme = b.scheme().toLower();
    if (!b.isValid() || b.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) return std::nullopt;
    QString url = base + QLatin1String(r.path);
    for (int i = 0; i < r.keys.size(); ++i)
        url += (i == 0 ? QStringLiteral("?") : QStringLiteral("&")) + r.keys[i] + QLatin1Char('=') + core::queryValue(values[i]);
    return url;
}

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
