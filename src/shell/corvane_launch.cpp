/*
 * Addresses and programs leave the application here, through a replacement outlet when one is set
 * and otherwise through the browser layer or QProcess. Both address functions run their check
 * before they call an outlet, so refusals happen with a replacement in place as well.
 */
#include "shell/corvane_launch.h"
#include "core/session.h"
#include "core/ui/form.h"
#include "platform/browser/browser.h"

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

bool openAddress(const QString& address, const browser::Site& site) {
    if (!browser::checkExternal(address, site)) return false;
    return g_url ? g_url(browser::toUrl(address)) : browser::openExternal(address, site);
}

bool openFtpAddress(const QString& address, const browser::Site& site) {
    // Without an outlet openFtp does the whole job; with one, the check and the refusal message
    // have to be done here.
    if (!g_url) return browser::openFtp(address, site);
    const QString why = browser::ftpRefusal(address, site);
    if (!why.isEmpty()) {
        browser::tellRefusal(why);
        return false;
    }
    return g_url(browser::toUrl(address));
}

void openServerPage(const QString& address, const QString& browserWindow) {
    if (auto open = ui::windowOpener(browserWindow)) {
        // The new window takes its address from BrowserUrl, so this must be set before the opener
        // runs.
        core::session().BrowserUrl = address;
        open();
        return;
    }
    openAddress(address);
}

bool startProgram(const QString& program, const QStringList& args) {
    return g_program ? g_program(program, args) : QProcess::startDetached(program, args);
}

// The first IPv4 address of the first interface that is up and not loopback wins, so with several
// adapters the system's order decides.
QString localIp() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp) || (i.flags() & QNetworkInterface::IsLoopBack)) continue;
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) return e.ip().toString();
    }
    return QStringLiteral("127.0.0.1");
}

} // namespace shell
