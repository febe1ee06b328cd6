// Fixed pauses: sleep and let window events run. Scaled by the installation
// setting run/pause_scale (1 in use, 0 in tests).
#pragma once

namespace ui {
void pause(int milliseconds);
void setPauseScale(double scale);
double pauseScale();
} // namespace ui
