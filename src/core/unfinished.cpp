/*
 * Keeps finishing steps by name and runs them in name order; registering a name again replaces its
 * step.
 */
#include "core/unfinished.h"
#include "core/session.h"
#include "platform/ado/ado.h"

#include <QStringList>
#include <map>

namespace core {

namespace {
std::map<QString, FinishStep>& steps() {
    static std::map<QString, FinishStep> all;
    return all;
}
} // namespace

bool registerFinishStep(const QString& name, FinishStep step) {
    steps()[name] = std::move(step);
    return true;
}

QStringList finishUnfinishedWork(Session& s) {
    QStringList failed;
    for (const auto& [name, step] : steps()) {
        // Only ado::Error is collected; another exception leaves the loop, and the steps after it
        // do not run.
        try {
            step(s);
        } catch (const ado::Error& e) {
            failed << name + QStringLiteral(": ") + e.text();
        }
    }
    return failed;
}

} // namespace core
