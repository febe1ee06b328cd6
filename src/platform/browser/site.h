// The site settings pages are built on, and the one gate every such page's base
// passes (light enough for any layer's headers; the browser itself is browser.h).
#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace browser {

// The site address a page's address is built on and the setting it comes from,
// as the user finds that setting: a page refused while its site is not set
// names the setting to fill in.
struct Site {
    QString setting;
    QString value;
};

// Why openExternal refuses the address, in the user's words (the address, its
// query values decoded as the user typed them, and the reason: another scheme,
// no host, a port out of range); empty when it would be opened.
QString refusal(const QString& address, const Site& site = {});

// The one gate of pages built on a site setting. The setting may be a full site
// address ("http://host[:port][/folder]", "https://...") or a bare host with or
// without a port ("host", "host:8089", "host/folder"): the base keeps its scheme
// (none means http) and drops a trailing "/"; `port` is added only where the
// setting names none (a port the user wrote wins). nullopt for an empty
// setting, another scheme, no valid host, a user name or password, a port out
// of 1-65535, or a query or fragment in it.
std::optional<QString> siteBaseOf(const QString& value, int port = 0);
// Why a site setting is refused (its real reason), naming the setting; empty
// when it is accepted.
QString siteRefusal(const Site& site);
// siteBaseOf(site.value), the refusal told (once, through the refusal notice)
// when it is refused: every page built on a setting takes its base from here.
std::optional<QString> siteBase(const Site& site, int port = 0);
// siteBase(site) + pathAndQuery, for the page builders.
std::optional<QString> sitePage(const Site& site, const QString& pathAndQuery, int port = 0);
// Where a refusal is told: the core installs its message box, so every caller
// tells the user the same way and none can drop it. Unset, it is only logged.
void setRefusalNotice(std::function<void(const QString& text)> notice);
// Tells a refusal worded elsewhere (an ftp folder that is not one) the same way.
void tellRefusal(const QString& text);
// For an action that writes something for its page (a saved list, cleared
// ticks): true when the page would be opened, else the refusal is told and
// false returned, before anything is written.
bool checkExternal(const QString& address, const Site& site = {});
// Opens a page, http or https only, with the desktop's handler; any other address
// is refused: the user is told which address and why (checkExternal), and false
// returned. A desktop that does not open it (no browser) is told the same way
// (desktopRefusal), and false returned. ftp folders go through the browser's
// own door.
bool openExternal(const QString& address, const Site& site = {});
// openExternal for a window that tells a desktop which opened nothing in its own
// words: a refused address is told as always; the desktop's no is only returned.
bool openExternalOwnWords(const QString& address, const Site& site = {});
// What the user is told when the desktop does not open an address handed to it.
QString desktopRefusal(const QString& address);
// Why an ftp folder is not opened (not an ftp address with a host), naming
// `site`; empty when it would be.
QString ftpRefusal(const QString& address, const Site& site = {});
// An ftp folder, which the engine cannot show, with the desktop's handler; any
// other address is refused and told (ftpRefusal), as is a desktop that does not
// open it.
bool openFtp(const QString& address, const Site& site = {});

} // namespace browser
