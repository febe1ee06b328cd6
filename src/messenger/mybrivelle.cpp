/*
 * Builds the messenger panel: a tab widget of separate tab classes between a top row and a row of
 * picture buttons, with two timers that drive the work. The constructor makes and wires the
 * widgets, Form_Load fills the tabs and starts the timers, and from then on the half-second tick
 * delivers chat rows to dialogs while the one-second tick serves music, reminders and the clock.
 * The tabs own their controls and do their own work; the panel keeps plain pointers to them and
 * forwards the calls that other windows make by name. The slot table shared with the chat dialogs
 * outlives a single panel, so a reload rebuilds it from the dialogs still open.
 */
#include "messenger/mybrivelle.h"

#include "core/helpers.h"
#include "core/page_urls.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/ui/busy.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "core/ui/treewidget.h"
#include "core/ui/watch.h"
#include "core/ui/treekeys.h"
#include "messenger/brivelle_tabs.h"
#include "messenger/chat.h"
#include "messenger/mybrivellecx.h"
#include "messenger/panel_logic.h"
#include "notebooks/trees/notetree.h"
#include "platform/ado/datagrid.h"
#include "platform/browser/browser.h"
#include "platform/media/player.h"
#include "platform/media/poller.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace messenger {

namespace {
const int kDoubleClick = 515;   // the left double click's mouse message

// Adds an empty page and hands it back for its layout. The tab widget takes ownership, so callers
// keep no pointer to delete.
QWidget* page(QTabWidget* tabs, const QString& caption) {
    auto* w = new QWidget;
    tabs->addTab(w, caption);
    return w;
}

// The panel that shows the slot table: a reload makes the new panel before the old
// one is deleted, so the old one must not take the new one's hook away.
mybrivelle* g_slotsShownBy = nullptr;
} // namespace

