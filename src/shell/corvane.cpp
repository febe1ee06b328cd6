/*
 * Builds the main window and runs its commands for one signed-in session. The constructor lays out
 * menus, toolbar, status panels and a multi-document area from the command tables; loading then
 * fills the shared session, installs the status sink and child-window host, and asks the start-up
 * task gate. A menu or toolbar click is looked up in its table by name, index or key, and the
 * row's way decides whether a window, a browser page, a program or one of the window's own
 * commands runs. Ordinary closing is refused, so leaving goes through unloadSelf(), which first
 * lifts that refusal.
 */
#include "shell/corvane.h"
#include "core/attendance.h"
#include "core/helpers.h"
#include "core/rows.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/sql_bound.h"
#include "core/ui/calls.h"
#include "core/ui/topmost.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"
#include "core/ui/msgbox.h"
#include "shell/corvane_editor.h"
#include "shell/corvane_launch.h"
#include "shell/page_urls.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using shell::Gate;
using shell::MenuDef;
using shell::MenuItemDef;
using shell::ToolButtonDef;
using shell::ToolMenuItemDef;
using shell::Way;

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }

// The pictures are the program's own (resources/icons), whatever the desktop's theme.
QIcon toolIcon(int button, const char* key) {
    // The key is null for a button's own face and names the entry for a drop-down row. With no
    // picture file the icon stays null, and the button or entry shows its text alone.
    const QString file = shell::toolPicture(button, key);
    return file.isEmpty() ? QIcon() : QIcon(file);
}
} // namespace


