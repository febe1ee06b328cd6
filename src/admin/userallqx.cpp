/*
 * On loading, hands the session's UserShopList to fillShopTree, with a caption made from the
 * current user id; it has no handler for clicks and saves nothing.
 */
#include "admin/userallqx.h"

#include "admin/admin_common.h"
#include "core/session.h"
#include "core/ui/controls.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace admin {

userallqx::userallqx() {
    setWindowTitle(QStringLiteral("用户权限"));
    setMdiChild(true);
    TreeView1 = ui::treeView(this, "TreeView1");
    (new QVBoxLayout(this))->addWidget(TreeView1);
}

void userallqx::Form_Load() {
    const core::Session& s = core::session();
    fillShopTree(TreeView1, s.CurrentUserId + QStringLiteral(" 所拥有的权限"), s.UserShopList);
}

UI_REGISTER_FORM(userallqx);

} // namespace admin
