/*
 * Tests calling a window's members and reading its controls by name, without the caller knowing
 * the window's class. Two probe forms are registered under window names, and each call goes
 * through callWindow, which finds the window, loads it hidden if the mode asks for that, converts
 * the arguments and returns the member's result. Counters in the probe show whether a member
 * really ran and how often the window loaded. The last test checks the order flags derived from
 * which of the two windows is loaded.
 */
#include "support/suite_test.h"
#include "support/call_warnings.h"
#include "core/session.h"
#include "core/ui/calls.h"
#include "core/ui/controls.h"
#include "core/ui/form.h"
#include "core/ui/guard.h"

#include <QLineEdit>

namespace {

// An order list as another subsystem sees it: members called by name, a control read.
class ListProbe : public ui::FormBase {
    Q_OBJECT
public:
    // The object name given here is the one windowControl looks up.
    ListProbe() { Text3 = ui::lineEdit(this, "Text3"); }
    // The result is computed from page so that it proves the argument arrived: page 2 gives 20.
    Q_INVOKABLE int addXX(int page, const QString& filter) {
        lastFilter = filter;
        ++calls;
        return page * 10;
    }
    Q_INVOKABLE void tree2() { ++calls; }
    Q_INVOKABLE QVariant din(const QVariant& v) { ++calls; return v; }
    Q_INVOKABLE void failing() { throw ado::Error(QStringLiteral("对象名 'pday' 无效。")); }
    // It counts like the others, so a call that wrongly got through would show in the total.
    void notInvokable() { ++calls; }

    QLineEdit* Text3;
    QString lastFilter;
    int calls = 0;
    // Static because it must outlive a window and count loads across instances; SetUp resets it
    // for each test.
    static inline int loads = 0;
protected:
    void Form_Load() override {
        ++loads;
        Text3->setText(QStringLiteral("已载入"));
    }
};

// A second class of its own, so that its window can be loaded and unloaded independently of the
// list.
class StateProbe : public ui::FormBase {
    Q_OBJECT
};

class CallsTest : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ListProbe::loads = 0;
        // Under names the derived flags watch, registered only for this test's process.
        ui::registerFormClass(QStringLiteral("cg_js"), ui::formAccess<ListProbe>());
        ui::registerFormClass(QStringLiteral("showxy2"), ui::formAccess<StateProbe>());
    }
    static QVariant call(const char* member, const QVariantList& args = {}, ui::CallMode mode = ui::CallMode::IfLoaded) {
        return ui::callWindow(QStringLiteral("cg_js"), QString::fromUtf8(member), args, mode);
    }
};

TEST_F(CallsTest, if_loaded_on_an_unloaded_window_does_nothing_and_loads_nothing) {
    EXPECT_FALSE(call("addXX", {1, QStringLiteral("a")}).isValid());
    EXPECT_FALSE(call("tree2").isValid());
    EXPECT_EQ(ui::windowControl(QStringLiteral("cg_js"), QStringLiteral("Text3")), nullptr);
    // formLoaded only asks, whereas form<ListProbe>() would load the window and spoil the check.
    EXPECT_FALSE(ui::formLoaded<ListProbe>());
    EXPECT_EQ(ListProbe::loads, 0);
    EXPECT_TRUE(takeCallWarnings().isEmpty());   // nothing to call is not a fault
}

TEST_F(CallsTest, load_hidden_loads_once_without_showing_then_calls) {
    EXPECT_EQ(call("addXX", {2, QStringLiteral("x")}, ui::CallMode::LoadHidden), QVariant(20));
    // This has to come before form<ListProbe>(), which would itself load a missing window and hide
    // the failure.
    ASSERT_TRUE(ui::formLoaded<ListProbe>());
    ListProbe& w = ui::form<ListProbe>();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ListProbe::loads, 1);
    EXPECT_EQ(w.Text3->text(), QStringLiteral("已载入"));   // Form_Load ran before the call
    EXPECT_EQ(w.calls, 1);

    EXPECT_EQ(call("addXX", {3, QStringLiteral("y")}, ui::CallMode::LoadHidden), QVariant(30));
    call("tree2");
    EXPECT_EQ(ListProbe::loads, 1);
    // Two addXX calls and one tree2, all on the same instance; a reload would have started a new
    // count.
    EXPECT_EQ(w.calls, 3);
    EXPECT_EQ(w.lastFilter, QStringLiteral("y"));
}

