/*
 * Tests drive the main window corvane through its menu actions, tool buttons and toolbar menu
 * items, then check what opened, what was said and what reached the database. A test sets the
 * session with signIn, registers recording openers over the real windows with fake or fakeAll,
 * creates the form and clicks. Windows, desktop addresses and programs all land in the one list
 * behind opened(), while message boxes land in the shown list and messages() of the base fixture.
 * Order matters: session values, settings and fakes are put in place before the form is created,
 * because its load acts on them. Tests about the load itself create the form with ui::form, and
 * the others use main(), which wipes whatever the load recorded.
 */
#include <QMenu>
#include <QMainWindow>
#include "core/rows.h"
#include "core/settings.h"
#include "core/sql.h"
#include "core/ui/form.h"
#include "shell/corvane.h"
#include "shell/corvane_editor.h"
#include "shell/corvane_launch.h"
#include "shell/corvane_menus.h"
#include "shell/frmAbout.h"
#include "shell/page_urls.h"
#include "support/suite_test.h"
#include "support/topmost_helpers.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Literals with Chinese text go through this so that they are read as UTF-8; the comparisons below
// are exact, down to trailing spaces.
QString t(const char* s) { return QString::fromUtf8(s); }
// Tells the ways whose target fakeAll replaces by name. Targets of other ways, such as Page or
// Browser, are left alone, because those commands show up in the tests as an address opened in
// "oaie" or "toolie".
bool opensWindow(shell::Way w) {
    return w == shell::Way::Child || w == shell::Way::Modal || w == shell::Way::Top || w == shell::Way::Ask;
}

// What the commands opened, in order: window names, "oaie:<address>",
// "toolie:<address>", "url:<address>" (the desktop) and "run:<program>".
QStringList& opened() {
    // One static list, because the outlets and the fake openers are lambdas that hold no fixture
    // pointer. It outlives a single test, so SetUp empties it, and main() empties it again after
    // each load.
    static QStringList l;
    return l;
}

// Fixture for the main window. It swaps the process-wide openers and outlets for recorders and
// puts them back in TearDown, so a test that registers an opener itself must first store the real
// one in saved.
class CorvaneTest : public SuiteTest {
protected:
    // The base set-up runs first and the session is connected before its fields are filled. The
    // values below are the defaults that the expected panel texts and page addresses are built
    // from.
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        opened().clear();
        // Takes the place of the desktop browser. The address is recorded in its encoded form, so
        // expectations must be written percent-encoded where that applies.
        shell::setUrlOutlet([](const QUrl& u) {
            opened() << QStringLiteral("url:") + QString::fromUtf8(u.toEncoded());
            return true;
        });
        // Records the program path and starts nothing; the argument list is dropped, so a test
        // cannot check arguments here.
        shell::setProgramOutlet([](const QString& p, const QStringList&) {
            opened() << QStringLiteral("run:") + p;
            return true;
        });
        // Counts the requests to end the program, which lets a test go on after the exit command
        // and assert how often it came through.
        core::setExitHook([this](int) { ++exits; });
        auto& s = core::session();
        s.CurrentUserId = t("u1");
        s.WebUserId = t("u1");
        // The account set and project return in page addresses as two-byte codes per Chinese
        // character: 账套A becomes %D5%CB%CC%D7A, with the A left as it is. UTF-8 would give three
        // bytes per character.
        s.CurrentAccountSet = t("账套A");
        s.CurrentProject = t("项目一");
        s.ServerHost = t("srv.example:801");
        s.ServerPublicIp = t("10.0.0.9");
        // The end of work that the clock-out compares with. The exit test moves it to 0:00:00 so
        // that the result does not depend on when the suite runs.
        s.WorkEnd = t("18:00:00");
    }
    // Forms are unloaded first, while the recorders are still in place, so anything a closing
    // window opens is recorded and not really started. Only then do the real openers return and
    // the outlets reset.
    void TearDown() override {
        ui::unloadAllForms();
        for (auto it = saved.begin(); it != saved.end(); ++it)
            if (it.value()) ui::registerWindow(it.key(), it.value());
        shell::setUrlOutlet({});
        shell::setProgramOutlet({});
        SuiteTest::TearDown();
    }
    // A stand-in window that records its opening.
    void fake(const QString& name) {
        // Only the first call for a name stores its opener. A second one, as when two menu items
        // share a target, would otherwise store the recorder as if it were the real window.
        if (!saved.contains(name)) saved.insert(name, ui::windowOpener(name));
        const bool browser = name == QStringLiteral("oaie") || name == QStringLiteral("toolie");
        ui::registerWindow(name, [name, browser] {
            opened() << (browser ? name + QLatin1Char(':') + core::session().BrowserUrl : name);
        });
    }
    // Walks the menu, the tool buttons and the button menus, as each has its own table of targets.
    // The fixed names at the end add windows reached by other routes, such as the browsers behind
    // page items, the reminder opened by the load, the task window and the sign-in.
    void fakeAll() {
        for (const auto& i : shell::corvaneMenuItems())
            if (i.target && opensWindow(i.way)) fake(t(i.target));
        for (const auto& b : shell::corvaneToolButtons())
            if (b.target && opensWindow(b.way)) fake(t(b.target));
        for (const auto& i : shell::corvaneToolMenuItems())
            if (i.target && opensWindow(i.way)) fake(t(i.target));
        for (const char* n : {"oaie", "toolie", "everday", "workgl", "login1", "mybrivelle", "myvedio2"}) fake(t(n));
    }
    // Sets who is signed in and how: net is 1 for a networked sign-in and 0 for a local one, and
    // network names where the database is reached. It changes session fields only, so call it
    // before the form is created if the load or the enabled state of the commands is to follow it.
    void signIn(int net, const char* role, int isBoss, const char* network, const char* bsMode = "开通", const char* webMode = "开通") {
        auto& s = core::session();
        s.NetLoggedIn = net;
        s.UserRole = t(role);
        s.IsBoss = isBoss;
        s.DataNetwork = t(network);
        s.UserBsMode = t(bsMode);
        s.UserWebMode = t(webMode);
    }
    // Gives the main window, loading it if it is not loaded yet, and then forgets what was opened
    // and shown up to now. A test that wants to see the load's own reminder or messages must call
    // ui::form directly.
    corvane& main() {
        auto& w = ui::form<corvane>();
        opened().clear();
        shown.clear();
        return w;
    }
    // The assertion leaves only this helper when the item is missing; the calling test goes on,
    // and its later expectations fail as well.
    void click(corvane& w, const char* item) {
        QAction* a = w.menuAction(t(item));
        ASSERT_TRUE(a) << item;
        a->trigger();
    }
    // Adds one unfinished task (State 否, delf 0) for u1 in the given account set. The set matters:
    // the exit gate words its refusal differently for a task in the session's own set and for one
    // elsewhere.
    void addTask(const char* accountSet) {
        exec("cloud", QStringLiteral("insert into Performance (id_key, ptype, State, lj, zhangtao, delf) values ('t1','公司任务发布','否','u1',%1,0)")
                          .arg(sql::quote(t(accountSet))));
    }
    // The real opener of each replaced window by name, kept for TearDown. The value is an empty
    // function where none was registered.
    QMap<QString, std::function<void()>> saved;
    // Number of times the exit hook ran in the current test.
    int exits = 0;
};

