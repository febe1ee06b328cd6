/*
 * Exercises a per-user table of program paths, a window that lists and uninstalls desktop
 * programs, and a volume slider, through their widgets or handlers. Results are read back from the
 * database, from the messages shown, or from recording doubles for the program catalogue, the
 * process launcher and the mixer. A double has to be installed before ui::form first creates the
 * window, because the window fills its list or opens the mixer at that point. Other tests use the
 * real desktop-entry reader and the real ALSA mixer, and those that depend on the machine skip
 * themselves where it does not fit.
 */
#include "admin/SetVolume.h"
#include "admin/softqd.h"
#include "admin/uninstall_soft.h"
#include "core/rows.h"
#include "core/session.h"
#include "platform/apps/apps.h"
#include "platform/process/process.h"
#include "platform/volume/volume.h"
#include "support/suite_test.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace {

// Makes u1 the current user of a connected session. This has to happen before softqd is created,
// since the form loads that user's rows as it comes up.
class DeskSoftqd : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::session().CurrentUserId = QStringLiteral("u1");
    }
    // Reads the stored path for one user and kind, ordered by pid so that duplicates have a fixed
    // order. Both arguments go into the SQL text unescaped, so they must not contain a quote.
    QString stored(const QString& user, const QString& key) {
        return value(QStringLiteral("server"), QStringLiteral("select pname from softworker where userid='%1' and worktype='%2' order by pid")
                                                   .arg(user, key)).toString();
    }
};

// Starts from three rows: two duplicates for u1 under one key, and one for u2 under the key of row
// 8. The u2 row shows whether loading or saving ever reaches beyond the current user.
TEST_F(DeskSoftqd, load_fills_the_users_rows_and_save_adds_then_changes) {
    exec(QStringLiteral("server"), QStringLiteral("insert into softworker (userid, worktype, pname) values ('u1', 'QQ10086', 'qq-first')"));
    exec(QStringLiteral("server"), QStringLiteral("insert into softworker (userid, worktype, pname) values ('u1', 'QQ10086', 'qq-second')"));
    exec(QStringLiteral("server"), QStringLiteral("insert into softworker (userid, worktype, pname) values ('u2', '其他2110086', 'theirs')"));
    softqd& w = ui::form<softqd>();
    // Of two duplicates the one inserted first is shown.
    EXPECT_EQ(w.Text[0]->text(), QStringLiteral("qq-first"));
    EXPECT_TRUE(w.Text[7]->text().isEmpty());

    // row 8: first save adds one row under its key, a second only changes it
    control<QLineEdit>(w, "Text8")->setText(QStringLiteral("  /opt/o'ther 2/run  "));
    // Object names count from 1 and the arrays from 0, so Text8 and Command8 are Text[7] and
    // Command[7]. The typed path has outer blanks, which saving must trim, and an inner blank and
    // a quote, which must reach the table unchanged.
    QTest::mouseClick(control<QPushButton>(w, "Command8"), Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("操作成功！"));
    EXPECT_EQ(stored(QStringLiteral("u1"), QStringLiteral("其他2110086")), QStringLiteral("/opt/o'ther 2/run"));
    EXPECT_EQ(w.Text[7]->text(), QStringLiteral("/opt/o'ther 2/run"));
    w.Text[7]->setText(QStringLiteral("x"));
    QTest::mouseClick(w.Command[7], Qt::LeftButton);
    // A count of 1 after two saves shows that the second one updated the row instead of inserting
    // another.
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from softworker where userid='u1' and worktype='其他2110086'")), 1);
    EXPECT_EQ(stored(QStringLiteral("u1"), QStringLiteral("其他2110086")), QStringLiteral("x"));
    EXPECT_EQ(stored(QStringLiteral("u2"), QStringLiteral("其他2110086")), QStringLiteral("theirs"));
    // the new row got the table's defaults
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from softworker where worktype='其他2110086' and delf=0 and pid_key='0' and addtime is not null")), 2);

    // duplicates of one user and key both change
    w.Text[0]->setText(QStringLiteral("qq"));
    QTest::mouseClick(w.Command[0], Qt::LeftButton);
    // The update goes by user and key, not by a single row id, so both duplicates now hold the new
    // text.
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from softworker where userid='u1' and worktype='QQ10086' and pname='qq'")), 2);
    // Three rows inserted at the start plus the one added by the first save of row 8 make 4; the
    // other saves added none.
    EXPECT_EQ(count(QStringLiteral("server"), QStringLiteral("select count(*) from softworker")), 4);
}

