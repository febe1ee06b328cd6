/*
 * Keeps one stack of window watches for the handlers now running and ends a handler whose window
 * has gone. HandlerScope moves g_base to the top of the stack and puts it back on leaving, so
 * scopes must close in reverse order of opening.
 */
#include "core/ui/watch.h"
#include "core/ui/form.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

namespace ui {

namespace {
std::vector<const WindowWatch*>& watches() {
    static std::vector<const WindowWatch*> w;
    return w;
}
// Index of the running handler's first watch; those below it belong to handlers it interrupted.
qsizetype g_base = 0;
int g_running = 0;
std::function<void()> g_probe;
void (*g_onEnded)() = nullptr;
} // namespace

WindowWatch::WindowWatch(QWidget* window) : w_(window) { watches().push_back(this); }
WindowWatch::~WindowWatch() {
    auto& w = watches();
    for (auto it = w.end(); it != w.begin();) {
        --it;
        if (*it == this) { w.erase(it); break; }
    }
}

bool WindowWatch::gone() const {
    if (!w_) return true;
    if (auto* f = qobject_cast<FormBase*>(w_.data())) return f->isUnloading();
    return false;
}

void checkWatched() {
    runPauseProbe();
    const auto& w = watches();
    for (qsizetype i = g_base; i < qsizetype(w.size()); ++i)
        if (w[size_t(i)]->gone()) throw WindowClosed{};
}

void setPauseProbe(std::function<void()> probe) { g_probe = std::move(probe); }
void runPauseProbe() {
    if (!g_probe) return;
    auto probe = std::exchange(g_probe, {});   // not again from inside itself
    probe();
    if (!g_probe) g_probe = std::move(probe);
}

void letEvents() {
    QCoreApplication::processEvents();
    checkWatched();
}

HandlerScope::HandlerScope() : savedBase_(g_base) {
    // With two watches registered, the base becomes 2 and checkWatched starts at index 2, passing
    // over the outer handler's two.
    g_base = qsizetype(watches().size());
    ++g_running;
}
HandlerScope::~HandlerScope() {
    g_base = savedBase_;
    if (--g_running == 0 && g_onEnded) g_onEnded();
}

bool inClosedWindow(const QObject* o) {
    for (; o; o = o->parent())
        if (auto* f = qobject_cast<const FormBase*>(o)) return f->isUnloading();
    return false;
}

int handlersRunning() { return g_running; }
void setOnHandlersEnded(void (*fn)()) { g_onEnded = fn; }

} // namespace ui
