/*
 * Tests the launch panels by opening the real forms, calling their timer handlers or clicking
 * their buttons, and then reading the session, the database and the recorded messages. The fixture
 * swaps the panels' clock and shutdown action for hooks, so time stands still at 9:05:00 and a
 * shutdown merely raises a counter. Where ticks are driven by hand, Timer1 is stopped right after
 * the form opens, so that a real tick cannot add to the result. Session fields a form reads while
 * loading have to be set before it is opened, and cases that vary them unload the forms in
 * between.
 */
#include "core/settings.h"
#include "core/ui/form.h"
#include "shell/launch_panels.h"
#include "shell/panel_power.h"
#include "support/suite_test.h"
#include "support/topmost_helpers.h"

#include <QCloseEvent>
#include <QTest>
#include <QWindow>

namespace {

using namespace shell;

class WebPanels : public SuiteTest {
protected:
    // Raised by the shutdown hook and never lowered by it, so tests that check one case at a time
    // set it back to 0 first.
    int shutdowns = 0;
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        // the recording double: nothing is ever powered off
        setPanelShutdown([this] { ++shutdowns; });
        // 16 December 2026 is a Wednesday, which the clock label test relies on. The one-digit
        // hour and minute tell "9:5:0" apart from "09:05:00".
        setPanelClock([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 5, 0)); });
        exec(QStringLiteral("server"), QStringLiteral("insert into shopsetup (id, qqonline) values (13, '5')"));
        exec(QStringLiteral("shop"), QStringLiteral("insert into kd (id, isdo) values (16, '是'), (17, '是')"));
        // three orders wait for printing: a new one, one whose waybill another program left NULL, and a problem order
        exec(QStringLiteral("shop"), QStringLiteral(
            "insert into G_Trade_TradeList (TradeStatus, ptype, issd, PostID) values (1, '', '', ''), (1, '', '', null), (2, '', '', 'x问题单'),"
            " (0, '', '', ''), (1, '', '代理发货', ''), (1, '作废', '', ''), (1, '', '', 'SF123')"));
    }
    // The shutdown hook captures the fixture, so it has to be replaced before the fixture is
    // destroyed.
    void TearDown() override {
        setPanelShutdown({});
        setPanelClock({});
        SuiteTest::TearDown();
    }
    // A NULL isdo comes back as an empty string, so before and after can be compared for the NULL
    // case too.
    QString row17() { return value(QStringLiteral("shop"), QStringLiteral("select isdo from kd where id=17")).toString(); }
};

// One panel serves all the cases. A shown reminder changes both the count and row 17, so each case
// writes its inputs again before the tick.
TEST_F(WebPanels, reminder_shows_only_when_its_conditions_hold) {
    auto& s = core::session();
    auto& p = ui::form<tavqel>();
    p.Timer1->stop();
    EXPECT_TRUE(p.Timer2->isActive());   // the server was typed as an address
    EXPECT_EQ(p.windowTitle(), QStringLiteral("Morrigen网络服务有限公司 ERP系统 V3.5"));

    // r16 and r17 are the isdo values of the two kd rows, with nullptr meaning SQL NULL. The count
    // is what ReminderCount holds before the tick.
    struct Case { const char* dept; const char* r16; const char* r17; int count; bool shown; };
    // The department is compared without its outer blanks, and both rows must say 是. A count of 3
    // still lets the reminder through and 10 does not; the exact limit between them is not pinned
    // here.
    const Case cases[] = {
        {"配货", "是", "是", 0, true},
        {" 配货 ", "是", "是", 3, true},
        {"配货", "是", "否", 0, false},
        {"配货", "否", "是", 0, false},
        {"配货", "是", nullptr, 0, false},
        {"发货", "是", "是", 0, false},
        {"配货", "是", "是", 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dept + std::string(" ") + (c.r17 ? c.r17 : "NULL") + " " + std::to_string(c.count));
        exec(QStringLiteral("shop"), QStringLiteral("update kd set isdo='%1' where id=16").arg(QString::fromUtf8(c.r16)));
        // NULL needs a statement of its own, because the quoted '%1' could only store text.
        exec(QStringLiteral("shop"), c.r17 ? QStringLiteral("update kd set isdo='%1' where id=17").arg(QString::fromUtf8(c.r17))
                                           : QStringLiteral("update kd set isdo=null where id=17"));
        // Read after the updates, so a case that shows nothing is compared with the value it has
        // just been given.
        const QString before = row17();
        s.UserDept = QString::fromUtf8(c.dept);
        s.ReminderCount = c.count;
        shown.clear();
        p.Timer2_Timer();
        if (c.shown) {
            // The 3 comes from the seven seeded orders: TradeStatus 0, issd 代理发货, ptype 作废 and
            // PostID SF123 each drop one out, which leaves the new order, the NULL waybill and the
            // problem order.
            ASSERT_EQ(messages(), QStringList{QStringLiteral("您有3个订单 需要打印!!!")});
            // answering resets the count and clears row 17
            EXPECT_EQ(s.ReminderCount, 0);
            EXPECT_EQ(row17(), QStringLiteral("否"));
        } else {
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_EQ(s.ReminderCount, c.count);
            EXPECT_EQ(row17(), before);
        }
    }
}

