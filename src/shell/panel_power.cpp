#include "shell/panel_power.h"
#include "platform/power/power.h"

namespace shell {

namespace {
std::function<void()> g_shutdown;
}

void setPanelShutdown(std::function<void()> hook) { g_shutdown = std::move(hook); }

void panelShutdown() {
    if (g_shutdown) g_shutdown();
    else power::perform(power::Action::Shutdown);   // inert outside the program itself
}

} // namespace shell
