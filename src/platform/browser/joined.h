// Addresses kept in data either whole or as a path below a site: the rules that
// tell the two apart and join a path to its site's base from the gate. They live
// with the browser layer, so no window tests a scheme itself.
#pragma once
#include "platform/browser/site.h"

#include <QString>
#include <optional>

namespace browser {

// Begins with a web scheme and its slashes (http or https, in any case).
bool beginsAsWebAddress(const QString& value);
// Holds the letters "http" anywhere, exactly so: the media files' rule for a
// stored address that stands whole (any other is a path below the file server).
bool holdsHttp(const QString& value);

// A stored picture address: whole when it begins as a web address or holds the
// plain web scheme with its slashes anywhere; any other value is joined to the
// picture site as base + "/" + value, the base from the gate without a word
// (siteBaseOf: pictures load unasked), so nullopt while that site is refused.
std::optional<QString> pictureAddress(const QString& value, const QString& siteValue);

// A page a window loads by itself from a setting it may leave empty: nullopt and
// nothing told while the setting is empty (the page stays blank); otherwise the
// gate's page (sitePage), a refused value told and nullopt.
std::optional<QString> sitePageIfSet(const Site& site, const QString& pathAndQuery, int port = 0);

} // namespace browser
