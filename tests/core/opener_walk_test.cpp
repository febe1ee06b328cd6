// Every registered window can be opened: the walk loads the main window and
// every other window on the demo install and runs every command they carry
// (menu items, toolbar faces, button-menu items, the buttons and actions of
// built windows, launch panels included), recording which windows they open.
// A registered window that nothing opens fails, unless the command that will
// open it belongs to a window not built yet (listed below with that opener).
// WALK_TRACE=1 prints each command as it runs (a walk that hangs shows where).
#include "core/ui/form.h"
#include "platform/process/process.h"
#include "shell/corvane_launch.h"
#include "support/demo_install.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <map>

namespace {

// Windows whose only opener is not built yet: the window and the command that
// will open it. Drop a row when its opener arrives (the walk then sees it).
const std::map<QString, QString> kOpenerNotBuilt{
    {QStringLiteral("Form1"), QStringLiteral("the quick launcher's settings window, which loads it unshown")},
};

// Windows whose command needs a state the walk cannot set up (a selection in
// another control), proven opened by their own tests: the window and the command.
const std::map<QString, QString> kOpenedInState{
    {QStringLiteral("cwjsxertb"), QStringLiteral("cg_wg_cw's list, double click on a category node while a category branch is selected (tests/ledger)")},
    {QStringLiteral("myvedio2"), QStringLiteral("the help menu's 帮肋信息 after the right access code (tests/shell corvane_test)")},
    {QStringLiteral("mr0"), QStringLiteral("mrjiz's list, double click on a daily record (tests/category_ledgers)")},
    {QStringLiteral("show01"), QStringLiteral("cg_wg's list, double click on a record (tests/category_ledgers)")},
    {QStringLiteral("rwjh"), QStringLiteral("workgl's 任务的执行计划例表 on a task whose name does not end in 策划书 (tests/plans)")},
    {QStringLiteral("chs"), QStringLiteral("workgl's 任务的执行计划例表 on a task whose name ends in 策划书 (tests/plans)")},
    {QStringLiteral("rwjh2"), QStringLiteral("实际执行 of myjhgl, rwjh or chs on a budget line (tests/plans)")},
    {QStringLiteral("londing"), QStringLiteral("cwjswork2's submit, on a report picked in cwjswork's list (tests/staff)")},
    {QStringLiteral("user_dk2"), QStringLiteral("usergl's 打卡 with exactly one ticked row (tests/admin)")},
    {QStringLiteral("wldh"), QStringLiteral("showxy's ==>填写退货物流单号 on an order waiting for the customer's return (tests/orders/order_window)")},
    {QStringLiteral("cg_show"), QStringLiteral("a navigator's list, double click on a record (zsxt, jkxt, tgxt, shxt, cg_wg_jh; tests/stock)")},
    {QStringLiteral("cg_show2"), QStringLiteral("cg_show's or re's lines, double click on a line of an unconfirmed bill (tests/stock)")},
    {QStringLiteral("kcgl_log"), QStringLiteral("库存记录 of cg_show or re with a line selected (tests/stock)")},
    {QStringLiteral("showxychren"), QStringLiteral("showxy's 售后订单 on an order with an after-sales child or parent (tests/orders/order_window)")},
    {QStringLiteral("workgl"), QStringLiteral("the open-task gates while the user has an open task: 下班打卡 of user_dk, 退出, 重新登录, the main window's start (tests/staff, tests/shell)")},
};

// The start-up road opens these by the state of the installation and the
// sign-in, not by a command: the window and the step that opens it.
const std::map<QString, QString> kStartUpRoad{
    {QStringLiteral("Main"), QStringLiteral("the program's start (app/main.cpp)")},
    {QStringLiteral("login1"), QStringLiteral("loading, on an installation that is set up")},
    {QStringLiteral("Initialization1"), QStringLiteral("loading, on the first run")},
    {QStringLiteral("Initialization2"), QStringLiteral("Initialization1 or firstlogin, by what the first run finds")},
    {QStringLiteral("firstlogin2"), QStringLiteral("Initialization1 or firstlogin, by what the first run finds")},
    {QStringLiteral("Frm_Start"), QStringLiteral("the sign-in, after a good password")},
    {QStringLiteral("yesok"), QStringLiteral("the sign-in, for the universal mode")},
    {QStringLiteral("weboaie"), QStringLiteral("the sign-in, in web mode")},
    {QStringLiteral("firstlogin"), QStringLiteral("Frm_Start, when the account set has no project yet")},
    {QStringLiteral("corvane"), QStringLiteral("Frm_Start, after a C/S sign-in")},
    {QStringLiteral("tvq_com"), QStringLiteral("Frm_Start, in launcher mode")},
};

// Commands of the main window that end or restart the session: the walk would
// end itself.
const QSet<QString> kSessionCommands{QStringLiteral("c"), QStringLiteral("cfck"), QStringLiteral("退出")};

QString windowName(const QObject* o) {
    QString cls = QString::fromLatin1(o->metaObject()->className());
    return cls.mid(cls.lastIndexOf(QLatin1Char(':')) + 1);
}

class OpenerWalkTest : public DemoInstallTest {
protected:
    QHash<QString, std::function<void()>> originals;
    QHash<QString, QString> openedBy;   // window -> first command seen opening it
    QString current;                    // the command being run
    QPointer<QWidget> walking;          // the window whose commands run

