/*
 * Collects the six launcher values and passes them to desk::WriteLauncherSettings. The boxes start
 * empty, so confirming replaces the whole file with what is typed now. The session's launcher
 * values are not touched here, and the closing message asks for a restart.
 */
#include "admin/csh.h"
#include "admin/launcher_settings.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace {
QLineEdit* box(QWidget* parent, const char* name) {
    auto* e = ui::lineEdit(parent, QString::fromUtf8(name));
    e->setMinimumWidth(360);
    return e;
}
} // namespace

csh::csh() {
    setWindowTitle(QStringLiteral("系统初始化"));
    auto* form = new QFormLayout;
    Label8 = ui::label(this, "Label8");
    form->addRow(QStringLiteral("服务器IP/域名"), Label8);
    Text1 = box(this, "Text1");
    Text3 = box(this, "Text3");
    Text5 = box(this, "Text5");
    Text13 = box(this, "Text13");
    Text2 = box(this, "Text2");
    Text9 = box(this, "Text9");
    form->addRow(QStringLiteral("办公软件EXE地址"), Text1);
    form->addRow(QStringLiteral("Vennaroexe地址"), Text3);
    form->addRow(QStringLiteral("微信EXE地址"), Text5);
    form->addRow(QStringLiteral("QQ EXE地址"), Text13);
    form->addRow(QStringLiteral("我的主页ID;"), Text2);
    form->addRow(QStringLiteral("办公主页"), Text9);
    Command1 = ui::button(this, "Command1", QStringLiteral("确认"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(Command1, 0, Qt::AlignRight);
    ui::on(Command1, &QPushButton::clicked, this, &csh::Command1_Click);
}

// Shown for information; WriteLauncherSettings takes the same session value as the last field.
void csh::Form_Load() { Label8->setText(core::session().TypedServer); }

void csh::Command1_Click() {
    // Only these two are required. The other four may be empty and still keep their places in the
    // file.
    if (Text1->text().trimmed().isEmpty() || Text2->text().trimmed().isEmpty()) {
        msg::info(QStringLiteral("内容不能为空!!"));
        return;
    }
    // The order sets the field numbers, so Text2 becomes field 4. A failed write throws, so the
    // success message is not reached.
    desk::WriteLauncherSettings({Text1->text().trimmed(), Text3->text().trimmed(), Text5->text().trimmed(),
                                 Text13->text().trimmed(), Text2->text().trimmed(), Text9->text().trimmed()});
    msg::info(QStringLiteral("系统设置成功!!! 请重新启动系统!!!"));
}

UI_REGISTER_FORM(csh);
