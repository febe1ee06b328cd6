/*
 * Runs the upgrade copy once from a one-second timer and ties the window's closing to its outcome.
 * Form_Load() starts the timer, the fifth tick calls ok(), and ok() runs the copy while its
 * callback moves the bar. Form_Unload() decides from UpgradePending and failed_.
 */
#include "sync_tools/update1_update.h"

#include "core/session.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "sync_tools/desk_common.h"
#include "sync_tools/sync_desktop.h"
#include "sync_tools/sync_log.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace sync_tools {

update1_update::update1_update() {
    setMdiChild(true);
    setWindowTitle(QStringLiteral("系统升级中......"));
    Timer1 = ui::make<QTimer>(this, QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    ProgressBar1 = ui::make<QProgressBar>(this, QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Label1 = ui::label(this, QStringLiteral("Label1"), QStringLiteral("升级中。。。。"));
    Label2 = ui::label(this, QStringLiteral("Label2"), QStringLiteral("0"));
    Label3 = ui::label(this, QStringLiteral("Label3"), QStringLiteral("秒"));
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addStretch();
    row->addWidget(Label2);
    row->addWidget(Label3);
    auto* top = new QVBoxLayout(this);
    top->addLayout(row);
    top->addWidget(ProgressBar1);
    resize(360, 90);
    ui::on(Timer1, &QTimer::timeout, this, &update1_update::Timer1_Timer);
}

void update1_update::Form_Load() {
    placeInArea(this);
    writeStatus();
    Label2->setText(QStringLiteral("0"));
    Label1->setText(QStringLiteral("0"));
    Timer1->start();
}

void update1_update::Timer1_Timer() {
    const int seconds = Label2->text().toInt();
    Label2->setText(QString::number(seconds + 1));
    // The old count is compared: the ticks read 0, 1, 2, 3, 4, so the fifth one starts the run,
    // with Label2 already at 5. ran_ is set before ok(), so no later tick can start a second run.
    if (seconds == 4 && !ran_) {
        ran_ = true;
        // Stays true if ok() leaves by an exception, since the reset below is then skipped.
        failed_ = true;   // until the run has ended
        ok();
        failed_ = false;
        return;
    }
    ProgressBar1->setValue(ProgressBar1->value() + 1 > 100 ? 0 : ProgressBar1->value() + 1);
}

void update1_update::ok() {
    Label1->setText(QStringLiteral("1"));
    core::Session& s = core::session();
    const CopyCounts c = runUpgrade(s.ServerConn, syncLogConnForRun(), s.CurrentUserId, [this] {
        ProgressBar1->setValue(ProgressBar1->value() + 1 > 100 ? 0 : ProgressBar1->value() + 1);
    });
    ProgressBar1->setValue(100);
    // Set only after runUpgrade() returned. Form_Unload() refuses to close while this reads as 0,
    // and an empty text also reads as 0.
    s.UpgradePending = QStringLiteral("1");
    msg::warn(endMessage(c));
}

void update1_update::Form_Unload(bool& cancel) {
    if (core::session().UpgradePending.toInt() == 0 && !failed_) {
        msg::info(QStringLiteral("升级时不能关闭..."));
        cancel = true;
    }
}

UI_REGISTER_FORM(update1_update);

} // namespace sync_tools