// The order here matters: the tabs must exist before the panel's pointers to their controls are
// copied, and those pointers must be set before the button table further down connects Command12
// and Command6, which live inside tabs.
mybrivelle::mybrivelle() {
    setWindowTitle(QStringLiteral("Brivelle"));
    // no Close item: the panel ends with the program
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    // Must be set before a tick runs, since Timer2_Timer calls it without testing for an empty
    // function.
    now = [] { return QDateTime::currentDateTime(); };
    buildTop();

    SSTab2 = ui::make<QTabWidget>(this, "SSTab2");
    SSTab2->setUsesScrollButtons(false);
    SSTab2->setDocumentMode(true);
    page(SSTab2, QStringLiteral("    "));
    {
        QWidget* p = page(SSTab2, QStringLiteral("信息播报"));
        baob = ui::make<QPlainTextEdit>(p, "baob");
        baob->setPlainText(QStringLiteral("信息播报") + QLatin1Char('\n'));
        (new QVBoxLayout(p))->addWidget(baob);
    }
    {
        QWidget* p = page(SSTab2, QStringLiteral("娱乐"));
        SSTab6 = ui::make<QTabWidget>(p, "SSTab6");
        music = new BrivelleMusic(this);
        // Asks for the current tab at call time, so the music tab sees each change of page without
        // being told of it.
        music->onFirstTab = [this] { return SSTab6->currentIndex() == 0; };
        SSTab6->addTab(music, QStringLiteral("音乐"));
        page(SSTab6, QStringLiteral("视频"));
        page(SSTab6, QStringLiteral("相册"));
        (new QVBoxLayout(p))->addWidget(SSTab6);
    }
    {
        QWidget* p = page(SSTab2, QStringLiteral("淘"));
        SSTab5 = ui::make<QTabWidget>(p, "SSTab5");
        orders = new OrderLookup;
        goodsTab = new GoodsLookup(this);
        notes = new NotesBox;
        SSTab5->addTab(orders, QStringLiteral("订单查询"));
        SSTab5->addTab(goodsTab, QStringLiteral("产品查询"));
        SSTab5->addTab(notes, QStringLiteral("其他"));
        (new QVBoxLayout(p))->addWidget(SSTab5);
    }
    {
        QWidget* p = page(SSTab2, QStringLiteral("我 "));
        SSTab4 = ui::make<QTabWidget>(p, "SSTab4");
        links = new ToolLinks;
        tips = new DailyTips(this);
        companyTasks = new CompanyTasks(this);
        // Goes through the panel's own `now` at each call instead of copying it, so a clock
        // replaced later reaches the tasks tab too.
        companyTasks->now = [this] { return now(); };
        SSTab4->addTab(links, QStringLiteral("常用网址"));
        SSTab4->addTab(tips, QStringLiteral("每日提醒"));
        SSTab4->addTab(companyTasks, QStringLiteral("任务计划"));
        (new QVBoxLayout(p))->addWidget(SSTab4);
    }
    {
        QWidget* p = page(SSTab2, QStringLiteral("公 "));
        SSTab3 = ui::make<QTabWidget>(p, "SSTab3");
        company = new CompanyPages;
        SSTab3->addTab(company, QStringLiteral("公司主页"));
        page(SSTab3, QStringLiteral("通 知"));
        page(SSTab3, QStringLiteral("考勤打卡"));
        (new QVBoxLayout(p))->addWidget(SSTab3);
    }
    {
        QWidget* p = page(SSTab2, QStringLiteral("Brivelle"));
        SSTab1 = ui::make<QTabWidget>(p, "SSTab1");
        friends = new FriendList;
        SSTab1->addTab(friends, QStringLiteral("我的好友"));
        page(SSTab1, QStringLiteral("我的群"));
        page(SSTab1, QStringLiteral("最近联系"));
        (new QVBoxLayout(p))->addWidget(SSTab1);
    }
    // Pages count from 0 in the order they were added, the blank one included: blank 0, 信息播报 1, 娱乐
    // 2, 淘 3, 我 4, 公 5, Brivelle 6. The panel therefore opens on the friend list; a page added or
    // removed before it shifts this number.
    SSTab2->setCurrentIndex(6);
    // From here the controls of the tabs are published under the panel's names. These are second
    // pointers to widgets the tabs hold, copied once, so a tab that recreated a control would
    // leave its copy here dangling.
    TreeView1 = friends->TreeView1;
    WindowsMediaPlayer2 = music->WindowsMediaPlayer2;
    Adodc6 = music->Adodc6;
    Command7 = music->Command7;
    Command13 = music->Command13;
    xh = music->xh;
    Label7 = music->Label7;
    Frame2 = orders->Frame2;
    searchlb = orders->searchlb;
    search = orders->search;
    Text3 = orders->Text3;
    Command12 = orders->Command12;
    ListView1 = orders->ListView1;
    Label5 = orders->Label5;
    Text1 = goodsTab->Text1;
    Image14 = goodsTab->Image14;
    TreeView3 = notes->TreeView3;
    Text5 = notes->Text5;
    TreeView2 = links->TreeView2;
    Label10 = links->Label10;
    tm = tips->tm;
    Text2 = tips->Text2;
    cmdNextTip = tips->cmdNextTip;
    Command6 = companyTasks->Command6;
    Image11 = company->Image11;

    // bottom row of picture buttons
    Image7 = pictureButton(this, "Image7", QStyle::SP_ComputerIcon, QStringLiteral("主窗口"));
    Image3 = pictureButton(this, "Image3", QStyle::SP_FileDialogContentsView, QStringLiteral("用户查询"));
    Image6 = pictureButton(this, "Image6", QStyle::SP_FileDialogDetailedView, QStringLiteral("工作信息管理"));
    Image4 = pictureButton(this, "Image4", QStyle::SP_FileDialogInfoView, QStringLiteral("经验管理"));
    Image5 = pictureButton(this, "Image5", QStyle::SP_DriveHDIcon, QStringLiteral("银行账号管理"));
    Image15 = pictureButton(this, "Image15", QStyle::SP_FileDialogListView, QStringLiteral("系统设置"));
    Image2 = pictureButton(this, "Image2", QStyle::SP_DesktopIcon, QStringLiteral("订单流程"));
    Image8 = pictureButton(this, "Image8", QStyle::SP_TitleBarMinButton, QStringLiteral("隐藏到通知区域"));
    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {Image7, Image3, Image6, Image4, Image5, Image15, Image2, Image8}) bottom->addWidget(b);
    bottom->addStretch(1);

    auto* v = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(Image1, 0, 0, 2, 1);
    top->addWidget(Label2, 0, 1);
    top->addWidget(Image9, 0, 2);
    top->addWidget(Label1, 1, 1);
    top->addWidget(Label3, 1, 2);
    top->setColumnStretch(1, 1);
    v->addLayout(top);
    v->addWidget(SSTab2, 1);
    v->addLayout(bottom);
    resize(420, 660);

    // The timers get their intervals here but are not started; Form_Load does that once the tabs
    // are filled.
    Timer1 = ui::make<QTimer>(this, "Timer1");
    Timer1->setInterval(500);
    Timer2 = ui::make<QTimer>(this, "Timer2");
    Timer2->setInterval(1000);
    ui::on(Timer1, &QTimer::timeout, this, &mybrivelle::Timer1_Timer);
    ui::on(Timer2, &QTimer::timeout, this, &mybrivelle::Timer2_Timer);

    ui::on(Image1, &QPushButton::clicked, this, &mybrivelle::Image1_Click);
    ui::on(Image8, &QPushButton::clicked, this, &mybrivelle::Image8_Click);
    ui::on(Image3, &QPushButton::clicked, this, [] { ui::form<mybrivellecx>().ShowModal(); });
    const std::pair<QPushButton*, const char*> targets[] = {
        {Image7, "corvane"}, {Image6, "myeverdaywork"}, {Image4, "jhjy"}, {Image5, "cwgl"},
        {Command12, "server"}, {Command6, "rwjh"}};
    for (const auto& [b, name] : targets) {
        // The name is turned into a QString that the click handler captures by value, because the
        // loop variables are gone by the time a button is pressed.
        const QString n = QString::fromLatin1(name);
        b->setEnabled(ui::windowBuilt(n));   // a window not built yet: its button waits disabled
        ui::on(b, &QPushButton::clicked, this, [this, n] { openByName(n); });
    }
    Image15->setEnabled(ui::windowBuilt(QStringLiteral("system")));
    // The role is read at the click and not when the panel is built, so a session whose role
    // changes is judged by its present role.
    ui::on(Image15, &QPushButton::clicked, this, [this] {
        if (core::session().UserRole != QStringLiteral("BOSS")) {
            msg::info(QStringLiteral("没有联网不能数据管理!!! 或者您不是系统管理员"));
            return;
        }
        ui::showWindowModal(QStringLiteral("system"));   // the main menu opens it without waiting
    });
    Image2->setEnabled(ui::windowBuilt(QStringLiteral("tavqel")));
    ui::on(Image2, &QPushButton::clicked, this, [this] {
        const core::Session& s = core::session();
        // Refused only when both tests fail: a user with IsBoss other than 0 gets in without 开通,
        // and a user with 开通 gets in with IsBoss 0.
        if (s.UserBsMode != QStringLiteral("开通") && s.IsBoss == 0) {
            msg::info(QStringLiteral("登录失败，您未了开通此功能！"));
            return;
        }
        openByName(QStringLiteral("tavqel"));
    });

    g_slotsShownBy = this;
    // The hook captures this panel and writes to its hidden label, so it must not outlive the
    // panel; the destructor takes it away.
    setSlotsChanged([this] { user001->setText(slotTable().text()); });
}

