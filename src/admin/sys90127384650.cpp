/*
 * Edits six launcher values held in the settings file, addressed by a field number from 0 to 5
 * that fixes the box, its two buttons and its place in the saved list. Form_Load fills the boxes
 * from the file, and the clear and restore buttons change only their own box. Nothing is written
 * until Command1_Click has asked for confirmation and checked the input; it then rereads the file
 * and passes the fields on to the launcher.
 */
#include "admin/sys90127384650.h"
#include "admin/launcher_settings.h"
#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"

#include <QGridLayout>
#include <QVBoxLayout>

sys90127384650::sys90127384650() {
    setWindowTitle(QStringLiteral("系统设置"));
    auto* grid = new QGridLayout;
    Label8 = ui::label(this, "Label8");
    grid->addWidget(new QLabel(QStringLiteral("服务器IP/域名"), this), 0, 0);
    grid->addWidget(Label8, 0, 1, 1, 3);
    // The array position is the field number, not the number in the widget's name: Text13 is field
    // 3 and Text2 is field 4. The names, labels and boxes here and the list in fieldBox must keep
    // the same order.
    const char* names[6] = {"Text1", "Text3", "Text5", "Text13", "Text2", "Text9"};
    const char* labels[6] = {"办公软件EXE地址", "Vennaroexe地址", "微信EXE地址", "QQ EXE地址", "我的主页ID;", "办公主页"};
    QLineEdit** boxes[6] = {&Text1, &Text3, &Text5, &Text13, &Text2, &Text9};
    for (int i = 0; i < 6; ++i) {
        auto* e = ui::lineEdit(this, QString::fromUtf8(names[i]));
        e->setMinimumWidth(360);
        *boxes[i] = e;
        Command2[i] = ui::button(this, QStringLiteral("Command2(%1)").arg(i), QStringLiteral("清空"));
        Command3[i] = ui::button(this, QStringLiteral("Command3(%1)").arg(i), QStringLiteral("还原"));
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i + 1, 0);
        grid->addWidget(e, i + 1, 1);
        grid->addWidget(Command2[i], i + 1, 2);
        grid->addWidget(Command3[i], i + 1, 3);
        // The index is captured by value because the loop variable no longer exists when a click
        // arrives.
        ui::on(Command2[i], &QPushButton::clicked, static_cast<QObject*>(this), [this, i] { Command2_Click(i); });
        ui::on(Command3[i], &QPushButton::clicked, static_cast<QObject*>(this), [this, i] { Command3_Click(i); });
    }
    Command1 = ui::button(this, "Command1", QStringLiteral("确认/ 保存"));
    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addWidget(Command1, 0, Qt::AlignRight);
    ui::on(Command1, &QPushButton::clicked, this, &sys90127384650::Command1_Click);
}

QLineEdit* sys90127384650::fieldBox(int i) const {
    QLineEdit* const boxes[6] = {Text1, Text3, Text5, Text13, Text2, Text9};
    // An index out of range is clamped rather than read past the array: -1 gives Text1 and 9 gives
    // Text9.
    return boxes[qBound(0, i, 5)];
}

void sys90127384650::Form_Load() {
    const core::Session& s = core::session();
    Label8->setText(s.ServerPublicIp + QStringLiteral("/") + s.TypedServer);
    desk::LauncherSettings r = desk::ReadLauncherSettings();
    // In any other state the boxes stay as built; the server label has already been set.
    if (r.state != desk::LauncherSettings::Fields) return;
    for (int i = 0; i < 6; ++i) fieldBox(i)->setText(r.fields.value(i));
}

void sys90127384650::Command2_Click(int index) { fieldBox(index)->clear(); }

// Takes the value from launcherValue, which the launcher's own buttons also use, and not from the
// file.
void sys90127384650::Command3_Click(int index) { fieldBox(index)->setText(desk::launcherValue(index)); }

void sys90127384650::Command1_Click() {
    if (!msg::yesNo(QStringLiteral("是确认保存？"), QStringLiteral("请选择"))) return;
    // Only fields 0 and 4 are required; the other four may be blank. Trimming makes a box of
    // spaces count as empty, and the test comes before the write, so a refusal leaves the file
    // unchanged.
    if (Text1->text().trimmed().isEmpty() || Text2->text().trimmed().isEmpty()) {
        msg::info(QStringLiteral("内容不能为空!!"));
        return;
    }
    QStringList six;
    for (int i = 0; i < 6; ++i) six << fieldBox(i)->text().trimmed();
    desk::WriteLauncherSettings(six);
    // The launcher receives what the file yields after the write, not the box texts directly.
    desk::LauncherSettings r = desk::ReadLauncherSettings();
    if (r.state == desk::LauncherSettings::Fields) desk::applyLauncherSettings(r.fields);
    msg::info(QStringLiteral("系统设置成功!!!!!"));
}

UI_REGISTER_FORM(sys90127384650);
