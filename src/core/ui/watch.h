// Handlers that let window events through (a pause, processEvents, a nested
// loop) can see their own window closed and deleted meanwhile. A handler keeps a
// `ui::WindowWatch watch{this};` while it runs and lets events through only by
// `ui::letEvents()` or `ui::pause()`: after the events, a watched window that is
// gone ends the handler with `ui::WindowClosed`, which the error guard swallows
// quietly. The handler stops between orders and touches nothing of the window.
#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

// Not a std::exception: no `catch (const std::exception&)` of a step may keep it.
struct WindowClosed {};

class WindowWatch {
public:
    explicit WindowWatch(QWidget* window);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;
    // Closed (its unload has begun) or deleted.
    bool gone() const;

private:
    QPointer<QWidget> w_;
};

// Throws WindowClosed when a window watched by the running handler is gone.
void checkWatched();
// Tests: runs at every checkWatched() (every pause, letEvents(), modal return),
// before the watches are looked at: a window closed there is closed mid-pause.
void setPauseProbe(std::function<void()> probe);
void runPauseProbe();
// processEvents, then checkWatched().
void letEvents();

// Each guarded handler looks only at its own watches: a tick that runs inside
// another handler's events does not stop because that handler's window closed.
// While any scope is open a handler is on the stack, and a window closed meanwhile
// is only hidden (see FormBase: destroyed once the last handler has ended).
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    qsizetype savedBase_;
};

// True when o belongs to a window that is closed (its unload has begun): its
// handlers no longer run, so a timer tick or a queued signal of a closed window
// that waits for its deletion does nothing.
bool inClosedWindow(const QObject* o);

// Handlers (guarded scopes) running now, nested ones included.
int handlersRunning();
// Called once the last running handler has ended (the window layer's disposal).
void setOnHandlersEnded(void (*fn)());

} // namespace ui
