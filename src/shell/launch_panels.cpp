/*
 * Builds three variants of one window, a button bar above an embedded browser, from a single
 * class; the kind decides the captions, which buttons exist and what each click does. The
 * constructor creates and wires the widgets and starts the one-second timer, then Form_Load
 * applies what depends on the session: title, start page, role colour, enabled buttons and the
 * one-minute timer. Clicks either send the embedded browser to a page, open another window, or
 * shut the computer down. The timer handlers read the session again at each tick, so a changed
 * shutdown time or department takes effect without reloading the panel.
 */
#include "shell/launch_panels.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/topmost.h"
#include "core/ui/busy.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "shell/page_urls.h"
#include "shell/panel_power.h"
#include "shell/web_shells.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace shell {

namespace {
std::function<QDateTime()> g_clock;


// The window is looked up by name at the moment of the click, so its class need not be known here.
// A name without an opener makes the call do nothing.
void openWindow(const char* name) {
    if (auto open = ui::windowOpener(QString::fromUtf8(name))) open();
}
template <class T>
void showModal() { ui::form<T>().ShowModal(); }

QString systemDateText(const QDate& d) { return d.toString(QStringLiteral("yyyy/M/d")); }
// Only the hour goes unpadded: five past nine and seven seconds gives 9:05:07. The older panel
// compares the user's shutdown time with exactly this text.
QString systemTimeText(const QTime& t) { return t.toString(QStringLiteral("H:mm:ss")); }
} // namespace

void setPanelClock(std::function<QDateTime()> clock) { g_clock = std::move(clock); }
QDateTime panelNow() { return g_clock ? g_clock() : QDateTime::currentDateTime(); }

