/*
 * Checks the pieces windows are built from: factories that create a named control under a parent,
 * tree nodes looked up by a string key, and a busy flag held for one scope. Each test keeps its
 * objects in local variables, so nothing carries over to the next.
 */
#include "core/ui/busy.h"
#include "core/ui/controls.h"
#include "core/ui/treekeys.h"
#include "support/suite_test.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

namespace {

TEST(controls, each_factory_names_its_control_and_keeps_the_parent) {
    QWidget w;
    QTimer* t = ui::make<QTimer>(&w, "Timer1");
    QGroupBox* g = ui::make<QGroupBox>(&w, "Frame1", QStringLiteral("框"));
    QPushButton* b = ui::button(g, "Command1", QStringLiteral("确定"));
    QLineEdit* p = ui::passwordEdit(g, "Text1", QStringLiteral("secret"));
    QComboBox* c = ui::editableCombo(g, "Combo1", {QStringLiteral("甲"), QStringLiteral("乙")});
    QDateEdit* d = ui::dateEdit(g, "da1");
    QTreeWidget* l = ui::reportList(g, "ListView1");
    EXPECT_EQ(w.findChild<QTimer*>(QStringLiteral("Timer1")), t);
    EXPECT_EQ(g->title(), QStringLiteral("框"));
    // Command1 sits inside the group box, but findChild searches the whole subtree, so it is still
    // reachable from the window.
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("Command1")), b);
    EXPECT_EQ(b->parent(), g);
    EXPECT_EQ(b->text(), QStringLiteral("确定"));
    EXPECT_EQ(p->echoMode(), QLineEdit::Password);
    EXPECT_EQ(p->text(), QStringLiteral("secret"));
    EXPECT_TRUE(c->isEditable());
    EXPECT_EQ(c->currentText(), QStringLiteral("甲"));   // the first item shows
    EXPECT_EQ(c->count(), 2);
    EXPECT_EQ(d->date(), QDate::currentDate());
    EXPECT_EQ(d->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_FALSE(l->rootIsDecorated());
    // arg(2) turns Option1(%1) into Option1(2); the parentheses and number must reach objectName
    // unchanged.
    EXPECT_EQ(ui::make<QRadioButton>(g, QStringLiteral("Option1(%1)").arg(2), QStringLiteral("关机"))->objectName(),
              QStringLiteral("Option1(2)"));
}

TEST(controls, keyed_tree_nodes_are_found_by_key_at_any_depth) {
    QTreeWidget tree;
    QTreeWidgetItem* root = ui::addNode(&tree, nullptr, QStringLiteral("bktree_boot"), QStringLiteral("根"));
    // The inner call runs first and its node becomes the parent, giving the chain bktree_boot, k1,
    // k2.
    QTreeWidgetItem* leaf = ui::addNode(&tree, ui::addNode(&tree, root, QStringLiteral("k1"), QStringLiteral("一")),
                                        QStringLiteral("k2"), QStringLiteral("二"));
    EXPECT_EQ(ui::findNode(&tree, QStringLiteral("k2")), leaf);
    EXPECT_EQ(leaf->text(0), QStringLiteral("二"));
    EXPECT_EQ(ui::nodeKey(leaf->parent()), QStringLiteral("k1"));
    EXPECT_EQ(ui::findNode(&tree, QStringLiteral("none")), nullptr);
    // A null node has an empty key, so the result of a failed findNode can be passed straight in.
    EXPECT_EQ(ui::nodeKey(nullptr), QString());
}

TEST(controls, busy_mark_is_cleared_when_the_handler_throws) {
    bool busy = false;
    try {
        // Unwinding destroys the mark before the catch body runs, and that resets the flag.
        ui::BusyMark mark{busy};
        EXPECT_TRUE(busy);
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(busy);
}

} // namespace