// Each of the nine rows loads the user's program of its own kind.
TEST_F(DeskSoftqd, each_row_loads_its_own_kind) {
    // The position in this array is the index of the text box: kinds[0] belongs to Text[0],
    // kinds[8] to Text[8].
    const char* const kinds[9] = {"QQ10086", "旺旺10086", "api10086", "网店管家10086", "ps10086",
                                  "播放器10086", "其他110086", "其他2110086", "其他3110086"};
    // Inserts in reverse, so a form that filled its boxes in table order instead of by kind would
    // show p8 in the first box and fail.
    for (int i = 8; i >= 0; --i)
        exec(QStringLiteral("server"), QStringLiteral("insert into softworker (userid, worktype, pname) values ('u1', '%1', 'p%2')")
                                           .arg(QString::fromUtf8(kinds[i])).arg(i));
    softqd& w = ui::form<softqd>();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(w.Text[i]->text(), QStringLiteral("p%1").arg(i)) << kinds[i];
}

// Puts a recording catalogue and launcher in place of the real ones, so no package is touched. The
// three entries differ on purpose: the first has a publisher and an uninstall command but no
// version, the second has no values at all, and the third has a version padded with blanks but no
// command.
class DeskUninstall : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        apps::RecordingCatalogue::Entry a{QStringLiteral("gimp.desktop"),
                                          {{apps::kDisplayName, QStringLiteral("GIMP")}, {apps::kPublisher, QStringLiteral("Debian")}},
                                          {QStringLiteral("apt-get"), {QStringLiteral("remove"), QStringLiteral("gimp")}}};
        apps::RecordingCatalogue::Entry b{QStringLiteral("helper.desktop"), {}, {}};
        apps::RecordingCatalogue::Entry c{QStringLiteral("local.desktop"),
                                          {{apps::kDisplayName, QStringLiteral("本地程序")}, {apps::kPublisher, QStringLiteral("me")},
                                           {apps::kDisplayVersion, QStringLiteral(" 1.0 ")}},
                                          {}};
        catalogue.entries = {a, b, c};
        apps::setCatalogue(&catalogue);
        process::setLauncher(&launcher);
    }
    // The hooks hold the addresses of fixture members, so they are cleared here, before those
    // members are destroyed. The base teardown runs first, while the doubles are still installed.
    void TearDown() override {
        SuiteTest::TearDown();
        apps::setCatalogue(nullptr);
        process::setLauncher(nullptr);
    }
    apps::RecordingCatalogue catalogue;
    process::RecordingLauncher launcher;
};

// The entry without a display name is left out of the list but still counted, which gives 2 rows
// beside a total of 3.
TEST_F(DeskUninstall, lists_named_entries_and_counts_all) {
    uninstall_soft& w = ui::form<uninstall_soft>();
    ASSERT_EQ(w.lstview->topLevelItemCount(), 2);
    EXPECT_EQ(w.lstview->topLevelItem(0)->text(0), QStringLiteral("GIMP"));
    EXPECT_EQ(w.lstview->topLevelItem(1)->text(0), QStringLiteral("本地程序"));   // the last entry too
    EXPECT_EQ(w.statusPanel1->text(), QStringLiteral("3 个软件安装"));

    // nothing selected: the buttons do nothing
    w.Toolbar1_ButtonClick(w.button(QStringLiteral("REMOVE")));
    w.Toolbar1_ButtonClick(w.button(QStringLiteral("INFO")));
    EXPECT_TRUE(shown.empty());

    // publisher without version: both N/A
    w.lstview->setCurrentItem(w.lstview->topLevelItem(0));
    w.Toolbar1_ButtonClick(w.button(QStringLiteral("INFO")));
    EXPECT_EQ(ui::form<softinfo>().lblprogname->text(), QStringLiteral("GIMP"));
    // The entry does have a publisher, Debian, yet it shows as N/A because the version is missing.
    EXPECT_EQ(ui::form<softinfo>().lblpub->text(), QStringLiteral("N/A"));
    EXPECT_EQ(ui::form<softinfo>().lblprogver->text(), QStringLiteral("N/A"));
    w.lstview->setCurrentItem(w.lstview->topLevelItem(1));
    w.Toolbar1_ButtonClick(w.button(QStringLiteral("INFO")));
    // The catalogue holds the version as " 1.0 "; the window trims it.
    EXPECT_EQ(ui::form<softinfo>().lblprogver->text(), QStringLiteral("1.0"));
}