// The widgets come before buildMenus() and buildToolbar(), which add to MainArea and Toolbar1.
// Nothing here touches the session or the database; that waits for the load.
corvane::corvane() {
    setObjectName(QStringLiteral("corvane"));
    // No Close command: the session ends through 退出, 重新登录 or 只退出本程序.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint);
    setWindowTitle(core::setting(u"shell/product_title"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    MainArea = new QMainWindow(this);
    MainArea->setWindowFlags(Qt::Widget);   // QMainWindow makes itself a window; this one lives inside
    MainArea->setObjectName(QStringLiteral("MainArea"));
    lay->addWidget(MainArea);
    MdiArea = ui::make<QMdiArea>(MainArea, "MdiArea");
    // a child taller or wider than the area (项目管理 on a small screen) scrolls into view
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MainArea->setCentralWidget(MdiArea);
    Toolbar1 = MainArea->addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(24, 24));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    StatusBar1 = MainArea->statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Only the second panel gets a stretch factor, so the changing run-state text takes the spare
    // width while the others keep their own size.
    for (int i = 0; i < 7; ++i) {
        Panel[i] = ui::label(StatusBar1, QStringLiteral("Panel%1").arg(i + 1));
        StatusBar1->addWidget(Panel[i], i == 1 ? 1 : 0);
    }
    buildMenus();
    buildToolbar();
    resize(1024, 720);
    // the multiple-document parent starts maximised: its child windows are made to fit the
    // maximised main window of a 1366×768 screen; 1024×720 is its size once restored
    setWindowState(Qt::WindowMaximized);
}

corvane::~corvane() { detachSession(); }

// Panels are numbered from 1 here but stored from 0, so panel 2 reads Panel[1], the label named
// Panel2. A number outside 1 to 7 gives an empty string.
QString corvane::panelText(int panel) const { return panel >= 1 && panel <= 7 ? Panel[panel - 1]->text() : QString(); }

// Menus and submenus share one lookup by name. A submenu enters it only when its own row is
// reached, so in the table that row has to stand before the rows naming it as parent.
void corvane::buildMenus() {
    QHash<QString, QMenu*> menus;
    for (const MenuDef& m : shell::corvaneMenus()) {
        QMenu* menu = MainArea->menuBar()->addMenu(u(m.caption));
        menu->setObjectName(u(m.name));
        menus.insert(u(m.name), menu);
    }
    for (const MenuItemDef& item : shell::corvaneMenuItems()) {
        const QString name = u(item.name);
        // A parent submenu wins over the top menu when a row gives both. The lookup yields null
        // for a name not yet entered, and the branches below use the result unchecked, so each row
        // must name a known menu.
        QMenu* in = menus.value(item.parent ? u(item.parent) : u(item.menu));
        QAction* a = nullptr;
        if (item.way == Way::Separator) {
            a = in->addSeparator();
        } else if (item.way == Way::Submenu) {
            QMenu* sub = in->addMenu(u(item.caption));
            sub->setObjectName(name + QStringLiteral("_menu"));
            menus.insert(name, sub);
            a = sub->menuAction();
        } else {
            a = in->addAction(u(item.caption));
            a->setEnabled(shell::menuItemEnabled(item));
            // Both bars start out visible, so their entries start checked; the two view commands
            // keep the marks in step afterwards.
            if (name == QStringLiteral("mnuViewToolbar") || name == QStringLiteral("mnuViewStatusBar")) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            // The action carries only the row's name, and MenuClick() finds the row again by it.
            // Two rows with one name would therefore run the same command.
            ui::on(a, &QAction::triggered, static_cast<QObject*>(this), [this, name] { MenuClick(name); });
        }
        a->setObjectName(name);
        actions_.insert(name, a);
    }
}

// The position in the bar is the button's index in the table. An index without a row becomes a
// separator, so removing a row leaves a divider in its place and does not renumber the later
// buttons.
void corvane::buildToolbar() {
    for (int index = 1; index <= 27; ++index) {
        const ToolButtonDef* def = shell::findToolButton(index);
        if (!def) {
            QAction* sep = Toolbar1->addSeparator();
            sep->setObjectName(QStringLiteral("Button%1").arg(index));
            if (index == 1) sep->setToolTip(QStringLiteral("查找"));
            continue;
        }
        auto* b = ui::make<QToolButton>(Toolbar1, QStringLiteral("Button%1").arg(index));
        b->setText(u(def->caption));
        b->setToolTip(u(def->tip));
        b->setIcon(toolIcon(index, nullptr));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        // A command whose window is not built must not look usable: a plain button is disabled,
        // while a drop-down button keeps its menu and loses only its face command.
        const bool faceBuilt = shell::commandBuilt(def->way, def->target);
        if (def->dropDown) {
            auto* menu = ui::make<QMenu>(b, QStringLiteral("ButtonMenu%1").arg(index));
            for (const ToolMenuItemDef& item : shell::corvaneToolMenuItems()) {
                if (item.button != index) continue;
                const QString key = u(item.key);
                QString text = item.text ? u(item.text) : key;
                // This text is a marker in the table, not a caption: the entry shows the resolved
                // address instead, or an empty caption when it cannot be resolved.
                if (text == QStringLiteral("site1host")) text = shell::resolveAddress(text).value_or(QString());
                QAction* a = menu->addAction(toolIcon(index, item.key), text);
                a->setObjectName(key);
                a->setData(key);
                a->setEnabled(shell::commandBuilt(item.way, item.target));
                // Only the key is passed on, without the button's index, so keys must differ
                // across the menus of all buttons, not just within one. toolActions_ relies on the
                // same uniqueness.
                ui::on(a, &QAction::triggered, static_cast<QObject*>(this), [this, key] { Toolbar1_ButtonMenuClick(key); });
                toolActions_.insert(key, a);
            }
            b->setMenu(menu);
            // The face runs the button's own command, the arrow opens its menu;
            // while the face's window is not built the whole button opens the menu.
            b->setPopupMode(faceBuilt ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
        } else {
            b->setEnabled(faceBuilt);
        }
        if (faceBuilt) ui::on(b, &QToolButton::clicked, static_cast<QObject*>(this), [this, index] { Toolbar1_ButtonClick(index); });
        Toolbar1->addWidget(b);
        buttons_.insert(index, b);
    }
}

// Shows a window inside the MDI area. A window that already sits in a sub-window is restored if
// minimised and brought to the front, so asking for it twice never wraps it in a second frame.
void corvane::addChild(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        if (sub->isMinimized()) sub->showNormal();
        sub->show();
        w->show();
        MdiArea->setActiveSubWindow(sub);
        return;
    }
    // The size the window set for itself; the sub-window would otherwise open
    // at the window's size hint.
    const QSize set = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
    // The size was read before this call because adding the window to the area can resize it. With
    // delete-on-close off, closing the frame only hides it, and the next addChild() finds the same
    // frame through the window's parent.
    QMdiSubWindow* sub = MdiArea->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    ui::fitMdiChild(sub, set);
    w->show();
    sub->show();
    MdiArea->setActiveSubWindow(sub);
}

// ---- load and unload ------------------------------------------------------

void corvane::Form_Load() {
    // A load that stops part-way (a store in use elsewhere, a full disk) has skipped
    // the rest of it, the start-up task gate included: open() then opens nothing.
    try {
        loadSession();
    } catch (...) {
        loadFailed_ = true;
        throw;   // the guard shows the error
    }
}

// Needs MainConn open and the sign-in fields of the session filled, since the queries, the login
// row and the panels read them at once.
void corvane::loadSession() {
    core::Session& s = core::session();
    // From here on the other windows' run-state lines and child windows come here.
    QPointer<QLabel> panel2 = Panel[1];
    // The sink holds a guarded pointer to the label rather than the window, so a status text that
    // arrives after the label is destroyed is dropped.
    ui::setStatusSink([panel2](const QString& text) {
        if (panel2) panel2->setText(text);
    });
    // The host captures the bare window pointer, so it has to be cleared before this window dies;
    // attached_ records that detachSession() still has that to do. Sink and host are both in place
    // before the first window is opened below.
    ui::setMdiHost([this](QWidget* w) { addChild(w); });
    attached_ = true;

    auto linkUrl = [&](int id) {
        return s.MainConn.Scalar(QStringLiteral("select LinkUrl from Class where Classid=") + QString::number(id)).toString();
    };
    s.PawnShopServer = linkUrl(1386);
    s.WebServer2 = linkUrl(1385);
    s.UploadServer = linkUrl(1383);
    s.MediaServerNote = s.ServerPublicIp;
    s.MediaServer = s.ServerPublicIp;
    s.CloudServer = s.ServerPublicIp;
    s.RunMode = QStringLiteral("主程序");
    runWindow("everday");
    setWindowTitle(windowTitle() + QStringLiteral("  服务器公网IP：") + s.ServerPublicIp);
    const bool net = s.NetLoggedIn == 1;
    writeLoginRow(net ? QStringLiteral("网络登录成功!!!") : QStringLiteral("本地登录成功!!!"));
    if (net) {
        // Counts the update rows whose user list does not yet hold this user. The bars around the
        // id keep one id from matching inside another: user 12 looks for "|12|", which does not
        // occur in "|112|". Only when no such row is left is the mark set to "1".
        int waiting = ado::scalar(s.MainConn, QStringLiteral("select count(*) from user_netupdate where upfusername not like ") +
                                                  sql::contains(QLatin1Char('|') + s.CurrentUserId + QLatin1Char('|')))
                          .toInt();
        if (waiting <= 0) s.UpgradePending = QStringLiteral("1");
    }
    Panel[5]->setText(net ? QStringLiteral("网络状态:已连接中......  ") : QStringLiteral("网络状态:已断开中......"));
    Panel[1]->setText(QStringLiteral("当前运行状态: 系统启动运行中...  "));
    Panel[0]->setText(QStringLiteral("网络： ") + s.DataNetwork + QStringLiteral("(业务数据库所在网络)"));
    Panel[2]->setText(s.UserRole + QLatin1Char(':') + s.CurrentUserId + QLatin1Char(':') + s.UserStatus);
    Panel[3]->setText(QStringLiteral("账套:") + s.CurrentAccountSet);
    // The fixed Chinese locale gives the weekday in Chinese whatever the desktop's language. Date
    // and time come from one reading, so they cannot straddle midnight, and they show the moment
    // of loading, not a running clock. The formats have no leading zeros for month, day and hour:
    // five past nine shows as 9:05:00.
    const QLocale zh(QLocale::Chinese, QLocale::China);
    const QDateTime now = QDateTime::currentDateTime();
    Panel[4]->setText(zh.dayName(now.date().dayOfWeek()) + QLatin1Char(' ') + now.date().toString(QStringLiteral("yyyy/M/d")) +
                      QLatin1Char(' ') + now.time().toString(QStringLiteral("H:mm:ss")));
    Panel[6]->setText(QStringLiteral("IP:") + shell::localIp());
    // Asked last, because a refusal opens the task window modally and holds the load here until it
    // closes; by now the session values and all the panels are filled.
    if (refusedByTasks(core::attendance::TaskGate::Start)) return;
}

// The load has to be over when loadFailed_ is read: a window whose load threw is never shown but
// taken down again, and the user lands at the sign-in window.
void corvane::open() {
    corvane& w = ui::form<corvane>();
    if (w.loadFailed_) w.abandonSession();
    else w.Show();
}

void corvane::abandonSession() {
    // As 重新登录 leaves the session, without its sign-out row: nothing of the
    // half-loaded session stays open, and the user signs in again.
    unloadSelf();
    for (ui::FormBase* f : ui::loadedForms()) f->Unload();
    runWindow("login1");
}

void corvane::Form_Unload(bool& cancel) {
    // Its unload event does nothing of its own: only the three session commands end it.
    if (!unloadAllowed_) {
        cancel = true;
        return;
    }
    // Forms are unloaded through Unload() so that their own unload handling runs; any other
    // widget, such as the text editor, just has its frame closed. The session is detached
    // afterwards, so a child reporting its state while it unloads still reaches the panel.
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        if (auto* f = qobject_cast<ui::FormBase*>(sub->widget())) f->Unload();
        else sub->close();
    }
    detachSession();
}

