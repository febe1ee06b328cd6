/*
 * Covers the screen with a frameless maximized window until the password fits. Command1_Click
 * compares the hash of the typed text with the one in buser, then sets unlocked_ and unloads.
 * Form_Unload refuses any unload while that flag is false.
 */
#include "admin/mydj.h"

#include "core/helpers.h"
#include "core/session.h"
#include "core/sql_bound.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace admin {

mydj::mydj() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    keepMaximized();
    setWindowState(Qt::WindowMaximized);
    Text1 = ui::passwordEdit(this, "Text1", QStringLiteral("******"));
    Text1->setMaximumWidth(200);
    Command1 = ui::button(this, "Command1", QStringLiteral("ok"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Text1);
    row->addWidget(Command1);
    row->addStretch();
    auto* v = new QVBoxLayout(this);
    v->addStretch();
    v->addLayout(row);
    v->addStretch();
    ui::on(Command1, &QPushButton::clicked, this, &mydj::Command1_Click);
    ui::on(Text1, &QLineEdit::returnPressed, this, &mydj::Command1_Click);
}

void mydj::Command1_Click() {
    core::Session& s = core::session();
    ado::Recordset rs(QStringLiteral("select UserPassword from buser where UserId=") + sql::value(s.CurrentUserId.trimmed()) +
                          QStringLiteral(" and usertype='系统用户'"),
                      s.ServerConn2);
    if (rs.eof()) return;
    // The comparison below is case-sensitive, so the stored hash is first brought to upper case
    // and rid of padding.
    const QString stored = rs.text(QStringLiteral("UserPassword")).trimmed().toUpper();
    rs.Close();
    if (core::Md5Hex(Text1->text().trimmed()) == stored) {
        // Must come before Unload, as Form_Unload would otherwise cancel it.
        unlocked_ = true;
        Unload();
        return;
    }
    msg::warn(QStringLiteral("原密码错误"));
    // The window stays open, ready for another try.
    Text1->setFocus();
}

// Only the right password closes the screen.
void mydj::Form_Unload(bool& cancel) { cancel = !unlocked_; }

UI_REGISTER_MODAL_FORM(mydj);

} // namespace admin
