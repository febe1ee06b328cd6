#include "core/ui/watch.h"
#include "core/ui/form.h"

#include <QCoreApplication>
#include <vector>

namespace ui {

namespace {
std::vector<const WindowWatch*>& watches() {
    static std::vector<const WindowWatch*> w;
    return w;
}
qsizetype g_base = 0;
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
    const auto& w = watches();
    for (qsizetype i = g_base; i < qsizetype(w.size()); ++i)
        if (w[size_t(i)]->gone()) throw WindowClosed{};
}

void letEvents() {
    QCoreApplication::processEvents();
    checkWatched();
}

HandlerScope::HandlerScope() : savedBase_(g_base) { g_base = qsizetype(watches().size()); }
HandlerScope::~HandlerScope() { g_base = savedBase_; }

} // namespace ui