    void record(const QString& name) {
        if (!openedBy.contains(name) && !current.startsWith(name + QLatin1Char(' '))) openedBy.insert(name, current);
    }
    // Windows a command made directly (by class, not through the registry):
    // shared instances and new-instance windows alike.
    static QSet<QWidget*> windowsNow() {
        QSet<QWidget*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<ui::FormBase*>(w)) out.insert(w);
        return out;
    }
    void noteLoaded(const QSet<QWidget*>& before) {
        for (QWidget* f : windowsNow())
            if (!before.contains(f) && originals.contains(windowName(f))) record(windowName(f));
    }
    ui::FormBase* open(const QString& name) {
        current = name + QStringLiteral(" (on load)");
        const QSet<QWidget*> before = windowsNow();
        originals.value(name)();
        QApplication::processEvents();
        noteLoaded(before);
        for (ui::FormBase* f : ui::loadedForms())
            if (windowName(f) == name) return f;
        return nullptr;
    }
    // Everything a user can run in the window: its buttons, then its actions.
    static QList<QObject*> commands(QWidget* form) {
        QList<QObject*> out;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
            if (b->isEnabled() && b->isVisible() && !b->objectName().startsWith(QLatin1String("qt_"))) out << b;
        // a double click on a list's first row (lists that open a row's window)
        for (QTreeWidget* l : form->findChildren<QTreeWidget*>())
            if (l->isVisible() && l->isEnabled() && l->topLevelItemCount() > 0 && !l->objectName().isEmpty()) out << l;
        for (QAction* a : form->findChildren<QAction*>())
            if (a->isEnabled() && !a->isSeparator() && !a->menu() && !kSessionCommands.contains(a->objectName())) out << a;
        return out;
    }
    static QString commandName(QObject* c) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) text = b->text();
        if (auto* a = qobject_cast<QAction*>(c)) text = a->text();
        return c->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"');
    }
    void closeOthers(QWidget* keep) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != keep && w->isVisible() && !w->inherits("QMenu") && !keep->isAncestorOf(w)) w->close();
    }
    void walk(const QString& name) {
        ui::FormBase* f = open(name);
        QSet<QString> done;
        for (;;) {
            // A command may close its window: open it again for the next one.
            if (!f || !ui::loadedForms().contains(f)) f = open(name);
            if (!f) return;
            QPointer<QObject> c;
            for (QObject* o : commands(f)) {
                const QString key = QString::fromLatin1(o->metaObject()->className()) + commandName(o);
                if (done.contains(key)) continue;
                done.insert(key);
                c = o;
                break;
            }
            if (!c) return;
            walking = f;
            current = name + QLatin1Char(' ') + commandName(c);
            if (qEnvironmentVariableIsSet("WALK_TRACE")) fprintf(stderr, "walk: %s\n", qPrintable(current));
            const QSet<QWidget*> before = windowsNow();
            if (auto* b = qobject_cast<QAbstractButton*>(c.data())) b->click();
            else if (auto* a = qobject_cast<QAction*>(c.data())) a->trigger();
            else if (auto* l = qobject_cast<QTreeWidget*>(c.data())) {
                l->setCurrentItem(l->topLevelItem(0));
                Q_EMIT l->itemDoubleClicked(l->topLevelItem(0), 0);
            }
            QApplication::processEvents();
            noteLoaded(before);
        }
    }
};

