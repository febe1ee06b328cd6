// Pick-list entries: a display text and an id joined by a slash, as in
// "顺丰快递／1015". The id is the part right of the first separator.
#pragma once
#include <QString>
#include <optional>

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

} // namespace ui
