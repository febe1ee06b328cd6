// The data control and its bound grid: a control holds a connection string and
// a record source; the grid shows the recordset, writes edits back and always
// stands on the control's current row.
#pragma once
#include "platform/ado/ado.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QList>
#include <QSet>
#include <QTableView>
#include <functional>

namespace ado {

class DataControl : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;

    QString ConnectionString;
    Bound RecordSource;          // a text, or a text with its bound values
    bool AllowUpdate = false;

    // Opens (again) ConnectionString with RecordSource and resets the view.
    void Refresh();
    Recordset& recordset() { return rs_; }
    Connection& connection() { return conn_; }
    void maskColumn(const QString& name) { masked_.insert(name.toLower()); }
    // A heading of its own for a column (else the field's name).
    void setHeading(int column, const QString& text) { headings_.insert(column, text); }

    // The current row, as the data control keeps it: 1-based, 0 when there is
    // none (an empty or closed recordset, which reads as EOF and BOF at once).
    // Refresh stands on the first row; every move and every Refresh raises
    // MoveComplete at once, before the caller's next step.
    int AbsolutePosition() const { return pos_; }
    void setAbsolutePosition(int pos);
    bool eof() const { return pos_ == 0; }
    bool bof() const { return pos_ == 0; }
    int count() const { return rows_; }
    // A column of the current row by name (the first of that name); invalid at EOF.
    QVariant current(const QString& name);
    QString currentText(const QString& name) { return current(name).toString(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit the user makes in the grid: written to the row at once. A database
    // error is reported (errorReporter) and the cell keeps its stored value; the
    // error never reaches Qt's own code, which calls this.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // How the grid's errors reach the user: the error guard's message box, installed
    // by core/ui (a warning until then). Reads report their first error after each
    // Refresh once control is back in the event loop (a cell is read while painting).
    static void setErrorReporter(std::function<void(const Error&)> report);
    static void reportError(const Error& e);

signals:
    // After every Refresh, with the rows read again.
    void refreshed();
    // Every move and every Refresh, just before MoveComplete: the bound grid takes
    // the new row here, so the window's MoveComplete handlers find it there already.
    void positionChanged();
    void MoveComplete();

private:
    int pos_ = 0;
    Connection conn_;
    mutable Recordset rs_;
    int rows_ = 0;
    mutable bool readFailed_ = false;   // since the last Refresh
    QSet<QString> masked_;
    QHash<int, QString> headings_;
};

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    void setDataSource(DataControl* dc);
    DataControl* dataSource() const { return dc_; }
    // Text of a cell of the current row, as the system reads grid columns.
    QString cellText(int column) const;
    // The current row (-1: none).
    int currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    // The grid's current and highlighted row is always the control's current row,
    // whoever moves the control (a move in code, a Refresh); a row the user picks
    // (click, keys) becomes the control's current row, raising MoveComplete. Only
    // one row is highlighted, whatever the click (on no row, with Ctrl). By default
    // a pick moves the control itself; `pick`, when given, is called with the
    // picked 1-based row instead. Either runs inside the pick scope (below). The
    // pick must move the control: the grid goes back to the control's row if it
    // did not.
    void followCurrentRow(std::function<void(int)> pick = {});
    // How a pick's move runs: core/ui installs its guarded scope here, so the
    // control's MoveComplete handlers that a click or a key runs are window
    // handlers like any other (a window closed under them goes only after them).
    // The scope gets the grid, to skip a grid of a closed window. Without one the
    // grid reports the move's errors itself.
    using PickScope = std::function<void(QObject* grid, const std::function<void()>& move)>;
    static void setPickScope(PickScope scope);
signals:
    // The current row changed: by the user, by a move of the control, and after each
    // refresh of the data control (the first row then current, -1 for an empty result).
    void currentRowChanged(int row);
protected:
    void showEvent(QShowEvent* e) override;
    // A click on no row, or one that would unselect the highlighted row, changes
    // nothing: the control's row stays highlighted.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* e = nullptr) const override;
private:
    void showControlRow();
    void picked(int row);
    int shownColumn() const;   // the current column if shown, else the first shown
    bool following_ = false;
    DataControl* dc_ = nullptr;
    std::function<void(int)> pick_;
    QList<QMetaObject::Connection> links_;
};

} // namespace ado