// ---- load, status line, unload ------------------------------------------------

TEST_F(CorvaneTest, load_writes_one_sign_in_row_and_fills_the_panels) {
    // Three Class rows supply three server addresses, each read by its Classid. CloudServer has no
    // row here and is expected to equal the session's public IP, 10.0.0.9.
    exec("cloud", "insert into Class (Classid, LinkUrl) values (1386,'http://pawn'),(1385,'http://web2'),(1383,'http://up')");
    signIn(1, "BOSS", 1, "广域网");
    core::session().UserStatus = t("审核通过");
    fake(t("everday"));
    opened().clear();
    // Created directly and not through main(), which would erase the "everday" entry and any
    // message of the load before they are checked.
    auto& w = ui::form<corvane>();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(t("|"));
    // menus, toolbar and MDI area live inside the window, not in a hidden one of their own
    w.Show();
    EXPECT_TRUE(control<QMainWindow>(w, "MainArea")->isVisible());
    // Exactly one row per load; later tests count userip rows to find out how many times the
    // window was loaded.
    EXPECT_EQ(count("cloud", "select count(*) from userip"), 1);
    EXPECT_EQ(value("cloud", "select dotype from userip where userid='u1' and logtype='登录日志'"), t("网络登录成功!!!"));
    const auto& s = core::session();
    EXPECT_EQ(s.PawnShopServer, t("http://pawn"));
    EXPECT_EQ(s.WebServer2, t("http://web2"));
    EXPECT_EQ(s.UploadServer, t("http://up"));
    EXPECT_EQ(s.CloudServer, t("10.0.0.9"));
    EXPECT_EQ(s.RunMode, t("主程序"));
    EXPECT_EQ(s.UpgradePending, t("1"));   // no waiting upgrade row
    EXPECT_EQ(opened(), QStringList{t("everday")});
    EXPECT_TRUE(w.windowTitle().endsWith(t("  服务器公网IP：10.0.0.9")));
    EXPECT_EQ(w.panelText(1), t("网络： 广域网(业务数据库所在网络)"));
    EXPECT_EQ(w.panelText(2), t("当前运行状态: 系统启动运行中...  "));
    EXPECT_EQ(w.panelText(3), t("BOSS:u1:审核通过"));
    EXPECT_EQ(w.panelText(4), t("账套:账套A"));
    EXPECT_EQ(w.panelText(6), t("网络状态:已连接中......  "));
    EXPECT_TRUE(w.panelText(7).startsWith(t("IP:")));
    // Without the close button the window is left through its own commands, which hold the task
    // checks, the clock-out and the offline mark.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
}

