/*
 * A small plain-text editor runs here as a child window, with two buttons above one text area and
 * the current file's path as its main state. Path and title change together, and only after a load
 * or a save has succeeded, so a failed attempt leaves both naming the previous file.
 */
#include "shell/corvane_editor.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStringDecoder>
#include <QVBoxLayout>

corvaneEditor::corvaneEditor() {
    setMdiChild(true);
    // Closing the window does not delete it; the object lives until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* lay = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    cmdOpen = ui::button(this, "cmdOpen", QStringLiteral("打开"));
    cmdSave = ui::button(this, "cmdSave", QStringLiteral("保存"));
    row->addWidget(cmdOpen);
    row->addWidget(cmdSave);
    row->addStretch(1);
    lay->addLayout(row);
    Text1 = ui::make<QPlainTextEdit>(this, "Text1");
    lay->addWidget(Text1);
    ui::on(cmdOpen, &QPushButton::clicked, this, &corvaneEditor::cmdOpen_Click);
    ui::on(cmdSave, &QPushButton::clicked, this, &corvaneEditor::cmdSave_Click);
    showPath();
    resize(640, 480);
}

void corvaneEditor::showPath() {
    setWindowTitle((path_.isEmpty() ? QStringLiteral("无标题") : QFileInfo(path_).fileName()) + QStringLiteral(" - 记事本"));
}

bool corvaneEditor::openFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = f.readAll();
    // Text files of this system are often in code page 936; UTF-8 when they decode as such.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // decode() gives a lazy result, so the conversion to QString has to happen before hasError()
    // can tell anything.
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QStringDecoder("GBK").decode(bytes);
    Text1->setPlainText(text);
    path_ = path;
    showPath();
    return true;
}

bool corvaneEditor::saveFile(const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target in commit(). A failed write
    // makes commit() fail too, so the old file survives. The text goes out as UTF-8, also when
    // openFile read it as GBK.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(Text1->toPlainText().toUtf8());
    if (!f.commit()) return false;
    path_ = path;
    showPath();
    return true;
}

void corvaneEditor::cmdOpen_Click() {
    const QString p = QFileDialog::getOpenFileName(this, QStringLiteral("打开"));
    if (!p.isEmpty() && !openFile(p)) msg::info(QStringLiteral("无法打开文件：") + p);
}

void corvaneEditor::cmdSave_Click() {
    // Only an untitled text asks for a name; a cancelled dialog leaves p empty and nothing is
    // written.
    QString p = path_;
    if (p.isEmpty()) p = QFileDialog::getSaveFileName(this, QStringLiteral("保存"));
    if (!p.isEmpty() && !saveFile(p)) msg::info(QStringLiteral("无法保存文件：") + p);
}
