/*
 * Walks a grid's rows in step with a player. GridList keeps the data control's position and adds a
 * flag for standing past the last row, a place the control itself is never moved to. Poller calls
 * onTick every second, and advance moves a RowCursor on once the player has finished, then hands
 * the row to playCurrent.
 */
#include "platform/media/poller.h"
#include "platform/ado/datagrid.h"

#include <QHeaderView>
#include <QTimer>

namespace media {

// ---- GridList ----

GridList::GridList(ado::DataControl* dc, ado::DataGrid* grid, QObject* parent) : QObject(parent), dc_(dc), grid_(grid) {
    grid_->setDataSource(dc_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->followCurrentRow([this](int row) {
        // Cleared before the move, because the move can raise MoveComplete and moved may ask for
        // the current row.
        pastEnd_ = false;
        dc_->setAbsolutePosition(row);
    });
    connect(dc_, &ado::DataControl::MoveComplete, this, [this] {
        if (dc_->AbsolutePosition() > 0 && moved) moved();
    });
}

void GridList::setColumns(const QList<QPair<QString, QString>>& fieldAndHeading) {
    columns_ = fieldAndHeading;
    applyColumns();
}

// Hides every field, then shows the named ones in list order; a name the record set lacks is
// skipped. The visual index is looked up afresh each time because earlier moves shift it: with
// fields A, B, C and columns C, A, moving C to 0 puts A at 1.
void GridList::applyColumns() {
    ado::Recordset& rs = dc_->recordset();
    if (!rs.IsOpen()) return;
    QHeaderView* h = grid_->horizontalHeader();
    for (int c = 0; c < rs.FieldCount(); ++c) grid_->setColumnHidden(c, true);
    for (int k = 0; k < columns_.size(); ++k) {
        const int logical = rs.fieldIndex(columns_[k].first);
        if (logical < 0) continue;
        grid_->setColumnHidden(logical, false);
        dc_->setHeading(logical, columns_[k].second);
        h->moveSection(h->visualIndex(logical), k);
    }
}

void GridList::setQuery(const QString& connStr, const ado::Bound& sql) {
    dc_->ConnectionString = connStr;
    dc_->RecordSource = sql;
    refresh();
}

void GridList::refresh() {
    pastEnd_ = false;
    // the headings before the rows: MoveComplete of the refresh may read them
    QObject::disconnect(dc_, &ado::DataControl::refreshed, this, nullptr);
    connect(dc_, &ado::DataControl::refreshed, this, [this] { applyColumns(); });
    dc_->Refresh();
}

int GridList::count() const { return dc_->count(); }

void GridList::moveFirst() {
    if (count() <= 0) return;
    pastEnd_ = false;
    dc_->setAbsolutePosition(1);
}

// With 3 rows, a move from row 3 leaves the control on row 3 and sets pastEnd_, so position()
// gives 0 and current() nothing until a move, pick or refresh clears the flag.
void GridList::moveNext() {
    if (count() <= 0 || pastEnd_) return;
    if (dc_->AbsolutePosition() >= count()) {
        pastEnd_ = true;
        grid_->clearSelection();
        return;
    }
    dc_->setAbsolutePosition(dc_->AbsolutePosition() + 1);
}

int GridList::position() const { return pastEnd_ ? 0 : dc_->AbsolutePosition(); }

QVariant GridList::current(const QString& field) const {
    if (!hasRow()) return {};
    return dc_->current(field);
}

bool GridList::hasField(const QString& field) const {
    return dc_->recordset().IsOpen() && dc_->recordset().fieldIndex(field) >= 0;
}

// ---- Poller ----

Poller::Poller(Player* player, QObject* parent) : QObject(parent), player_(player) {
    timer_ = new QTimer(this);
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &Poller::tick);
}

void Poller::start() { timer_->start(); }
void Poller::stop() { timer_->stop(); }
bool Poller::running() const { return timer_->isActive(); }

void Poller::tick() {
    if (halted_ || !onTick) return;
    try {
        onTick();
    } catch (const std::exception& e) {
        // Halted before onError runs: if the report opens a dialog with its own event loop, ticks
        // arriving meanwhile return at once. The timer keeps running, and start() does not lift
        // the halt; resume() does.
        halted_ = true;
        if (onError) onError(e);
    }
}

// Wrapping takes two calls: from the last row the first call only steps past the end and plays
// nothing, the next goes to row 1 and plays it. With repeat the cursor is not moved, so a list
// standing past its end plays nothing.
void Poller::advance(RowCursor& list, bool repeat, const std::function<void()>& playCurrent) {
    if (!finished() || list.count() <= 0) return;
    if (!repeat) {
        if (list.pastEnd()) list.moveFirst();
        else list.moveNext();
    }
    if (list.hasRow()) playCurrent();
}

} // namespace media