// Pins the number and order of the statements sent by a load: three address lookups, the sign-in
// row, the upgrade count and the task check. A networked sign-in on the local network is used
// because it runs the last two as well, so any added query breaks the count of six.
TEST_F(CorvaneTest, opening_runs_only_the_statements_of_the_load_sequence) {
    signIn(1, "员工", 0, "内部局域网");
    fake(t("everday"));   // the reminder's own statements are not the load sequence's
    QStringList sent;
    // The recorder holds a reference to the local list, so it has to be removed before the test
    // ends, and before other statements could be counted.
    ado::setStatementRecorder([&sent](const QString& sql) { sent << sql; });
    ui::form<corvane>();
    ado::setStatementRecorder({});
    ASSERT_EQ(sent.size(), 6) << sent.join(t("\n"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sent[i].startsWith(t("select LinkUrl from Class where Classid="))) << sent[i];
    EXPECT_TRUE(sent[3].contains(t("userip")));
    EXPECT_TRUE(sent[4].contains(t("user_netupdate")));
    EXPECT_TRUE(sent[5].contains(t("Performance")));
}

// Places an upgrade row and an open task in the database and shows that a local sign-in (net 0)
// reacts to neither: no message comes up and the task window stays closed. The next test runs the
// same kind of data with net 1.
TEST_F(CorvaneTest, local_sign_in_loads_without_upgrade_count_or_task_check) {
    exec("cloud", "insert into user_netupdate (upfusername) values ('|other|')");
    addTask("账套A");
    signIn(0, "BOSS", 1, "内部局域网");
    fake(t("workgl"));
    auto& w = ui::form<corvane>();
    EXPECT_EQ(value("cloud", "select dotype from userip"), t("本地登录成功!!!"));
    EXPECT_EQ(w.panelText(6), t("网络状态:已断开中......"));
    EXPECT_TRUE(core::session().UpgradePending.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(opened().contains(t("workgl")));
}

TEST_F(CorvaneTest, networked_local_network_user_with_open_tasks_is_sent_to_the_task_window) {
    // The row lists only "other", so for u1 this upgrade is still waiting and UpgradePending stays
    // empty. With no such row the load sets it to "1", as the first test shows.
    exec("cloud", "insert into user_netupdate (upfusername) values ('|other|')");
    // The task lies outside the session's account set 账套A and still triggers the check, so the
    // gate at load is not limited to the current set.
    addTask("别的账套");
    signIn(1, "员工", 0, "内部局域网");
    ui::form<corvane>();
    EXPECT_EQ(messages(), QStringList{t("对不起！您有任务都没有完成,请完成任务！!")});
    EXPECT_EQ(shown.back().kind, msg::Kind::Critical);
    // the task window is waited for: the main window, shown after its load, cannot cover it
    const ui::FormBase* tasks = ui::formClass(t("workgl"))(false);
    // workgl is deliberately not faked in this test, since visibility and modality can only be
    // checked on a real window.
    ASSERT_TRUE(tasks);
    EXPECT_TRUE(tasks->isVisible());
    EXPECT_EQ(tasks->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(core::session().UpgradePending.isEmpty());   // one row waits for the user
}

// A load that stops part-way has skipped the rest of it, the start-up task gate
// included: the main window does not open, the session's other windows go, and the
// sign-in shows again. A whole load opens it.
TEST_F(CorvaneTest, a_load_that_fails_opens_no_main_window_and_shows_the_sign_in_again) {
    fake(t("login1"));
    fake(t("everday"));
    // Loaded beforehand so that the failed load has another window to take away.
    ui::form<frmAbout>();   // a window of the session, already loaded
    // The trigger makes SQLite abort the insert of the sign-in row, which stops the load at a
    // known step and gives a message text to look for.
    execNative("cloud", "create trigger refuse_login before insert on userip begin select raise(abort, 'login row refused'); end");
    // Opens the window by its registered name, the route that handles a failed load, and not by
    // ui::form.
    ui::windowOpener(t("corvane"))();
    ASSERT_EQ(shown.size(), 1u) << messages().join(t("|"));
    EXPECT_TRUE(lastMessage().contains(t("login row refused"))) << lastMessage();
    EXPECT_EQ(shown.back().kind, msg::Kind::Critical);
    EXPECT_FALSE(ui::formLoaded<corvane>());
    EXPECT_FALSE(ui::formLoaded<frmAbout>());
    // The order shows where the load stopped: the reminder had already opened when the sign-in row
    // was refused, and the sign-in window followed.
    EXPECT_EQ(opened(), (QStringList{t("everday"), t("login1")}));

    execNative("cloud", "drop trigger refuse_login");
    opened().clear();
    shown.clear();
    // The same opener works once the trigger is gone, so the failure left nothing behind that
    // blocks another attempt.
    ui::windowOpener(t("corvane"))();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(t("|"));
    ASSERT_TRUE(ui::formLoaded<corvane>());
    EXPECT_TRUE(ui::form<corvane>().isVisible());
    EXPECT_EQ(opened(), QStringList{t("everday")});
    // The count is one and not two, because the aborted insert stored no row.
    EXPECT_EQ(count("cloud", "select count(*) from userip"), 1);
}

TEST_F(CorvaneTest, status_line_is_written_only_while_the_main_window_is_loaded) {
    // Writing a status text must not create the main window as a side effect. The userip count
    // proves it, since a load would have written a row.
    ui::writeStatusText(t("订单信息"));
    EXPECT_FALSE(ui::formLoaded<corvane>());
    EXPECT_EQ(count("cloud", "select count(*) from userip"), 0);

    // This setup row (ID 8, 开启) switches on the compact mode; without it the command clicked below
    // refuses and the window stays.
    exec("cloud", "insert into shopsetup (ID, usertype1) values (8,'开启')");
    auto& w = main();
    ui::writeStatusText(t("订单信息"));
    EXPECT_EQ(w.panelText(2), t("当前运行状态: 订单信息运行中...  "));

    click(w, "cfck");   // compact mode: the main window goes
    EXPECT_FALSE(ui::formLoaded<corvane>());
    ui::writeStatusText(t("库存"));
    EXPECT_FALSE(ui::formLoaded<corvane>());
    // Still the single row of the first load, so the second status text did not bring the window
    // back.
    EXPECT_EQ(count("cloud", "select count(*) from userip"), 1);
}

TEST_F(CorvaneTest, child_windows_go_into_the_mdi_area_and_leave_with_the_main_window) {
    fake(t("everday"));   // the reminder the load opens is another child
    auto& w = main();
    click(w, "j3");
    click(w, "heslp");
    // Two, for j3 and heslp. The reminder would have been a third child, which is why it is
    // replaced by a recorder above.
    ASSERT_EQ(w.MdiArea->subWindowList().size(), 2);
    auto* about = ui::findForm(typeid(frmAbout));
    ASSERT_TRUE(about);
    EXPECT_EQ(w.panelText(2), t("当前运行状态: 关于 Vennaro软件运行中...  "));
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(about->parentWidget()));
    // a child taller than the area can be scrolled to
    w.resize(1024, 600);
    w.Show();
    // A height of 900 in a window only 600 high must overflow the MDI area. The events have to be
    // processed before the scroll bar is read, or the layout would not have caught up.
    about->parentWidget()->resize(300, 900);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.MdiArea->verticalScrollBar()->isVisible());
    w.close();   // no Close command: the window stays
    EXPECT_TRUE(ui::formLoaded<corvane>());
}

// A child opens at the size its window set (the editor sets 640x480), not at
// its size hint; one set larger than the area is cut to the area and kept in it.
TEST_F(CorvaneTest, a_child_opens_at_the_size_it_set_and_inside_the_area) {
    auto& w = main();
    // Large enough for a 640x480 child with its frame, so the first click tests the size the child
    // asked for and not the cut.
    w.resize(1366, 768);
    w.Show();
    QCoreApplication::processEvents();
    click(w, "j3");
    // The list is in creation order by default, so the last entry is the child just opened.
    QMdiSubWindow* sub = w.MdiArea->subWindowList().last();
    // Compares the inner widget and not the MDI frame around it, which is larger by its title bar
    // and borders.
    EXPECT_EQ(sub->widget()->size(), QSize(640, 480));
    // At 520 pixels wide the area cannot hold a 640-pixel child, which forces the second one to be
    // cut.
    w.resize(520, 400);
    QCoreApplication::processEvents();
    click(w, "j3");
    sub = w.MdiArea->subWindowList().last();
    // Built from the origin and the viewport size, because a child's geometry is given in the
    // viewport's own coordinates.
    const QRect room(QPoint(0, 0), w.MdiArea->viewport()->size());
    EXPECT_TRUE(room.contains(sub->geometry())) << sub->geometry().x() << "," << sub->geometry().y() << " "
                                                << sub->width() << "x" << sub->height();
    EXPECT_LT(sub->widget()->width(), 640);
}

TEST_F(CorvaneTest, view_toggles_flip_toolbar_and_status_bar_with_their_check_marks) {
    auto& w = main();
    // Each item is clicked twice, so the test covers both directions and leaves the bars as it
    // found them.
    for (const char* item : {"mnuViewToolbar", "mnuViewStatusBar"}) {
        // The cast gives both branches a common pointer type, as the two bars are of different
        // classes.
        QWidget* bar = QString::fromUtf8(item) == t("mnuViewToolbar") ? static_cast<QWidget*>(w.Toolbar1) : w.StatusBar1;
        click(w, item);
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(w.menuAction(t(item))->isChecked());
        click(w, item);
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(w.menuAction(t(item))->isChecked());
    }
}

// ---- menus ----------------------------------------------------------------

// For a user whom no gate stops on the local network, a window command is enabled
// exactly when its window is built (the access-code item asks first).
TEST_F(CorvaneTest, every_window_command_is_disabled_exactly_when_its_window_is_not_built) {
    // This sign-in passes the gates, so whether the target window is built is the only thing left
    // to decide the enabled state.
    signIn(1, "BOSS", 1, "内部局域网");
    auto& w = main();
    for (const auto& i : shell::corvaneMenuItems()) {
        if (!i.target || !(i.way == shell::Way::Child || i.way == shell::Way::Modal || i.way == shell::Way::Top)) continue;
        // An item behind the access code stays enabled even if its window is not built, because
        // the prompt comes before the window.
        if (i.gate == shell::Gate::Code) continue;
        EXPECT_EQ(w.menuAction(t(i.name))->isEnabled(), ui::windowBuilt(t(i.target))) << i.name;
    }
    for (const auto& i : shell::corvaneToolMenuItems()) {
        if (!i.target || i.way == shell::Way::Browser || i.way == shell::Way::ToolBrowser) continue;
        EXPECT_EQ(w.toolMenuAction(t(i.key))->isEnabled(), ui::windowBuilt(t(i.target))) << i.key;
    }
    EXPECT_TRUE(w.menuAction(t("退出"))->isEnabled());
    EXPECT_TRUE(w.menuAction(t("ffwf"))->isEnabled());   // pages always open
}

// Within one menu or submenu no two items share a caption: a user tells each
// command by its caption alone.
TEST_F(CorvaneTest, no_menu_holds_two_items_of_one_caption) {
    auto& w = main();
    // The search is recursive, so submenus are checked as menus of their own; the same caption in
    // two different menus is allowed.
    QList<QMenu*> menus = w.MainArea->menuBar()->findChildren<QMenu*>();
    ASSERT_FALSE(menus.isEmpty());
    bool sawSystem = false;
    for (QMenu* m : menus) {
        // Proof that the search really reached the menus: if the one named "sts" were not found,
        // the loop might have checked nothing of use and still passed.
        sawSystem = sawSystem || m->objectName() == t("sts");
        QStringList captions;
        for (QAction* a : m->actions()) {
            // Separators carry no caption to tell them apart, and two in one menu would count as a
            // repeat.
            if (a->isSeparator()) continue;
            EXPECT_FALSE(captions.contains(a->text())) << m->title() << ": " << a->text();
            captions << a->text();
        }
    }
    EXPECT_TRUE(sawSystem);
    EXPECT_EQ(w.menuAction(t("gdss"))->text(), t("数据管理"));               // the record browser hdbm
    EXPECT_EQ(w.menuAction(t("p_mydata"))->text(), t("数据管理(字段批量修改)"));   // the column editor mydata
}

// A command whose window is not built stays visible and disabled, unless what it
// does for this user comes before any window: its gate's refusal, the access-code
// prompt, or the server page of a wide-area sign-in.
TEST_F(CorvaneTest, an_unbuilt_window_disables_its_command_unless_something_comes_first) {
    fake(t("oaie"));
    // One command under one sign-in. The item j shows the three outcomes: enabled on 广域网, where it
    // opens the server page; disabled on 内部局域网 with net 1, where only the unbuilt window is left;
    // and enabled again with net 0, where the click gives a refusal.
    struct Case {
        const char* item;
        const char* target;
        int net;
        const char* network;
        bool enabled;
        const char* onClick;   // the message shown, "oaie" for the server page
    } cases[] = {
        {"tv2", "zktv", 1, "内部局域网", false, ""},
        {"j", "cg_wg_jh", 1, "广域网", true, "oaie"},
        {"p_cg_wg_cw", "cg_wg_cw", 1, "广域网", true, "oaie"},
        {"j", "cg_wg_jh", 1, "内部局域网", false, ""},
        {"j", "cg_wg_jh", 0, "内部局域网", true, "没有联网 "},
        {"dk", "user_dk", 0, "内部局域网", true, "没有联网 无法打卡!!! "},
        {"dk", "user_dk", 1, "内部局域网", false, ""},
        {"h", "myvedio2", 1, "内部局域网", true, "请输入要pwd:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " / " + c.network + " / net " + std::to_string(c.net));
        const QString target = t(c.target);
        if (!saved.contains(target)) saved.insert(target, ui::windowOpener(target));
        // Registering an empty opener makes the window count as not built, whatever the program
        // really has. The real one was saved just before, and this must happen before main()
        // creates the form.
        ui::registerWindow(target, {});
        ASSERT_FALSE(ui::windowBuilt(target));
        signIn(c.net, "员工", 0, c.network);
        auto& w = main();
        QAction* a = w.menuAction(t(c.item));
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->isVisible());
        EXPECT_EQ(a->isEnabled(), c.enabled);
        if (c.enabled) {
            // The answer is queued before the click, since the prompt appears and is answered
            // inside trigger(). An empty answer is not the code, so nothing opens.
            if (std::string(c.item) == "h") answerInput(QString());
            a->trigger();
            if (t(c.onClick) == t("oaie")) {
                ASSERT_EQ(opened().size(), 1);
                EXPECT_TRUE(opened()[0].startsWith(t("oaie:http://srv.example:801/corvanq_login_submit.asp?weburl=admin/vn_"))) << opened()[0];
                EXPECT_TRUE(shown.empty());
            } else {
                EXPECT_EQ(lastMessage(), t(c.onClick));
                EXPECT_TRUE(opened().isEmpty());
            }
        }
        // The next case needs a newly loaded form; a form still loaded would keep the enabled
        // states of the earlier sign-in.
        ui::unloadAllForms();
    }
}

// Every menu item and toolbar entry under several sign-ins either opens its
// target or shows one of the refusal texts, never both.
TEST_F(CorvaneTest, every_item_opens_its_target_or_refuses_with_a_known_text) {
    fakeAll();
    // the toolbar's pages on the installation's sites (an unset one is refused, naming it)
    core::settings().setValue(t("sites/site1"), t("http://home.example"));
    core::settings().setValue(t("sites/site2"), t("web2.example"));
    core::settings().setValue(t("sites/parcel_tracking"), t("http://portal.example/kuaidi.htm"));
    // The complete set of texts a refusal may use here, compared in full, so an item that refuses
    // in new words must be added to the list.
    const QStringList refusals{t("没有联网 "), t("没有联网 无法打卡!!! "), t("没有联网不能数据管理!!! 或者您不是系统管理员"),
                               t("您没有联接网络，无法更新密码。。。"), t("没有联网不能数据管理!!!"), t("没有接网或者您没有权限!!!"),
                               t("登录失败，您未了开通此功能！")};
    // The sign-ins differ in what gates look at: network login, role, boss flag, network name and
    // mode switch. The mode value is used for both the UserBsMode and the UserWebMode fields.
    struct Profile {
        const char* name;
        int net;
        const char* role;
        int isBoss;
        const char* network;
        const char* mode;
    } profiles[] = {{"boss", 1, "BOSS", 1, "内部局域网", "开通"},
                    {"plain", 1, "员工", 0, "内部局域网", "开通"},
                    {"wide-area", 1, "员工", 0, "广域网", "开通"},
                    {"no mode switch", 1, "员工", 0, "内部局域网", ""},
                    {"local sign-in", 0, "BOSS", 0, "内部局域网", "开通"}};
    for (const auto& p : profiles) {
        signIn(p.net, p.role, p.isBoss, p.network, p.mode, p.mode);
        auto& w = main();
        for (const auto& i : shell::corvaneMenuItems()) {
            using W = shell::Way;
            // Items behind the access code are left out because they would ask for input; they
            // have their own test.
            if (!(i.way == W::Child || i.way == W::Modal || i.way == W::Top || i.way == W::Page) || i.gate == shell::Gate::Code) continue;
            opened().clear();
            shown.clear();
            click(w, i.name);
            const QString where = t(p.name) + t(" / ") + t(i.name);
            // A click may end in three ways, tested in this order: one known refusal with nothing
            // opened, silence for a B0 item when the role is not BOSS, or exactly one thing
            // opened.
            if (!shown.empty()) {
                EXPECT_EQ(shown.size(), 1u) << where;
                EXPECT_TRUE(refusals.contains(lastMessage())) << where << " " << lastMessage();
                EXPECT_TRUE(opened().isEmpty()) << where;
                EXPECT_STRNE(p.name, "boss") << where;   // the boss passes every gate
            } else if (i.gate == shell::Gate::B0 && p.role != t("BOSS")) {
                EXPECT_TRUE(opened().isEmpty()) << where;
            } else {
                ASSERT_EQ(opened().size(), 1) << where.toStdString();
                // Page items open a server page for everyone. An item with gate NL does so only
                // away from the local network: kc opens kcgl on 内部局域网 and a page under admin/ on
                // 广域网.
                if (i.way == W::Page || (i.gate == shell::Gate::NL && p.network != t("内部局域网")))
                    EXPECT_TRUE(opened()[0].startsWith(t("oaie:http://srv.example:801/corvanq_login_submit.asp?weburl=admin/"))) << where;
                else
                    EXPECT_EQ(opened()[0], t(i.target)) << where;
            }
        }
        for (const auto& i : shell::corvaneToolMenuItems()) {
            // Entries that ask a question first are skipped here, as no answer is queued.
            if (!i.target || i.way == shell::Way::Ask) continue;
            opened().clear();
            shown.clear();
            w.toolMenuAction(t(i.key))->trigger();
            EXPECT_TRUE(shown.empty()) << i.key;   // the toolbar tests no right
            EXPECT_EQ(opened().size(), 1) << i.key;
        }
        ui::unloadAllForms();
    }
}

TEST_F(CorvaneTest, gates_refuse_with_their_exact_texts_and_open_nothing) {
    fakeAll();
    // The rows fix the order and content of the checks. xi with net 0 on 广域网 is refused, so the
    // login is tested before the page is chosen. usdrg opens for a BOSS even with net 0. whvn2
    // with an empty mode is refused to a plain user but opens when isBoss is 1.
    struct Case {
        const char* item;
        int net;
        const char* role;
        int isBoss;
        const char* network;
        const char* bsMode;
        const char* want;   // a refusal text, or "=" + what opens, or "" for nothing at all
    } cases[] = {
        {"qx", 0, "BOSS", 1, "内部局域网", "开通", "没有联网不能数据管理!!! 或者您不是系统管理员"},
        {"qx", 1, "员工", 0, "内部局域网", "开通", "=userallqx"},
        {"kqtsj", 0, "BOSS", 1, "内部局域网", "开通", "没有联网不能数据管理!!! 或者您不是系统管理员"},
        {"kqtsj", 1, "员工", 0, "内部局域网", "开通", "没有联网不能数据管理!!! 或者您不是系统管理员"},
        {"kqtsj", 1, "BOSS", 1, "内部局域网", "开通", "=user_kq"},
        {"dk", 0, "BOSS", 1, "内部局域网", "开通", "没有联网 无法打卡!!! "},
        {"mima", 0, "员工", 0, "内部局域网", "开通", "您没有联接网络，无法更新密码。。。"},
        {"usdrg", 1, "员工", 0, "内部局域网", "开通", "没有接网或者您没有权限!!!"},
        {"usdrg", 0, "BOSS", 0, "内部局域网", "开通", "=usergluser"},
        {"dag", 1, "员工", 0, "内部局域网", "开通", "没有联网不能数据管理!!!"},
        {"s", 1, "员工", 0, "内部局域网", "开通", "没有联网不能数据管理!!! 或者您不是系统管理员"},
        {"mlgl", 0, "BOSS", 0, "广域网", "开通", "=prfl"},
        {"xinsh", 1, "经理", 0, "内部局域网", "开通", "没有联网不能数据管理!!! 或者您不是系统管理员"},
        {"cwjs", 1, "员工", 0, "内部局域网", "开通", "没有联网不能数据管理!!! 或者您不是系统管理员"},
        {"cwfss", 0, "BOSS", 1, "内部局域网", "开通", "没有联网 "},
        {"j", 0, "BOSS", 1, "内部局域网", "开通", "没有联网 "},
        {"xi", 0, "BOSS", 1, "广域网", "开通", "没有联网 "},
        {"kc", 1, "员工", 0, "内部局域网", "开通", "=kcgl"},
        {"kc", 1, "员工", 0, "广域网", "开通",
         "=oaie:http://srv.example:801/corvanq_login_submit.asp?weburl=admin/vn_kc.asp?moduleid=426&userid=u1"
         "&zhangtao=%D5%CB%CC%D7A&xiangmu=%CF%EE%C4%BF%D2%BB"},
        {"j", 1, "员工", 0, "广域网", "开通",
         "=oaie:http://srv.example:801/corvanq_login_submit.asp?weburl=admin/vn_cg.asp?moduleid=426&userid=u1"
         "&zhangtao=%D5%CB%CC%D7A&xiangmu=%CF%EE%C4%BF%D2%BB"},
        {"whvn2", 1, "员工", 0, "内部局域网", "", "登录失败，您未了开通此功能！"},
        {"whvn2", 1, "员工", 1, "内部局域网", "", "=tavqel"},
        {"wsss", 1, "员工", 0, "内部局域网", "", "登录失败，您未了开通此功能！"},
        {"p_ztgl", 0, "BOSS", 1, "内部局域网", "开通", "没有联网不能数据管理!!! 或者您不是系统管理员"},
        {"wggl2012", 1, "员工", 0, "内部局域网", "开通", ""},
        {"wggl2012", 1, "BOSS", 1, "内部局域网", "开通", "=websitegl"},
        {"zb", 1, "BOSS", 1, "内部局域网", "开通", ""},
        {"wffzl", 1, "BOSS", 1, "内部局域网", "开通", ""},
        {"dna", 1, "BOSS", 1, "内部局域网", "开通", ""},
        {"reli", 1, "BOSS", 1, "内部局域网", "开通", ""},
        {"kdgul1", 0, "员工", 0, "广域网", "", "=shop_dian"},
    };
    for (const auto& c : cases) {
        signIn(c.net, c.role, c.isBoss, c.network, c.bsMode, c.bsMode);
        auto& w = main();
        click(w, c.item);
        const QString want = t(c.want);
        const QString where = t(c.item) + t(" ") + t(c.role) + QString::number(c.net);
        // Strips the leading "=" and compares the rest with the whole record, so a command that
        // opened its target and something else would fail too.
        if (want.startsWith(QLatin1Char('='))) {
            EXPECT_TRUE(shown.empty()) << where;
            EXPECT_EQ(opened(), QStringList{want.mid(1)}) << where;
        } else if (want.isEmpty()) {
            EXPECT_TRUE(shown.empty()) << where;
            EXPECT_TRUE(opened().isEmpty()) << where;
        } else {
            EXPECT_EQ(messages(), QStringList{want}) << where;
            // A refused right is shown as information, while the refusals for open tasks elsewhere
            // in these tests are critical messages.
            EXPECT_EQ(shown.back().kind, msg::Kind::Information) << where;
            EXPECT_TRUE(opened().isEmpty()) << where;
        }
        ui::unloadAllForms();
    }
}

TEST_F(CorvaneTest, a_page_item_chosen_twice_gives_two_browser_windows) {
    fakeAll();
    signIn(1, "员工", 0, "内部局域网");
    auto& w = main();
    click(w, "dtf");
    click(w, "dtf");
    // Two clicks give two records with the same address: a page item does not reuse a browser
    // window that is already open.
    ASSERT_EQ(opened().size(), 2);
    EXPECT_EQ(opened()[0], opened()[1]);
    EXPECT_TRUE(opened()[0].contains(t("weburl=admin/upFile.asp?src=%B4%FA%B0%EC%D2%B5%CE%F1%B9%E9%B5%B5&moduleid=466&userid=u1")));
}

TEST_F(CorvaneTest, help_item_opens_only_with_the_access_code) {
    fakeAll();
    // Differs from the first answer only in its capital letter, so the test also shows that the
    // comparison is case-sensitive.
    core::settings().setValue(t("shell/help_access_code"), t("Code7"));
    auto& w = main();
    answerInput(t("code7"));
    click(w, "h");
    // A cancelled prompt is treated like a wrong code: nothing opens and no further message
    // appears, which is why only two entries are counted in shown.
    answerInputCancel();
    click(w, "h");
    EXPECT_TRUE(opened().isEmpty());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, t("请输入要pwd:"));
    EXPECT_EQ(shown[0].title, t("pwd"));
    answerInput(t("Code7"));
    click(w, "h");
    EXPECT_EQ(opened(), QStringList{t("myvedio2")});
}

