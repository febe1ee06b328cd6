/*
 * Waits for a scaled time while still handling the program's events, then calls checkWatched().
 */
#include "core/ui/pause.h"
#include "core/settings.h"
#include "core/ui/watch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace ui {

namespace {
// Negative means not set, so the settings decide; 0 counts as set and leaves a single round of
// events.
double g_scale = -1;
}

void setPauseScale(double scale) { g_scale = scale; }
double pauseScale() { return g_scale >= 0 ? g_scale : core::settings().pauseScale; }

void pause(int milliseconds) {
    qint64 ms = qint64(milliseconds * pauseScale());
    QElapsedTimer t;
    t.start();
    QCoreApplication::processEvents();
    while (t.elapsed() < ms) {
        // Both limits shrink with the time left, keeping the overrun small.
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(qMin<qint64>(20, ms - t.elapsed())));
        QThread::msleep(qMin<qint64>(5, qMax<qint64>(0, ms - t.elapsed())));
    }
    checkWatched();
}

} // namespace ui
