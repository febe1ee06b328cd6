#include "shell/panel_power.h"

#include <QtGlobal>

namespace shell {

namespace {
std::function<void()> g_shutdown;
}

void setPanelShutdown(std::function<void()> hook) { g_shutdown = std::move(hook); }

void panelShutdown() {
    if (g_shutdown) g_shutdown();
    else qWarning("no power-control layer: shutdown skipped");
}

} // namespace shell
