/*
 * Splits a command line into a program and its arguments and hands them to a replaceable launcher.
 * startCommandLine goes through split to start, which turns a launcher's false into an exception
 * carrying its error text.
 */
#include "platform/process/process.h"

#include <QProcess>
#include <stdexcept>

namespace process {

namespace {
Launcher* g_launcher = nullptr;

} // namespace

Command split(const QString& commandLine) {
    QStringList parts = QProcess::splitCommand(commandLine.trimmed());
    // A blank line yields no parts, and takeFirst needs at least one.
    if (parts.isEmpty()) return {};
    Command c;
    c.program = parts.takeFirst();
    c.arguments = parts;
    return c;
}

bool SystemLauncher::start(const Command& c, QString* error) {
    if (c.isEmpty()) {
        if (error) *error = QStringLiteral("无效的过程调用或参数");
        return false;
    }
    // True means only that the program was launched; its exit code is not seen here.
    if (QProcess::startDetached(c.program, c.arguments)) return true;
    if (error) *error = QStringLiteral("文件未找到: ") + c.program;
    return false;
}

bool RecordingLauncher::start(const Command& c, QString* error) {
    if (c.isEmpty() || fail) {
        // Uses the same texts as SystemLauncher, so callers under test see the same errors.
        if (error) *error = c.isEmpty() ? QStringLiteral("无效的过程调用或参数") : QStringLiteral("文件未找到: ") + c.program;
        return false;
    }
    started << c;
    return true;
}

Launcher& launcher() {
    static SystemLauncher system;
    return g_launcher ? *g_launcher : system;
}
void setLauncher(Launcher* l) { g_launcher = l; }

void start(const Command& c) {
    QString error;
    if (!launcher().start(c, &error)) throw std::runtime_error(error.toStdString());
}

void startCommandLine(const QString& commandLine) { start(split(commandLine)); }

} // namespace process
