#include "core/ui/treewidget.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <stdexcept>

namespace ui {

TreeWidget::TreeWidget(QWidget* parent) : QTreeWidget(parent) {
    // connected before any window's handler, so theirs see the line chosen
    connect(this, &QTreeWidget::itemClicked, this, &TreeWidget::chooseClicked);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!inDoubleClick_) emit dblClick(item);
    });
}

void TreeWidget::chooseClicked(QTreeWidgetItem* item) {
    // a click on the text has made the line current already; one on its check
    // box has not (Qt's delegate takes that press)
    if (!item || item == currentItem()) return;
    QItemSelectionModel::SelectionFlags how =
        selectionMode() == MultiSelection ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == SelectRows) how |= QItemSelectionModel::Rows;
    setCurrentItem(item, 0, how);
}

void TreeWidget::focusInEvent(QFocusEvent* event) {
    // Qt makes the first line current (not selected) when the control takes
    // focus with none current; that line was not chosen by anyone
    const bool hadCurrent = currentIndex().isValid();
    QTreeWidget::focusInEvent(event);
    const QModelIndex now = currentIndex();
    if (!hadCurrent && now.isValid() && !selectionModel()->isSelected(now))
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TreeWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    inDoubleClick_ = true;
    QTreeWidget::mouseDoubleClickEvent(event);   // selection, expansion; its itemDoubleClicked is not ours
    inDoubleClick_ = false;
    if (event->button() == Qt::LeftButton) emit dblClick(item);
}

void TreeWidget::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    // Qt would make a neighbour of the removed current line current (and, in
    // single selection, selected): nobody chose it
    const QModelIndex cur = currentIndex();
    for (QModelIndex i = cur; i.isValid(); i = i.parent()) {
        if (i.parent() == parent && i.row() >= start && i.row() <= end) {
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            break;
        }
    }
    QTreeWidget::rowsAboutToBeRemoved(parent, start, end);
}

TreeWidget* treeWidget(QTreeWidget* view) {
    auto* t = qobject_cast<TreeWidget*>(view);
    if (!t) throw std::logic_error("list or tree not made by ui::reportList/ui::treeView: " + view->objectName().toStdString());
    return t;
}

} // namespace ui