// Loading decides whether Timer2 runs, so IsNetServer is set before the form is opened. Loading
// also puts the count of 4 back to 0.
TEST_F(WebPanels, no_reminder_timer_when_the_server_was_typed_as_a_name) {
    core::session().IsNetServer = 1;
    core::session().ReminderCount = 4;
    auto& p = ui::form<kelvo>();
    EXPECT_FALSE(p.Timer2->isActive());
    EXPECT_EQ(core::session().ReminderCount, 0);
}

TEST_F(WebPanels, shutdown_at_the_users_time) {
    auto& s = core::session();
    auto& p = ui::form<kelvo>();
    p.Timer1->stop();
    struct Case { const char* fav; int shutdowns; };
    // The user's time is trimmed and compared as text with the clock written without leading
    // zeros. At 9:05:00 that text is "9:5:0", so "09:05:00" does not match, and "9:5:1" is one
    // second off.
    const Case cases[] = {{"9:5:0", 1}, {"09:05:00", 0}, {"", 0}, {"9:5:1", 0}, {" 9:5:0 ", 1}};
    for (const Case& c : cases) {
        shutdowns = 0;
        s.UserFav = QString::fromUtf8(c.fav);
        p.Timer1_Timer();
        EXPECT_EQ(shutdowns, c.shutdowns) << c.fav;
    }
    // the quick shutdown button
    shutdowns = 0;
    // Timer1 is stopped, so the single shutdown counted here can come from the click alone,
    // although UserFav still holds a matching time.
    QTest::mouseClick(p.Command[12], Qt::LeftButton);
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(WebPanels, older_panel_clock_and_countdown) {
    auto& s = core::session();
    // A plain number is a countdown in ticks, with TempFlag holding the ticks so far. With "2",
    // the first two ticks raise it to 1 and 2, and the third shuts down.
    s.UserGj = QStringLiteral("2");
    s.TempFlag = QStringLiteral("0");
    auto& p = ui::form<Form1>();   // its load writes the clock once
    p.Timer1->stop();
    EXPECT_EQ(p.Label1->text(), QStringLiteral("当前时间: 星期三  2026/12/16 9:05:00"));
    EXPECT_EQ(s.TempFlag, QStringLiteral("0"));
    p.Timer1_Timer();
    EXPECT_EQ(s.TempFlag, QStringLiteral("1"));
    p.Timer1_Timer();
    EXPECT_EQ(s.TempFlag, QStringLiteral("2"));
    EXPECT_EQ(shutdowns, 0);
    p.Timer1_Timer();
    EXPECT_EQ(shutdowns, 1);
    // a time of day in the system's time form
    s.UserGj = QStringLiteral("9:05:00");
    p.Timer1_Timer();
    EXPECT_EQ(shutdowns, 2);
    // Text that is neither a number nor a time must leave the counter where it was.
    s.UserGj = QStringLiteral("abc");
    p.Timer1_Timer();
    EXPECT_EQ(shutdowns, 2);
}

TEST_F(WebPanels, older_panel_opens_the_search_page_in_the_desktop_browser) {
    QList<QUrl> opened;
    browser::setDesktopOpener([&](const QUrl& u) { opened << u; return true; });
    auto& p = ui::form<Form1>();
    p.Timer1->stop();
    core::settings().setValue(QStringLiteral("web/search_engine"), QStringLiteral("https://search.test/"));
    QTest::mouseClick(p.Command[13], Qt::LeftButton);
    // A setting that is no web address must not reach the opener, so the list still holds the one
    // address from the first click.
    core::settings().setValue(QStringLiteral("web/search_engine"), QStringLiteral("calc.exe"));
    QTest::mouseClick(p.Command[13], Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://search.test/"))});
    // The opener captures the local list by reference, so it is taken out before the list goes out
    // of scope.
    browser::setDesktopOpener({});
}

TEST_F(WebPanels, role_colours_by_department) {
    struct Case { const char* dept; QList<int> coloured; };
    const Case cases[] = {
        {"销售", {7}}, {"审单", {1, 8}}, {"报货", {1, 8}}, {"配货", {5, 6}}, {"发货", {3}},
        {"老板", {1, 3, 5, 6, 7, 8}}, {"分销", {}},
    };
    // Each department gets a newly loaded panel, which is why all forms are unloaded at the end of
    // each round.
    for (const Case& c : cases) {
        core::session().UserDept = QString::fromUtf8(c.dept);
        auto& p = ui::form<kelvo>();
        p.Timer1->stop();
        // Two truth values are compared, so a button coloured without being listed fails just as a
        // listed one left plain does.
        for (int n = 1; n <= 14; ++n)
            EXPECT_EQ(p.Command[n]->palette().color(QPalette::Button) == roleColour(), c.coloured.contains(n)) << c.dept << " " << n;
        ui::unloadAllForms();
    }
}

TEST_F(WebPanels, version_switch_and_exit_button) {
    auto& s = core::session();
    s.SiteHost = QStringLiteral("site.test");
    s.ServerHost = QStringLiteral("srv.test");
    s.LoginMode = QStringLiteral("C/S模式");
    auto& p = ui::form<kelvo>();
    p.Timer1->stop();
    EXPECT_EQ(p.Command[10]->text(), QStringLiteral("退出"));
    QTest::mouseClick(p.gongd1, Qt::LeftButton);
    EXPECT_TRUE(p.WebBrowser1->requested().startsWith(QStringLiteral("http://site.test/softindex.asp?ztserveriisurl=site.test&isweb=0&ver=2&utypen=")))
        << p.WebBrowser1->requested();
    EXPECT_EQ(p.qh->text(), QStringLiteral("0"));
    QTest::mouseClick(p.gongd1, Qt::LeftButton);
    // The second click goes to ServerHost, yet the address still passes SiteHost as
    // ztserveriisurl.
    EXPECT_TRUE(p.WebBrowser1->requested().startsWith(QStringLiteral("http://srv.test/admin/index.asp?ztserveriisurl=site.test&")));
    EXPECT_EQ(p.qh->text(), QStringLiteral("2"));
    // For this department the switch does nothing: neither the requested address nor the qh text
    // may change.
    s.UserDept = QStringLiteral("分销");
    const QString before = p.WebBrowser1->requested();
    QTest::mouseClick(p.gongd1, Qt::LeftButton);
    EXPECT_EQ(p.WebBrowser1->requested(), before);
    EXPECT_EQ(p.qh->text(), QStringLiteral("2"));

    // the title bar cannot close it; "退出" does
    p.show();
    QCloseEvent e;
    // The close event goes straight to the native window, which exists once the form has been
    // shown. Delivery is immediate, so the answer can be read on the next line.
    QCoreApplication::sendEvent(p.windowHandle(), &e);
    EXPECT_FALSE(e.isAccepted());
    EXPECT_TRUE(ui::formLoaded<kelvo>());
    QTest::mouseClick(p.Command[10], Qt::LeftButton);
    // No event loop runs here, so pending deferred deletes have to be carried out by hand before
    // the form can count as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ui::formLoaded<kelvo>());
}

// The messenger panel is shown on top at the top-left corner: at load when the
// account set asks for it, and from the button "ZV".
TEST_F(WebPanels, kelvo_shows_the_messenger_on_top_when_the_account_set_asks_and_from_its_button) {
    TopmostStandIn messenger(QStringLiteral("mybrivelle"));
    // The quote in the name checks that the panel's lookup copes with it; the insert below doubles
    // it for SQL.
    core::session().CurrentAccountSet = QStringLiteral("zt'1");
    exec(QStringLiteral("server"), QStringLiteral("insert into shjia (name, logins) values ('zt''1', 0)"));
    ui::form<kelvo>().Timer1->stop();
    EXPECT_EQ(messenger.opens, 0);
    // The account set is consulted at load, so the panel must be loaded afresh to see logins=1.
    ui::unloadAllForms();
    exec(QStringLiteral("server"), QStringLiteral("update shjia set logins=1"));
    ui::form<kelvo>().Timer1->stop();
    EXPECT_EQ(messenger.opens, 1);
    EXPECT_TRUE(messenger.shownTopmost());

    // Maximized, the messenger is no longer in its corner, so the button has to restore the
    // placement and not just raise the window.
    messenger.window->showMaximized();
    ASSERT_TRUE(ui::form<kelvo>().Command[14]->isEnabled());
    QTest::mouseClick(ui::form<kelvo>().Command[14], Qt::LeftButton);
    EXPECT_EQ(messenger.opens, 2);
    EXPECT_TRUE(messenger.shownTopmost());
}

} // namespace
