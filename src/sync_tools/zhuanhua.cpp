/*
 * Reads one GBK text file whole and shows it in two boxes: Text1 gets the lines, Text2 what stands
 * before the first "|" of each. The path in Text3, preset on load and changed by typing or by the
 * file picker, is used only when the read button is pressed. A reading or decoding error ends the
 * run with both boxes empty.
 */
#include "sync_tools/zhuanhua.h"

#include "core/settings.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/textlines.h"
#include "sync_tools/desk_common.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace sync_tools {

zhuanhua::zhuanhua() {
    setWindowTitle(QStringLiteral("读取txt"));
    Text3 = ui::lineEdit(this, "Text3");
    Text3->setMinimumWidth(320);
    Command2 = ui::button(this, "Command2", QStringLiteral("浏览..."));
    Check1 = ui::check(this, "Check1", QStringLiteral("换行"));
    Command1 = ui::button(this, "Command1", QStringLiteral("读取"));
    Label1 = ui::label(this, "Label1", QStringLiteral("是ANSI！"));
    Text1 = ui::make<QPlainTextEdit>(this, "Text1");
    Text2 = ui::make<QPlainTextEdit>(this, "Text2");

    auto* top = new QHBoxLayout;
    top->addWidget(Text3, 1);
    top->addWidget(Command2);
    top->addWidget(Check1);
    top->addWidget(Command1);
    top->addWidget(Label1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(Text1, 2);
    boxes->addWidget(Text2, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(boxes, 1);
    resize(860, 520);

    ui::on(Command1, &QPushButton::clicked, this, &zhuanhua::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &zhuanhua::Command2_Click);
}

void zhuanhua::Form_Load() {
    Text3->setText(QDir(core::settings().localDir).filePath(QStringLiteral("1.txt")));
}

void zhuanhua::Command2_Click() {
    const QString picked = pickFileToOpen(this, Text3->text());
    if (!picked.isEmpty()) Text3->setText(picked);
}

void zhuanhua::Command1_Click() {
    Text1->clear();
    Text2->clear();
    const QString path = Text3->text();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        msg::error(QStringLiteral("无法读取文件“%1”：%2").arg(path, f.errorString()));
        return;
    }
    const QByteArray bytes = f.readAll();
    // readAll() returns whatever it got before an error, so a read that was cut off shows only in
    // error().
    if (f.error() != QFileDevice::NoError) {
        msg::error(QStringLiteral("无法读取文件“%1”：%2").arg(path, f.errorString()));
        return;
    }
    f.close();
    QStringDecoder gbk("GBK");
    // decode() returns a proxy that converts when it becomes a QString; declaring text as auto
    // would let hasError() be asked before any byte was decoded.
    const QString text = gbk.decode(bytes);
    if (!gbk.isValid() || gbk.hasError()) {
        msg::error(QStringLiteral("文件“%1”不是ANSI（GBK）编码的文本，无法读取。").arg(path));
        return;
    }
    QString whole, first;
    for (const QString& line : ui::importLines(text)) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        // With the lines a|b and c|d, the ticked box puts a and c on lines of their own in Text2.
        // Unticked, the lines are joined: Text1 shows a|bc|d and Text2 a|c, and a line without "|"
        // adds nothing to Text2.
        if (Check1->isChecked()) {
            whole += line + QLatin1Char('\n');
            // a line without "|" gives an empty line
            first += (bar < 0 ? QString() : line.left(bar)) + QLatin1Char('\n');
        } else {
            whole += line;
            if (bar >= 0) first += line.left(bar + 1);
        }
    }
    // Only the joined form can end in "|", left by the last field: a|c| becomes a|c.
    if (first.endsWith(QLatin1Char('|'))) first.chop(1);
    Text1->setPlainText(whole);
    Text2->setPlainText(first);
}

UI_REGISTER_MODAL_FORM(zhuanhua);

} // namespace sync_tools
