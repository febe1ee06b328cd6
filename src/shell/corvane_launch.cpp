#include "shell/corvane_launch.h"
#include "core/session.h"
#include "core/ui/form.h"

#include <QDesktopServices>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>

namespace shell {

namespace {
UrlOutlet g_url;
ProgramOutlet g_program;
} // namespace

void setUrlOutlet(UrlOutlet o) { g_url = std::move(o); }
void setProgramOutlet(ProgramOutlet o) { g_program = std::move(o); }

bool openAddress(const QString& address, bool allowFtp) {
    QUrl url = QUrl::fromEncoded(address.trimmed().toUtf8(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    bool ok = url.isValid() && !url.host().isEmpty() &&
              (scheme == QLatin1String("http") || scheme == QLatin1String("https") || (allowFtp && scheme == QLatin1String("ftp")));
    if (!ok) return false;
    return g_url ? g_url(url) : QDesktopServices::openUrl(url);
}

void openServerPage(const QString& address, const QString& browserWindow) {
    if (auto open = ui::windowOpener(browserWindow)) {
        core::session().BrowserUrl = address;
        open();
        return;
    }
    openAddress(address);
}

bool startProgram(const QString& program, const QStringList& args) {
    return g_program ? g_program(program, args) : QProcess::startDetached(program, args);
}

QString localIp() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack)) continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) return e.ip().toString();
    }
    return QStringLiteral("127.0.0.1");
}

} // namespace shell
