// Showing a window above every other one, at the screen's top-left corner: the
// messenger panel takes this place when it stands in for the main window.
#pragma once
#include <QString>

class QWidget;

namespace ui {

// Shows `w` in its normal state, on top of the other windows, moved to the
// screen's top-left corner (0, 0); its size stays.
void ShowTopmost(QWidget* w);

// The window registered as `name`, opened (loaded first) through the registry and
// then shown as above. False when no window of that name is registered.
bool ShowTopmost(const QString& name);

} // namespace ui