// Runs from both the unload and the destructor, and only the first call after a load acts. A late
// destructor therefore leaves alone a sink or host that another main window has set meanwhile.
void corvane::detachSession() {
    if (!attached_) return;
    attached_ = false;
    ui::setStatusSink({});
    ui::setMdiHost({});
}

// The way past the refusal in Form_Unload(). A plain Unload() without the flag would be cancelled
// and leave the main window open.
void corvane::unloadSelf() {
    unloadAllowed_ = true;
    Unload();
}

// ---- helpers of the commands ---------------------------------------------

void corvane::runWindow(const char* name) {
    // A name with no registered opener does nothing, without a message.
    if (auto open = ui::windowOpener(u(name))) open();
}

void corvane::openBrowserAddress(const QString& address, const char* browser) { shell::openServerPage(address, u(browser)); }

// Returns true when the gate refuses; by then the reason has been shown and the task window
// opened, so a caller only has to stop.
bool corvane::refusedByTasks(core::attendance::TaskGate gate) {
    const std::optional<QString> refusal = core::attendance::openTaskRefusal(gate);
    if (!refusal) return false;
    msg::error(*refusal);
    // the start gate waits for the task window, so the main window cannot cover it;
    // a refused exit or re-login leaves it beside the main window
    if (gate == core::attendance::TaskGate::Start) ui::showWindowModal(u("workgl"));
    else runWindow("workgl");
    return true;
}

