/*
 * Builds and reads the "name (id)" texts of the pickers, hands out product numbers and puts
 * together the catalogue's page addresses. The entry builders and pickNumber are two ends of one
 * format, so a change to one side needs the same change on the other. Addresses are composed at
 * each call from the settings and the session, and nothing is cached here.
 */
#include "products/catalogue.h"

#include "core/page_urls.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/browser/site.h"

namespace products {

using core::queryValue;

QString categoryEntry(const QString& name, const QString& id, bool blank) {
    return name + (blank ? QStringLiteral(" (SC") : QStringLiteral("(SC")) + id.trimmed() + QStringLiteral(")");
}
QString subCategoryEntry(const QString& name, const QString& id, bool blank) {
    return name + (blank ? QStringLiteral(" (") : QStringLiteral("(")) + id.trimmed() + QStringLiteral(")");
}

QString pickModel(const QString& entry) {
    const qsizetype open = entry.indexOf(QLatin1Char('('));
    QString s = open < 0 ? entry : entry.mid(open + 1);
    return s.remove(QLatin1Char(')'));
}

QString pickId(const QString& entry, bool category) {
    QString s = pickModel(entry);
    if (category) s.remove(QStringLiteral("SC"));
    return s;
}

std::optional<int> pickNumber(const QString& entry, bool category) {
    bool ok = false;
    // "Toys (SC12)" as a category is cut to "SC12)", then "SC12", then "12", and gives 12. An
    // untouched placeholder such as "Combo1" gives nullopt.
    const int v = pickId(entry, category).trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

QStringList splitList(const QString& list) { return list.split(QLatin1Char(',')); }

qint64 nextProductNumber(ado::Connection& c) {
    // An empty table has no maximum, which reads as 0 and gives 1. The number is not reserved: it
    // stays free until a row with it is inserted, so two calls without an insert between them
    // return the same one.
    return c.Scalar(QStringLiteral("select max(ProdIdnum) from bproduc ")).toLongLong() + 1;
}

// "abc//" becomes "abc", so that paths beginning with "/" can be appended without doubling the
// slash.
static QString trimmedBase(QString base) {
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base;
}

QString productSite() {
    // a refused setting stays as written: the page built on it is refused where it opens, naming it
    const QString site = core::setting(u"products/product_site");
    return browser::siteBaseOf(site).value_or(trimmedBase(site));
}

QString productPageUrl(const QString& key) {
    return productSite() + QStringLiteral("/webserver/viruradu_host/mall/product/pro_show.asp?pro_id=") + queryValue(key);
}

std::optional<QString> uploadPageUrl(const QString& pictureName) {
    // The suffix is added before queryValue, so the whole picture name is encoded as one value.
    return browser::sitePage(core::remaiSite(), QStringLiteral("/admin/fd_upload/upload.asp?formname=add_pro&editname=pro_smallpic&imagename=")
         + queryValue(pictureName + QStringLiteral("_sml2")) + QStringLiteral("&uppath=/PIC/DIGI"));
}

std::optional<QString> toolbarPageUrl() {
    return browser::sitePage(core::settingSite(u"products/product_site"), QStringLiteral("/webserver/vennaro_corvane_server/soft_oa/pic/pic/dk.asp?"));
}

std::optional<QString> categoryPageUrl() {
    const core::Session& s = core::session();
    return browser::sitePage(core::serverSite(), QStringLiteral("/admin/Class.asp?ztsoft=1&ChannelID=0&zhangtao=")
         + queryValue(s.CurrentAccountSet) + QStringLiteral("&UserId=") + queryValue(s.CurrentUserId)
         + QStringLiteral("&xiangmu=") + queryValue(s.CurrentProject));
}

std::optional<QString> collectionPageUrl() {
    const core::Session& s = core::session();
    // The account set travels as corvaneuser here, but as zhangtao in categoryPageUrl.
    return browser::sitePage(core::remaiSite(), QStringLiteral("/boss/xiaohao.asp?ztsoft=1&ChannelID=0&corvaneuser=") + queryValue(s.CurrentAccountSet)
         + QStringLiteral("&UserId=") + queryValue(s.CurrentUserId) + QStringLiteral("&xiangmu=") + queryValue(s.CurrentProject));
}

std::optional<QString> contentPageUrl(const QString& productKey) {
    return browser::sitePage(core::siteUrlSite(), QStringLiteral("/boss/softpic/wexo2show.asp?id_key=") + queryValue(productKey));
}

} // namespace products
