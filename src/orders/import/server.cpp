#include "orders/import/server.h"
#include "core/helpers.h"
#include "core/ui/controls.h"
#include "orders/import/routing_job.h"
#include "core/session.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "core/ui/watch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const QString kBreak = QStringLiteral("\n");
} // namespace

server::server() {
    setWindowTitle(QStringLiteral("Morrigen系统服务器套"));
    Text1 = ui::make<QPlainTextEdit>(this, "Text1");
    Text1->setReadOnly(true);
    Label6 = ui::label(this, "Label6", QStringLiteral(" 本系统6秒后作业！"));
    Label5 = ui::label(this, "Label5", QStringLiteral("0"));
    Label4 = ui::label(this, "Label4", QStringLiteral("秒"));
    Label3 = ui::label(this, "Label3", QStringLiteral("0"));
    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(1000);
    Timer2 = ui::make<QTimer>(this, "Timer2");
    Timer2->setInterval(1000);

    auto* top = new QHBoxLayout;
    top->addWidget(Label6);
    top->addStretch();
    top->addWidget(Label5);
    top->addWidget(Label4);
    top->addSpacing(24);
    top->addWidget(Label3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(Text1);
    resize(560, 420);

    ui::on(Timer1, &QTimer::timeout, this, &server::Timer1_Timer);
    ui::on(Timer2, &QTimer::timeout, this, &server::Timer2_Timer);
}

void server::Form_Load() {
    ui::WindowWatch watch{this};
    ui::letEvents();
    Label3->setText(QStringLiteral("0"));
    Label5->setText(QStringLiteral("0"));
    ticks_ = 0;
    Timer1->start();
    Timer2->start();
}

void server::Form_Unload(bool&) {
    Timer1->stop();
    Timer2->stop();
}

void server::Timer1_Timer() { Label5->setText(QString::number(Label5->text().toInt() + 1)); }

void server::Timer2_Timer() {
    if (ticks_ < 32767) ++ticks_;   // keeps counting while the window stays open, never wraps
    if (ticks_ == 6) syssb();
}

void server::log(const QString& line) { Text1->setPlainText(Text1->toPlainText() + line + kBreak); }

void server::syssb() {
    // The pass pauses and lets events through: a closed window ends it between
    // orders, before its log is written to again.
    ui::WindowWatch watch{this};
    const QString earlier = Text1->toPlainText();
    Text1->setPlainText(kBreak + QStringLiteral("智能分单开始") + kBreak + kBreak);
    Text1->setPlainText(Text1->toPlainText() + QStringLiteral("本分单为第1次启动时间: ") + core::nowStamp() + kBreak + kBreak);
    ui::pause(1000);
    log(QStringLiteral("[0]分单操作启动中。 "));
    log(QStringLiteral("[1]等1秒操作........ "));
    ui::pause(1000);
    Label3->setText(QString::number(Label3->text().toInt() + 1));

    routing::Pass pass(core::session().ShopConn);
    pass.userId = core::session().CurrentUserId;
    pass.log = [this](const QString& line) { log(line); };
    // A database error escapes to the guard of the timer tick: its text is shown,
    // the step it happened in is rolled back and no success is reported.
    const bool ran = routing::runPass(pass);

    if (ran)
        Text1->setPlainText(Text1->toPlainText() + QStringLiteral("[ok]所有数据处理操作已经完成! ") + core::nowStamp() + kBreak + kBreak + earlier);
    else
        Text1->setPlainText(Text1->toPlainText() + QStringLiteral("[no!]所有数据处理失败！服务器数据处理功能未开启，请启动! ") + core::nowStamp() +
                            kBreak + kBreak + earlier);
    // Success is reported only for a pass that ran; with the master switch off the
    // window says that instead.
    if (ran) msg::info(QStringLiteral("智能分单成功!"));
    else msg::info(QStringLiteral("所有数据处理失败！服务器数据处理功能未开启，请启动!"));
    Unload();
}

UI_REGISTER_MODAL_FORM(server);