mybrivelle::~mybrivelle() {
    // On a reload the new panel has already put itself in g_slotsShownBy, the test fails and its
    // hook stays. When the panel goes without a successor the test holds, and the hook is cleared
    // before user001 is destroyed.
    if (g_slotsShownBy == this) {
        g_slotsShownBy = nullptr;
        setSlotsChanged({});
    }
    if (tray_) tray_->hide();
}

// Makes the top widgets without placing them; the constructor lays them out once the tabs exist.
// user001 is in no layout and stays hidden, serving as the holder of the slot table's text.
void mybrivelle::buildTop() {
    Image1 = ui::button(this, "Image1");
    Image1->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    Image1->setIconSize(QSize(32, 32));
    Image1->setFixedSize(48, 48);
    Image1->setToolTip(QStringLiteral("刷新"));
    Label2 = ui::label(this, "Label2", QStringLiteral("我的在线状态"));
    Label1 = ui::label(this, "Label1");
    Label3 = ui::label(this, "Label3");
    Image9 = ui::label(this, "Image9");
    Image9->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(16, 16));
    Image9->setMinimumSize(16, 16);
    user001 = ui::label(this, "user001");
    user001->hide();
}

// ---- load ----

void mybrivelle::Form_Load() {
    core::Session& s = core::session();
    // A reload starts the periodic reminder's count afresh, so the time already waited is dropped.
    ReminderTicks = 0;
    s.ChatOnline = QStringLiteral("在线");
    ui::letEvents();
    goodsTab->load();
    tips->loadTips();
    companyTasks->load();
    notes->load();
    music->load();
    placePending_ = true;   // at the right edge once shown (the frame is known then)
    Label1->setText(s.CurrentUserId);
    Label3->setText(QStringLiteral("[我在线上]"));
    // the slots of dialogs still open stay theirs (a reload keeps them apart)
    rebuildSlotsFromDialogs();
    tree1();
    tree3();
    ListView1->clear();
    // Started last, so no tick can read the tabs or the slot table before the loads above are
    // through.
    Timer1->start();
    Timer2->start();
}

