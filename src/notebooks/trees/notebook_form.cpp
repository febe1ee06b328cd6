/*
 * Builds the frame of a tree notebook and routes its toolbar and tree clicks to virtual methods
 * that each window can override. The base constructor creates the toolbar, tree and empty display
 * frame, and a derived constructor then fills displayFrameLayout. Hiding the tree frame gives its
 * width to the display frame.
 */
#include "notebooks/trees/notebook_form.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace notebooks {

// The tree widget doesn't exist yet when members are initialised, so tree_ first only holds the
// shape, with a null widget.
NotebookForm::NotebookForm(NoteTreeSetup shape, const Frames& frames)
    : tree_(nullptr, std::move(shape)) {
    setWindowTitle(frames.caption);
    Toolbar1 = ui::make<QToolBar>(this, "Toolbar1");
    Toolbar1->setIconSize(QSize(32, 32));
    Toolbar1->setToolButtonStyle(frames.buttonTexts ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    const QIcon pictures[] = {QIcon(QStringLiteral(":/icons/accessories-text-editor.png")),
                              style()->standardIcon(QStyle::SP_DialogSaveButton), style()->standardIcon(QStyle::SP_TrashIcon)};
    const QString texts[] = {QStringLiteral("新建"), QStringLiteral("保存"), QStringLiteral("删除")};
    // Odd positions are separators and even ones are commands: i = 2, 4, 6 picks index 0, 1, 2 of
    // pictures and texts, so both arrays must keep the order add, save, delete.
    for (int i = 1; i <= 7; ++i) {
        auto* a = ui::make<QAction>(this, QStringLiteral("Toolbar1_Button%1").arg(i));
        if (i % 2 == 1) a->setSeparator(true);
        else {
            a->setIcon(pictures[i / 2 - 1]);
            a->setText(texts[i / 2 - 1]);
            ui::on(a, &QAction::triggered, static_cast<QObject*>(this), [this, i] { Toolbar1_ButtonClick(i); });
        }
        // Separators are stored too, so that toolButton(4) finds the save button at list index 3.
        buttons_ << a;
        Toolbar1->addAction(a);
    }

    Frame1 = ui::make<QGroupBox>(this, "Frame1", frames.treeFrame);
    Frame1->setFixedWidth(270);   // wide enough for "创建时间：" and a creation time
    TreeView1 = ui::treeView(Frame1, "TreeView1");
    treeFrameLayout = new QVBoxLayout(Frame1);
    treeFrameLayout->addWidget(TreeView1, 1);
    // This replaces the whole NoteTree, so settings such as year or entryDependents must be made
    // after this line, for example in a derived constructor.
    tree_ = NoteTree(TreeView1, tree_.shape());

    Image1 = ui::paneToggle(this, "Image1", Qt::LeftArrow);
    Frame2 = ui::make<QGroupBox>(this, "Frame2", frames.displayFrame);
    displayFrameLayout = new QVBoxLayout(Frame2);

    auto* body = new QHBoxLayout;
    body->addWidget(Frame1);
    body->addWidget(Image1);
    body->addWidget(Frame2, 1);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Toolbar1);
    v->addLayout(body, 1);

    ui::on(Image1, &QPushButton::clicked, this, &NotebookForm::Image1_Click);
    // The lambda makes a virtual call at click time, when the derived window is complete, so its
    // override runs.
    ui::on(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_Click(); });
}

void NotebookForm::Toolbar1_ButtonClick(int index) {
    switch (index) {
    case 2: addNode(); break;
    case 4: saveNode(); break;
    case 6: deleteNode(); break;
    default: break;
    }
}

// navFlag_ is 0 while the tree frame is shown and 1 while it is hidden; it must change together
// with the arrow.
void NotebookForm::Image1_Click() {
    // the layout gives the display frame the room the tree frame leaves
    if (navFlag_ == 0) {
        Frame1->hide();
        ui::setPaneToggle(Image1, Qt::RightArrow);
        navFlag_ = 1;
    } else {
        Frame1->show();
        ui::setPaneToggle(Image1, Qt::LeftArrow);
        navFlag_ = 0;
    }
}

void NotebookForm::writeStatusWhileMainRuns() {
    if (core::session().RunMode == QStringLiteral("主程序")) writeStatus();
}

} // namespace notebooks
