#pragma once
// Trees whose nodes carry a key: the key lives in column 0's user data, as the
// system's trees key their nodes ("bktree_boot", "bktree_K_<id>", ...).

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

// The node's key; empty for no node.
QString nodeKey(const QTreeWidgetItem* node);
// The first node (depth first) with the key, or null.
QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& key);
// A new node with text in column 0, under `parent` or at the top of `tree` when null.
QTreeWidgetItem* addNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text);

} // namespace ui
