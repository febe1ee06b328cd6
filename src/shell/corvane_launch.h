// How the main window's commands reach outside its own windows: server pages in
// a browser window (or the desktop's browser until one is built), addresses in
// the desktop's browser, and outside programs. Tests replace the two outlets.
#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include "platform/browser/site.h"
#include <functional>

namespace shell {

// Opens an address with the desktop: http and https only; a refused address is
// told (naming `site`, the setting it comes from). False when refused.
bool openAddress(const QString& address, const browser::Site& site = {});
// An ftp folder (which the web engine cannot show) with the desktop's handler:
// ftp addresses only, any other is refused and told, naming `site`.
bool openFtpAddress(const QString& address, const browser::Site& site);
// A server page in a new browser window of that name (the address travels in
// BrowserUrl, as every hand-over does); the desktop's browser when no such
// window is built.
void openServerPage(const QString& address, const QString& browserWindow = QStringLiteral("oaie"));
// Starts a program file with its arguments (never a shell line). False when it did not start.
bool startProgram(const QString& program, const QStringList& args = {});

// The computer's IPv4 address on the local network ("127.0.0.1" when it has none).
QString localIp();

using UrlOutlet = std::function<bool(const QUrl&)>;
using ProgramOutlet = std::function<bool(const QString&, const QStringList&)>;
void setUrlOutlet(UrlOutlet o);          // empty: the browser layer's desktop door
void setProgramOutlet(ProgramOutlet o);  // empty: QProcess::startDetached

} // namespace shell
