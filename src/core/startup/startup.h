// The start-up road: the start procedure, the cache clearing before the sign-in,
// and the small platform look-ups the sign-in windows use (host names, the local
// address, the adapter address, the clock, opening a page). Tests replace the
// look-ups through setPlatform.
#pragma once
#include "platform/browser/site.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QProgressBar;
class QTimer;

namespace core::startup {

// Shows the loading window, which hands over to the sign-in window.
void Main();
// Clears the embedded browser's ordinary page cache; cookies and history stay.
void ClearUrlCache();

struct Platform {
    std::function<QString()> macAddress;                // MAC of the last adapter with an address
    std::function<QString()> localIp;                   // the computer's IPv4 address
    std::function<QString(const QString&)> hostToIp;    // dotted IPv4 text, empty when it does not resolve
    std::function<bool(const QUrl&)> openUrl;           // the desktop's browser; false: it opened nothing
    std::function<QDateTime()> now;
};
// Empty members restore the real look-ups.
void setPlatform(Platform p);

QString MacAddress();
QString LocalIp();
QString HostToIp(const QString& name);
QDateTime now();
// Opens an http(s) address in the desktop's browser; anything else is refused
// and told (the browser layer's refusal, naming `site`, the setting it comes from),
// as is a desktop that opens nothing; false then.
bool openWebAddress(const QString& address, const browser::Site& site = {});

// "10.", "172.16." or "192.168." at the start of the trimmed text.
bool isPrivateAddress(const QString& server);
// Every "http://" removed.
QString withoutHttp(QString s);
// The host part (before the first ":") replaced by its address, the port kept.
QString resolveHostKeepPort(const QString& hostAndPort);

// Opens a window that another part of the system builds, through the window
// registry; says so when it is not there yet. Returns whether it opened.
bool openRegisteredWindow(const QString& name);

// The start-up windows' progress bars are fixed waits: their timers tick every 100 ms
// scaled by the pause scale, each tick filling the bar by a step.
int progressInterval();
// One tick: fills `bar` by `step` and returns false while it is not full; true once full.
bool progressFull(QProgressBar* bar, int step);
// One tick of a bar whose window goes on once it is full: true on the first tick after
// that (the timer is stopped and `finishing` set), false on every other.
bool progressDone(QProgressBar* bar, QTimer* timer, bool& finishing, int step);

// Local text files kept as the system kept them on drive C: code page 936,
// CR LF line ends, rewritten through a temporary file and renamed.
QString localFile(const QString& name);
QStringList readLocalLines(const QString& path);   // empty list when missing
void writeLocalLines(const QString& path, const QStringList& lines);

} // namespace core::startup
