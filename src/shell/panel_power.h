// The launch panels' "shut the computer down" step. The panels call
// panelShutdown(); the program points the hook at the power-control layer, tests
// at a recorder. Without a hook nothing is powered off.
#pragma once
#include <functional>

namespace shell {

void setPanelShutdown(std::function<void()> hook);
void panelShutdown();

} // namespace shell