TEST_F(CorvaneTest, site_items_open_http_addresses_in_the_desktop_browser_only) {
    core::settings().setValue(t("sites/site1"), t("home.example:8089/"));   // a bare host is an http site
    core::settings().setValue(t("sites/site2"), t("javascript:alert(1)"));
    auto& w = main();
    // 站点1 opens site1 itself, and 站点3 opens cloud_disklist.asp below the same site. The slash that
    // already ends the setting is not doubled in the joined address.
    click(w, "站点1");
    click(w, "站点3");
    // Checked before 站点2 is clicked, so that the one message expected later can only come from the
    // refused address.
    EXPECT_TRUE(shown.empty()) << lastMessage().toStdString();
    click(w, "站点2");
    EXPECT_EQ(opened(), (QStringList{t("url:http://home.example:8089/"), t("url:http://home.example:8089/cloud_disklist.asp")}));
    // the refused site is told, naming its setting
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().kind, msg::Kind::Warning);
    EXPECT_EQ(shown.front().text, t("网站地址“javascript:alert(1)”不是 http 或 https 网址，无法打开网页。\n请检查设置：安装设置 sites/site2"));
    EXPECT_EQ(w.menuAction(t("站点1"))->text(), t("站点1"));
}

TEST_F(CorvaneTest, the_company_ftp_item_opens_only_an_ftp_folder) {
    signIn(1, "员工", 0, "内部局域网");
    // One setting value with the address it opens or the message it gives; a null pointer stands
    // for neither. An empty setting has its own text, different from that for an address of
    // another scheme.
    struct Case { const char* setting; const char* opens; const char* says; };
    const Case cases[] = {
        {"ftp://files.example/share", "url:ftp://files.example/share", nullptr},
        {"http://files.example/", nullptr, "“http://files.example/”不是 ftp 网址，无法打开。\n请检查设置：安装设置 sites/company_ftp"},
        {"file:///etc", nullptr, "“file:///etc”不是 ftp 网址，无法打开。\n请检查设置：安装设置 sites/company_ftp"},
        {"", nullptr, "没有设置 ftp 网址（安装设置 sites/company_ftp），无法打开。"},
    };
    for (const Case& c : cases) {
        // The form stays loaded from one case to the next and the result still changes, so the
        // setting is read at the click and not at load. main() merely clears the records between
        // cases.
        core::settings().setValue(t("sites/company_ftp"), t(c.setting));
        auto& w = main();
        click(w, "ftp");
        EXPECT_EQ(opened(), c.opens ? QStringList{t(c.opens)} : QStringList()) << c.setting;
        EXPECT_EQ(messages(), c.says ? QStringList{t(c.says)} : QStringList()) << c.setting;
    }
}

