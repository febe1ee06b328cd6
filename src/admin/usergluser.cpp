/*
 * Lists the system users of the current account set, newest first, and opens the forms that add or
 * edit one. The overrides supply the columns, row texts and queries for UserListBase. A double
 * click hands the row's usernum to the editor through the session's PickedUserNum, and
 * afterRowAdded uses the same value to select that user again when rows are added.
 */
#include "admin/usergluser.h"

#include "admin/usergl_add.h"
#include "admin/usergl_qx.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/guard.h"
#include "core/ui/treewidget.h"

#include <QAction>
#include <QTreeWidget>

namespace admin {

usergluser::usergluser() {
    setWindowTitle(QStringLiteral("用户管理"));
    buildToolbar(3);
    buttons[1]->setToolTip(QStringLiteral("增加用户"));
    buttons[1]->setText(QStringLiteral("增加用户"));
    // The handler counts buttons from 1, so the action at position 1 is passed as 2.
    ui::on(buttons[1], &QAction::triggered, static_cast<QObject*>(this), [this] { Toolbar1_ButtonClick(2); });
    ui::onDoubleClick(ListView1, this, &usergluser::ListView1_DblClick);
}

QStringList usergluser::headings() const {
    return {QStringLiteral("会员ID"), QStringLiteral("usernum"), QStringLiteral("会员姓名"), QStringLiteral("电话"),
            QStringLiteral("工作部门"), QStringLiteral("账号状态(内网/外网/weboa)"), QStringLiteral("注册日期"),
            QStringLiteral("身份证号")};
}
// Matched by position with headings() and rowValues(). Width 0 keeps usernum out of sight, yet
// ListView1_DblClick reads it from column 1.
QList<int> usergluser::widths() const { return {2000, 0, 2000, 2000, 4000, 2000, 4000, 4000}; }

QStringList usergluser::rowValues(ado::Recordset& rs) const {
    auto t = [&rs](const char* c) { return rs.text(QString::fromLatin1(c)); };
    // The three switches share one cell, for example 开通/关闭/开通.
    return {t("UserId"), t("usernum"), t("username"), t("HomePhone"), t("departname"),
            t("netok1") + QLatin1Char('/') + t("netok2") + QLatin1Char('/') + t("netok3"), t("addtime"),
            t("CompPhone") + QLatin1Char('/') + t("Usersfz")};
}

ado::Bound usergluser::loadQuery() const {
    return QStringLiteral("select * from buser where usertype='系统用户' and zhangtao=") +
           sql::value(core::session().CurrentAccountSet) + QStringLiteral(" order by addtime desc");
}

// Differs from loadQuery in that the user type is the chosen category instead of the fixed 系统用户.
ado::Bound usergluser::categoryQuery(const QString& category) const {
    return QStringLiteral("select * from buser where zhangtao=") + sql::value(core::session().CurrentAccountSet) +
           QStringLiteral(" and usertype=") + sql::value(category) + QStringLiteral(" order by addtime desc");
}

void usergluser::afterRowAdded(QTreeWidgetItem* row, ado::Recordset& rs) {
    const QString picked = core::session().PickedUserNum;
    if (!picked.isEmpty() && rs.text(QStringLiteral("usernum")) == picked) {
        ListView1->setCurrentItem(row);
        row->setSelected(true);
    }
}

void usergluser::Toolbar1_ButtonClick(int index) {
    if (index == 2) ui::form<usergl_add>().Show();
}

void usergluser::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0) return;
    QTreeWidgetItem* row = ListView1->currentItem();
    if (!row) return;
    // Must be set before the editor loads, because its cs() reads the user from here.
    core::session().PickedUserNum = row->text(1);
    // Asked before the editor is fetched: a newly loaded one runs cs() from its own Form_Load, an
    // open one needs the call below.
    const bool wasLoaded = ui::formLoaded<usergl_qx>();
    usergl_qx& editor = ui::form<usergl_qx>();
    if (wasLoaded) editor.cs();   // an editor still open shows the newly picked user
    editor.ShowModal();
}

UI_REGISTER_FORM(usergluser);

} // namespace admin