// A child of the main window, placed 300 twips from the top and the left of its area.
TEST_F(DeskUninstall, opens_300_twips_into_the_main_area) {
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    // The hook captures the local area by reference, so it must be replaced before this test
    // returns.
    ui::setMdiHost([&](QWidget* w) {
        QMdiSubWindow* sub = area.addSubWindow(w);
        w->show();
        sub->show();
    });
    uninstall_soft& w = ui::form<uninstall_soft>();
    w.Show();
    auto* sub = qobject_cast<QMdiSubWindow*>(w.parentWidget());
    ASSERT_TRUE(sub);
    // At 96 dpi one pixel is 15 twips, so 300 twips come to 20 pixels.
    EXPECT_EQ(sub->pos(), QPoint(20, 20));
    ui::setMdiHost({});
    // The form now sits inside a subwindow of the area, which would delete it as a child on
    // leaving scope. Unloading the forms first, while the area still exists, avoids that.
    ui::unloadAllForms();
}

// answerNo covers one question only: the first REMOVE is declined, while the second, with no new
// answer set, goes through.
TEST_F(DeskUninstall, uninstall_asks_first_and_starts_program_and_arguments) {
    uninstall_soft& w = ui::form<uninstall_soft>();
    w.lstview->setCurrentItem(w.lstview->topLevelItem(0));
    answerNo();
    w.Toolbar1_ButtonClick(w.button(QStringLiteral("REMOVE")));
    EXPECT_EQ(lastMessage(), QStringLiteral("Are you sure you want to uninstall this item"));
    EXPECT_EQ(shown.back().title, QStringLiteral("Uninstall"));
    EXPECT_TRUE(launcher.started.isEmpty());
    w.Toolbar1_ButtonClick(w.button(QStringLiteral("REMOVE")));
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, QStringLiteral("apt-get"));
    // Program and arguments stay separate items and are not joined into one command line.
    EXPECT_EQ(launcher.started[0].arguments, (QStringList{"remove", "gimp"}));
    // no uninstall command known: nothing starts, no error
    w.lstview->setCurrentItem(w.lstview->topLevelItem(1));
    w.Toolbar1_ButtonClick(w.button(QStringLiteral("REMOVE")));
    EXPECT_EQ(launcher.started.size(), 1);
    // The last thing shown is still the confirmation question, so no error message followed it.
    EXPECT_EQ(shown.back().kind, msg::Kind::Question);

    // The hook never passes -1 here, so that value means "not called": it survives the declined
    // EXIT and turns to 0 after the confirmed one.
    int exitCode = -1;
    core::setExitHook([&](int c) { exitCode = c; });
    answerNo();
    w.Toolbar1_ButtonClick(w.button(QStringLiteral("EXIT")));
    EXPECT_EQ(exitCode, -1);
    w.Toolbar1_ButtonClick(w.button(QStringLiteral("EXIT")));
    EXPECT_EQ(lastMessage(), QStringLiteral("确认现在退出本程序？"));
    EXPECT_EQ(exitCode, 0);
}