TEST_F(OpenerWalkTest, every_registered_window_has_a_command_that_opens_it) {
    useDemoInstall();
    signInDemoBoss();
    process::RecordingLauncher launcher;
    process::setLauncher(&launcher);
    shell::setUrlOutlet([](const QUrl&) { return true; });
    shell::setProgramOutlet([](const QString&, const QStringList&) { return true; });
    // A dialog or menu run with its own event loop (print preview, a button's
    // menu) is closed at once; its items are walked as actions.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [this] {
        if (QWidget* p = QApplication::activePopupWidget()) p->close();
        // the system's own windows stay: the walk removes them itself, after
        // seeing which opened
        QWidget* m = QApplication::activeModalWidget();
        if (m && m != walking && !qobject_cast<ui::FormBase*>(m)) m->close();
    });
    closer.start(50);

    for (const QString& name : ui::registeredWindows()) {
        originals.insert(name, ui::windowOpener(name));
        ui::registerWindow(name, [this, name] { record(name); });
    }
    // The main window stays open, so the windows that are its children have
    // their host; every other window is walked in turn beside it.
    walk(QStringLiteral("corvane"));
    ui::FormBase* mainWindow = open(QStringLiteral("corvane"));
    ASSERT_NE(mainWindow, nullptr);
    const QStringList names = ui::registeredWindows();   // sorted: the walk runs the same way each time
    for (const QString& name : names) {
        if (name == QLatin1String("corvane")) continue;
        SCOPED_TRACE(name.toStdString());
        // each window starts from the demo rows: what an earlier window's
        // commands changed (a user saved, a row deleted) must not hide a list
        useDemoInstall(QStringLiteral("demo-") + name);
        signInDemoBoss();
        walk(name);
        for (ui::FormBase* f : ui::loadedForms()) {
            if (f == mainWindow) continue;
            ui::removeForm(f);
            if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget())) delete sub;
            else delete f;
        }
        closeOthers(mainWindow);
        QApplication::processEvents();
    }
    for (auto it = originals.begin(); it != originals.end(); ++it) ui::registerWindow(it.key(), it.value());
    process::setLauncher(nullptr);
    shell::setUrlOutlet({});
    shell::setProgramOutlet({});

    QStringList unopened, listedButOpened;
    for (const QString& name : names) {
        if (kStartUpRoad.count(name) || kOpenedInState.count(name)) continue;
        const bool opened = openedBy.contains(name);
        if (!opened && !kOpenerNotBuilt.count(name)) unopened << name;
        if (opened && kOpenerNotBuilt.count(name)) listedButOpened << name + QStringLiteral(" (by ") + openedBy.value(name) + QLatin1Char(')');
    }
    for (const auto& [name, step] : kStartUpRoad) EXPECT_TRUE(originals.contains(name)) << name << " is not registered";
    for (const auto& [name, opener] : kOpenerNotBuilt) EXPECT_TRUE(originals.contains(name)) << name << " is not registered";
    for (const auto& [name, opener] : kOpenedInState) EXPECT_TRUE(originals.contains(name)) << name << " is not registered";
    unopened.sort();
    EXPECT_TRUE(unopened.isEmpty()) << "registered, but no command opens: " << unopened.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(listedButOpened.isEmpty()) << "listed as waiting for an opener, but opened: "
                                           << listedButOpened.join(QStringLiteral(", ")).toStdString();
}

} // namespace
