#include "core/startup/frm_start.h"
#include "core/attendance.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/startup/firstlogin.h"
#include "core/startup/login1.h"
#include "core/startup/startup.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/topmost.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"
#include "platform/ado/bound.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

Frm_Start::Frm_Start() {
    setWindowTitle(QStringLiteral("Castemere"));
    Picture1 = ui::make<QWidget>(this, "Picture1");
    ProgressBar1 = ui::make<QProgressBar>(Picture1, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Label1 = ui::label(Picture1, "Label1", QStringLiteral("系统正在加载中........."));
    auto* inner = new QVBoxLayout(Picture1);
    inner->addWidget(Label1);
    inner->addWidget(ProgressBar1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Picture1);
    resize(420, 120);

    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(core::startup::progressInterval());   // a fixed wait: follows the pause scale
    ui::on(Timer1, &QTimer::timeout, this, &Frm_Start::Timer1_Timer);
    Timer1->start();
}

void Frm_Start::Timer1_Timer() {
    if (!core::startup::progressDone(ProgressBar1, Timer1, finishing_, 10)) return;
    core::Session& s = core::session();
    // whatever fails below, the start window goes and the start goes on
    struct Close {
        Frm_Start* w;
        ~Close() { w->Unload(); }
    } close{this};

    if (s.LoginMode != QStringLiteral("C/S模式")) {
        s.DataNetwork = QStringLiteral("C/S模式");
        core::startup::openRegisteredWindow(QStringLiteral("tvq_com"));
        return;
    }
    s.DataNetwork = QStringLiteral("内部局域网");
    // A store that cannot be read opens no main window: its message, and the
    // sign-in again.
    auto storeFails = [](auto&& step) {
        try {
            step();
        } catch (const ado::Error& e) {
            if (!ado::storeUnavailable(e)) throw;
            msg::error(e.text());
            ui::form<login1>().Show();
            return true;
        }
        return false;
    };
    bool stop = false;
    ui::guarded([&] { stop = storeFails([&] { loadSiteSettings(); }); });
    if (stop) return;
    if (s.AutoClock == QStringLiteral("打卡")) ui::guarded([] { AutoClockIn(); });

    QString compact;
    ui::guarded([&] {
        stop = storeFails([&] { compact = s.MainConn.Scalar(QStringLiteral("select usertype1 from shopsetup where id=8")).toString(); });
    });
    if (stop) return;
    if (compact == QStringLiteral("开启")) {
        // the messenger panel stands in for the main window
        if (!ui::ShowTopmost(QStringLiteral("mybrivelle"))) core::startup::openRegisteredWindow(QStringLiteral("mybrivelle"));
        return;
    }
    // A main window whose load failed does not open and shows the sign-in again:
    // no project window goes over that.
    if (!core::startup::openRegisteredWindow(QStringLiteral("corvane")) || ui::formLoaded<login1>()) return;
    if (firstlogin::NeedsFirstProject()) ui::form<firstlogin>().Show();
}

void Frm_Start::loadSiteSettings() {
    core::Session& s = core::session();
    ado::Recordset rs(QStringLiteral("select * from shopsetup where  ID=8 "), s.MainConn);
    if (rs.eof()) return;
    // NULL columns read as the empty text
    s.NewsTitle = rs.text(QStringLiteral("newstitle1"));
    s.SiteKeywords = rs.text(QStringLiteral("sitekeywords"));
    // a port that is no whole number is refused; the value stays and the start goes on
    bool ok = false;
    const int port = rs.text(QStringLiteral("IIS")).trimmed().toInt(&ok);
    if (ok && port >= 0 && port <= 65535) s.SiteIisPort = port;
    s.SiteSkin = rs.text(QStringLiteral("yzm_skin"));
    s.SiteUrl = rs.text(QStringLiteral("siteurl"));
    s.SiteRemai = rs.text(QStringLiteral("remai"));
    s.SiteDescription = rs.text(QStringLiteral("sitedescription"));
    s.WorkStart = rs.text(QStringLiteral("pei1"));
    s.WorkEnd = rs.text(QStringLiteral("pei2"));
    s.AdmAddress = rs.text(QStringLiteral("adm_address"));
    s.AdmPost = rs.text(QStringLiteral("adm_post"));
}

void Frm_Start::AutoClockIn() {
    namespace att = core::attendance;
    core::Session& s = core::session();
    if (att::blockedToday(s.MainConn, s.CurrentUserId, att::Clock::In)) return;
    const std::optional<QString> pname = att::addClockRecord(s.MainConn, s.CurrentUserId, att::Clock::In, s.WorkStart, core::startup::now());
    if (!pname) {
        msg::info(att::kBadWorkHours);
        return;
    }
    msg::info(QStringLiteral("系统自动上班打卡成功!!!  ") + *pname);
}

UI_REGISTER_FORM(Frm_Start);
