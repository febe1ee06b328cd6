// Shutting down, logging off and restarting the computer through the desktop's
// own commands (systemd's systemctl and loginctl). Tests install the recording
// double; a process other than the program itself gets an inert backend by
// default, so a test that forgets the double powers nothing off.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace power {

enum class Action { Shutdown, Logoff, Restart };

class Backend {
public:
    virtual ~Backend() = default;
    // Asks for the action without waiting; true when the request was handed over.
    virtual bool perform(Action a) = 0;
};

// systemctl poweroff / loginctl terminate-session / systemctl reboot.
class SystemBackend : public Backend {
public:
    bool perform(Action a) override;
    // The program and arguments that ask for an action (shown in docs and tests).
    static QPair<QString, QStringList> command(Action a);
};

// Records the actions asked for and performs none.
class RecordingBackend : public Backend {
public:
    bool perform(Action a) override { actions << a; return true; }
    QList<Action> actions;
};

Backend& backend();
// Installs a backend (not owned); nullptr restores the default.
void setBackend(Backend* b);
inline bool perform(Action a) { return backend().perform(a); }

} // namespace power
