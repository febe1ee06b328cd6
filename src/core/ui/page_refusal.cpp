// A page the browser layer refuses to open is told in a message box, whoever
// asked for it: installed as the program (or a test) loads, before any window.
#include "core/ui/msgbox.h"
#include "platform/browser/browser.h"

namespace {
[[maybe_unused]] const bool g_pageRefusalNotice = [] {
    browser::setRefusalNotice([](const QString& text) { msg::warn(text); });
    return true;
}();
} // namespace
