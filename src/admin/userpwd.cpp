/*
 * Changes the password of the signed-in user after checking the old one. Command1_Click goes
 * through its tests in order (empty fields, old password, repeated new password) and returns at
 * the first that fails, before anything is written. The new digest then goes to the user's row
 * through both ServerConn and ServerConn2, with a change log entry between the two.
 */
#include "admin/userpwd.h"

#include "admin/admin_common.h"
#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace admin {

userpwd::userpwd() {
    setWindowTitle(QStringLiteral("密码管理"));
    setMdiChild(true);
    u = ui::make<QGroupBox>(this, "u");
    Text1 = ui::passwordEdit(u, "Text1");
    Text2 = ui::passwordEdit(u, "Text2");
    Text3 = ui::passwordEdit(u, "Text3");
    Command1 = ui::button(u, "Command1", QStringLiteral("修改"));
    auto* f = new QFormLayout(u);
    f->addRow(QStringLiteral(" * 会员旧登录密码："), Text1);
    f->addRow(QStringLiteral("* 会员新登录密码："), Text2);
    f->addRow(QStringLiteral("* 确认新登录密码："), Text3);
    f->addRow(Command1);
    (new QVBoxLayout(this))->addWidget(u);
    ui::on(Command1, &QPushButton::clicked, this, &userpwd::Command1_Click);
}

void userpwd::Form_Load() {
    placeTopLeft(this);
    writeStatus();
    u->setTitle(QStringLiteral("用户名称：") + core::session().CurrentUserId);
}

void userpwd::Command1_Click() {
    // Spaces at either end do not count as part of a password, and a field of spaces alone is
    // treated as empty.
    const QString oldPwd = Text1->text().trimmed(), newPwd = Text2->text().trimmed(), again = Text3->text().trimmed();
    if (oldPwd.isEmpty() || newPwd.isEmpty() || again.isEmpty()) {
        msg::info(QStringLiteral("信息不能为空！！！"));
        return;
    }
    core::Session& s = core::session();
    const QString user = s.CurrentUserId.trimmed();
    // The database compares digests, so no stored password is read into the program. No row also
    // results when delf is not 0 or the user type differs, and the message is the same.
    ado::Recordset rs(QStringLiteral("select id_key from buser where delf=0 and UserId=") + sql::value(user) +
                          QStringLiteral(" and UserPassword=") + sql::value(core::Md5Hex(oldPwd)) +
                          QStringLiteral(" and usertype='系统用户'"),
                      s.ServerConn);
    if (rs.eof()) {
        msg::warn(QStringLiteral("原密码错误"));
        Text1->setFocus();
        return;
    }
    // Kept for the log entry below, as the recordset is closed before the update.
    const QString idKey = rs.text(QStringLiteral("id_key"));
    rs.Close();
    if (newPwd != again) {
        msg::warn(QStringLiteral("两次密码不一样。"));
        Text2->setFocus();
        return;
    }
    const QString update = QStringLiteral("update buser set updatetime=?, UserPassword=? where userid=? and usertype='系统用户'");
    const QString digest = core::Md5Hex(newPwd);
    // Only this row count decides which message is shown; the count from ServerConn2 is not looked
    // at.
    const int n = s.ServerConn.Execute(update, {core::nowStamp(), digest, s.CurrentUserId});
    core::LogChange2(QStringLiteral("buser"), idKey, QStringLiteral("用户修改密码 的信息...."));
    s.ServerConn2.Execute(update, {core::nowStamp(), digest, s.CurrentUserId});
    if (n == 0) {
        msg::warn(QStringLiteral("没有找到此用户，密码没有更新！"));
        return;
    }
    msg::info(QStringLiteral("密码在线更新成功！！！"));
}

UI_REGISTER_FORM(userpwd);

} // namespace admin
