/*
 * Supplies the start-up windows with machine facts, local text files and progress timing. Machine
 * queries go through g_platform: a function installed with setPlatform answers if present,
 * otherwise the matching real one here does. Global objects prepare the web engine and register
 * Main, which shows the loading window; that window's timer then drives progressInterval and
 * progressDone.
 */
#include "core/startup/startup.h"
#include "core/settings.h"
#include "core/startup/loading.h"
#include "core/ui/form.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "platform/browser/browser.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QProgressBar>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>

#include <unistd.h>

namespace core::startup {

namespace {
Platform g_platform;

// The web engine wants shared GL contexts before the application object exists;
// the web windows (the universal-mode window among them) start it. Its
// browser process refuses to start for root with its sandbox on (and takes the
// program with it), so a program run as root runs the engine without it.
struct EarlyAttributes {
    EarlyAttributes() {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
} g_earlyAttributes;

// SignIn stores this value as pcnetid and locks a bound account when a later one differs, so
// changing which adapter wins would lock out users already bound. Adapters that are loopback, down
// or without an address are passed over; with none left the result is empty.
QString realMac() {
    // the value taken last wins, as the adapter list is walked in order
    QString mac;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (i.flags() & QNetworkInterface::IsLoopBack) continue;
        if (!(i.flags() & QNetworkInterface::IsUp)) continue;
        if (i.addressEntries().isEmpty() || i.hardwareAddress().isEmpty()) continue;
        mac = i.hardwareAddress().toUpper();
    }
    return mac;
}

QString realLocalIp() {
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    return QStringLiteral("127.0.0.1");
}

QString realHostToIp(const QString& name) {
    // An empty result means "not resolved" to the callers. A colon is refused, so host:port has to
    // be split first, as resolveHostKeepPort does.
    if (name.isEmpty() || name.contains(QLatin1Char(':'))) return QString();
    QHostAddress direct;
    if (direct.setAddress(name)) return direct.protocol() == QAbstractSocket::IPv4Protocol ? direct.toString() : QString();
    const QHostInfo info = QHostInfo::fromName(name);
    if (info.error() != QHostInfo::NoError) return QString();
    for (const QHostAddress& a : info.addresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol) return a.toString();
    return QString();
}
} // namespace

void setPlatform(Platform p) { g_platform = std::move(p); }

QString MacAddress() { return g_platform.macAddress ? g_platform.macAddress() : realMac(); }
QString LocalIp() { return g_platform.localIp ? g_platform.localIp() : realLocalIp(); }
QString HostToIp(const QString& name) { return g_platform.hostToIp ? g_platform.hostToIp(name) : realHostToIp(name); }
QDateTime now() { return g_platform.now ? g_platform.now() : QDateTime::currentDateTime(); }

bool openWebAddress(const QString& address, const browser::Site& site) {
    if (!g_platform.openUrl) return browser::openExternal(address, site);
    if (!browser::checkExternal(address, site)) return false;
    if (g_platform.openUrl(browser::toUrl(address))) return true;
    browser::tellRefusal(browser::desktopRefusal(address));   // as the desktop door tells it
    return false;
}

// Compares leading text only and resolves nothing, so a host name such as main is not private
// wherever it points.
bool isPrivateAddress(const QString& server) {
    const QString s = server.trimmed();
    return s.left(3) == QLatin1String("10.") || s.left(7) == QLatin1String("172.16.") || s.left(8) == QLatin1String("192.168.");
}

QString withoutHttp(QString s) { return s.remove(QStringLiteral("http://")); }

QString resolveHostKeepPort(const QString& hostAndPort) {
    const int colon = hostAndPort.indexOf(QLatin1Char(':'));
    if (colon < 0) return HostToIp(hostAndPort);
    // The port keeps its colon: main:8080 becomes the address of main followed by :8080, or just
    // :8080 when main does not resolve.
    return HostToIp(hostAndPort.left(colon)) + hostAndPort.mid(colon);
}

bool openRegisteredWindow(const QString& name) {
    if (auto open = ui::windowOpener(name)) {
        open();
        return true;
    }
    msg::info(QStringLiteral("窗口“") + name + QStringLiteral("”尚未提供。"));
    return false;
}

QString localFile(const QString& name) {
    QDir().mkpath(settings().localDir);
    return QDir(settings().localDir).filePath(name);
}

QStringList readLocalLines(const QString& path) {
    QFile f(path);
    if (!f.exists()) return {};
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(QStringLiteral("无法读取文件 %1：%2").arg(path, f.errorString()).toStdString());
    QStringDecoder gbk("GBK");
    QString text = gbk.decode(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // Two ended lines a and b split into a, b and an empty text, which is dropped here; blank
    // lines further up stay, and an empty file gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();   // the last line's own end
    return lines;
}

void writeLocalLines(const QString& path, const QStringList& lines) {
    // QSaveFile writes to a temporary file that replaces the old one at commit, so a failed save
    // leaves the old lines in place. Errors from write also make commit fail.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error(QStringLiteral("无法写入文件 %1：%2").arg(path, f.errorString()).toStdString());
    QStringEncoder gbk("GBK");
    QByteArray bytes;
    for (const QString& l : lines) bytes += QByteArray(gbk.encode(l)) + "\r\n";
    f.write(bytes);
    if (!f.commit()) throw std::runtime_error(QStringLiteral("无法写入文件 %1：%2").arg(path, f.errorString()).toStdString());
}

void ClearUrlCache() {
    // only the ordinary page cache: cookies and history are kept by the profile;
    // the engine is not started for it
    browser::clearHttpCache();
}

void Main() {
    QCoreApplication::processEvents();
    ui::form<loading>().Show();
}

namespace {
ui::WindowRegistration g_mainRegistration("Main", [] { Main(); });
}

// In milliseconds: a scale of 1 gives 100, and 0.5 gives 50.
int progressInterval() { return int(100 * ui::pauseScale()); }

bool progressFull(QProgressBar* bar, int step) {
    if (bar->value() >= 100) return true;
    // QProgressBar ignores a value above its maximum, so the steps must land exactly on 100. Steps
    // of 10 do; steps of 30 would stop at 90 and the wait would never end.
    bar->setValue(bar->value() + step);
    return false;
}

bool progressDone(QProgressBar* bar, QTimer* timer, bool& finishing, int step) {
    // Once finishing is set, later ticks return false without moving the bar, so the caller's
    // closing work cannot start twice.
    if (finishing || !progressFull(bar, step)) return false;
    finishing = true;
    timer->stop();
    return true;
}

} // namespace core::startup
