// A bound grid over a data control as the list windows keep it: the first
// columns named and sized, the columns past them (keys the window reads) hidden,
// and again after every refresh, as a refresh rebuilds the columns.
#pragma once
#include "platform/ado/ado.h"

#include <QList>
#include <QString>
#include <QStyle>
#include <functional>

class QObject;
class QToolBar;

namespace ado {
class DataControl;
class DataGrid;
}

namespace ui {

// A shown column: heading and width in twips.
struct GridColumn {
    QString heading;
    int twips;
};
// Points the control at the connection and the statement, binds the grid,
// refreshes, and names and sizes the shown columns.
void bindGrid(ado::DataControl* dc, ado::DataGrid* grid, const QString& connStr, const ado::Bound& source, const QList<GridColumn>& columns);
inline void bindGrid(ado::DataControl* dc, ado::DataGrid* grid, const QString& connStr, const QString& source, const QList<GridColumn>& columns) {
    bindGrid(dc, grid, connStr, ado::Bound(source), columns);
}
// Refreshes and hides the columns past the shown ones again.
void refreshGrid(ado::DataControl* dc, ado::DataGrid* grid, int shownColumns);
// Makes the last row current (no row: nothing).
void moveToLast(ado::DataControl* dc);

// The toolbars of the list windows: seven places, separators at the odd ones and
// picture buttons (no caption, a tip, named "Button<place>") at the even ones
// listed; a click calls click(place).
struct PictureButton {
    int index;
    QStyle::StandardPixmap picture;
    const char* tip;
};
void buildPictureToolbar(QToolBar* bar, const QList<PictureButton>& buttons, QObject* context, std::function<void(int)> click);

} // namespace ui