// Builds two application folders and passes the user's first, since an earlier folder takes
// precedence over a later one with the same key.
TEST(DeskApps, desktop_entries_of_the_applications_folders) {
    QTemporaryDir user, system;
    // ASSERT_TRUE needs a function returning void and leaves only this lambda, not the test. The
    // file is closed when f goes out of scope, so its text is on disk before the catalogue reads
    // it.
    auto write = [](const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(user.filePath("editor.desktop"), "[Desktop Entry]\nType=Application\nName=Mine\n");
    write(system.filePath("editor.desktop"), "[Desktop Entry]\nType=Application\nName=System\n");
    write(system.filePath("kde/viewer.desktop"), "[Desktop Entry]\nName=Viewer\nName[zh_CN]=查看器\n[Desktop Action x]\nName=Other\n");
    write(system.filePath("hidden.desktop"), "[Desktop Entry]\nName=Hidden\nNoDisplay=true\n");
    write(system.filePath("link.desktop"), "[Desktop Entry]\nType=Link\nName=Link\n");
    apps::DesktopCatalogue c({user.path(), system.path()});
    // A key is the path below its folder with slashes turned into dashes, so kde/viewer.desktop
    // becomes kde-viewer.desktop. The editor entry appears once although both folders have it.
    // Hidden and link entries keep their keys and are held back only by an empty display name.
    EXPECT_EQ(c.keys(), (QStringList{"editor.desktop", "hidden.desktop", "kde-viewer.desktop", "link.desktop"}));
    EXPECT_EQ(c.value(QStringLiteral("editor.desktop"), apps::kDisplayName), QStringLiteral("Mine"));   // the user's own wins
    EXPECT_EQ(apps::DesktopCatalogue::displayName(system.filePath("kde/viewer.desktop"), QStringLiteral("zh_CN")), QStringLiteral("查看器"));
    // With no name for the locale the plain Name is used. The "Other" in the action section
    // further down must not replace it.
    EXPECT_EQ(apps::DesktopCatalogue::displayName(system.filePath("kde/viewer.desktop"), QStringLiteral("en_US")), QStringLiteral("Viewer"));
    EXPECT_TRUE(c.value(QStringLiteral("hidden.desktop"), apps::kDisplayName).isEmpty());
    EXPECT_TRUE(c.value(QStringLiteral("link.desktop"), apps::kDisplayName).isEmpty());
    // files no package owns have no uninstall command
    EXPECT_TRUE(c.uninstallCommand(QStringLiteral("editor.desktop")).isEmpty());
    EXPECT_TRUE(c.value(QStringLiteral("editor.desktop"), apps::kPublisher).isEmpty());
}

// percentOf takes the knob's left edge, the track's left edge, the track's width and the knob's
// width. A knob at 170 has moved 150 of 300, giving 50 per cent and 32767.5, which rounds to
// 32768. At 21 the share is a third of a per cent and becomes 0. Positions 0 and 400 lie outside
// the track and are held at 0 and 100.
TEST(DeskVolume, slider_arithmetic) {
    struct Case { int knobLeft; int percent; unsigned value; };
    // track at 20, 320 wide, knob 20 wide: 300 of travel
    const Case cases[] = {{20, 0, 0}, {170, 50, 32768}, {320, 100, 65535}, {21, 0, 0}, {23, 1, 655}, {0, 0, 0}, {400, 100, 65535}};
    for (const Case& c : cases) {
        int p = SetVolume::percentOf(c.knobLeft, 20, 320, 20);
        EXPECT_EQ(p, c.percent) << c.knobLeft;
        EXPECT_EQ(volume::valueOfPercent(p), c.value) << c.knobLeft;
    }
    EXPECT_EQ(volume::valueOfPercent(3), 1966u);   // 1966.05
    EXPECT_EQ(volume::valueOfPercent(10), 6554u);  // 6553.5 -> even
}

// Records what the window sends to the mixer. The mixer is set before a form is created, as
// creation opens it, and unset before the fixture member goes away.
class DeskVolumeWindow : public SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        volume::setMixer(&mixer);
    }
    void TearDown() override {
        SuiteTest::TearDown();
        volume::setMixer(nullptr);
    }
    volume::RecordingMixer mixer;
};

// Calls the handlers directly, with the timer tick invoked by hand, so nothing waits for real
// time. Moving the mouse shifts the knob; the tick turns its position into the title and the mixer
// value.
TEST_F(DeskVolumeWindow, dragging_the_knob_sets_the_volume) {
    SetVolume& w = ui::form<SetVolume>();
    EXPECT_EQ(mixer.opened, 1);
    const int start = w.picRealSlider->x();
    EXPECT_EQ(start, w.picActualBackground->x());
    // a right press at the start: 0 per cent, nothing moves
    w.picRealSlider_MouseDown(Qt::RightButton, 5);
    w.picRealSlider_MouseMove(60);
    w.picSlideTMR_Timer();
    EXPECT_EQ(w.picRealSlider->x(), start);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Volume :0%"));
    EXPECT_EQ(mixer.values, QList<unsigned>{0});
    EXPECT_FALSE(w.picSlideTMR->isActive());
    w.picRealSlider_MouseUp();

    // half the travel
    const int travel = w.picActualBackground->width() - w.picRealSlider->width();
    // The press position is the grip point inside the knob, and a move shifts the knob by the
    // difference: pressed at 5 and moved to 5 + travel / 2, it goes half the travel.
    w.picRealSlider_MouseDown(Qt::LeftButton, 5);
    EXPECT_TRUE(w.picSlideTMR->isActive());
    w.picRealSlider_MouseMove(5 + travel / 2);
    EXPECT_EQ(w.picFakeSlider->x() + w.picFakeSlider->width(), travel / 2);   // the fill follows the knob
    w.picSlideTMR_Timer();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Volume :50%"));
    EXPECT_EQ(mixer.values.last(), 32768u);

    // past the right end: stops there at 100 per cent, and the drag ends
    w.picRealSlider_MouseMove(5 + travel);
    // Mouse positions are relative to the knob, which already stands at half. With a travel of 300
    // this asks for 150 + 300 = 450 and is held at 300.
    w.picSlideTMR_Timer();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Volume :100%"));
    EXPECT_EQ(mixer.values.last(), 65535u);
    EXPECT_FALSE(w.MovePicture);
    EXPECT_FALSE(w.picSlideTMR->isActive());
    const int end = w.picRealSlider->x();
    // The drag is over, so a further move without a new press must leave the knob where it is.
    w.picRealSlider_MouseMove(-200);
    EXPECT_EQ(w.picRealSlider->x(), end);
}

