#include "orders/import/dr.h"
#include "core/ui/busy.h"
#include "core/ui/controls.h"
#include "orders/import/bobao.h"
#include "orders/import/exchange_import.h"
#include "core/session.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/watch.h"

#include <QCoreApplication>
#include <QVBoxLayout>

dr::dr() {
    setWindowTitle(QStringLiteral("systiem......"));
    setMdiChild(true);
    Text1 = ui::make<QPlainTextEdit>(this, "Text1", QStringLiteral("程序启动中。。。"));
    Text1->setReadOnly(true);
    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(500);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Text1);
    resize(420, 260);
    ui::on(Timer1, &QTimer::timeout, this, &dr::tick);
}

// The guard runs inside the busy mark: neither the window events that a tick
// lets run nor an open error box of a failed tick start a second import.
// Without its connections the import cannot work until the next sign-in: it
// says so once and stops, rather than failing on every tick.
void dr::tick() {
    if (busy_) return;
    ui::BusyMark mark{busy_};
    const core::Session& s = core::session();
    if (!s.ExchangeConn.IsOpen() || !s.ShopConn.IsOpen()) {
        Timer1->stop();
        Text1->setPlainText(kImportConnectionClosed);
        msg::error(kImportConnectionClosed);
        return;
    }
    ui::guarded([this] { Timer1_Timer(); });
}

void dr::Form_Load() {
    Timer1->start();
    ui::form<bobao>().Show();
}

void dr::Form_Unload(bool&) { Timer1->stop(); }

void dr::Timer1_Timer() {
    core::Session& s = core::session();
    exchange::ImportTick tick(s.ExchangeConn, s.ShopConn);
    ui::WindowWatch watch{this};   // closed during the tick's events: the tick stops there
    tick.events = [] { ui::letEvents(); };
    tick.setText = [this](const QString& t) { Text1->setPlainText(t); };
    tick.appendText = [this](const QString& t) { Text1->setPlainText(Text1->toPlainText() + t); };
    tick.run();
}

UI_REGISTER_FORM(dr);
