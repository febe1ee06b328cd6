#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "platform/ado/ado.h"
#include "platform/ado/datagrid.h"

namespace ui {

namespace {
// Whether a text already says in Chinese what went wrong (the program's own
// words, a store's trouble, a server that answers in Chinese).
bool saysItInChinese(const QString& text) {
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    for (const QChar c : QStringView(text).left(end < 0 ? text.size() : end)) {
        const char16_t u = c.unicode();
        // CJK ideographs, CJK punctuation, full-width forms
        if ((u >= 0x4e00 && u <= 0x9fff) || (u >= 0x3000 && u <= 0x303f) || (u >= 0xff00 && u <= 0xffef)) return true;
    }
    return false;
}
} // namespace

QString errorMessage(const std::exception& e) {
    const auto* a = dynamic_cast<const ado::Error*>(&e);
    const QString words = a ? a->text() : QString::fromStdString(e.what());
    if (saysItInChinese(words)) return words;
    // the database's (or the library's) own words alone would tell the user
    // nothing in the program's language: what failed comes first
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
