#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"

namespace ui {

void reportError(const std::exception& e) {
    if (auto* a = dynamic_cast<const ado::Error*>(&e)) msg::error(a->text());
    else msg::error(QString::fromStdString(e.what()));
}

void reportUnknownError() { msg::error(QStringLiteral("未知错误")); }

namespace {
// A bound grid's edits and reads run inside Qt's item views, where no handler's
// guard is: the grid reports its errors itself, as the guard would.
[[maybe_unused]] const bool gridErrorsShown = (ado::DataControl::setErrorReporter([](const ado::Error& e) { reportError(e); }), true);
// A row the user picks in a bound grid moves its control, whose MoveComplete
// handlers are the window's: they run inside the guarded scope as every handler
// does, so a window closed while one waits (its message box) goes only after it.
[[maybe_unused]] const bool gridPicksGuarded = (ado::DataGrid::setPickScope([](QObject* grid, const std::function<void()>& move) {
    if (!inClosedWindow(grid)) guarded(move);
}), true);
} // namespace

} // namespace ui
