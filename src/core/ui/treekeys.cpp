
/*
 * Stores, reads and searches node keys in column 0's user role, apart from the text shown.
 */
#include "core/ui/treekeys.h"
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace ui {

QString nodeKey(const QTreeWidgetItem* node) { return node ? node->data(0, Qt::UserRole).toString() : QString(); }

QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (nodeKey(*it) == key) return *it;
    return nullptr;
}

QTreeWidgetItem* addNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text) {
    // The constructor attaches the node at the end of its parent's children, and the tree then
    // owns it.
    auto* n = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    n->setText(0, text);
    n->setData(0, Qt::UserRole, key);
    return n;
}

} // namespace ui