// ---- toolbar --------------------------------------------------------------

TEST_F(CorvaneTest, toolbar_faces_and_button_menu_keys_open_their_commands) {
    fakeAll();
    core::settings().setValue(t("sites/site1"), t("http://home.example"));
    core::settings().setValue(t("sites/parcel_tracking"), t("http://portal.example/haoserver/kuaidi.htm?moduleid=425&k=111"));
    auto& w = main();
    // Either button or key is set, not both. A null want means that the command must open nothing
    // and, as checked after the loop, say nothing either.
    struct Case {
        int button;         // a face, or 0
        const char* key;    // a button-menu key
        const char* want;
    } cases[] = {
        {20, nullptr, "yongtong2010a"},
        {0, "圆通快递", "yongtong2010a"},
        {2, nullptr, "lx"},
        {0, "电话本", "lx"},
        {6, nullptr, "mrjiz"},
        {0, "销售额", "mrjiz"},
        {16, nullptr, "rw2024"},
        {0, "本地采集", "oaie:http://srv.example:801/office_oa_work/index.asp"},
        {0, "web版", "oaie:http://home.example/office_oa_work/tz.asp"},
        {26, nullptr, "oaie:http://home.example/download_tavorinq_com/index.asp"},
        {0, "快递查询", "toolie:http://portal.example/haoserver/kuaidi.htm?moduleid=425&k=111"},
        {0, "图片数据源服务器", "server1"},
        {0, "快递分配", "kcname"},
        {0, "员工通讯录", nullptr},
        {0, "其他数据源服务器 ", nullptr},
    };
    for (const auto& c : cases) {
        opened().clear();
        // The point near the top-left corner hits the face of the button and stays clear of the
        // arrow that would drop its menu.
        if (c.button) QTest::mouseClick(w.toolButton(c.button), Qt::LeftButton, {}, QPoint(4, 4));
        else w.toolMenuAction(t(c.key))->trigger();
        EXPECT_EQ(opened(), c.want ? QStringList{t(c.want)} : QStringList{}) << (c.key ? c.key : "face");
    }
    EXPECT_EQ(w.toolMenuAction(t("web版"))->text(), t("web版"));
    // Key and caption are separate things: the key 本地采集 is shown as web版, the same caption that
    // the key web版 has. Look items up by key, not by what the user reads.
    EXPECT_EQ(w.toolMenuAction(t("本地采集"))->text(), t("web版"));
    // The caption of this item comes from the setting sites/site1, reduced to its host name.
    EXPECT_EQ(w.toolMenuAction(t("增加"))->text(), t("home.example"));
    EXPECT_TRUE(w.toolButton(16)->menu()->actions().isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

// The data-source windows open for any user from the toolbar (no toolbar command
// tests a right); their confirm still refuses all but the administrator.
TEST_F(CorvaneTest, data_source_windows_open_for_any_user_and_only_the_administrator_saves) {
    // Both %1 marks are filled by the single arg call, so row 1383 gets the address h1383, which
    // the check at the end expects to find unchanged.
    for (int id = 1380; id <= 1386; ++id)
        exec("cloud", QStringLiteral("insert into Class (Classid, ParentID, ClassName, LinkUrl) values (%1, 1380, 'n', 'h%1')").arg(id));
    // The row is removed before it is inserted, so that exactly one row with a known address
    // exists for the final check.
    exec("server", "delete from Class where Classid=1402");
    exec("server", "insert into Class (Classid, ParentID, ClassName, LinkUrl) values (1402, 0, 'tv', 'tvhost')");
    signIn(1, "员工", 0, "内部局域网");
    const QString refusal = t("没有联网不能数据管理!!! 或者您不是系统管理员");
    struct Case {
        int button;        // the face, or 0
        const char* key;   // a button-menu item
        const char* window;
    } cases[] = {{22, nullptr, "server1"}, {0, "视频数据源服务器", "s1"}, {0, "图片数据源服务器", "server1"}};
    for (const Case& c : cases) {
        const QString where = t(c.key ? c.key : "face 22");
        // Closes the window of the case before; server1 is used twice, and one left open would
        // make the second check pass without a click.
        ui::unloadAllForms();
        auto& w = main();
        if (c.button) QTest::mouseClick(w.toolButton(c.button), Qt::LeftButton, {}, QPoint(4, 4));
        else w.toolMenuAction(t(c.key))->trigger();
        EXPECT_TRUE(messages().isEmpty()) << where << " " << messages().join(t("|"));
        ui::FormBase* win = ui::formClass(t(c.window))(false);
        ASSERT_TRUE(win) << where;
        EXPECT_TRUE(win->isVisible()) << where;
        // Presses the window's confirm button as a plain user. The refusal must be the only
        // message.
        QTest::mouseClick(control<QPushButton>(win, "Command1"), Qt::LeftButton);
        EXPECT_EQ(messages(), QStringList{refusal}) << where;
    }
    // The addresses are still the ones inserted above, so the refusal comes before anything is
    // written.
    EXPECT_EQ(value("cloud", "select LinkUrl from Class where Classid=1383"), t("h1383"));
    EXPECT_EQ(value("server", "select LinkUrl from Class where Classid=1402"), t("tvhost"));
}

// Every face and button-menu item shows a picture compiled into the program
// (not the desktop theme's), and the faces that once showed an error cross or
// a question mark show their own.
TEST_F(CorvaneTest, toolbar_faces_and_button_menu_items_show_the_programs_own_pictures) {
    auto& w = main();
    // The path prefix alone is not enough: a QIcon made from a missing file is not null until a
    // pixmap is asked for, so the picture is actually rendered.
    auto compiledIn = [](const QString& file) { return file.startsWith(t(":/icons/")) && !QIcon(file).pixmap(24, 24).isNull(); };
    for (const shell::ToolButtonDef& b : shell::corvaneToolButtons()) {
        // A null key asks for the picture of the button face; with a key the same function gives
        // the picture of that menu item.
        const QString file = shell::toolPicture(b.index, nullptr);
        EXPECT_TRUE(compiledIn(file)) << b.caption << " " << file;
        EXPECT_FALSE(w.toolButton(b.index)->icon().isNull()) << b.caption;
    }
    for (const shell::ToolMenuItemDef& i : shell::corvaneToolMenuItems()) {
        EXPECT_TRUE(compiledIn(shell::toolPicture(i.button, i.key))) << i.key;
        EXPECT_FALSE(w.toolMenuAction(t(i.key))->icon().isNull()) << i.key;
    }
    const struct {
        int button;
        const char* picture;
    } meant[] = {{14, "x-office-spreadsheet"}, {20, "document-print"}, {2, "x-office-address-book"}};
    for (const auto& m : meant) EXPECT_EQ(shell::toolPicture(m.button, nullptr), t(":/icons/") + t(m.picture) + t(".png"));
}

TEST_F(CorvaneTest, import_orders_asks_first_and_opens_on_yes) {
    fake(t("dr"));
    auto& w = main();
    // The first answer is No, to show that the question alone opens nothing. Both questions are
    // recorded, hence two entries in shown at the end.
    answerNo();
    w.toolMenuAction(t("导入订单"))->trigger();
    EXPECT_TRUE(opened().isEmpty());
    answerYes();
    w.toolMenuAction(t("导入订单"))->trigger();
    EXPECT_EQ(opened(), QStringList{t("dr")});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].kind, msg::Kind::Question);
    EXPECT_EQ(shown[0].text, shell::importOrdersQuestion());
}