// The same moment that systemTimeText writes as 9:05:07 comes out here as 9:5:7. The two forms
// must not be swapped, because the shutdown times are compared as text.
QString shutdownTimeText(const QTime& t) {
    return QStringLiteral("%1:%2:%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}

QColor roleColour() { return QColor(0xFF, 0xC0, 0xC0); }   // 0xC0C0FF in BGR

LaunchPanel::LaunchPanel(Kind kind) : kind_(kind) {
    // Indexed by the kind, so the order has to follow the Kind enum.
    static const char* names[] = {"kelvo", "tavqel", "Form1"};
    setObjectName(QString::fromUtf8(names[kind]));
    // no Close command: the panel goes with Command10 in C/S mode or with the program
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);

    Frame1 = ui::make<QWidget>(this, "Frame1");
    // The buttons stand in rows of eight, so the panel fits a 1366-pixel screen
    // beside nothing else (one row of fifteen needs more).
    auto* bar = new QGridLayout(Frame1);
    bar->setContentsMargins(4, 4, 4, 4);
    constexpr int perRow = 8;
    int slot = 0;
    // The cell comes from the count of widgets placed so far, not from the button's number, so an
    // absent button leaves no gap. On tavqel Command8 takes slot 7 (row 0, column 7), Command9 is
    // absent, and Command10 takes slot 8, which is row 1, column 0.
    auto place = [&](QWidget* w) {
        bar->addWidget(w, slot / perRow, slot % perRow);
        ++slot;
    };
    WebBrowser1 = ui::make<browser::WebView>(this, "WebBrowser1");
    // The hidden label is storage: gongd1_Click reads its text to choose the next site and writes
    // the new state back.
    qh = ui::label(this, "qh", QStringLiteral("2"));
    qh->hide();

    using P = LaunchPanel;
    // The null at index 0 lets the index equal the button's number.
    void (P::*clicks[])() = {nullptr, &P::Command1_Click, &P::Command2_Click, &P::Command3_Click, &P::Command4_Click,
                             &P::Command5_Click, &P::Command6_Click, &P::Command7_Click, &P::Command8_Click,
                             &P::Command9_Click, &P::Command10_Click, &P::Command11_Click, &P::Command12_Click,
                             &P::Command13_Click, &P::Command14_Click, &P::Command15_Click};
    QStringList captions;
    // Captions count from 0 and buttons from 1, so Command10 takes captions[9]. The empty entries
    // hold the place of absent buttons; dropping one would shift every later caption to the wrong
    // button.
    switch (kind) {
    case Kelvo:
        captions = {"审单登记", "配货", "发货", "MYIE", "退货入库", "配货登记", "录单", "报货", "统计", "Volume",
                    "找单", "快速关机", "打单登记", "ZV", ""};
        break;
    case Tavqel:
        captions = {"tv", "微信", "发布任务", "my_cloud", "快速记事清", "下载", "网上办公系统", "oa主页", "", "Volume",
                    "QQ", "快速关机", core::setting(u"web/erp_site_domain"), "", ""};
        break;
    case Older:
        captions = {"审单", "配货", "发货", "打单", "退货入库", "配货登记", "录单", "报货", "统计", "其他操作：",
                    "分单", "找单", "百度", "快速关机", "账号"};
        break;
    }
    for (int i = 1; i <= 15; ++i) {
        const bool absent = (kind == Kelvo && i == 15) || (kind == Tavqel && (i == 9 || i == 14 || i == 15));
        // The entry in Command stays null, so code that picks buttons by number has to allow for
        // that.
        if (absent) continue;
        Command[i] = addButton(i, captions[i - 1], clicks[i]);
        place(Command[i]);
    }
    if (kind != Older) {
        gongd1 = ui::button(Frame1, "gongd1", kind == Kelvo ? QStringLiteral("版本切换:普通/专业") : core::setting(u"web/maker_site"));
        ui::on(gongd1, &QPushButton::clicked, this, &LaunchPanel::gongd1_Click);
        place(gongd1);
    }
    // The empty column after the eight button columns takes the spare width, which keeps the
    // buttons packed to the left.
    bar->setColumnStretch(perRow, 1);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    if (kind == Older) {
        // the older panel places its buttons on the form itself, the clock line above
        Label1 = ui::label(this, "Label1");
        lay->addWidget(Label1);
        Frame1->setObjectName(QString());   // it has no Frame1 of its own
    }
    lay->addWidget(Frame1);
    lay->addWidget(WebBrowser1, 1);
    resize(1100, 750);

    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(1000);
    ui::on(Timer1, &QTimer::timeout, this, &LaunchPanel::Timer1_Timer);
    // The older panel's tick writes to Label1, so the timer starts only after that label has been
    // created.
    Timer1->start();
    if (kind != Older) {
        // Created but not started; Form_Load decides whether it runs. On the older panel the
        // pointer stays null.
        Timer2 = ui::make<QTimer>(this, "Timer2");
        Timer2->setInterval(60000);
        ui::on(Timer2, &QTimer::timeout, this, &LaunchPanel::Timer2_Timer);
    }
    if (kind == Older) keepMaximized();
}

QPushButton* LaunchPanel::addButton(int number, const QString& caption, void (LaunchPanel::*click)()) {
    auto* b = ui::button(Frame1, QStringLiteral("Command%1").arg(number), caption);
    ui::on(b, &QPushButton::clicked, this, click);
    return b;
}

void LaunchPanel::Form_Load() {
    core::Session& s = core::session();
    if (kind_ == Older) {
        writeClock(panelNow());
        // The test for an empty id matters: without it, an unset setting would equal the empty id
        // and the button would show.
        Command[15]->setVisible(!s.WebUserId.isEmpty() && s.WebUserId == core::setting(u"web/owner_user_id"));
        const QString sers = s.ImNumberLabel.isEmpty() ? QStringLiteral("旺旺号") : s.ImNumberLabel;
        WebBrowser1->Navigate(browser::sitePage(core::settingSite(u"web/form1_start_host"), QStringLiteral("/softindex.asp?utypen=") + queryValue(s.WebUserId)
                              + QStringLiteral("&sers=") + queryValue(sers) + QStringLiteral("&utype=") + queryValue(s.UserTypeTwo)
                              + QStringLiteral("&guan=") + queryValue(s.UserGuan) + QStringLiteral("&bumen=") + queryValue(s.UserDept)
                              + QStringLiteral("&cp=1")));
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        // The caption follows what Command10_Click does in this mode, which is to close the panel.
        if (s.LoginMode == QStringLiteral("C/S模式")) Command[10]->setText(QStringLiteral("退出"));
        // The end of the version text is read from the database; a null value turns into an empty
        // string, so the title then stops after "V3.".
        setWindowTitle(QStringLiteral("Morrigen网络服务有限公司 ERP系统 V3.")
                       + s.ServerConn.Scalar(QStringLiteral("select qqonline from shopsetup where id=13")).toString());
        colourRoleButtons();
        if (kind_ == Kelvo) {
            if (const auto base = browser::siteBase(core::serverSite()))
                WebBrowser1->Navigate(LoginSubmitPageUrl(*base, QStringLiteral("/bs_soft_login_submit.asp")));
        } else {
            navigatePage(QStringLiteral("/main.asp"));
        }
        // The first reminder check comes one full minute after this start, not at once.
        if (s.IsNetServer != 1) Timer2->start();
        else Timer2->stop();
        s.ReminderCount = 0;
    }
    // commands whose window another part of the system has not built stay disabled
    auto needs = [this](int n, const char* window) {
        if (Command[n]) Command[n]->setEnabled(ui::windowBuilt(QString::fromUtf8(window)));
    };
    if (kind_ != Tavqel) needs(1, "sd");
    if (kind_ != Older) needs(4, "webmyie");
    if (kind_ == Kelvo) {
        needs(13, "print2016");
        needs(14, "mybrivelle");
    }
    // In C/S mode Command10 closes the panel and needs no other window, so it must not be disabled
    // when SetVolume is not built.
    if (kind_ != Older && s.LoginMode != QStringLiteral("C/S模式")) needs(10, "SetVolume");
    if (kind_ == Kelvo) {
        QVariant logins = ado::scalar(s.ServerConn, QStringLiteral("select logins from shjia where name=") + sql::value(s.CurrentAccountSet));
        // An invalid or null result counts as no; only the text 1, spaces aside, brings the window
        // up.
        if (logins.isValid() && !logins.isNull() && logins.toString().trimmed() == QLatin1String("1")) ui::ShowTopmost(QStringLiteral("mybrivelle"));
    }
}

// Qt marks a close event as spontaneous when it comes from the window system, such as the keyboard
// shortcut for closing. A close() call from the program is not spontaneous and goes through to the
// base class.
void LaunchPanel::closeEvent(QCloseEvent* e) {
    // no Close from the title bar or the keyboard; Command10 (C/S mode) and the
    // program's own unloading still close it
    if (e->spontaneous() && !closing_) {
        e->ignore();
        return;
    }
    FormBase::closeEvent(e);
}

void LaunchPanel::colourRoleButtons() {
    const QString dept = core::session().UserDept.trimmed();
    // The numbers are Command numbers. The department 老板 gets the buttons of all the other listed
    // departments together, and a department not listed leaves the list empty, so nothing is
    // coloured.
    QList<int> coloured;
    if (dept == QStringLiteral("销售")) coloured = {7};
    else if (dept == QStringLiteral("审单") || dept == QStringLiteral("报货")) coloured = {1, 8};
    else if (dept == QStringLiteral("配货")) coloured = {6, 5};
    else if (dept == QStringLiteral("发货")) coloured = {3};
    else if (dept == QStringLiteral("老板")) coloured = {7, 1, 8, 6, 5, 3};
    for (int n : coloured) {
        QPushButton* b = Command[n];
        if (!b) continue;
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, roleColour());
        b->setPalette(pal);
        // Has Qt fill the button's rectangle with the palette's Button colour, since a style may
        // draw the button without using that colour.
        b->setAutoFillBackground(true);
    }
}

