// The message-box service: every message of the system passes here, so tests
// can record the exact texts and answer questions.
#pragma once
#include <QString>
#include <functional>
#include <optional>

namespace msg {

enum class Kind { Information, Warning, Critical, Question, Input };

struct Shown {
    Kind kind;
    QString text;
    QString title;
    QString defaultText;   // Input only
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

void info(const QString& text, const QString& title = QString());
// Refusals: warning icon, empty title.
void warn(const QString& text, const QString& title = QString());
void error(const QString& text, const QString& title = QString());
bool yesNo(const QString& text, const QString& title = QString());
std::optional<QString> input(const QString& prompt, const QString& title = QString(),
                             const QString& defaultText = QString());

} // namespace msg
