// The launch panels' "shut the computer down" step. The panels call
// panelShutdown(), which asks the power-control layer (inert in any process but
// the program); tests point the hook at a recorder.
#pragma once
#include <functional>

namespace shell {

void setPanelShutdown(std::function<void()> hook);
void panelShutdown();

} // namespace shell
