/*
 * Turns each message call into a Shown record and sends it through show(), which gives it to the
 * installed handler or else runs a modal dialog and reads back the answer. The handler and the
 * program title are shared state, so a change to either holds for all later calls. The box
 * builders stand apart from show(), so a dialog can be built and examined without being run.
 */
#include "core/ui/msgbox.h"

#include <QApplication>
#include <QInputDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>
#include <memory>

namespace msg {

namespace {
Handler g_handler;
QString g_title = QStringLiteral("网店管理系统");

// Null when no window of the program is active; the dialog then has no parent.
QWidget* parentWidget() { return QApplication::activeWindow(); }

QMessageBox::Icon boxIcon(Icon i) {
    switch (i) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A handler's Answer goes back as it is and no dialog is built. Otherwise the box lives only for
// its own case, and unique_ptr deletes it once the result is read.
Answer show(const Shown& s) {
    if (g_handler) return g_handler(s);
    Answer a;
    switch (s.kind) {
    case Kind::Information:
    case Kind::Warning:
    case Kind::Critical:
    case Kind::Question: {
        std::unique_ptr<QMessageBox> box(makeBox(s, parentWidget()));
        // Answer starts with yes true, so the result must be written here. A box with only an OK
        // button ends as false, which info(), warn() and error() ignore.
        a.yes = box->exec() == QMessageBox::Yes;
        break;
    }
    case Kind::Input: {
        std::unique_ptr<QInputDialog> box(makeInputBox(s, parentWidget()));
        a.yes = box->exec() == QDialog::Accepted;
        // Set only on acceptance: an empty text that was confirmed comes back as an empty string,
        // a cancelled box as nullopt.
        if (a.yes) a.input = box->textValue();
        break;
    }
    }
    return a;
}
} // namespace

QMessageBox* makeBox(const Shown& s, QWidget* parent) {
    const bool question = s.kind == Kind::Question;
    auto* box = new QMessageBox(boxIcon(s.icon), s.title, s.text,
                                question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    // texts carry what was typed or read from data: shown as they stand, never
    // taken for markup
    box->setTextFormat(Qt::PlainText);
    // Enter on a question therefore answers Yes.
    box->setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    // a short text would make the box so narrow that its title bar cuts the title
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
        grid->addItem(new QSpacerItem(260, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1, grid->columnCount());
    return box;
}

QInputDialog* makeInputBox(const Shown& s, QWidget* parent) {
    auto* box = new QInputDialog(parent);
    box->setInputMode(QInputDialog::TextInput);
    box->setWindowTitle(s.title);
    box->setLabelText(s.text);
    box->setTextEchoMode(s.masked ? QLineEdit::Password : QLineEdit::Normal);
    box->setTextValue(s.defaultText);
    // Must follow setLabelText: findChildren sees only labels that exist by then.
    for (QLabel* l : box->findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);   // the prompt, as makeBox's text
    return box;
}

void setHandler(Handler h) { g_handler = std::move(h); }
QString programTitle() { return g_title; }
void setProgramTitle(const QString& t) { g_title = t; }

void info(const QString& text, const QString& title, Icon icon) {
    show({Kind::Information, text, title.isEmpty() ? g_title : title, {}, icon});
}
void warn(const QString& text, const QString& title) {
    show({Kind::Warning, text, title.isEmpty() ? g_title : title, {}, Icon::Warning});
}
void error(const QString& text, const QString& title) {
    show({Kind::Critical, text, title.isEmpty() ? g_title : title, {}, Icon::Critical});
}
bool yesNo(const QString& text, const QString& title, Icon icon) {
    return show({Kind::Question, text, title.isEmpty() ? g_title : title, {}, icon}).yes;
}
std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) {
    return show({Kind::Input, prompt, title.isEmpty() ? g_title : title, defaultText}).input;
}
std::optional<QString> passwordInput(const QString& prompt, const QString& title) {
    // masked is the last member of Shown, so the icon before it has to be spelled out.
    return show({Kind::Input, prompt, title.isEmpty() ? g_title : title, {}, Icon::None, true}).input;
}

} // namespace msg
