#include "core/startup/loading.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/startup/initialization.h"
#include "core/startup/login1.h"
#include "core/startup/startup.h"
#include "core/ui/guard.h"
#include "core/ui/pause.h"

#include <QCoreApplication>
#include <QVBoxLayout>

loading::loading() {
    setWindowTitle(QStringLiteral("系统加载中..."));
    Frame1 = new QGroupBox(QStringLiteral("Quorvel资本系统加载中........"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto* inner = new QVBoxLayout(Frame1);
    inner->addWidget(ProgressBar1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    resize(420, 110);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // the progress bars of the start-up are fixed waits: they follow the pause scale
    Timer1->setInterval(int(100 * ui::pauseScale()));
    ui::on(Timer1, &QTimer::timeout, this, &loading::Timer1_Timer);
    Timer1->start();
}

void loading::Form_Load() { QCoreApplication::processEvents(); }

void loading::Timer1_Timer() {
    if (finishing_) return;
    if (ProgressBar1->value() < 100) {
        ProgressBar1->setValue(ProgressBar1->value() + 10);
        return;
    }
    finishing_ = true;
    Timer1->stop();
    core::startup::ClearUrlCache();
    core::session().ConnOpenCount = 0;
    // a first run verifies the user against the server database before signing in
    if (core::settings().value(QStringLiteral("signin/first_run")) == QLatin1String("1"))
        ui::form<Initialization1>().Show();
    else
        ui::form<login1>().Show();
    Unload();
}

UI_REGISTER_FORM(loading);
