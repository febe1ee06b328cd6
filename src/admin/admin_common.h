// Helpers the user and account-set windows share: the shop tree with its rights
// list, list-view columns in twips and the small placement helpers.
#pragma once
#include "core/ui/treekeys.h"

#include <QString>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace admin {

// The password a new user starts with; an installation setting.
QString defaultNewUserPassword();

// A shop counts as granted only when its whole id is an item of the list ("3,7,0").
bool shopGranted(const QString& shopList, const QString& shopId);

// Node keys live in column 0's user data, as the system's trees key their nodes.
using ui::findNode;
using ui::nodeKey;

// Rebuilds a shop tree: the root "bktree_boot" with rootText, expanded and checked,
// one node "bktree_treeid_K_<ShopID>" per row of G_Cfg_ShopList in the order the
// shop database returns, checked when granted by shopList (nothing checked when
// shopList is empty).
void fillShopTree(QTreeWidget* tree, const QString& rootText, const QString& shopList);
// The rights list of the checked shops, in the shop table's order, ending in "0".
QString shopListFromTree(QTreeWidget* tree);

// Column widths given in twips.
int twips(int tw);
// 300 twips from the top and the left of the screen (top-level windows).
void placeTopLeft(QWidget* w);

} // namespace admin
