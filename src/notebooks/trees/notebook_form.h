// The window frame every tree notebook shares: the toolbar (buttons 2 add, 4 save,
// 6 delete; 1, 3, 5 and 7 separators), the tree frame on the left, the narrow bar
// that hides and shows it, and the display frame on the right that each window fills.
#pragma once
#include "core/ui/form.h"
#include "notebooks/trees/notetree.h"

class QAction;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QVBoxLayout;

namespace notebooks {

class NotebookForm : public ui::FormBase {
    Q_OBJECT
public:
    QToolBar* Toolbar1;
    QGroupBox* Frame1;
    QTreeWidget* TreeView1;
    QPushButton* Image1;
    QGroupBox* Frame2;

    // The toolbar button at this index (1..7; separators included).
    QAction* toolButton(int index) const { return buttons_.value(index - 1); }

    void Toolbar1_ButtonClick(int index);
    void Image1_Click();
    virtual void TreeView1_Click() = 0;

protected:
    struct Frames {
        QString caption, treeFrame, displayFrame;
        bool buttonTexts = true;   // captions beside the pictures
    };
    NotebookForm(NoteTreeSetup shape, const Frames& frames);

    virtual void addNode() { tree_.addCommand(); }
    virtual void saveNode() = 0;
    virtual void deleteNode() { tree_.deleteCommand(); }
    // "当前运行状态: ..." while the main window runs, as most notebooks do.
    void writeStatusWhileMainRuns();

    QVBoxLayout* treeFrameLayout;      // inside Frame1, TreeView1 last
    QVBoxLayout* displayFrameLayout;   // inside Frame2, empty
    NoteTree tree_;

private:
    QList<QAction*> buttons_;
    int navFlag_ = 0;
};

} // namespace notebooks