void LaunchPanel::navigatePage(const QString& path) {
    WebBrowser1->Navigate(browser::sitePage(core::publicServerSite(), path));
}

// ---- buttons ----
void LaunchPanel::Command1_Click() {
    if (kind_ == Tavqel) navigatePage(QStringLiteral("/tv_tavorinq_com/index2.asp"));
    else openWindow("sd");
}
void LaunchPanel::Command2_Click() { showModal<peihuo>(); }
void LaunchPanel::Command3_Click() {
    if (kind_ == Tavqel) navigatePage(QStringLiteral("/cloud_tavorinq_com/article.asp"));
    else showModal<fahuo>();
}
void LaunchPanel::Command4_Click() {
    if (kind_ != Older) openWindow("webmyie");
}
void LaunchPanel::Command5_Click() {
    if (kind_ == Tavqel) navigatePage(QStringLiteral("/rw.asp"));
    else showModal<thuo>();
}
void LaunchPanel::Command6_Click() {
    if (kind_ == Tavqel) navigatePage(QStringLiteral("/website/article_more.asp?classid=69"));
    else showModal<dj>();
}
void LaunchPanel::Command7_Click() {
    if (kind_ == Tavqel) navigatePage(QStringLiteral("/office_oa_work/index.asp"));
    else showModal<ld>();
}
void LaunchPanel::Command8_Click() {
    if (kind_ == Tavqel) navigatePage(QStringLiteral("/index.asp"));
    else showModal<baohuo>();
}
void LaunchPanel::Command9_Click() { showModal<baohuo2>(); }
void LaunchPanel::Command10_Click() {
    if (kind_ == Older) return;
    // The same mode test as in Form_Load, which sets the caption and the enabled state; the two
    // have to stay in step.
    if (core::session().LoginMode == QStringLiteral("C/S模式")) {
        closing_ = true;
        close();
    } else {
        openWindow("SetVolume");
    }
}
void LaunchPanel::Command11_Click() {
    if (kind_ != Older) showModal<zhaodan>();
}
// A number does not mean the same command on each panel: shutdown is Command12 on kelvo and tavqel
// but Command14 on the older panel, where Command12 opens the zhaodan window instead.
void LaunchPanel::Command12_Click() {
    if (kind_ == Older) showModal<zhaodan>();
    else panelShutdown();
}
void LaunchPanel::Command13_Click() {
    switch (kind_) {
    case Kelvo: openWindow("print2016"); break;
    case Tavqel: navigatePage(QLatin1Char('/') + core::setting(u"web/erp_site_folder") + QStringLiteral("/index.asp")); break;
    // the search engine in the desktop's browser (an http/https address only)
    case Older: browser::openExternal(core::setting(u"web/search_engine"), core::settingSite(u"web/search_engine")); break;
    }
}
void LaunchPanel::Command14_Click() {
    if (kind_ == Older) panelShutdown();
    else ui::ShowTopmost(QStringLiteral("mybrivelle"));
}
void LaunchPanel::Command15_Click() {
    // "账号" names a window that is not part of the system
}

