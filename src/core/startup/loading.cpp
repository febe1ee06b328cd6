/*
 * Shows a short progress bar and then hands over to the next start-up window. The constructor
 * starts a timer whose ticks run Timer1_Timer; until progressDone reports the end, a tick only
 * moves the bar. The last tick clears the page cache, resets the connection count and shows one of
 * two windows before unloading this one.
 */
#include "core/startup/loading.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/startup/initialization.h"
#include "core/startup/login1.h"
#include "core/startup/startup.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/pause.h"
#include "core/ui/watch.h"

#include <QCoreApplication>
#include <QVBoxLayout>

loading::loading() {
    setWindowTitle(QStringLiteral("系统加载中..."));
    Frame1 = ui::make<QGroupBox>(this, "Frame1", QStringLiteral("Quorvel资本系统加载中........"));
    ProgressBar1 = ui::make<QProgressBar>(Frame1, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto* inner = new QVBoxLayout(Frame1);
    inner->addWidget(ProgressBar1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    resize(420, 110);

    Timer1 = ui::make<QTimer>(this, "Timer1");
    // the progress bars of the start-up are fixed waits: they follow the pause scale
    Timer1->setInterval(core::startup::progressInterval());
    ui::on(Timer1, &QTimer::timeout, this, &loading::Timer1_Timer);
    Timer1->start();
}

void loading::Form_Load() {
    ui::WindowWatch watch{this};
    ui::letEvents();
}

void loading::Timer1_Timer() {
    // The bar goes from 0 to 100 in ten ticks and the eleventh returns true, so the full bar stays
    // visible for one interval.
    if (!core::startup::progressDone(ProgressBar1, Timer1, finishing_, 10)) return;
    core::startup::ClearUrlCache();
    core::session().ConnOpenCount = 0;
    // a first run verifies the user against the server database before signing in
    if (core::setting(u"signin/first_run") == QLatin1String("1"))
        ui::form<Initialization1>().Show();
    else
        ui::form<login1>().Show();
    Unload();
}

UI_REGISTER_FORM(loading);
