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
} // namespace

} // namespace ui
