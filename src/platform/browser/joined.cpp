/*
 * Tells whole stored addresses from paths by plain text tests, and leaves judging the site setting
 * to the gate in site.h.
 */
#include "platform/browser/joined.h"

namespace browser {

bool beginsAsWebAddress(const QString& value) {
    return value.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           value.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool holdsHttp(const QString& value) { return value.contains(QLatin1String("http")); }

std::optional<QString> pictureAddress(const QString& value, const QString& siteValue) {
    if (beginsAsWebAddress(value) || value.contains(QLatin1String("http://"))) return value;
    if (const auto base = siteBaseOf(siteValue)) return *base + QLatin1Char('/') + value;
    return std::nullopt;
}

std::optional<QString> sitePageIfSet(const Site& site, const QString& pathAndQuery, int port) {
    // Must come before sitePage, which would tell the user of an empty setting; one of only spaces
    // counts as empty too.
    if (site.value.trimmed().isEmpty()) return std::nullopt;
    return sitePage(site, pathAndQuery, port);
}

} // namespace browser
