/*
 * Fills the list windows' grids through a data control and builds their toolbars. Binding sets the
 * source and headings, then runs the same refresh that later reloads use, which also hides the key
 * columns. Widths follow the refresh, as it rebuilds the columns.
 */
#include "core/ui/boundgrid.h"
#include "core/ui/guard.h"
#include "core/ui/pagedlist.h"
#include "platform/ado/datagrid.h"

#include <QAction>
#include <QToolBar>

namespace ui {

void bindGrid(ado::DataControl* dc, ado::DataGrid* grid, const QString& connStr, const ado::Bound& source, const QList<GridColumn>& columns) {
    dc->ConnectionString = connStr;
    dc->RecordSource = source;
    for (int i = 0; i < columns.size(); ++i) dc->setHeading(i, columns[i].heading);
    if (grid->dataSource() != dc) grid->setDataSource(dc);
    refreshGrid(dc, grid, static_cast<int>(columns.size()));
    for (int i = 0; i < columns.size(); ++i) grid->setColumnWidth(i, twipsToPixels(columns[i].twips));
}

void refreshGrid(ado::DataControl* dc, ado::DataGrid* grid, int shownColumns) {
    dc->Refresh();
    // With five columns and three shown, indexes 3 and 4 are hidden and 0 to 2 shown again.
    for (int i = 0; i < dc->columnCount(); ++i) grid->setColumnHidden(i, i >= shownColumns);
}

void moveToLast(ado::DataControl* dc) {
    // Positions count from 1, so the row count is itself the last position.
    if (dc->count() > 0) dc->setAbsolutePosition(dc->count());
}

void buildPictureToolbar(QToolBar* bar, const QList<PictureButton>& buttons, QObject* context, std::function<void(int)> click) {
    // Buttons can stand only at places 2, 4 and 6; an entry with any other index is passed over.
    for (int i = 1; i <= 7; ++i) {
        if (i % 2) {
            bar->addSeparator();
            continue;
        }
        for (const PictureButton& b : buttons) {
            if (b.index != i) continue;
            QAction* a = bar->addAction(bar->style()->standardIcon(b.picture), QString());
            a->setObjectName(QStringLiteral("Button%1").arg(i));
            a->setToolTip(QString::fromUtf8(b.tip));
            on(a, &QAction::triggered, context, [click, i] { click(i); });
        }
    }
}

} // namespace ui