void corvane::markOffline() {
    core::Session& s = core::session();
    ado::execute(s.MainConn, QStringLiteral("update buser set online=0 where UserId=") + sql::value(s.CurrentUserId.trimmed()) +
                                 QStringLiteral(" and usertype='系统用户'"));
}

// The five values follow the order of the five column names, so a column added to one list needs
// its value at the same place in the other. Each row gets a fresh record key.
void corvane::writeLoginRow(const QString& dotype) {
    const core::Session& s = core::session();
    core::InsertRow(QStringLiteral("userip"), QStringLiteral("userid,id_key,dotype,logtype,ip"),
                    sql::values({s.CurrentUserId, core::NewRecordKey(), dotype, QStringLiteral("登录日志"), shell::localIp()}));
}

// Stores the clock-out at the session's working end, not at the present time. When clocking out is
// blocked for today it returns silently; otherwise the user is told either the name that came back
// or that the working hours are unusable.
void corvane::autoClockOut() {
    namespace att = core::attendance;
    core::Session& s = core::session();
    if (att::blockedToday(s.ServerConn, s.CurrentUserId, att::Clock::Out)) return;
    // a working end that is no time of day stores nothing; the exit goes on
    const std::optional<QString> pname = att::addClockRecord(s.ServerConn, s.CurrentUserId, att::Clock::Out, s.WorkEnd);
    msg::info(pname ? QStringLiteral("系统自动下班打卡成功!!!  ") + *pname : att::kBadWorkHours);
}

// ---- dispatch -------------------------------------------------------------

void corvane::MenuClick(const QString& name) {
    if (const MenuItemDef* item = shell::findMenuItem(name)) runItem(*item);
}

