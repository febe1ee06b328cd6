/*
 * Turns a user's shop rights into a checkable tree and back again. The rights travel as text:
 * fillShopTree reads each shop from the database and asks shopGranted whether to check its node,
 * and shopListFromTree rebuilds the text from the checks. Both build node keys the same way from
 * the shop's untrimmed id, and that shared key is how a check finds its shop again.
 */
#include "admin/admin_common.h"

#include "core/session.h"
#include "core/settings.h"

#include <QTreeWidget>

namespace admin {

QString defaultNewUserPassword() {
    return core::setting(u"admin/default_password");
}

bool shopGranted(const QString& shopList, const QString& shopId) {
    const QString id = shopId.trimmed();
    // Without this an empty id would match the empty items of a list such as "3,,0".
    if (id.isEmpty()) return false;
    const QStringList items = shopList.split(QLatin1Char(','));
    for (const QString& item : items)
        if (item.trimmed() == id) return true;
    return false;
}

void fillShopTree(QTreeWidget* tree, const QString& rootText, const QString& shopList) {
    tree->clear();
    auto* root = new QTreeWidgetItem(tree, QStringList(rootText));
    root->setData(0, Qt::UserRole, QStringLiteral("bktree_boot"));
    root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
    root->setCheckState(0, Qt::Unchecked);
    ado::Recordset rs(QStringLiteral("select ShopID, ShopName from G_Cfg_ShopList"), core::session().ShopConn);
    for (; !rs.eof(); rs.MoveNext()) {
        const QString id = rs.text(QStringLiteral("ShopID"));
        auto* node = new QTreeWidgetItem(root, QStringList(rs.text(QStringLiteral("ShopName"))));
        node->setData(0, Qt::UserRole, QString(QStringLiteral("bktree_treeid_K_") + id));
        node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
        node->setCheckState(0, shopGranted(shopList, id) ? Qt::Checked : Qt::Unchecked);
    }
    root->setExpanded(true);
    root->setCheckState(0, Qt::Checked);
}

QString shopListFromTree(QTreeWidget* tree) {
    QString list;
    ado::Recordset rs(QStringLiteral("select ShopID from G_Cfg_ShopList"), core::session().ShopConn);
    for (; !rs.eof(); rs.MoveNext()) {
        const QString id = rs.text(QStringLiteral("ShopID"));
        QTreeWidgetItem* node = findNode(tree, QStringLiteral("bktree_treeid_K_") + id);
        if (node && node->checkState(0) == Qt::Checked) list += id.trimmed() + QLatin1Char(',');
    }
    // The closing "0" follows the last comma, so shops 3 and 7 give "3,7,0" and no checked shop
    // gives "0".
    return list + QLatin1Char('0');
}

// A pixel is 15 twips at 96 dpi, and the division drops any rest: 300 gives 20.
int twips(int tw) { return tw / 15; }

void placeTopLeft(QWidget* w) { w->move(twips(300), twips(300)); }

} // namespace admin
