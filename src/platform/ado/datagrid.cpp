/*
 * Serves a recordset to Qt views as a table model and keeps a grid's current row in step with the
 * model's position. A move or a Refresh goes out as positionChanged, on which the grid selects the
 * matching row with following_ set; a row change made while following_ is clear is a pick and goes
 * the other way, through picked() to the control, which signals back. Positions count from 1, with
 * 0 for none, while Qt rows count from 0. Cells are read by moving the recordset's cursor, so
 * current(), data() and setData() seek before they touch a field.
 */
#include "platform/ado/datagrid.h"

#include <QDebug>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScopedValueRollback>
#include <exception>

namespace ado {

namespace {
// Built on the first call, so a reporter can be installed whatever order static objects are set up
// in.
std::function<void(const Error&)>& errorReporter() {
    static std::function<void(const Error&)> r;
    return r;
}
DataGrid::PickScope& pickScope() {
    static DataGrid::PickScope s;
    return s;
}
} // namespace

void DataControl::setErrorReporter(std::function<void(const Error&)> report) { errorReporter() = std::move(report); }
void DataControl::reportError(const Error& e) {
    if (errorReporter()) errorReporter()(e);
    else qWarning().noquote() << e.text();
}

DataControl::DataControl(QObject* parent) : QAbstractTableModel(parent) {}
DataControl::~DataControl() = default;

// Closing the old recordset and zeroing the counters happen inside the reset, so views do not read
// old rows from a new recordset. If opening fails, the model is left with no rows and position 0,
// the reset is still ended, and the error goes on to the caller without any of the three signals.
void DataControl::Refresh() {
    beginResetModel();
    rs_.Close();
    rows_ = 0;
    readFailed_ = false;
    try {
        if (!conn_.IsOpen() || conn_.ConnectionString != ConnectionString) conn_.Open(ConnectionString);
        rs_.Open(RecordSource, conn_);
        rows_ = rs_.RecordCount();
    } catch (...) {
        pos_ = 0;
        endResetModel();
        throw;
    }
    // Set before endResetModel, so whatever reads the position during the reset's signals gets the
    // new one.
    pos_ = rows_ > 0 ? 1 : 0;
    endResetModel();
    emit refreshed();
    emit positionChanged();
    emit MoveComplete();
}

// The target is clamped to the rows there are: of 5 rows, 9 lands on 5 and 0 on 1. The signals go
// out even when the position stays the same.
void DataControl::setAbsolutePosition(int pos) {
    if (rows_ <= 0) pos_ = 0;
    else pos_ = qBound(1, pos, rows_);
    emit positionChanged();
    emit MoveComplete();
}

// Without a current row this returns before looking the name up, so an unknown column throws only
// when there is a row. The seek is needed because painting, through data(), leaves the cursor on
// other rows.
QVariant DataControl::current(const QString& name) {
    if (pos_ <= 0 || !rs_.IsOpen()) return {};
    const int i = rs_.fieldIndex(name);
    if (i < 0) throw Error(QStringLiteral("列不存在：") + name);
    rs_.setAbsolutePosition(pos_);
    if (rs_.eof()) return {};
    return rs_[i].Value();
}

int DataControl::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int DataControl::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !rs_.IsOpen() ? 0 : rs_.FieldCount();
}

QVariant DataControl::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    try {
        rs_.setAbsolutePosition(index.row() + 1);
        if (rs_.eof()) return {};
        if (masked_.contains(rs_.FieldName(index.column()).toLower())) return QStringLiteral("******");
        return rs_[index.column()].toString();
    } catch (const Error& e) {
        // the cell stays empty; the first failure after a refresh is told
        if (!readFailed_) {
            // Set before the report is queued, so a repaint that fails on 40 cells tells one
            // error. The lambda holds its own copy of e, which is gone by the time the event loop
            // runs it.
            readFailed_ = true;
            QMetaObject::invokeMethod(const_cast<DataControl*>(this), [e] { reportError(e); }, Qt::QueuedConnection);
        }
        return {};
    }
}

QVariant DataControl::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal && headings_.contains(section)) return headings_.value(section);
    if (o == Qt::Horizontal && rs_.IsOpen() && section < rs_.FieldCount()) return rs_.FieldName(section);
    if (o == Qt::Vertical) return section + 1;
    return {};
}

Qt::ItemFlags DataControl::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A masked column stays read-only even with AllowUpdate: its editor would open on the stars
    // and could store them as the value.
    if (AllowUpdate && index.isValid() && !masked_.contains(rs_.FieldName(index.column()).toLower()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataControl::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        rs_.setAbsolutePosition(index.row() + 1);
        rs_[index.column()] = value;
        rs_.Update();
    } catch (const Error& e) {
        rs_.CancelUpdate();   // the row as stored, not the refused value
        reportError(e);
        // Sent on failure too, so the views read the cell again after the cancel.
        emit dataChanged(index, index);
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);   // one row: the control's
    verticalHeader()->setDefaultSectionSize(22);
}

