#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"

#include <regex>
#include <stdexcept>
#include <system_error>

namespace ui {

namespace {
// Whether an error that is no data-layer error carries the program's own words:
// the program throws std::runtime_error (or a kind of its own) with a text for
// the user; the library's kinds of it (a system call's failure, a range or a
// pattern error), a logic error and any other exception carry the library's.
bool programWords(const std::exception& e) {
    if (!dynamic_cast<const std::runtime_error*>(&e)) return false;
    return !dynamic_cast<const std::system_error*>(&e) && !dynamic_cast<const std::range_error*>(&e) &&
           !dynamic_cast<const std::overflow_error*>(&e) && !dynamic_cast<const std::underflow_error*>(&e) &&
           !dynamic_cast<const std::regex_error*>(&e);
}
} // namespace

QString errorMessage(const std::exception& e) {
    // Whose words they are decides, never their letters: the database's words
    // say nothing in the program's language of what failed, even where a
    // driver's translated suffix stands beside them or a server answers in Chinese.
    const auto* a = dynamic_cast<const ado::Error*>(&e);
    const QString words = a ? a->text() : QString::fromStdString(e.what());
    const bool own = a ? !a->databaseWords() : programWords(e);
    if (own && !words.trimmed().isEmpty()) return words;
    const QString what = a ? QStringLiteral("操作没有完成，数据库报告了错误") : QStringLiteral("操作没有完成，程序出现了错误");
    if (words.trimmed().isEmpty()) return what + QStringLiteral("。");
    return what + QStringLiteral("：\n") + words;
}

void reportError(const std::exception& e) { msg::error(errorMessage(e)); }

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
