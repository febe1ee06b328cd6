#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"

namespace ui {

void reportError(const std::exception& e) {
    if (auto* a = dynamic_cast<const ado::Error*>(&e)) msg::error(a->text());
    else msg::error(QString::fromStdString(e.what()));
}

void reportUnknownError() { msg::error(QStringLiteral("未知错误")); }

} // namespace ui