// Covers the ways a stored program can be missing. The row for QQ belongs to u2, so u1 gets an
// empty path; 其他1 has no row; the ps path ends in " -x" and is looked up whole, without splitting
// off an argument; and the remote desktop path comes from a setting, not the table.
TEST_F(CorvaneTest, program_items_start_the_stored_program_or_say_it_is_missing) {
    QTemporaryDir dir;
    const QString prog = dir.filePath(t("prog"));
    // An empty file is enough here, because the program outlet records the path and does not run
    // it.
    QFile f(prog);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    exec("cloud", QStringLiteral("insert into softworker (userid, worktype, pname) values ('u1','其他2110086',%1)").arg(sql::quote(prog)));
    exec("cloud", QStringLiteral("insert into softworker (userid, worktype, pname) values ('u1','ps10086',%1)").arg(sql::quote(prog + t(" -x"))));
    exec("cloud", QStringLiteral("insert into softworker (userid, worktype, pname) values ('u2','QQ10086',%1)").arg(sql::quote(prog)));
    core::settings().setValue(t("programs/remote_desktop"), dir.filePath(t("none")));
    auto& w = main();
    for (const char* k : {"QQ", "其他2", "ps", "其他1", "远程控制"}) w.toolMenuAction(t(k))->trigger();
    EXPECT_EQ(opened(), QStringList{t("run:") + prog});
    EXPECT_EQ(messages(), (QStringList{t("QQ 程序 不存在!请手工操作！()"), t("ps 程序 不存在!请手工操作！(") + prog + t(" -x)"),
                                       t("其他1 程序 不存在!请手工操作！()"),
                                       t("远程控制 程序 不存在!请手工操作！(") + dir.filePath(t("none")) + t(")")}));
    // Still the three rows inserted above: a failed start neither adds nor removes an entry.
    EXPECT_EQ(count("cloud", "select count(*) from softworker"), 3);
}

