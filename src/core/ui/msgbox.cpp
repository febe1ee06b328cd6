#include "core/ui/msgbox.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace msg {

namespace {
Handler g_handler;
QString g_title = QStringLiteral("网店管理系统");

QWidget* parentWidget() { return QApplication::activeWindow(); }

Answer show(const Shown& s) {
    if (g_handler) return g_handler(s);
    Answer a;
    switch (s.kind) {
    case Kind::Information: QMessageBox::information(parentWidget(), s.title, s.text); break;
    case Kind::Warning: QMessageBox::warning(parentWidget(), s.title, s.text); break;
    case Kind::Critical: QMessageBox::critical(parentWidget(), s.title, s.text); break;
    case Kind::Question:
        a.yes = QMessageBox::question(parentWidget(), s.title, s.text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        break;
    case Kind::Input: {
        bool ok = false;
        QString v = QInputDialog::getText(parentWidget(), s.title, s.text, QLineEdit::Normal, s.defaultText, &ok);
        a.yes = ok;
        if (ok) a.input = v;
        break;
    }
    }
    return a;
}
} // namespace

void setHandler(Handler h) { g_handler = std::move(h); }
QString programTitle() { return g_title; }
void setProgramTitle(const QString& t) { g_title = t; }

void info(const QString& text, const QString& title) {
    show({Kind::Information, text, title.isEmpty() ? g_title : title, {}});
}
void warn(const QString& text, const QString& title) { show({Kind::Warning, text, title, {}}); }
void error(const QString& text, const QString& title) {
    show({Kind::Critical, text, title.isEmpty() ? g_title : title, {}});
}
bool yesNo(const QString& text, const QString& title) {
    return show({Kind::Question, text, title.isEmpty() ? g_title : title, {}}).yes;
}
std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) {
    return show({Kind::Input, prompt, title.isEmpty() ? g_title : title, defaultText}).input;
}

} // namespace msg