// Sends real mouse events to the knob, to prove that they are wired to the handlers the previous
// test calls itself.
TEST_F(DeskVolumeWindow, mouse_on_the_knob_drives_the_drag) {
    SetVolume& w = ui::form<SetVolume>();
    w.ShowModal();
    const int start = w.picRealSlider->x();
    const int travel = w.picActualBackground->width() - w.picRealSlider->width();
    QTest::mousePress(w.picRealSlider, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w.MovePicture);
    QTest::mouseMove(w.picRealSlider, QPoint(5 + travel / 2, 5));
    EXPECT_EQ(w.picRealSlider->x(), start + travel / 2);
    w.picSlideTMR_Timer();
    EXPECT_EQ(mixer.values.last(), 32768u);
    QTest::mouseRelease(w.picRealSlider, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(w.MovePicture);
    EXPECT_FALSE(w.picSlideTMR->isActive());
}

TEST_F(DeskVolumeWindow, a_mixer_that_does_not_open_leaves_the_slider_working) {
    // Has to come before the form is created, since that is when the mixer is opened.
    mixer.canOpen = false;
    SetVolume& w = ui::form<SetVolume>();
    w.picRealSlider_MouseDown(Qt::LeftButton, 0);
    w.picRealSlider_MouseMove(30);
    w.picSlideTMR_Timer();
    // Title and knob follow the position alone, so they work without a mixer. Thirty pixels make
    // 10 per cent of the window's travel.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Volume :10%"));
    EXPECT_TRUE(shown.empty());
}

// The real ALSA mixer where there is no sound card: settings are refused, and the
// window still works without a word to the user.
class DeskAlsa : public SuiteTest {};

TEST_F(DeskAlsa, no_sound_card_fails_quietly) {
    volume::AlsaMixer probe;
    // Decides whether the test applies: where a mixer opens, the path without a card cannot be
    // reached.
    if (probe.open()) GTEST_SKIP() << "this machine has a mixer: the path without a sound card cannot be shown here";
    EXPECT_FALSE(probe.setVolume(32768));
    // Removes the recording mixer, if one is set, so that the window meets the real one.
    volume::setMixer(nullptr);
    SetVolume& w = ui::form<SetVolume>();
    w.picRealSlider_MouseDown(Qt::LeftButton, 0);
    w.picRealSlider_MouseMove(30);
    w.picSlideTMR_Timer();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Volume :10%"));
    EXPECT_TRUE(shown.empty());
}

} // namespace

namespace {
// Needs a Debian-style machine with a packaged vim entry, because the owning package is looked up
// for real. It only builds the command and never runs it.
TEST(DeskApps, a_packaged_entry_gets_apt_get_remove_of_its_package) {
    const QString file = QStringLiteral("/usr/share/applications/vim.desktop");
    if (!QFile::exists(file) || QStandardPaths::findExecutable(QStringLiteral("dpkg")).isEmpty())
        GTEST_SKIP() << "no packaged desktop entry here";
    apps::DesktopCatalogue c({QStringLiteral("/usr/share/applications")});
    process::Command cmd = c.uninstallCommand(QStringLiteral("vim.desktop"));
    EXPECT_EQ(cmd.program, QStringLiteral("apt-get"));
    // Must be an ASSERT, since the next lines index into the list.
    ASSERT_EQ(cmd.arguments.size(), 2);
    EXPECT_EQ(cmd.arguments[0], QStringLiteral("remove"));
    // dpkg can name a package with its architecture, as in vim:amd64; the command must carry the
    // bare name.
    EXPECT_FALSE(cmd.arguments[1].contains(QLatin1Char(':')));
    EXPECT_FALSE(c.value(QStringLiteral("vim.desktop"), apps::kDisplayVersion).isEmpty());
}
} // namespace
