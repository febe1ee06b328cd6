// Calls between subsystems by window name (DECISIONS 18): a window reaches a
// member or a control of another subsystem's window through the window registry,
// so no subsystem library links another's.
#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

class QWidget;

namespace ui {

enum class CallMode {
    IfLoaded,     // only when the window is loaded; otherwise nothing happens
    LoadHidden,   // loaded (Form_Load) as on first use but not shown, then called
};

// Runs the window's public Q_INVOKABLE member `member` at once with
// `args` (converted to its parameter types) and returns its result. A window not
// registered by UI_REGISTER_FORM, an unknown member or arguments that do not fit:
// nothing happens and the result is invalid, as it is for a void member. An error
// inside the member reaches the caller's guard.
QVariant callWindow(const QString& window, const QString& member, const QVariantList& args = {},
                    CallMode mode = CallMode::IfLoaded);

// The control named `control` of the loaded window `window`; nullptr when the
// window is not loaded (it is never loaded for this) or has no such control.
QWidget* windowControl(const QString& window, const QString& control);
// The same, with LoadHidden loading the window (unshown) when it is not loaded.
QWidget* windowControl(const QString& window, const QString& control, CallMode mode);

// Shows the window modally whatever its registration does (a window that most
// callers open without waiting and one caller waits for); returns when it closes
// (at once in tests). False when no such window class is registered.
bool showWindowModal(const QString& window);

// True while any of the named windows is loaded.
bool anyLoaded(const QStringList& windows);

} // namespace ui
