// Pick-list entries: a display text and an id joined by a slash, as in
// "顺丰快递／1015". The id is the part right of the first separator.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;

namespace ui {

inline const QString kFullWidthSlash = QStringLiteral("／");   // U+FF0F
// Separators a pick list accepts unless its window names others (some use only
// "／"; the stock pickers also accept "|").
inline const QString kPickSeparators = QStringLiteral("／/");

struct PickParts {
    QString text;    // left of the first separator; the whole entry when there is none
    QString id;      // right of the first separator; the whole entry when there is none
    bool separated = false;
};

PickParts splitPick(const QString& entry, const QString& separators = kPickSeparators);
inline QString pickId(const QString& entry, const QString& separators = kPickSeparators) {
    return splitPick(entry, separators).id;
}
// The id of an entry as a whole number (the whole entry when it has no
// separator); nullopt after telling the user that the box `caption` holds no id.
std::optional<qint64> pickedWholeId(const QString& entry, const QString& caption, const QString& separators = kPickSeparators);
inline QString joinPick(const QString& text, const QString& id, const QString& separator = kFullWidthSlash) {
    return text + separator + id;
}

// Chained pickers, where a level's text-change handler fills the level below.
// The box's text becomes `text` (not empty), told as a change: its
// editTextChanged and currentTextChanged run once even when the box already
// shows that text, as an editable box does once items went into its empty list.
void setTextAsChange(QComboBox* box, const QString& text);
// The box's list becomes `entries`, quietly; with entries its text becomes the
// first, told as a change (setTextAsChange), so the level below follows; with
// none, list and text are emptied and nothing runs.
void fillPicker(QComboBox* box, const QStringList& entries);

} // namespace ui
