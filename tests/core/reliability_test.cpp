// Start-up and exit faults: windows that go away under a handler, quitting with a
// modal window open, the exit after a sign-in, stores built half-way, and
// settings files that cannot be read.
#include "core/embedded_db.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/ui/form.h"
#include "core/ui/guard.h"
#include "core/ui/pause.h"
#include "core/ui/watch.h"
#include "shell/corvane.h"
#include "support/suite_test.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

class plainwin : public ui::FormBase {
    Q_OBJECT
};

class ReliabilityTest : public SuiteTest {};

// A handler that lets events through stops once its window closed there; a
// handler run inside those events, with no window of its own watched, does not.
TEST_F(ReliabilityTest, a_closed_window_ends_its_handler_at_the_next_events) {
    QPointer<plainwin> w = &ui::form<plainwin>();
    w->show();
    int steps = 0, innerSteps = 0;
    const bool ran = ui::guarded([&] {
        ui::WindowWatch watch{w};
        for (int i = 0; i < 5; ++i) {
            if (i == 2) {
                QMetaObject::invokeMethod(qApp, [&] {
                    w->close();
                    ui::guarded([&] { ui::pause(10); ++innerSteps; });
                }, Qt::QueuedConnection);
            }
            ui::pause(10);
            ++steps;
        }
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(innerSteps, 1);
    EXPECT_TRUE(shown.empty());   // stopping is no error
}

// A window whose handler pauses, with what a handler's unwinding does: a
// scope-exit step that writes the window's members.
class pausingwin : public ui::FormBase {
    Q_OBJECT
public:
    pausingwin() {
        Command1 = new QPushButton(this);
        Command1->setObjectName(QStringLiteral("Command1"));
        ui::on(Command1, &QPushButton::clicked, this, &pausingwin::Command1_Click);
        Timer1 = new QTimer(this);
        ui::on(Timer1, &QTimer::timeout, this, [this] { ++ticks; });
    }
    QPushButton* Command1;
    QTimer* Timer1;
    bool running = false;
    int after = 0, ticks = 0;
    std::function<void()> inside;   // what happens while the handler pauses

    void Command1_Click() {
        ui::WindowWatch watch{this};
        running = true;
        struct Done {
            pausingwin* w;
            ~Done() {
                w->running = false;
                w->Command1->setText(QStringLiteral("done"));
            }
        } done{this};
        QTimer::singleShot(0, this, [this] {
            if (inside) inside();
        });
        ui::pause(50);
        ++after;
    }
};

// DECISIONS: a window closed while its handler pauses is hidden at once and
// deleted only after the handler has ended, whatever lets deletions through in
// the meantime (a nested loop, a pause); the handler ends at that pause. The
// sanitizer build fails on any touch of freed memory here.
TEST_F(ReliabilityTest, a_window_closed_mid_pause_is_hidden_then_deleted_after_its_handler) {
    ui::setPauseScale(1);
    for (const bool mdi : {false, true}) {
        SCOPED_TRACE(mdi ? "MDI child" : "top-level");
        QMdiArea area;
        if (mdi) {
            area.show();
            ui::setMdiHost([&area](QWidget* w) {
                if (!qobject_cast<QMdiSubWindow*>(w->parentWidget())) area.addSubWindow(w)->setAttribute(Qt::WA_DeleteOnClose, false);
                w->parentWidget()->show();
                w->show();
            });
        }
        QPointer<pausingwin> w = &ui::form<pausingwin>();
        w->setMdiChild(mdi);
        w->Show();
        QPointer<QWidget> frame = mdi ? w->parentWidget() : w.data();
        bool hiddenAtOnce = false, aliveInside = false;
        w->inside = [&] {
            frame->close();
            hiddenAtOnce = !frame->isVisible() && !w->isVisible() && !ui::formLoaded<pausingwin>();
            // what a nested loop (a web wait, a message box) does with deletions
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            aliveInside = !w.isNull() && !frame.isNull();
        };
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        EXPECT_TRUE(hiddenAtOnce);
        EXPECT_TRUE(aliveInside);
        ASSERT_FALSE(w.isNull());   // the handler has ended; deletion is on its way
        EXPECT_EQ(w->after, 0);     // it stopped at the pause
        EXPECT_FALSE(w->running);
        QCoreApplication::processEvents();   // back in the loop
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_TRUE(frame.isNull());
        ui::setMdiHost({});
    }
    ui::setPauseScale(0);
    EXPECT_TRUE(shown.empty());
}

// A closed window waiting for its deletion runs none of its handlers: its timer's
// ticks and clicks sent to it do nothing.
TEST_F(ReliabilityTest, a_closed_window_runs_no_handler_while_it_waits_for_deletion) {
    QPointer<pausingwin> w = &ui::form<pausingwin>();
    w->Show();
    ui::guarded([&] {
        w->close();
        emit w->Timer1->timeout({});
        w->Command1->click();
        EXPECT_EQ(w->ticks, 0);
        EXPECT_FALSE(w->running);
    });
    // a window closed with no handler running goes as before
    QPointer<pausingwin> again = &ui::form<pausingwin>();
    EXPECT_NE(again.data(), w.data());
    again->Show();
    again->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(again.isNull());
}

// QCoreApplication::exit() ends a modal window's loop as it ends the main loop.
TEST_F(ReliabilityTest, quitting_ends_a_modal_window) {
    ui::setModalBlocking(true);
    plainwin& w = ui::form<plainwin>();
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    w.ShowModal();   // returns (a loop deaf to exit would hang here until the time-out)
    ui::setModalBlocking(false);
    EXPECT_TRUE(w.isVisible());
}

// A window opened while a modal one runs would take no input behind it: it opens
// modal too; opened with no modal window running it stays modeless.
TEST_F(ReliabilityTest, a_window_opened_from_a_modal_window_takes_input) {
    plainwin& modal = ui::form<plainwin>();
    modal.ShowModal();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    auto* opened = new plainwin;
    opened->Show();
    EXPECT_EQ(opened->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QApplication::activeModalWidget(), opened);
    opened->close();
    delete opened;
    modal.close();
    auto* alone = new plainwin;
    alone->Show();
    EXPECT_EQ(alone->windowModality(), Qt::NonModal);
    delete alone;
}

// The session record is a static made before the store handle table: the exit
// closes the session's connections, and a connection closing after that (during
// static destruction) still finds the table. The sanitizer build fails on any
// use of freed memory here.
TEST_F(ReliabilityTest, exit_after_sign_in_closes_cleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            connectSession();
            ado::Connection late;   // a connection of a window still open at exit
            late.Open(connStr(QStringLiteral("shop")));
            core::closeSessionConnections();
            EXPECT_FALSE(core::session().MainConn.IsOpen());
            static ado::Connection lingering;
            lingering.Open(connStr(QStringLiteral("exchange")));
            late.Close();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// (every registered window's name is checked in the layout walk, tests/core/layout_test.cpp)
TEST_F(ReliabilityTest, windows_are_named_and_the_main_window_is_a_window_to_accessibility) {
    connectSession();
    EXPECT_EQ(ui::form<plainwin>().objectName(), QStringLiteral("plainwin"));
    corvane& main = ui::form<corvane>();
    main.Show();
    EXPECT_EQ(main.objectName(), QStringLiteral("corvane"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&main);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Window);
    EXPECT_EQ(a->text(QAccessible::Name), main.windowTitle());
    // and tests find it among the top-level windows by that name
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("corvane") && w->isVisible()) found = w;
    EXPECT_EQ(found, &main);
}

// A store creation ended at any step (a kill) leaves no store, so the next start
// builds it again instead of taking a half-built file as whole.
TEST_F(ReliabilityTest, a_store_creation_ended_at_any_step_leaves_no_store_or_a_whole_one) {
    const QStringList roles{QStringLiteral("shop")};
    const QString file = QDir(dataDir()).filePath(QStringLiteral("kill/wdgj31.sqlite"));
    int total = 0;
    core::setStoreCreationStep([&] { ++total; });
    core::createStore(file, roles, true);
    core::setStoreCreationStep({});
    ASSERT_TRUE(QFileInfo::exists(file));
    const qint64 whole = QFileInfo(file).size();
    auto tables = [](const QString& f) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(f);
        int n = -1;
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select count(*) from sqlite_master where type='table'")) && q.next()) n = q.value(0).toInt();
        }
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        return n;
    };
    const int wholeTables = tables(file);
    ASSERT_GT(wholeTables, 0);
    QFile::remove(file);

    struct Killed {};
    for (int at : {1, 2, total / 2, total - 2, total - 1, total}) {
        SCOPED_TRACE(at);
        int n = 0;
        core::setStoreCreationStep([&] {
            if (++n == at) throw Killed{};
        });
        EXPECT_THROW(core::createStore(file, roles, true), Killed);
        core::setStoreCreationStep({});
        EXPECT_FALSE(QFileInfo::exists(file));
        // the next start builds the store whole
        core::createStore(file, roles, true);
        EXPECT_EQ(tables(file), wholeTables);
        EXPECT_EQ(QFileInfo(file).size(), whole);
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".part")));
        QFile::remove(file);
    }
}

