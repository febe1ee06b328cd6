#pragma once
// The caption a user reads beside a box of a form laid out in a grid: the label
// in the cell to its left, the label before it in a row of short pairs, or the
// label in the row above a box that spans the grid (a text area under its caption).
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QString>
#include <QWidget>

namespace support {

namespace detail {
inline QString rowCaption(QLayout* row, QWidget* box) {
    const int at = row->indexOf(box);
    if (at <= 0) return QString();
    auto* l = qobject_cast<QLabel*>(row->itemAt(at - 1)->widget());
    return l ? l->text() : QString();
}
} // namespace detail

inline QString captionBeside(QWidget* box) {
    auto* grid = qobject_cast<QGridLayout*>(box->parentWidget()->layout());
    if (!grid) return QStringLiteral("<no grid>");
    for (int i = 0; i < grid->count(); ++i) {
        QLayoutItem* item = grid->itemAt(i);
        int row, column, rows, columns;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (item->layout() && item->layout()->indexOf(box) >= 0) return detail::rowCaption(item->layout(), box);
        if (item->widget() != box) continue;
        const int captionRow = column == 0 ? row - 1 : row;   // a box across the grid: its caption stands above
        const int captionColumn = column == 0 ? 0 : column - 1;
        QLayoutItem* beside = grid->itemAtPosition(captionRow, captionColumn);
        auto* l = beside ? qobject_cast<QLabel*>(beside->widget()) : nullptr;
        return l ? l->text() : QStringLiteral("<no caption>");
    }
    return QStringLiteral("<not in the grid>");
}

} // namespace support
