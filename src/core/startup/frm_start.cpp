#include "core/startup/frm_start.h"
#include "core/helpers.h"
#include "core/session.h"
#include "core/sql.h"
#include "core/startup/firstlogin.h"
#include "core/startup/startup.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/topmost.h"
#include "core/ui/msgbox.h"
#include "core/ui/pause.h"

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
    ui::guarded([&] { loadSiteSettings(); });
    if (s.AutoClock == QStringLiteral("打卡")) ui::guarded([] { AutoClockIn(); });

    QString compact;
    ui::guarded([&] {
        compact = s.MainConn.Scalar(QStringLiteral("select usertype1 from shopsetup where id=8")).toString();
    });
    if (compact == QStringLiteral("开启")) {
        // the messenger panel stands in for the main window
        if (!ui::ShowTopmost(QStringLiteral("mybrivelle"))) core::startup::openRegisteredWindow(QStringLiteral("mybrivelle"));
        return;
    }
    if (core::startup::openRegisteredWindow(QStringLiteral("corvane")) && firstlogin::NeedsFirstProject())
        ui::form<firstlogin>().Show();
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
    core::Session& s = core::session();
    ado::Recordset rs(QStringLiteral("select * from [dk] where delf=0 and  UserId=") + sql::quote(s.CurrentUserId) +
                          QStringLiteral("   and ( ptype='打卡一上班' or ptype='正常休息'   or ptype='调休' or ptype='请假') and  "
                                         "DATEDIFF(day,addtime,getdate())=0 "),
                      s.MainConn);
    if (!rs.eof()) return;
    rs.Close();
    // a work start that is no time of day cannot say on time or late: no row
    QTime start = QTime::fromString(s.WorkStart.trimmed(), QStringLiteral("H:mm:ss"));
    if (!start.isValid()) start = QTime::fromString(s.WorkStart.trimmed(), QStringLiteral("H:mm"));
    if (!start.isValid()) return;
    const QDateTime now = core::startup::now();
    const QTime t = now.time();
    const bool onTime = QTime(t.hour(), t.minute(), t.second()) <= start;
    const QString day = QLocale(QLocale::Chinese, QLocale::China).dayName(now.date().dayOfWeek(), QLocale::LongFormat);
    const QString pname = day + (onTime ? QStringLiteral("  上班 打卡 准时  时间： ") : QStringLiteral("  上班 打卡 迟到  时间： ")) +
                          t.toString(QStringLiteral("H:mm:ss"));
    s.MainConn.Execute(QStringLiteral("insert into dk (UserId, id_key, ptype, pname, state) values (") + sql::quote(s.CurrentUserId) +
                       QLatin1Char(',') + sql::quote(core::NewRecordKey()) + QStringLiteral(",'打卡一上班',") + sql::quote(pname) +
                       QLatin1Char(',') + sql::quote(onTime ? QStringLiteral("准时") : QStringLiteral("迟到")) + QLatin1Char(')'));
    msg::info(QStringLiteral("系统自动上班打卡成功!!!  ") + pname);
}

UI_REGISTER_FORM(Frm_Start);
