/*
 * Answers questions about an address's scheme and completes stored values that lack one. Some
 * checks parse the text with QUrl, others only compare its characters, so they can differ on
 * malformed input. Joining to a site is left to siteBaseOf and sitePage, and siteBaseOf in turn
 * calls withWebScheme here.
 */
#include "platform/browser/address.h"

#include <QRegularExpression>
#include <QUrl>

namespace browser {

namespace {
QString schemeOf(const QString& text) { return QUrl(text.trimmed(), QUrl::TolerantMode).scheme().toLower(); }

// Validity is tested as well because an invalid address may still report a host.
bool hasHost(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    return url.isValid() && !url.host().isEmpty();
}

// "name:rest" names a scheme unless the rest is a port ("host:8089", "host:21/dir",
// "host:8089?…", which the gate then refuses for its query).
bool namesScheme(const QString& text) {
    static const QRegularExpression schemed(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(.*)$"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression portRest(QStringLiteral("^[0-9]+([/?#].*)?$"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = schemed.match(text);
    // "host:8089" leaves "8089", a port, so no scheme is named; "mailto:x" leaves "x" and names
    // one. "host:" leaves nothing, which is no port, so it counts as a scheme.
    return m.hasMatch() && !portRest.match(m.captured(1)).hasMatch();
}
} // namespace

bool isWebAddress(const QString& text) {
    const QString s = schemeOf(text);
    return (s == QLatin1String("http") || s == QLatin1String("https")) && hasHost(text);
}

bool isSecureAddress(const QString& text) { return schemeOf(text) == QLatin1String("https") && hasHost(text); }

bool beginsWithWebScheme(const QString& text) {
    const QString t = text.trimmed();
    return t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) || t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool mentionsHttp(const QString& text, Qt::CaseSensitivity cs) { return text.contains(QLatin1String("http"), cs); }

bool namesFtpScheme(const QString& text) { return schemeOf(text) == QLatin1String("ftp"); }

QString onHttps(const QString& address) {
    if (!address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) return address;
    return QStringLiteral("https://") + address.mid(7);
}

QString withWebScheme(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || namesScheme(t)) return t;
    return QStringLiteral("http://") + t;
}

QString asFtpAddress(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || namesScheme(t)) return t;
    return QStringLiteral("ftp://") + t;
}

std::optional<QString> pictureAddress(const QString& value, const QString& siteValue) {
    if (beginsWithWebScheme(value) || value.contains(QLatin1String("http://"))) return value;
    if (const auto base = siteBaseOf(siteValue)) return *base + QLatin1Char('/') + value;
    return std::nullopt;
}

std::optional<QString> sitePageIfSet(const Site& site, const QString& pathAndQuery, int port) {
    // Must come before sitePage, which would tell the user about an empty setting.
    if (site.value.trimmed().isEmpty()) return std::nullopt;
    return sitePage(site, pathAndQuery, port);
}

} // namespace browser
