/*
 * Cuts pick-list entries into text and id, and resets combo boxes so that their change handlers
 * run at the intended moment. Both box functions clear the box under a signal blocker first and
 * set the new text with signals live.
 */
#include "core/ui/picklist.h"
#include "core/ui/msgbox.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace ui {

PickParts splitPick(const QString& entry, const QString& separators) {
    // Only the first separator cuts: "A／B/7" gives the text "A" and the id "B/7".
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

void setTextAsChange(QComboBox* box, const QString& text) {
    {
        // Without this silent reset, setting the text the box already shows would raise no change
        // signal.
        const QSignalBlocker quiet(box);
        if (box->isEditable()) box->setEditText(QString());
        else box->setCurrentIndex(-1);
    }
    if (box->isEditable()) box->setEditText(text);
    else box->setCurrentIndex(box->findText(text));
}

void fillPicker(QComboBox* box, const QStringList& entries) {
    {
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItems(entries);
        // clearing an editable box without items keeps its text
        if (box->isEditable()) box->setEditText(QString());
        else box->setCurrentIndex(-1);
    }
    if (!entries.isEmpty()) setTextAsChange(box, entries.front());
}

} // namespace ui