// The order of the tests matters. The window's own commands run before any gate is asked, a
// code-gated row goes to the code prompt, and only then does the gate decide on the rest.
void corvane::runItem(const MenuItemDef& item) {
    if (item.way == Way::Command) {
        const QString cmd = u(item.target);
        if (cmd == QStringLiteral("c")) c_Click();
        else if (cmd == QStringLiteral("cfck")) cfck_Click();
        else if (cmd == QStringLiteral("退出")) exit_Click();
        else if (cmd == QStringLiteral("mnuViewToolbar")) mnuViewToolbar_Click();
        else if (cmd == QStringLiteral("mnuViewStatusBar")) mnuViewStatusBar_Click();
        else if (cmd == QStringLiteral("j3")) j3_Click();
        else if (cmd == QStringLiteral("menu73")) menu73_Click();
        return;
    }
    if (item.gate == Gate::Code) {
        h_Click();
        return;
    }
    // No value means the gate lets the row through. An empty text is still a refusal, just one
    // without a message, so testing the text alone would open the item.
    if (auto refusal = shell::gateRefusal(item.gate)) {
        if (!refusal->isEmpty()) msg::info(*refusal);
        return;
    }
    switch (item.way) {
    case Way::Child:
    case Way::Modal:
    case Way::Top:
        // Away from the local network the window itself is not opened; the row's sign-in page
        // appears in the browser window instead, or nothing when no address can be made for it.
        if (item.gate == Gate::NL && !shell::onLocalNetwork()) {
            if (const auto page = shell::MenuSignInUrl(u(item.page))) openBrowserAddress(*page, "oaie");
        } else {
            runWindow(item.target);
        }
        break;
    case Way::Page:
        if (const auto page = shell::MenuSignInUrl(u(item.target))) openBrowserAddress(*page, "oaie");
        break;
    case Way::Ftp:
        // The web engine shows no ftp folders: the desktop's handler opens it.
        shell::openFtpAddress(core::setting(u"sites/company_ftp"), core::settingSite(u"sites/company_ftp"));
        break;
    case Way::Desktop:
        if (const auto address = shell::resolveAddress(u(item.target))) shell::openAddress(*address);
        break;
    default: break;
    }
}

void corvane::Toolbar1_ButtonClick(int index) {
    if (const ToolButtonDef* b = shell::findToolButton(index)) runToolCommand(b->way, b->target, u(b->key));
}

void corvane::Toolbar1_ButtonMenuClick(const QString& key) {
    if (const ToolMenuItemDef* i = shell::findToolMenuItem(key)) runToolCommand(i->way, i->target, key);
}

// Shared by button faces and their menu entries. The key matters only for Way::Program, where it
// selects the kind of program and names it in the message.
void corvane::runToolCommand(Way way, const char* target, const QString& key) {
    switch (way) {
    case Way::Child:
    case Way::Modal:
    case Way::Top: runWindow(target); break;
    case Way::Browser:
        if (const auto address = shell::resolveAddress(u(target))) openBrowserAddress(*address, "oaie");
        break;
    case Way::ToolBrowser:
        if (const auto address = shell::resolveAddress(u(target))) openBrowserAddress(*address, "toolie");
        break;
    case Way::Ask:
        if (msg::yesNo(shell::importOrdersQuestion())) runWindow(target);
        break;
    case Way::Program: runProgramItem(key); break;
    case Way::Remote: {
        const QString p = core::setting(u"programs/remote_desktop");
        // The file test comes first, so a start is attempted only for an existing file; a missing
        // file and a failed start end in the same message.
        if (!(QFileInfo(p).isFile() && shell::startProgram(p)))
            msg::info(QStringLiteral("远程控制 程序 不存在!请手工操作！(") + p + QLatin1Char(')'));
        break;
    }
    default: break;
    }
}

// Each user has an own program path per kind of work, found by kind and user id. With no row the
// path stays empty, and the closing message then shows empty brackets.
void corvane::runProgramItem(const QString& key) {
    core::Session& s = core::session();
    const ado::Bound where = QStringLiteral(" from softworker where worktype=") + sql::value(shell::programKind(key)) +
                             QStringLiteral(" and userid=") + sql::value(s.CurrentUserId);
    QString path;
    if (ado::scalar(s.MainConn, QStringLiteral("select count(pid)") + where).toInt() > 0)
        path = ado::scalar(s.MainConn, QStringLiteral("select pname") + where).toString();
    // The stored text is the program file itself: a path with arguments after it is no file and is reported.
    if (!path.isEmpty() && QFileInfo(path).isFile() && shell::startProgram(path)) return;
    msg::info(key + QStringLiteral(" 程序 不存在!请手工操作！(") + path + QLatin1Char(')'));
}

// ---- the main window's own commands ---------------------------------------

