#include "orders/import/bobao.h"
#include "orders/import/dr.h"
#include "core/ui/busy.h"
#include "core/ui/controls.h"
#include "orders/import/exchange_import.h"
#include "core/session.h"
#include "core/ui/guard.h"

#include <QVBoxLayout>

bobao::bobao() {
    setWindowTitle(QStringLiteral("信息播报"));
    setMdiChild(true);
    Text1 = ui::make<QPlainTextEdit>(this, "Text1", QStringLiteral("信息播报\n"));
    Text1->setReadOnly(true);
    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(1000);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Text1);
    resize(260, 120);
    ui::on(Timer1, &QTimer::timeout, this, [this] {
        if (busy_) return;   // an error box of the last count is still open
        ui::BusyMark mark{busy_};
        ui::guarded([this] { Timer1_Timer(); });
    });
}

void bobao::Form_Load() { Timer1->start(); }

void bobao::Form_Unload(bool&) { Timer1->stop(); }

void bobao::Timer1_Timer() {
    // no exchange connection: said once in the window itself (the import window,
    // which opens this one, shows the message box), and the count stops
    if (!core::session().ExchangeConn.IsOpen()) {
        Timer1->stop();
        Text1->setPlainText(kImportConnectionClosed);
        return;
    }
    const int n = exchange::pendingCount(core::session().ExchangeConn);
    Text1->setPlainText(exchange::text::pendingHead + QString::number(n) + exchange::text::pendingTail);
}

UI_REGISTER_FORM(bobao);
