/*
 * Fills the paged user list with staff columns and queries, and adds a toolbar whose buttons open
 * other staff windows by name. The constructor has the base build the toolbar, then labels its
 * buttons from a table and connects each to Toolbar1_ButtonClick with its position. The opened
 * windows can read the chosen member through selectedUserId() and selectedIdKey(), which depend on
 * the list's current row and on the column order.
 */
#include "admin/usergl.h"

#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"

#include <QAction>
#include <QTreeWidget>

namespace admin {

namespace {
// Toolbar buttons: caption and the staff window each opens (empty: no action).
struct StaffButton {
    // Counted from 1 and even, since buildToolbar makes the odd positions separators. The switch
    // in Toolbar1_ButtonClick uses the same numbers.
    int index;
    const char* caption;
    const char* window;
};
const StaffButton kButtons[] = {
    {2, "业绩", ""}, {4, "打卡", "user_dk2"}, {6, "请假考勤", ""},
    {8, "工作上报", "user_work"}, {10, "工资查询", "yggz1"}, {12, "任务管理", "renwu"},
};
} // namespace

usergl::usergl() {
    setWindowTitle(QStringLiteral("员工工作综合管理"));
    // Must come before the loop, which indexes the actions created here.
    buildToolbar(13);
    buttons[6]->setToolTip(QStringLiteral("考勤统计"));
    for (const StaffButton& b : kButtons) {
        QAction* a = buttons[b.index - 1];
        a->setText(QString::fromUtf8(b.caption));
        a->setToolTip(QString::fromUtf8(b.caption));
        // A staff window that is not part of this build leaves its button disabled.
        if (*b.window) a->setEnabled(ui::windowBuilt(QString::fromUtf8(b.window)));
        const int index = b.index;
        ui::on(a, &QAction::triggered, static_cast<QObject*>(this), [this, index] { Toolbar1_ButtonClick(index); });
    }
}

// headings(), widths() and rowValues() share one column order. The selection getters read columns
// 0 and 7 by number, so a column inserted before either one means changing them too.
QStringList usergl::headings() const {
    return {QStringLiteral("会员ID"), QStringLiteral("会员姓名"), QStringLiteral("电话"), QStringLiteral("工作部门"),
            QStringLiteral("业绩情况"), QStringLiteral("注册日期"), QStringLiteral("工资"), QStringLiteral("id_key")};
}
QList<int> usergl::widths() const { return {2000, 1600, 2000, 2000, 4000, 2000, 4000, 0}; }

QStringList usergl::rowValues(ado::Recordset& rs) const {
    // The lambda holds the recordset by reference and reads whichever record it stands on during
    // this call.
    auto t = [&rs](const char* c) { return rs.text(QString::fromLatin1(c)); };
    return {t("UserId"), t("username"), t("HomePhone"), t("userstype"),
            t("Status") + QLatin1Char('/') + t("Province") + QLatin1Char('/') + t("Country"), t("addtime"),
            t("CompPhone") + QLatin1Char('/') + t("Usersfz"), t("id_key")};
}

// Takes the 20 newest live users, which fit on one page of 27.
ado::Bound usergl::loadQuery() const {
    const core::Session& s = core::session();
    return QStringLiteral("select top 20 * from buser where delf=0 and zhangtao=") + sql::value(s.CurrentAccountSet) +
           QStringLiteral(" and xiangmu=") + sql::value(s.CurrentProject) + QStringLiteral(" order by addtime desc");
}

// Has no row limit, unlike loadQuery(), and sorts oldest first; a category of 30 users fills two
// pages.
ado::Bound usergl::categoryQuery(const QString& category) const {
    const core::Session& s = core::session();
    return QStringLiteral("select * from buser where delf=0 and zhangtao=") + sql::value(s.CurrentAccountSet) +
           QStringLiteral(" and xiangmu=") + sql::value(s.CurrentProject) + QStringLiteral(" and usertype=") +
           sql::value(category) + QStringLiteral(" order by addtime");
}

// Gives an empty text when no row is current, as does selectedIdKey().
QString usergl::selectedUserId() const {
    QTreeWidgetItem* row = ListView1->currentItem();
    return row ? row->text(0) : QString();
}
QString usergl::selectedIdKey() const {
    QTreeWidgetItem* row = ListView1->currentItem();
    return row ? row->text(7) : QString();
}

// A name without an opener does nothing.
void usergl::openStaffWindow(const QString& name) {
    if (auto open = ui::windowOpener(name)) open();
}

void usergl::Toolbar1_ButtonClick(int index) {
    switch (index) {
    case 4: {
        // Counts ticked boxes, not the highlighted row, on the page now loaded. The pointer ends
        // on the last ticked row and is used only when n is 1; two ticks stop at the second
        // message.
        QTreeWidgetItem* checked = nullptr;
        int n = 0;
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = ListView1->topLevelItem(i);
            if (row->checkState(0) == Qt::Checked) {
                ++n;
                checked = row;
            }
        }
        if (n == 0) {
            msg::info(QStringLiteral("您没有选择订单！！！  "));
            return;
        }
        if (n > 1) {
            msg::info(QStringLiteral("只能选择一个！！！  "));
            return;
        }
        // The clock-in window reads the selected row: make it the checked one.
        ListView1->setCurrentItem(checked);
        checked->setSelected(true);
        openStaffWindow(QStringLiteral("user_dk2"));
        break;
    }
    case 8: openStaffWindow(QStringLiteral("user_work")); break;
    case 10: openStaffWindow(QStringLiteral("yggz1")); break;
    case 12: openStaffWindow(QStringLiteral("renwu")); break;
    // Positions 2 and 6 end here, as their table entries name no window.
    default: break;
    }
}

UI_REGISTER_FORM(usergl);

} // namespace admin
