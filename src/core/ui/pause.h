// Fixed pauses: sleep and let window events run. Scaled by the installation
// setting run/pause_scale (1 in use, 0 in tests). A window watched by the running
// handler (ui::WindowWatch) that closed meanwhile ends the handler afterwards.
#pragma once

namespace ui {
void pause(int milliseconds);
void setPauseScale(double scale);
double pauseScale();
} // namespace ui
