// The message-box service: every message of the system passes here, so tests
// can record the exact texts and answer questions.
#pragma once
#include <QString>
#include <functional>
#include <optional>

class QInputDialog;
class QMessageBox;
class QWidget;

namespace msg {

enum class Kind { Information, Warning, Critical, Question, Input };
// The picture beside the text. Plain messages and questions carry none unless
// the window asks for one; warnings and errors carry theirs.
enum class Icon { None, Information, Warning, Critical, Question };

struct Shown {
    Kind kind;
    QString text;
    QString title;
    QString defaultText;   // Input only
    Icon icon = Icon::None;
    bool masked = false;   // Input only: the typed text shows as dots (a password)
};

struct Answer {
    bool yes = true;
    std::optional<QString> input;   // nullopt: the input box was cancelled
};

using Handler = std::function<Answer(const Shown&)>;
// Replaces the dialogs (tests); an empty handler restores them.
void setHandler(Handler h);

// The program's title, carried by information and connection-error messages.
QString programTitle();
void setProgramTitle(const QString& t);

void info(const QString& text, const QString& title = QString(), Icon icon = Icon::None);
// Refusals: warning icon; without a title the program's.
void warn(const QString& text, const QString& title = QString());
void error(const QString& text, const QString& title = QString());
bool yesNo(const QString& text, const QString& title = QString(), Icon icon = Icon::None);
// The dialog shown for a message of any kind but Input, not yet shown (tests read
// its buttons and icon). The caller owns it. Texts show as plain text.
QMessageBox* makeBox(const Shown& s, QWidget* parent = nullptr);
// The same for an Input: its prompt shows as plain text too.
QInputDialog* makeInputBox(const Shown& s, QWidget* parent = nullptr);

std::optional<QString> input(const QString& prompt, const QString& title = QString(),
                             const QString& defaultText = QString());
// The same for a password: what is typed is not shown.
std::optional<QString> passwordInput(const QString& prompt, const QString& title = QString());

} // namespace msg
