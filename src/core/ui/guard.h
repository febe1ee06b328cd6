// The error guard at the handler boundary: an unexpected error stops the action
// it happened in, shows its text, and the program goes on.
#pragma once
#include "core/ui/watch.h"

#include <QObject>
#include <QTimer>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace ui {

// The text an unexpected error shows: the program's own words as they are (its
// refusals, a store's known trouble); the database's or a library's words after
// a Chinese sentence saying the action failed. Whose words they are is known
// from the error (ado::Error::source, the exception's kind), never from its letters.
QString errorMessage(const std::exception& e);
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

namespace detail {
template <class F, class Tuple, class Seq>
struct TakesLeading;
template <class F, class Tuple, std::size_t... I>
struct TakesLeading<F, Tuple, std::index_sequence<I...>> : std::is_invocable<F, std::tuple_element_t<I, Tuple>...> {};

// Calls f with as many of the signal's leading arguments as it takes, as Qt does
// for a slot (a signal's private tag at the end is never wanted).
template <std::size_t N, class F, class Tuple>
void callLeading(F& f, Tuple&& args) {
    if constexpr (TakesLeading<F&, std::remove_reference_t<Tuple>, std::make_index_sequence<N>>::value) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            std::invoke(f, std::get<I>(std::forward<Tuple>(args))...);
        }(std::make_index_sequence<N>{});
    } else {
        static_assert(N > 0, "the handler takes none of the signal's leading arguments");
        if constexpr (N > 0) callLeading<N - 1>(f, std::forward<Tuple>(args));
    }
}
} // namespace detail

// connect() with the guard around the handler:
//   ui::on(Command1, &QPushButton::clicked, this, &userpwd::Command1_Click);
// A receiver inside a closed window gets nothing.
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection on(Sender* s, Signal sig, Receiver* r, Slot slot) requires(std::is_member_function_pointer_v<Slot>) {
    return QObject::connect(s, sig, r, [r, slot](auto&&... args) {
        if (inClosedWindow(r)) return;
        guarded([&] {
            auto call = [r, slot](auto&&... a) -> decltype((r->*slot)(std::forward<decltype(a)>(a)...)) {
                return (r->*slot)(std::forward<decltype(a)>(a)...);
            };
            detail::callLeading<sizeof...(args)>(call, std::forward_as_tuple(std::forward<decltype(args)>(args)...));
        });
    });
}

// The same for a lambda handler.
template <class Sender, class Signal, class Fn>
QMetaObject::Connection on(Sender* s, Signal sig, QObject* ctx, Fn fn) requires(!std::is_member_function_pointer_v<Fn>) {
    return QObject::connect(s, sig, ctx, [ctx, fn](auto&&... args) mutable {
        if (inClosedWindow(ctx)) return;
        guarded([&] { detail::callLeading<sizeof...(args)>(fn, std::forward_as_tuple(std::forward<decltype(args)>(args)...)); });
    });
}

// QTimer::singleShot for a window's handler: run later, inside the guard, and
// not at all once the context's window is closed or deleted.
//   ui::later(0, this, [this] { Unload(); });
template <class Fn>
void later(int ms, QObject* ctx, Fn fn) {
    QTimer::singleShot(ms, ctx, [ctx, fn]() mutable {
        if (inClosedWindow(ctx)) return;
        guarded(fn);
    });
}

} // namespace ui