// Puts the window at the right edge, centred in height, within the area the task bar leaves free.
// With an area of 1920 x 1040 at 0,0 and a frame of 436 x 700 it goes to x = 1484 and y = 170. The
// outer max calls keep the top left corner in view when the window is larger than the area: a
// height of 600 would give y = -50, which becomes 0.
void mybrivelle::placeRight() {
    QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!sc) return;
    const QRect r = sc->availableGeometry();
    const QSize sz = frameGeometry().size();
    move(std::max(r.x(), r.x() + r.width() - sz.width()), std::max(r.y(), r.y() + (r.height() - sz.height()) / 2));
}

void mybrivelle::showEvent(QShowEvent* e) {
    FormBase::showEvent(e);
    if (!placePending_) return;
    // Cleared at the first show after a load, so coming back from the notification area leaves the
    // panel where the user had moved it.
    placePending_ = false;
    placeRight();
}

// Spontaneous events come from the window system. A close made by the program itself is not
// spontaneous and goes on to FormBase, which is how the panel can still end.
void mybrivelle::closeEvent(QCloseEvent* e) {
    // the panel has no Close command; the window manager's close hides nothing either
    if (e->spontaneous()) {
        e->ignore();
        return;
    }
    FormBase::closeEvent(e);
}

// Looks the opener up at each call; a name without one gives an empty function and nothing
// happens.
void mybrivelle::openByName(const QString& name) {
    if (auto open = ui::windowOpener(name)) open();
}

// ---- picture buttons and the notification area ----

void mybrivelle::Image1_Click() {
    // After Unload no member of this panel is used: ui::form is asked anew for the panel to show.
    Unload();
    ui::form<mybrivelle>().Show();
}

void mybrivelle::Image8_Click() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        showMinimized();   // no notification area: the panel goes to the task bar
        return;
    }
    // The icon is made at the first hide and then kept, so its handler is connected once however
    // often the panel is hidden and shown again.
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>();
        tray_->setIcon(windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon) : windowIcon());
        tray_->setToolTip(QStringLiteral("企业通讯软件"));
        ui::on(tray_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            // Each kind of activation is passed on, even one that maps to 0, because trayEvent may
            // have to show its notice before it looks at which button was used.
            int message = 0;
            switch (r) {
            case QSystemTrayIcon::DoubleClick: message = kDoubleClick; break;
            case QSystemTrayIcon::Trigger: message = 514; break;
            case QSystemTrayIcon::Context: message = 517; break;
            case QSystemTrayIcon::MiddleClick: message = 520; break;
            default: break;
            }
            trayEvent(message);
        });
    }
    tray_->show();
    hide();
}

// The test for an active order window comes first, so while it holds, any activation of the icon
// gives the notice and the panel stays hidden. Otherwise a left double click brings the panel back
// and other events do nothing.
void mybrivelle::trayEvent(int message) {
    if (core::orderWindowState() == QStringLiteral("show1")) {
        msg::info(QStringLiteral("当主窗口，有程序在活动！无法打开本程序！"));
        return;
    }
    if (message != kDoubleClick) return;
    showNormal();
    raise();
    // The icon may never have been made, as this method can be called without Image8_Click having
    // run.
    if (tray_) tray_->hide();
}

// ---- chat ----