// ---- exit, re-login, exit-program-only ---------------------------------------

TEST_F(CorvaneTest, exit_with_open_tasks_is_refused_and_records_no_clock_out) {
    fake(t("workgl"));
    // A task in the session's own account set blocks the exit under either sign-in, with the
    // clock-out wording. A task in another set blocks only a networked sign-in, with the second
    // wording.
    struct Case {
        int net;
        const char* taskIn;
        const char* want;
    } cases[] = {
        {0, "账套A", "对不起！您今天一件任务都没有完成,请完成任务再,再完成再打卡！!"},
        {1, "账套A", "对不起！您今天一件任务都没有完成,请完成任务再,再完成再打卡！!"},
        {1, "别的账套", "对不起！您今天一件任务都没有完成,请完成任务再,再才可以退出系统！!"},
    };
    for (const auto& c : cases) {
        exec("cloud", "delete from Performance");
        addTask(c.taskIn);
        signIn(c.net, "员工", 0, "广域网");
        auto& w = main();
        click(w, "退出");
        EXPECT_EQ(messages(), QStringList{t(c.want)});
        EXPECT_EQ(shown.back().kind, msg::Kind::Critical);
        EXPECT_EQ(opened(), QStringList{t("workgl")});
        // The refusal comes before the clock-out, so no attendance row may exist; the window also
        // stays loaded and the exit hook has not run.
        EXPECT_EQ(count("server", "select count(*) from dk"), 0);
        EXPECT_TRUE(ui::formLoaded<corvane>());
        EXPECT_EQ(exits, 0);
        ui::unloadAllForms();
    }
    // A local sign-in never reaches the second count.
    exec("cloud", "delete from Performance");
    addTask("别的账套");
    signIn(0, "员工", 0, "广域网");
    click(main(), "退出");
    EXPECT_EQ(exits, 1);
}