TEST_F(CallsTest, arguments_and_results_pass_and_misfits_call_nothing) {
    ListProbe& w = ui::form<ListProbe>();
    struct Case {
        const char* window;
        const char* member;
        QVariantList args;
        QVariant result;   // invalid: nothing was called
        // The count decides whether a member ran. An invalid result alone does not: tree2, and din
        // given an empty QVariant, also return one although they were called.
        int calls;
    };
    const QStringList list{QStringLiteral("a"), QStringLiteral("b")};
    const Case cases[] = {
        {"cg_js", "addXX", {4, QStringLiteral("淘宝")}, 40, 1},
        {"cg_js", "addXX", {QStringLiteral("5"), 7}, 50, 1},                 // converted to the parameter types
        {"cg_js", "din", {list}, list, 1},                                   // a QVariant parameter takes anything
        {"cg_js", "din", {QVariant()}, QVariant(), 1},
        {"cg_js", "tree2", {}, QVariant(), 1},                               // void: called, no value
        {"cg_js", "addXX", {QStringLiteral("五"), QStringLiteral("a")}, QVariant(), 0},   // not a number
        {"cg_js", "addXX", {4}, QVariant(), 0},                              // too few
        {"cg_js", "tree2", {1}, QVariant(), 0},                              // too many
        {"cg_js", "nosuch", {}, QVariant(), 0},
        {"cg_js", "notInvokable", {}, QVariant(), 0},                        // not Q_INVOKABLE
        {"cg_js", "close", {}, QVariant(), 0},                               // the widget's own slots stay closed
        {"cg_js", "", {}, QVariant(), 0},
        {"nosuch", "addXX", {4, QStringLiteral("a")}, QVariant(), 0},
        {"ListProbe", "tree2", {}, QVariant(), 0},                           // loaded, but not registered under that name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "." + c.member);
        // The window is shared by all cases, so only the growth of its counter belongs to this
        // one.
        const int before = w.calls;
        // With the window already loaded both modes must act alike, hence twice the expected
        // calls, and two warnings where nothing runs.
        for (ui::CallMode mode : {ui::CallMode::IfLoaded, ui::CallMode::LoadHidden}) {
            const QVariant r = ui::callWindow(QString::fromUtf8(c.window), QString::fromUtf8(c.member), c.args, mode);
            EXPECT_EQ(r.isValid(), c.result.isValid());
            if (c.result.isValid()) { EXPECT_EQ(r, c.result); }
        }
        EXPECT_EQ(w.calls - before, 2 * c.calls);
        // a call that runs nothing names itself, once a mode
        const QStringList warned = takeCallWarnings();
        EXPECT_EQ(warned.size(), c.calls ? 0 : 2) << warned.join(QLatin1Char('\n')).toStdString();
        for (const QString& text : warned)
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.window)) && text.contains(QString::fromUtf8(c.member))) << text.toStdString();
    }
    EXPECT_TRUE(ui::formLoaded<ListProbe>());
    // The "close" case in particular must have left the window loaded.
    EXPECT_TRUE(w.isLoaded() && !w.isUnloading());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CallsTest, window_control_reads_only_a_loaded_window) {
    EXPECT_EQ(ui::windowControl(QStringLiteral("cg_js"), QStringLiteral("Text3")), nullptr);
    EXPECT_FALSE(ui::formLoaded<ListProbe>());

    ListProbe& w = ui::form<ListProbe>();
    auto* text = qobject_cast<QLineEdit*>(ui::windowControl(QStringLiteral("cg_js"), QStringLiteral("Text3")));
    ASSERT_EQ(text, w.Text3);
    EXPECT_EQ(text->text(), QStringLiteral("已载入"));
    // A name without a matching control gives null, as do an empty name and an unknown window.
    EXPECT_EQ(ui::windowControl(QStringLiteral("cg_js"), QStringLiteral("id_key")), nullptr);
    EXPECT_EQ(ui::windowControl(QStringLiteral("cg_js"), QString()), nullptr);
    EXPECT_EQ(ui::windowControl(QStringLiteral("nosuch"), QStringLiteral("Text3")), nullptr);

    // After this the lookup must give null again, and w is not used any more.
    w.Unload();
    EXPECT_EQ(ui::windowControl(QStringLiteral("cg_js"), QStringLiteral("Text3")), nullptr);
}

TEST_F(CallsTest, an_error_inside_the_member_reaches_the_callers_guard) {
    // The window must be loaded first: call defaults to IfLoaded, so without it failing would not
    // run and there would be no error to catch.
    ui::form<ListProbe>();
    // callWindow lets the exception through; guarded catches it, shows its text as a message and
    // returns false.
    EXPECT_FALSE(ui::guarded([] { call("failing"); }));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("对象名 'pday' 无效。")});
    EXPECT_TRUE(ui::formLoaded<ListProbe>());
    EXPECT_EQ(call("addXX", {1, QString()}), QVariant(10));   // the window goes on working
}

TEST_F(CallsTest, order_flags_follow_the_windows_loaded) {
    const QStringList none{QStringLiteral("cg_js"), QStringLiteral("showxy2")};
    // Asking about the windows must not load them, and an empty list counts as nothing loaded.
    EXPECT_FALSE(ui::anyLoaded(none));
    EXPECT_FALSE(ui::anyLoaded({}));
    EXPECT_EQ(core::orderListOpen(), "0");
    EXPECT_EQ(core::orderWindowState(), "noshow1");

    // Loading the list switches only orderListOpen; orderWindowState follows the other window and
    // changes when StateProbe loads.
    ListProbe& list = ui::form<ListProbe>();
    EXPECT_TRUE(ui::anyLoaded(none));
    EXPECT_EQ(core::orderListOpen(), "1");
    EXPECT_EQ(core::orderWindowState(), "noshow1");

    StateProbe& state = ui::form<StateProbe>();
    EXPECT_EQ(core::orderWindowState(), "show1");

    // The list goes first while the other window stays, which shows that neither flag drags the
    // other along.
    list.Unload();
    EXPECT_EQ(core::orderListOpen(), "0");
    EXPECT_EQ(core::orderWindowState(), "show1");
    state.close();   // closing unloads as Unload does
    EXPECT_EQ(core::orderWindowState(), "noshow1");
    EXPECT_FALSE(ui::anyLoaded(none));

    // Loading for a call counts as loaded too.
    call("tree2", {}, ui::CallMode::LoadHidden);
    EXPECT_EQ(core::orderListOpen(), "1");
}

} // namespace

#include "calls_test.moc"
