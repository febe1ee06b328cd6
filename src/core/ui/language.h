// The program speaks Chinese whatever the desktop's LANG says: Qt's own dialogs
// and buttons (是, 否, 确定, 取消), dates and numbers in the Chinese locale.
#pragma once

namespace ui {

// Installs Qt's Chinese translations and makes Chinese (China) the default
// locale. Call once the application object exists. False when Qt's
// translations are not installed (the buttons then stay in English).
bool useChinese();

} // namespace ui