void corvane::exit_Click() {
    core::Session& s = core::session();
    // Both task tests come before the clock-out, so a refused exit stores none.
    if (refusedByTasks(core::attendance::TaskGate::ExitFirst) || refusedByTasks(core::attendance::TaskGate::ExitSecond)) return;
    autoClockOut();
    // The other windows go first and the main window last, the reverse of signing in again.
    // MainConn has to stay open throughout, because markOffline() still writes through it before
    // the program ends.
    for (ui::FormBase* f : ui::loadedForms())
        if (f != this) f->Unload();
    unloadSelf();
    if (s.NetLoggedIn == 1) markOffline();
    core::exitProgram(0);
}

void corvane::c_Click() {
    core::Session& s = core::session();
    const bool net = s.NetLoggedIn == 1;
    if (refusedByTasks(core::attendance::TaskGate::Relogin)) return;
    // Must come before the connections are closed below, since it writes through MainConn. The
    // login row is likewise written while the session is still connected.
    if (net) markOffline();
    writeLoginRow(net ? QStringLiteral("网络重新登录退出!!") : QStringLiteral("本地重新登录退出!!!"));
    for (ado::Connection* c : {&s.MainConn, &s.ServerConn2, &s.ServerConn, &s.ShopConn})
        if (c->IsOpen()) c->Close();
    unloadSelf();
    for (ui::FormBase* f : ui::loadedForms()) f->Unload();
    // Set before the sign-in window opens, so that window can already find the mark in the
    // session.
    s.ReloginMark = QStringLiteral("重新登录");
    runWindow("login1");
}

// Leaves the main window without ending the program: no task gate, no clock-out and no offline
// mark. It is allowed only while the setting in shopsetup reads 开启; any other value stops here
// with a message.
void corvane::cfck_Click() {
    core::Session& s = core::session();
    const QString mode = s.MainConn.Scalar(QStringLiteral("select usertype1 from shopsetup where ID=8")).toString();
    if (mode != QStringLiteral("开启")) {
        msg::info(QStringLiteral("模式不对。无法操作。现在是软件模式 精简模式才可以操作"));
        return;
    }
    s.RunMode = QStringLiteral("no主程序");
    if (s.ChatOnline != QStringLiteral("在线")) ui::ShowTopmost(QStringLiteral("mybrivelle"));
    unloadSelf();
}

// Tests isHidden() rather than isVisible(), because a bar also counts as not visible while a
// window around it is hidden. The check mark is then set from the bar's real state, not from the
// toggle the click made.
void corvane::mnuViewToolbar_Click() {
    Toolbar1->setHidden(!Toolbar1->isHidden());
    actions_.value(QStringLiteral("mnuViewToolbar"))->setChecked(!Toolbar1->isHidden());
}

void corvane::mnuViewStatusBar_Click() {
    StatusBar1->setHidden(!StatusBar1->isHidden());
    actions_.value(QStringLiteral("mnuViewStatusBar"))->setChecked(!StatusBar1->isHidden());
}

void corvane::j3_Click() {
    // The desktop's text editor cannot live inside the main window here: a
    // built-in plain-text editor is the child window instead.
    auto* editor = new corvaneEditor();
    addChild(editor);
}

void corvane::menu73_Click() {
    // Line the icons of the minimised child windows up along the bottom edge.
    int x = 0;
    const int bottom = MdiArea->viewport()->height();
    // Frames that are not minimised keep their place and take no room in the row. With minimised
    // frames 200, 150 and 150 wide, x runs 0, 200, 350; in an area 600 high, a frame 30 high is
    // put at y 570.
    for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
        if (!sub->isMinimized()) continue;
        sub->move(x, bottom - sub->height());
        x += sub->width();
    }
}

// Code-gated menu rows end here, so the row's own target plays no part: a matching code opens
// myvedio2.
void corvane::h_Click() {
    const QString code = core::setting(u"shell/help_access_code");
    auto answer = msg::input(QStringLiteral("请输入要pwd:"), QStringLiteral("pwd"), QString());
    // An installation without an access code keeps the item shut.
    if (answer && !code.isEmpty() && *answer == code) runWindow("myvedio2");
}

namespace {
// Constructed during static initialisation, which makes the main window known by name, so it can
// be opened through the same lookup runWindow() uses.
const ui::WindowRegistration regCorvane("corvane", [] { corvane::open(); }, ui::formAccess<corvane>());
} // namespace
