// Kill tests: an action of this test program run in a child process on the
// stores of the calling test, ended by SIGKILL right after its n-th commit (the
// data layer's stop point), so the test can check what a kill at that point
// leaves behind and what the next run makes of it.
#pragma once
#include "core/session.h"
#include "core/ui/form.h"

#include <QDir>
#include <QString>
#include <functional>

namespace kill_harness {

// An action the child runs, with the session signed in as u1 on the parent's
// stores. It calls `armStop()` where the commits it is about begin (commits
// before that, such as setting up a window, are not counted).
using Action = std::function<void(const std::function<void()>& armStop)>;
// Registers an action under a name, at static initialisation (the child is a new
// start of this program and finds it there too).
bool registerAction(const QString& name, Action action);

enum class End { Stopped, Finished, Failed };
struct ChildRun {
    End end = End::Failed;
    QString output;   // what the child printed, for failure messages
};
// Runs the action in a child on the stores named by the settings file `ini`,
// stopped after the n-th commit from its arming (n = 0: never stopped).
ChildRun runChild(const QString& action, const QString& ini, int stopAfter);

// The store files of a data folder, copied aside once and put back before each
// child; every connection of this process to them must be closed meanwhile.
class StoreSnapshot {
public:
    explicit StoreSnapshot(const QString& dataDir);
    void restore() const;
private:
    QString data_, copy_;
};

// What a kill test needs of its fixture (a SuiteTest): the settings file and the
// data folder the child opens, and the closing of every connection to them.
template <class Base>
class Fixture : public Base {
protected:
    QString ini() const { return QDir(this->dataDir()).filePath(QStringLiteral("test.ini")); }
    QString data() const { return QDir(this->dataDir()).filePath(QStringLiteral("data")); }
    void closeAll() {
        ui::unloadAllForms();
        this->closeTestConnections();
        core::closeSessionConnections();
    }
};

} // namespace kill_harness
