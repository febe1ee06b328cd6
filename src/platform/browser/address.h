// What the rest of the program asks about an address's scheme. No caller
// outside the browser layer tests or writes a scheme itself (a source check
// holds it): it asks here, so every such rule is one place.
#pragma once
#include "platform/browser/site.h"

#include <QString>
#include <optional>

namespace browser {

// A whole http or https address with a host ("http://h/p", "HTTPS://h").
bool isWebAddress(const QString& text);
// A whole https address with a host: a page that may carry a password in its query.
bool isSecureAddress(const QString& text);
// The text begins with "http://" or "https://" (any case): a stored value that
// is an address as it stands, not a name to join to a site.
bool beginsWithWebScheme(const QString& text);
// The text holds "http" anywhere: the stored rule of songs and old video rows,
// which take such a value as it stands (exactly so; the staff sounds' rule reads
// it in any case).
bool mentionsHttp(const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive);
// The text's scheme is ftp, with or without a host (the ftp door tells a folder
// without one).
bool namesFtpScheme(const QString& text);
// The same address on https when it is an http one; any other text unchanged.
QString onHttps(const QString& address);
// A stored favourite or host as an address: a text naming no scheme gets
// "http://"; one that names one (any) is kept as it is, so the gate judges it.
QString withWebScheme(const QString& text);
// An ftp server setting as an ftp address: with or without "ftp://"; a text
// naming another scheme ("javascript:…", "http://…") is kept as it is, so the
// ftp door refuses it as written.
QString asFtpAddress(const QString& text);

// A stored picture address: whole when it begins with a web scheme or holds
// "http://" anywhere; any other value is joined to the picture site as
// base + "/" + value, the base from the gate without a word (siteBaseOf:
// pictures load unasked), so nullopt while that site is refused.
std::optional<QString> pictureAddress(const QString& value, const QString& siteValue);

// A page a window loads by itself from a setting it may leave empty: nullopt and
// nothing told while the setting is empty (the page stays blank); otherwise the
// gate's page (sitePage), a refused value told and nullopt.
std::optional<QString> sitePageIfSet(const Site& site, const QString& pathAndQuery, int port = 0);

} // namespace browser
