#include "core/ui/picklist.h"
#include "core/ui/msgbox.h"

namespace ui {

PickParts splitPick(const QString& entry, const QString& separators) {
    for (int i = 0; i < entry.size(); ++i) {
        if (separators.contains(entry.at(i)))
            return {entry.left(i), entry.mid(i + 1), true};
    }
    return {entry, entry, false};
}

std::optional<qint64> pickedWholeId(const QString& entry, const QString& caption, const QString& separators) {
    bool ok = false;
    const qint64 id = splitPick(entry, separators).id.trimmed().toLongLong(&ok);
    if (!ok) {
        msg::info(QStringLiteral("“%1”请从列表中选择：编号必须是整数！").arg(caption));
        return std::nullopt;
    }
    return id;
}

} // namespace ui
