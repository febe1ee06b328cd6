#pragma once
// Every list and tree of the windows is this QTreeWidget (ui::reportList and
// ui::treeView make it). The windows were written for controls whose events
// differ from Qt's; the differences are settled here, once:
// - a double click anywhere on the control is its double click (dblClick), with
//   the line under the mouse, or null on an empty area or an empty control;
// - the current line is the one the user chose (clicked, moved to by keys) or the
//   code chose: taking focus chooses nothing, and a chosen line that goes
//   leaves none chosen (Qt would make its neighbour current);
// - a click on a line's check box is a click on that line: the line becomes the
//   chosen one before any itemClicked handler of the window runs.
#include <QTreeWidget>

#include "core/ui/guard.h"

namespace ui {

class TreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeWidget(QWidget* parent = nullptr);

signals:
    // A double click anywhere on the control; itemDoubleClicked sent by code
    // arrives here too, so a handler never runs twice for one double click.
    void dblClick(QTreeWidgetItem* item);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

private:
    bool inDoubleClick_ = false;
    void chooseClicked(QTreeWidgetItem* item);
};

// The control as a ui::TreeWidget; it throws for a QTreeWidget made otherwise.
TreeWidget* treeWidget(QTreeWidget* view);

// The double click of a list or tree, under the error guard: `slot` takes the
// line under the mouse (QTreeWidgetItem*, null on an empty area) or nothing.
template <class Receiver, class Slot>
QMetaObject::Connection onDoubleClick(QTreeWidget* view, Receiver* r, Slot slot) {
    return on(treeWidget(view), &TreeWidget::dblClick, r, slot);
}

} // namespace ui