void mybrivelle::Timer1_Timer() {
    // one tick at a time: a tick or its message box still open keeps the next out
    if (polling_) return;
    // Tied to the scope, so the mark ends with the tick on each way out, the early return below
    // included.
    ui::BusyMark busy{polling_};
    core::Session& s = core::session();
    // Reads the rows addressed to the signed-in user that still wait. With none waiting the loop
    // below does not run and the tick costs one query.
    const ado::Rows rows = s.ServerConn.Select(
        QStringLiteral("select id, senduser, message, addtime from brivelle_online where accptuser=? and delf=0"),
        {s.CurrentUserId});
    for (const QVariantList& r : rows.rows) {
        const QString sender = r.value(1).toString();
        const int slot = slotFor(sender);
        // Ends the whole tick, not just this row. Rows handled earlier are already marked; this
        // one and those after it keep delf 0 and are read again by a later tick, when a closed
        // dialog may have freed a slot.
        if (slot == 0) {
            msg::info(tooManyDialogsText());
            return;
        }
        // Shown first and marked second: an error in between leaves the row waiting, so the
        // message appears again instead of being lost. Mode 0 makes the dialog append the text.
        RouteChatMessage(SlotTable::slotText(slot), sender, r.value(2), r.value(3), 0);
        // Marks by id and not by receiver, so a message stored after the select above keeps delf 0
        // for the next tick.
        s.ServerConn.Execute(QStringLiteral("update brivelle_online set delf=1 where id=?"), {r.value(0)});
    }
}

// mybrivellecx calls this through ui::callWindow with the names "mybrivelle" and "tree1" after
// adding a friend; a rename here has to be made there too.
void mybrivelle::tree1() { friends->tree1(); }

// ---- clock, reminders and music: the one-second tick ----

void mybrivelle::Timer2_Timer() {
    core::Session& s = core::session();
    // 1. music
    music->tick();
    // In this mode the tick serves the music alone: reminders and the panel's clock label are
    // skipped.
    if (s.RunMode == QStringLiteral("主程序")) return;
    // 2. the periodic reminder: one counter, interval, sound and text of the first row
    const ado::Rows periodic = s.ServerConn.Select(
        QStringLiteral("select top 1 pl, musicurl, sj from worktx where userid=? and isok=? and txtime='-1:-1'"),
        {s.CurrentUserId, QStringLiteral("开")});
    if (!periodic.rows.empty()) {
        // Counts ticks, at one a second, and only those that find a row switched on; without one
        // the count stands still. With pl 300 the 300th such tick rings, about five minutes on.
        ++ReminderTicks;
        const QVariantList& r = periodic.rows.front();
        const int pl = wholeSeconds(r.value(0));
        // reached or passed: a lowered interval rings at once instead of never
        if (pl > 0 && ReminderTicks >= pl) {
            // Set back before the sound and the box, so an error thrown by either cannot leave the
            // count past pl and ring again at the next tick.
            ReminderTicks = 0;
            music->playSound(r.value(1));
            msg::info(periodicReminderText(r.value(2).toString(), r.value(0)), msg::programTitle());
        }
    }
    // 3. the clock
    const QDateTime t = now();
    // One reading of the time serves both the label and the timed lookup below, so the two cannot
    // fall on different sides of a minute change.
    links->showClock(t);
    // 4. a timed reminder rings only while nothing plays, is paused or loads
    const int state = WindowsMediaPlayer2->playState();
    if (!media::isFinished(state) && state != media::Undefined) return;
    // The clock text stays the same for a whole minute, so this matches on many ticks in a row;
    // the state test above holds the lookup back while the player is busy. Periodic rows carry
    // '-1:-1', which no valid time of day produces, so the two queries never share a row.
    const ado::Rows timed = s.ServerConn.Select(
        QStringLiteral("select top 1 musicurl from worktx where userid=? and isok=? and txtime=?"),
        {s.CurrentUserId, QStringLiteral("开"), reminderClockText(t.time())});
    if (!timed.rows.empty()) music->playSound(timed.rows.front().value(0));
}

media::GridList* mybrivelle::songs() const { return music->songs(); }
media::GridList* mybrivelle::goods() const { return goodsTab->goods(); }
media::GridList* mybrivelle::tasks() const { return companyTasks->tasks(); }

// ---- calls the other windows make by name ----

void mybrivelle::Command2_Click() { orders->Command2_Click(); }

void mybrivelle::tree3() { links->tree3(); }

UI_REGISTER_FORM(mybrivelle);

} // namespace messenger
