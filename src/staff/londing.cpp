/*
 * Advances a progress bar on a timer and then unloads the form; the bar counts elapsed time alone,
 * as nothing here feeds it real progress.
 */
#include "staff/londing.h"

#include "core/ui/controls.h"
#include "core/ui/guard.h"

#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace staff {

londing::londing() {
    setWindowTitle(QStringLiteral("信息上报中。。。。"));
    resize(360, 80);
    ProgressBar1 = ui::make<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(100);
    auto* main = new QVBoxLayout(this);
    main->addWidget(ProgressBar1);
    ui::on(Timer1, &QTimer::timeout, this, &londing::Timer1_Timer);
}

void londing::Form_Load() { Timer1->start(); }

void londing::Timer1_Timer() {
    // The test precedes the step, so ten ticks of 100 ms fill the bar and the eleventh closes it,
    // leaving the full bar visible for one interval.
    if (ProgressBar1->value() >= 100) {
        Timer1->stop();
        Unload();
        return;
    }
    ProgressBar1->setValue(ProgressBar1->value() + 10);
}

UI_REGISTER_FORM(londing);

} // namespace staff