// setModel gives the view a new selection model, so the link to selectionModel() has to be made
// after it. The old links are cut first, or the former control would go on moving this grid.
void DataGrid::setDataSource(DataControl* dc) {
    for (const QMetaObject::Connection& c : std::as_const(links_)) QObject::disconnect(c);
    links_.clear();
    dc_ = dc;
    setModel(dc);
    if (!dc) return;
    links_ << connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& now, const QModelIndex& before) {
        // Moving between columns of one row raises nothing. Row 4 here is position 5, and it
        // counts as a pick only if the control is not there already.
        if (now.row() != before.row()) emit currentRowChanged(now.isValid() ? now.row() : -1);
        if (!following_ && now.isValid() && now.row() + 1 != dc_->AbsolutePosition()) picked(now.row() + 1);
    });
    // a reset leaves no current row and says nothing of it; a refresh with rows
    // makes its first row current (positionChanged), which signals by itself
    links_ << connect(dc, &DataControl::refreshed, this, [this] {
        if (dc_->rowCount() == 0) emit currentRowChanged(-1);
    });
    links_ << connect(dc, &DataControl::positionChanged, this, [this] { showControlRow(); });
    showControlRow();
}

void DataGrid::followCurrentRow(std::function<void(int)> pick) { pick_ = std::move(pick); }

// The fallback goes by visual order, so with rearranged columns it is the first one shown, not the
// lowest index.
int DataGrid::shownColumn() const {
    const QModelIndex at = currentIndex();
    if (at.isValid() && !isColumnHidden(at.column())) return at.column();
    for (int v = 0; v < horizontalHeader()->count(); ++v)
        if (const int c = horizontalHeader()->logicalIndex(v); !isColumnHidden(c)) return c;
    return 0;
}

void DataGrid::showControlRow() {
    if (!dc_) return;
    const int pos = dc_->AbsolutePosition();
    // Marks the selection change below as the control's own, so it is not sent back as a pick; the
    // former value returns on leaving, by an exception too.
    const QScopedValueRollback<bool> following(following_, true);
    if (pos > 0 && pos <= dc_->rowCount()) {
        // selects the row too, and brings it into view when the grid shows; only
        // the rows in view are read
        setCurrentIndex(dc_->index(pos - 1, shownColumn()));
    } else {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    }
}

void DataGrid::setPickScope(PickScope scope) { pickScope() = std::move(scope); }

// Takes a 1-based row. In the comparison at the end, a grid without a current row gives -1 + 1 =
// 0, which equals the control's position for none, so no jump back is queued.
void DataGrid::picked(int row) {
    // Qt's item view calls this, outside any handler
    const QPointer<DataGrid> self(this);
    const auto move = [this, row] {
        if (pick_) pick_(row);
        else dc_->setAbsolutePosition(row);
    };
    if (pickScope()) {
        pickScope()(this, move);
    } else {
        try {
            move();
        } catch (const Error& e) {
            DataControl::reportError(e);
        } catch (const std::exception& e) {
            DataControl::reportError(Error(QString::fromStdString(e.what())));
        } catch (...) {
            // a handler whose window closed under it just stops
        }
    }
    if (!self) return;   // deleted by what the move's handlers let through
    // a pick that did not move the control: back to the control's row once the
    // view has finished with the click
    if (dc_ && currentRow() + 1 != dc_->AbsolutePosition())
        QMetaObject::invokeMethod(this, [this] { showControlRow(); }, Qt::QueuedConnection);
}

QItemSelectionModel::SelectionFlags DataGrid::selectionCommand(const QModelIndex& index, const QEvent* e) const {
    const QItemSelectionModel::SelectionFlags command = QTableView::selectionCommand(index, e);
    if (!index.isValid() || (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void DataGrid::showEvent(QShowEvent* e) {
    QTableView::showEvent(e);
    // a move made while hidden (a window's load) could not scroll: the control's
    // row comes into view as the grid first shows it
    if (!dc_ || !currentIndex().isValid()) return;
    // Qt puts item layout off; it is done now so that scrollTo works from current row geometry.
    executeDelayedItemsLayout();
    scrollTo(dc_->index(currentIndex().row(), shownColumn()));
}

// Reads through data(), so a masked column gives its stars.
QString DataGrid::cellText(int column) const {
    if (!dc_ || !currentIndex().isValid()) return {};
    return dc_->data(dc_->index(currentIndex().row(), column), Qt::DisplayRole).toString();
}

} // namespace ado
