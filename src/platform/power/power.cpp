/*
 * Carries out shutdown, restart and logoff through a replaceable backend. Callers ask backend()
 * for it: an installed one wins, otherwise the application name chooses between the one that runs
 * system commands and one that logs a warning and refuses.
 */
#include "platform/power/power.h"

#include <QCoreApplication>
#include <QProcess>

namespace power {

namespace {
// Not owned: whoever installs a backend keeps it alive until setBackend(nullptr).
Backend* g_backend = nullptr;

class InertBackend : public Backend {
public:
    bool perform(Action) override {
        qWarning("power: action refused outside the program (no backend installed)");
        return false;
    }
};
} // namespace

QPair<QString, QStringList> SystemBackend::command(Action a) {
    switch (a) {
    case Action::Shutdown: return {QStringLiteral("systemctl"), {QStringLiteral("poweroff")}};
    case Action::Restart: return {QStringLiteral("systemctl"), {QStringLiteral("reboot")}};
    case Action::Logoff: {
        // the desktop session this program runs in; without one, every session of the user
        QString session = qEnvironmentVariable("XDG_SESSION_ID");
        // With XDG_SESSION_ID at 3 this gives loginctl terminate-session 3.
        if (!session.isEmpty()) return {QStringLiteral("loginctl"), {QStringLiteral("terminate-session"), session}};
        return {QStringLiteral("loginctl"), {QStringLiteral("terminate-user"), qEnvironmentVariable("USER")}};
    }
    }
    return {};
}

bool SystemBackend::perform(Action a) {
    auto [program, args] = command(a);
    // True means the command was started, not that the computer obeyed.
    return QProcess::startDetached(program, args);
}

Backend& backend() {
    if (g_backend) return *g_backend;
    static SystemBackend system;
    static InertBackend inert;
    // only the program itself powers the computer off
    if (QCoreApplication::applicationName() == QLatin1String("shopsuite")) return system;
    return inert;
}

void setBackend(Backend* b) { g_backend = b; }

} // namespace power