// After the first start a missing or empty store is an error naming its file.
TEST_F(ReliabilityTest, a_missing_or_empty_store_after_the_first_start_is_named) {
    EXPECT_NO_THROW(core::checkEmbeddedDatabases());
    closeTestConnections();
    const QString file = ado::storeFile(core::settings().demoShopDatabase);
    for (const char* what : {"empty", "missing"}) {
        SCOPED_TRACE(what);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.close();
        if (QByteArray(what) == "missing") QFile::remove(file);
        try {
            core::checkEmbeddedDatabases();
            ADD_FAILURE() << "no error";
        } catch (const ado::Error& e) {
            EXPECT_TRUE(e.text().contains(file)) << e.text();
        }
        EXPECT_EQ(QFileInfo::exists(file), QByteArray(what) == "empty");   // nothing created in its place
    }
}

class SettingsFileTest : public SuiteTest {
protected:
    QString ini(const QString& name) { return QDir(dataDir()).filePath(name); }
    static QByteArray bytes(const QString& f) {
        QFile in(f);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

// A file that cannot be read or parsed is named and left as it is; with odbc
// chosen nothing falls back to the embedded demo stores.
TEST_F(SettingsFileTest, an_unreadable_or_corrupt_file_is_named_and_left_alone) {
    struct Case { const char* what; QByteArray content; bool directory; };
    const std::vector<Case> cases = {
        {"junk line", "[database]\nbackend=odbc\nthis line is no setting\n", false},
        {"broken section", "[database\nbackend=odbc\n", false},
        {"binary", QByteArray("\x01\x02\xff\xfe\x00junk", 9), false},
        {"unreadable (a folder)", QByteArray(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = ini(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".ini"));
        if (c.directory) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        const QString before = core::settings().backend;
        try {
            core::loadSettings(path);
            ADD_FAILURE() << "loaded";
        } catch (const core::SettingsError& e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(path)) << e.what();
        }
        if (!c.directory) { EXPECT_EQ(bytes(path), c.content); }
        EXPECT_EQ(core::settings().backend, before);   // nothing switched
    }
}

TEST_F(SettingsFileTest, defaults_only_without_a_file_and_new_keys_join_a_good_one) {
    const QString fresh = ini(QStringLiteral("new/shopsuite.ini"));
    core::loadSettings(fresh, false);   // the program writes it once its stores are whole
    EXPECT_TRUE(core::settingsFileIsNew());
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(core::settings().backend, QStringLiteral("sqlite"));
    core::writeSettingsFile();
    EXPECT_EQ(QFileInfo(fresh).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    core::loadSettings(fresh);
    EXPECT_FALSE(core::settingsFileIsNew());

    const QString good = ini(QStringLiteral("good.ini"));
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[database]\nbackend=odbc\n");
    f.close();
    core::loadSettings(good);
    EXPECT_EQ(core::settings().backend, QStringLiteral("odbc"));
    EXPECT_EQ(core::settings().demoShopDatabase, QStringLiteral("wdgj31"));
    EXPECT_TRUE(bytes(good).contains("demo_shop=wdgj31"));
    EXPECT_TRUE(bytes(good).contains("backend=odbc"));
}

} // namespace

#include "reliability_test.moc"