void LaunchPanel::gongd1_Click() {
    const core::Session& s = core::session();
    if (kind_ == Tavqel) {
        const QString home = core::setting(u"web/maker_home_page");
        if (browser::checkExternal(home, core::settingSite(u"web/maker_home_page"))) WebBrowser1->Navigate(home);
        return;
    }
    if (s.UserDept.trimmed() == QStringLiteral("分销")) return;
    // the account set's site and the main server by turns; a refused site turns nothing
    const bool site = qh->text().trimmed().toDouble() == 2;
    const auto base = browser::siteBase(site ? core::accountSetSite() : core::serverSite());
    if (!base) return;
    if (site) {
        WebBrowser1->Navigate(LoginSubmitPageUrl(*base, QStringLiteral("/softindex.asp"), true));
        qh->setText(QStringLiteral("0"));
    } else {
        WebBrowser1->Navigate(LoginSubmitPageUrl(*base, QStringLiteral("/admin/index.asp"), true));
        qh->setText(QStringLiteral("2"));
    }
}

// ---- timers ----
void LaunchPanel::Timer1_Timer() {
    // A tick that arrives while an earlier one is still running is dropped.
    if (tick1Busy_) return;
    ui::BusyMark busy{tick1Busy_};
    core::Session& s = core::session();
    const QDateTime now = panelNow();
    if (kind_ != Older) {
        const QString fav = s.UserFav.trimmed();
        // The match is for equality within one second, so a time that has already passed today
        // does not shut the computer down at program start.
        if (!fav.isEmpty() && fav == shutdownTimeText(now.time())) panelShutdown();
        return;
    }
    writeClock(now);
    const QString gj = s.UserGj.trimmed();
    // The field has two meanings: with a colon it is a time of day, without one it is a number of
    // ticks to wait.
    if (gj.contains(QLatin1Char(':'))) {
        if (systemTimeText(now.time()) == gj) panelShutdown();
        return;
    }
    // a countdown in ticks; texts that are no number count as 0
    const double limit = std::floor(gj.toDouble());
    if (limit <= 0) return;
    const double flag = s.TempFlag.trimmed().toDouble();
    if (limit != flag) s.TempFlag = QString::number(flag + 1, 'g', 15);
    else panelShutdown();
}

