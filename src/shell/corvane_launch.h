// How the main window's commands reach outside its own windows: server pages in
// a browser window (or the desktop's browser until one is built), addresses in
// the desktop's browser, and outside programs. Tests replace the two outlets.
#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace shell {

// Opens an address with the desktop: http and https only (ftp only where the
// caller allows it: the web engine cannot show ftp pages). False when refused.
bool openAddress(const QString& address, bool allowFtp = false);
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
void setUrlOutlet(UrlOutlet o);          // empty: QDesktopServices::openUrl
void setProgramOutlet(ProgramOutlet o);  // empty: QProcess::startDetached

} // namespace shell
