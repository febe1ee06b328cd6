// Starting outside programs: always a program with an argument list (QProcess),
// never a shell line. A command line the user stored is the job itself: it is
// split into program and arguments the way a shell would quote it, and started
// without waiting. Tests install the recording double.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace process {

struct Command {
    QString program;
    QStringList arguments;
    bool isEmpty() const { return program.isEmpty(); }
};

// "prog -a 'b c'" -> {prog, {-a, b c}}; an empty or blank line gives an empty command.
Command split(const QString& commandLine);

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts without waiting; false with `error` set when nothing started.
    virtual bool start(const Command& c, QString* error) = 0;
};

class SystemLauncher : public Launcher {
public:
    bool start(const Command& c, QString* error) override;
};

// Records what would have started; `fail` makes every start fail.
class RecordingLauncher : public Launcher {
public:
    bool start(const Command& c, QString* error) override;
    QList<Command> started;
    bool fail = false;
};

Launcher& launcher();
void setLauncher(Launcher* l);   // not owned; nullptr restores the system launcher

// Starts a command; throws std::runtime_error with the reason when nothing started
// (no program named, or the program cannot be run), so the guard shows it.
void start(const Command& c);
void startCommandLine(const QString& commandLine);

} // namespace process