void LaunchPanel::writeClock(const QDateTime& now) {
    static const QString days = QStringLiteral("日一二三四五六");   // Sunday first
    // Qt numbers the days from Monday 1 to Sunday 7; the remainder by 7 turns Sunday into 0, the
    // first character, and leaves Wednesday at 3, which is 三.
    Label1->setText(QStringLiteral("当前时间: 星期") + days.at(now.date().dayOfWeek() % 7) + QStringLiteral("  ")
                    + systemDateText(now.date()) + QLatin1Char(' ') + systemTimeText(now.time()));
}

void LaunchPanel::Timer2_Timer() {
    if (tick2Busy_ || kind_ == Older) return;
    ui::BusyMark busy{tick2Busy_};
    core::Session& s = core::session();
    auto isYes = [&](int id) {
        QVariant v = s.ShopConn.Scalar(QStringLiteral("select isdo from kd  where  id=%1").arg(id));
        return v.isValid() && !v.isNull() && v.toString() == QStringLiteral("是");
    };
    const bool on16 = isYes(16), on17 = isYes(17);
    // Both flag rows must say 是 and the user must belong to the picking department.
    if (s.UserDept.trimmed() != QStringLiteral("配货") || !on16 || !on17 || s.ReminderCount >= 10) return;
    // Raised before the query and cleared after the message, so the count grows only when a round
    // ends in between, as by an exception. At ten the reminder stops; Form_Load sets the count
    // back to 0.
    s.ReminderCount += 1;
    // In SQL a NOT LIKE on NULL is not true, so rows with a NULL ptype or issd are not counted.
    // PostID goes through isnull, so there a NULL counts as empty and the row stays in.
    const QVariant n = s.ShopConn.Scalar(QStringLiteral(
        "select count(TradeID)  from G_Trade_TradeList   where TradeStatus<>0 and  ptype  not like '%废%' and   issd not like '%废%'"
        "  and    issd not like '%代理%' and  (   isnull(PostID,'') ='' or PostID like '%问题单%'  )    "));
    msg::info(QStringLiteral("您有") + QString::number(n.toLongLong()) + QStringLiteral("个订单 需要打印!!!"));
    s.ReminderCount = 0;
    // Clearing row 17 ends the reminder until that row says 是 again; row 16 is left as it is.
    s.ShopConn.Execute(QStringLiteral("update   kd  set isdo='否'  where   id=17"));
}

} // namespace shell

using namespace shell;
UI_REGISTER_FORM(kelvo);
UI_REGISTER_FORM(tavqel);
// Form1 is loaded (not shown) by the launcher's settings window.
static ui::WindowRegistration ui_reg_Form1("Form1", [] { ui::form<Form1>(); });
