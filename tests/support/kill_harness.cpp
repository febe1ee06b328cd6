/*
 * Runs a registered action in a second process of this same test program and reports how that
 * process ended. The parent passes the action's name, the settings file and the commit count
 * through environment variables, and the gtest filter selects KillChild.run, which reads them back
 * and calls the action. A snapshot lets the caller put the store files back between such runs.
 */
#include "support/kill_harness.h"
#include "support/suite_test.h"
#include "core/session.h"
#include "core/settings.h"
#include "platform/ado/stop_point.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <map>

namespace kill_harness {

namespace {
// A function-local static is built on first use, so registerAction can run during static
// initialisation of any source file, whatever the order.
std::map<QString, Action>& actions() {
    static std::map<QString, Action> all;
    return all;
}
const char kActionVar[] = "SUITE_KILL_ACTION";
const char kIniVar[] = "SUITE_KILL_SETTINGS";
const char kStopVar[] = "SUITE_KILL_AFTER_COMMIT";
} // namespace

bool registerAction(const QString& name, Action action) {
    // A second registration under the same name replaces the first.
    actions()[name] = std::move(action);
    return true;
}

ChildRun runChild(const QString& action, const QString& ini, int stopAfter) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kActionVar), action);
    env.insert(QString::fromLatin1(kIniVar), ini);
    env.insert(QString::fromLatin1(kStopVar), QString::number(stopAfter));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KillChild.run")});
    ChildRun r;
    // After five minutes the child is killed and reaped; `end` keeps its default, Failed, so this
    // kill is not taken for a stop at a commit.
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        r.output = QStringLiteral("the child did not end");
        return r;
    }
    r.output = QString::fromLocal8Bit(p.readAll());
    // Death by a signal is reported as CrashExit, which is how the SIGKILL at the stop point shows
    // here. Exit code 0 alone does not mean Finished: a skipped test also exits with 0, but then
    // gtest does not print "1 test" as passed.
    if (p.exitStatus() == QProcess::CrashExit)
        r.end = End::Stopped;
    else if (p.exitCode() == 0 && r.output.contains(QStringLiteral("[  PASSED  ] 1 test")))
        r.end = End::Finished;
    return r;
}

StoreSnapshot::StoreSnapshot(const QString& dataDir) : data_(dataDir), copy_(dataDir + QStringLiteral(".snapshot")) {
    QDir().mkpath(copy_);
    for (const QString& f : QDir(data_).entryList({QStringLiteral("*.sqlite")}, QDir::Files))
        QFile::copy(QDir(data_).filePath(f), QDir(copy_).filePath(f));
}

void StoreSnapshot::restore() const {
    // The wider pattern also removes SQLite's side files, such as -wal and -journal, which belong
    // to the killed run and must not be applied to the restored store. The stores themselves must
    // go first because QFile::copy does not overwrite.
    for (const QString& f : QDir(data_).entryList({QStringLiteral("*.sqlite*")}, QDir::Files)) QFile::remove(QDir(data_).filePath(f));
    for (const QString& f : QDir(copy_).entryList({QStringLiteral("*.sqlite")}, QDir::Files)) {
        QFile::copy(QDir(copy_).filePath(f), QDir(data_).filePath(f));
        QFile::setPermissions(QDir(data_).filePath(f), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

} // namespace kill_harness

namespace {
// The child's side: run only as a child of runChild (the file holds no ctest of
// its own; a run of the whole program skips it).
class KillChild : public SuiteTest {};

GTEST_TEST_F(KillChild, run) {
    const QString action = qEnvironmentVariable(kill_harness::kActionVar);
    if (action.isEmpty()) GTEST_SKIP() << "runs as the child of a kill test only";
    const auto found = kill_harness::actions().find(action);
    ASSERT_NE(found, kill_harness::actions().end()) << action.toStdString();
    // SetUp has already loaded settings for fresh stores of this process's own; loading the
    // parent's file must come before signIn, which opens the connections.
    core::loadSettings(qEnvironmentVariable(kill_harness::kIniVar));
    signIn({});
    const int stopAfter = qEnvironmentVariableIntValue(kill_harness::kStopVar);
    // The count starts when the action calls this: with stopAfter 2, the second commit after the
    // call ends the process.
    found->second([stopAfter] { ado::setStopAfterCommit(stopAfter); });
    // Reached when no stop came; disarms it so that commits during teardown are not counted.
    ado::setStopAfterCommit(0);
    std::fflush(stdout);
}
} // namespace
