// Every registered window can be opened: the walk loads the main window and
// every other window on the demo install and runs every command they carry
// (menu items, toolbar faces, button-menu items, the buttons and actions of
// built windows, launch panels included), recording which windows they open.
// A registered window that nothing opens fails, unless the command that will
// open it belongs to a window not built yet (listed below with that opener).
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
#include <map>

namespace {

// Windows whose only opener is not built yet: the window and the command that
// will open it. Drop a row when its opener arrives (the walk then sees it).
const std::map<QString, QString> kOpenerNotBuilt{
    {QStringLiteral("gstong"), QStringLiteral("the daily reminder `everday` (its notice button)")},
    {QStringLiteral("server"), QStringLiteral("toolbar button \"服务器\" and its menu: `server1`, `s1`")},
};

// Opened by the program's start (app/main.cpp); walked like the others, since
// the start-up road opens its windows from there.
const QSet<QString> kProgramStart{
    QStringLiteral("Main"),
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

    void record(const QString& name) {
        if (!openedBy.contains(name) && !current.startsWith(name + QLatin1Char(' '))) openedBy.insert(name, current);
    }
    // Windows a command loaded directly (by class, not through the registry).
    void noteLoaded(const QList<ui::FormBase*>& before) {
        for (ui::FormBase* f : ui::loadedForms())
            if (!before.contains(f) && originals.contains(windowName(f))) record(windowName(f));
    }
    ui::FormBase* open(const QString& name) {
        current = name + QStringLiteral(" (on load)");
        const QList<ui::FormBase*> before = ui::loadedForms();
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
        if (!f) return;
        const int n = commands(f).size();
        for (int i = 0; i < n; ++i) {
            // A command may close its window: open it again for the next one.
            if (!f || !ui::loadedForms().contains(f)) f = open(name);
            if (!f) return;
            QList<QObject*> list = commands(f);
            if (i >= list.size()) break;
            QPointer<QObject> c = list[i];
            current = name + QLatin1Char(' ') + commandName(c);
            const QList<ui::FormBase*> before = ui::loadedForms();
            if (auto* b = qobject_cast<QAbstractButton*>(c.data())) b->click();
            else if (auto* a = qobject_cast<QAction*>(c.data())) a->trigger();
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
    // A dialog run with its own event loop (print preview) is closed at once.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) m->close();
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
    for (const QString& name : originals.keys()) {
        if (name == QLatin1String("corvane")) continue;
        SCOPED_TRACE(name.toStdString());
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
    for (const QString& name : originals.keys()) {
        if (kProgramStart.contains(name)) continue;
        const bool opened = openedBy.contains(name);
        if (!opened && !kOpenerNotBuilt.count(name)) unopened << name;
        if (opened && kOpenerNotBuilt.count(name)) listedButOpened << name + QStringLiteral(" (by ") + openedBy.value(name) + QLatin1Char(')');
    }
    unopened.sort();
    EXPECT_TRUE(unopened.isEmpty()) << "registered, but no command opens: " << unopened.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(listedButOpened.isEmpty()) << "listed as waiting for an opener, but opened: "
                                           << listedButOpened.join(QStringLiteral(", ")).toStdString();
}

} // namespace
