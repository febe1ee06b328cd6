// Work that writes two stores and that a stop (a kill, a crash, a lost
// connection) may leave half done. Each such action records its first write so
// that it can be finished or undone later; the subsystem that owns it registers a
// step here, and the sign-in runs every step once the session's connections are
// open (ahead of any window that reads the stores).
#pragma once
#include <QString>
#include <functional>

namespace core {

struct Session;

using FinishStep = std::function<void(Session&)>;
// Registers a step (at static initialisation); returns true so it can initialise a flag.
bool registerFinishStep(const QString& name, FinishStep step);
// Runs every registered step. A step that fails leaves its work for the next
// run (or for the window that opens it); the failures' texts are returned.
QStringList finishUnfinishedWork(Session& s);

} // namespace core