TEST_F(CorvaneTest, exit_clocks_out_once_marks_offline_and_ends) {
    // Starts with u1 marked online, so that the later zero shows a change made by the exit.
    exec("cloud", "insert into buser (UserId, usertype, online) values ('u1','系统用户',1)");
    signIn(1, "员工", 0, "广域网");
    core::session().WorkEnd = t("0:00:00");   // every moment of the day is at or after it
    auto& w = main();
    click(w, "退出");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(ui::formLoaded<corvane>());
    EXPECT_EQ(count("cloud", "select online from buser where UserId='u1'"), 0);
    ASSERT_EQ(count("server", "select count(*) from dk where ptype='打卡一下班' and state='准时' and UserId='u1'"), 1);
    const QString pname = value("server", "select pname from dk").toString();
    EXPECT_TRUE(pname.contains(t("  下班 打卡 准时  时间： "))) << pname;
    // The message repeats the text stored in the attendance row, so it is read back from the
    // table, as it contains the time of the run.
    EXPECT_EQ(messages(), QStringList{t("系统自动下班打卡成功!!!  ") + pname});

    // Today's leave (or an earlier clock-out) means no second row and no message.
    shown.clear();
    // Turns the clock-out just written into a leave of the same day, which is then the only row
    // that can hold back a second clock-out.
    exec("server", "update dk set ptype='请假'");
    click(main(), "退出");
    EXPECT_EQ(count("server", "select count(*) from dk"), 1);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CorvaneTest, relogin_logs_the_sign_out_closes_connections_and_shows_the_sign_in) {
    fake(t("login1"));
    fake(t("workgl"));
    exec("cloud", "insert into buser (UserId, usertype, online) values ('u1','系统用户',1)");
    signIn(1, "员工", 0, "广域网");
    // The task is there for the first attempt only. It shows that a refused sign-in change leaves
    // the connections open and the online mark set, before the second attempt goes through.
    addTask("账套A");
    auto& w = main();
    click(w, "c");
    EXPECT_EQ(messages(), QStringList{t("对不起！您今天一件任务都没有完成,请完成任务再,再才可以重新系统！!")});
    EXPECT_EQ(opened(), QStringList{t("workgl")});
    EXPECT_TRUE(core::session().MainConn.IsOpen());
    EXPECT_EQ(count("cloud", "select online from buser"), 1);

    exec("cloud", "delete from Performance");
    opened().clear();
    click(w, "c");
    auto& s = core::session();
    // The four connections of the session are closed one by one on the way out, so each is checked
    // separately.
    EXPECT_FALSE(s.MainConn.IsOpen());
    EXPECT_FALSE(s.ServerConn.IsOpen());
    EXPECT_FALSE(s.ServerConn2.IsOpen());
    EXPECT_FALSE(s.ShopConn.IsOpen());
    EXPECT_EQ(s.ReloginMark, t("重新登录"));
    EXPECT_FALSE(ui::formLoaded<corvane>());
    EXPECT_EQ(opened(), QStringList{t("login1")});
    EXPECT_EQ(count("cloud", "select online from buser"), 0);
    // Reads the newest row, because the load already wrote a sign-in row to the same table.
    EXPECT_EQ(value("cloud", "select top 1 dotype from userip order by id desc"), t("网络重新登录退出!!"));
    EXPECT_EQ(s.RunMode, t("主程序"));
}

TEST_F(CorvaneTest, exit_program_only_needs_compact_mode) {
    fake(t("mybrivelle"));
    auto& w = main();
    // Without the setup row the program is in its normal mode, so the command only explains itself
    // and the window stays.
    click(w, "cfck");
    EXPECT_EQ(messages(), QStringList{t("模式不对。无法操作。现在是软件模式 精简模式才可以操作")});
    EXPECT_TRUE(ui::formLoaded<corvane>());

    exec("cloud", "insert into shopsetup (ID, usertype1) values (8,'开启')");
    // With the chat marked as online the messenger panel is not opened, so the main window goes
    // and nothing takes its place.
    core::session().ChatOnline = t("在线");
    click(w, "cfck");
    EXPECT_FALSE(ui::formLoaded<corvane>());
    EXPECT_TRUE(opened().isEmpty());
    // Leaving the main window this way changes the run mode, whereas signing in again keeps it at
    // 主程序.
    EXPECT_EQ(core::session().RunMode, t("no主程序"));

    // the messenger panel takes the main window's place, on top at the top-left corner
    TopmostStandIn messenger(t("mybrivelle"));
    // Clearing the mark is what lets the panel open this time. main() then loads a new window,
    // since the first one was closed by the command.
    core::session().ChatOnline.clear();
    click(main(), "cfck");
    EXPECT_EQ(messenger.opens, 1);
    EXPECT_TRUE(messenger.shownTopmost());
    EXPECT_EQ(count("cloud", "select count(*) from userip"), 2);   // each load writes its row
}

} // namespace
