// The error guard at the handler boundary: an unexpected error stops the action
// it happened in, shows its text, and the program goes on.
#pragma once
#include "core/ui/watch.h"

#include <QObject>
#include <exception>
#include <utility>

namespace ui {

void reportError(const std::exception& e);
void reportUnknownError();

// Runs f; an exception becomes a message box. Returns false when f threw.
// A handler whose window closed under it (WindowClosed) just stops.
template <class F>
bool guarded(F&& f) {
    HandlerScope scope;
    try {
        std::forward<F>(f)();
        return true;
    } catch (const WindowClosed&) {
    } catch (const std::exception& e) {
        reportError(e);
    } catch (...) {
        reportUnknownError();
    }
    return false;
}

// connect() with the guard around the handler:
//   ui::on(Command1, &QPushButton::clicked, this, &userpwd::Command1_Click);
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection on(Sender* s, Signal sig, Receiver* r, Slot slot) requires(std::is_member_function_pointer_v<Slot>) {
    return QObject::connect(s, sig, r, [r, slot](auto&&... args) {
        if (inClosedWindow(r)) return;
        guarded([&] {
            if constexpr (std::is_invocable_v<Slot, Receiver*, decltype(args)...>)
                (r->*slot)(std::forward<decltype(args)>(args)...);
            else
                (r->*slot)();
        });
    });
}

// The same for a lambda handler.
template <class Sender, class Signal, class Fn>
QMetaObject::Connection on(Sender* s, Signal sig, QObject* ctx, Fn fn) requires(!std::is_member_function_pointer_v<Fn>) {
    return QObject::connect(s, sig, ctx, [ctx, fn](auto&&... args) mutable {
        if (inClosedWindow(ctx)) return;
        guarded([&] {
            if constexpr (std::is_invocable_v<Fn, decltype(args)...>) fn(std::forward<decltype(args)>(args)...);
            else fn();
        });
    });
}

} // namespace ui
