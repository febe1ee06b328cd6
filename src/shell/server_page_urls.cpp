/*
 * Builds web page addresses that carry the signed-in user's session in the query string. Each
 * builder puts its own base and page in front; two of them share the parameter list from
 * sessionKeys. The session is read at each call, so an address reflects the state at that moment
 * and should not be kept across a change of user or account set.
 */
#include "shell/server_page_urls.h"
#include "core/session.h"

#include <QStringEncoder>

namespace shell {

namespace {
// The percent codes are made from GBK bytes, not UTF-8: 中 is sent as %D6%D0.
QByteArray gbk(const QString& v) {
    QStringEncoder enc("GBK");
    return enc.encode(v);
}
// The fixed page path with its own query: reserved characters stay as written.
QString pagePart(const QString& page) {
    // A percent sign is not among the kept characters and becomes %25, so the page path must
    // arrive unencoded.
    return QString::fromLatin1(gbk(page).toPercentEncoding("!$&'()*+,;=:@/?"));
}
// The result has no leading separator; the caller supplies the ? or & before it.
QString sessionKeys(const QString& userName) {
    const core::Session& s = core::session();
    return QStringLiteral("utypen=") + QueryValue(s.WebUserId) + QStringLiteral("&isnet=") + QString::number(s.IsNetServer) +
           QStringLiteral("&zhangtao=") + QueryValue(s.CurrentAccountSet) + QStringLiteral("&xiangmu=") +
           QueryValue(s.CurrentProject) + QStringLiteral("&username=") + QueryValue(userName) + QStringLiteral("&UserId=") +
           QueryValue(s.CurrentUserId) + QStringLiteral("&utype=") + QueryValue(s.UserTypeTwo) + QStringLiteral("&guan=") +
           QueryValue(s.UserGuan) + QStringLiteral("&bumen=") + QueryValue(s.UserDept) + QStringLiteral("&cp=1");
}
} // namespace

QString QueryValue(const QString& v) { return QString::fromLatin1(gbk(v).toPercentEncoding()); }

QString OrderFlowPageUrl(const QString& base, const QString& pagePath, NameSource name) {
    const core::Session& s = core::session();
    return base + pagePart(pagePath) + QLatin1Char('?') +
           sessionKeys(name == NameSource::WebUserName ? s.WebUserName : s.CurrentUserId);
}

QString LoginSubmitPageUrl(const QString& base, const QString& pagePath, bool withServerKey) {
    const core::Session& s = core::session();
    QString q = base + pagePart(pagePath) + QLatin1Char('?');
    if (withServerKey) q += QStringLiteral("ztserveriisurl=") + QueryValue(s.SiteHost) + QLatin1Char('&');
    return q + QStringLiteral("isweb=0&ver=2&") + sessionKeys(s.WebUserName) + QStringLiteral("&httpsiisurl=") +
           QueryValue(s.SiteBaseUrl) + QStringLiteral("&httpziisurl=") + QueryValue(s.AccountSetServer);
}

QString MenuSignInUrl(const QString& adminPage) {
    const core::Session& s = core::session();
    return QStringLiteral("http://") + s.ServerHost + QStringLiteral("/corvanq_login_submit.asp?weburl=admin/") +
           pagePart(adminPage) + QStringLiteral("&userid=") + QueryValue(s.CurrentUserId) + QStringLiteral("&zhangtao=") +
           QueryValue(s.CurrentAccountSet) + QStringLiteral("&xiangmu=") + QueryValue(s.CurrentProject);
}

} // namespace shell
