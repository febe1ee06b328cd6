// The polled video windows: what `tv` lists and how both windows go on from one
// video to the next, on a scripted player; one real run over generated files.
#include "core/session.h"
#include "core/settings.h"
#include "media/media_files.h"
#include "media/video.h"
#include "platform/media/poller.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace media;
using mediatest::ScriptedPlayers;

namespace {

// Database names for exec(). "cloud" takes the articles, the folders of `tv`, the tvip row and
// Class row 1381; "server" takes the lists, folders and category tree of the two `myvedio`
// windows.
const QString C = QStringLiteral("cloud");
const QString S = QStringLiteral("server");

class VideoTest : public SuiteTest {
protected:
    // Held by pointer so that a test can drop the scripted players and let the windows use real
    // ones.
    std::unique_ptr<ScriptedPlayers> players;
    void SetUp() override {
        SuiteTest::SetUp();
        players = std::make_unique<ScriptedPlayers>();
        connectSession();
        // The address is session state that `tv` fills on loading, so each test starts with it
        // empty.
        core::session().TvAddress.clear();
    }
    // The base goes first here, so the scripted players outlive whatever SuiteTest::TearDown still
    // does.
    void TearDown() override {
        SuiteTest::TearDown();
        players.reset();
    }
    // Adds one row for `tv`: folder is matched with a folder's pid, and the fixed authorname '1M'
    // comes back as the size in the caption. Once %1 is filled, the four strings take %2 to %5 in
    // one pass. They enter the SQL text as they are, so a value must not hold a single quote.
    void video(int folder, const QString& title, const QString& file, const QString& server, const QString& time) {
        exec(C, QStringLiteral("insert into article (classid, title, DefaultPic, server_ip, authorname, UpdateTime) "
                               "values (%1, '%2', '%3', '%4', '1M', '%5')")
                    .arg(folder)
                    .arg(title, file, server, time));
    }
    // A negative index means the root, otherwise the zero-based child, which must exist. With pids
    // counted from 1, index 1 opens folder 2. The signal is emitted directly, so no mouse event or
    // visible window is needed.
    static void clickFolder(VideoWindow& w, int index) {
        QTreeWidgetItem* item = index < 0 ? w.TreeView1->topLevelItem(0) : w.TreeView1->topLevelItem(0)->child(index);
        emit w.TreeView1->itemClicked(item, 0);
    }
    // Changes only the state the player reports. Nothing advances until Timer1->tick() polls it,
    // so the two calls belong together in this order.
    static void ended(VideoWindow& w) { ScriptedPlayers::of(w.WindowsMediaPlayer1)->state = media::MediaEnded; }
    static QString playing(VideoWindow& w) { return ScriptedPlayers::of(w.WindowsMediaPlayer1)->last(); }
};

// Two loads of `tv` in one test: the first has to create the tvip row, the second has to reuse it.
TEST_F(VideoTest, tv_keeps_one_tvip_row_and_lists_a_folders_newest_videos_of_the_tv_server) {
    for (int i = 1; i <= 18; ++i)
        exec(C, QStringLiteral("insert into Performance (pid, title, title15) values (%1, '目录%1', 'tvzhongk开放目录')").arg(i));
    // The folders now number nineteen, yet 17 nodes are expected. The clicks below at 1, 3 and 9
    // reach pids 2, 4 and 10, so this row with pid 0 gets no node ahead of them.
    exec(C, QStringLiteral("insert into Performance (pid, title, title15) values (0, '无键', 'tvzhongk开放目录')"));
    tv& w = ui::form<tv>();
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from Performance where ptype='tvip' and title='ip'")), 1);
    ASSERT_EQ(w.TreeView1->topLevelItem(0)->childCount(), 17);
    EXPECT_EQ(w.TreeView1->topLevelItem(0)->text(0), QStringLiteral("视频区"));
    // The changed address is picked up on loading, so the window has to be unloaded before
    // form<tv>() can show the effect.
    w.Unload();
    exec(C, QStringLiteral("update Performance set title='http://tv1' where ptype='tvip'"));
    tv& w2 = ui::form<tv>();
    // Counted by ptype alone, because the title is no longer 'ip': an edited row must not lead to
    // a second one.
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from Performance where ptype='tvip'")), 1);
    EXPECT_EQ(core::session().TvAddress, QStringLiteral("http://tv1"));

    // folder 2: file types by substring, the server test, the limit of 50 newest
    video(2, QStringLiteral("旧"), QStringLiteral("a.mp4"), QStringLiteral("http://tv1"), QStringLiteral("2026-01-01 08:00:00"));
    video(2, QStringLiteral("名中"), QStringLiteral("mp3_cover.jpg"), QStringLiteral("http://tv1:8080"), QStringLiteral("2026-01-02 08:00:00"));
    video(2, QStringLiteral("图片"), QStringLiteral("b.jpg"), QStringLiteral("http://tv1"), QStringLiteral("2026-01-03 08:00:00"));
    video(2, QStringLiteral("别处"), QStringLiteral("c.mov"), QStringLiteral("http://other"), QStringLiteral("2026-01-04 08:00:00"));
    video(3, QStringLiteral("另一目录"), QStringLiteral("d.mp4"), QStringLiteral("http://tv1"), QStringLiteral("2026-01-05 08:00:00"));
    clickFolder(w2, -1);   // the root changes nothing
    // The label still has its initial text, which shows that the root click did not reach the
    // folder code.
    EXPECT_EQ(w2.sssss->text(), QStringLiteral("Command2"));
    EXPECT_EQ(w2.list1->count(), 0);
    clickFolder(w2, 1);
    EXPECT_EQ(w2.sssss->text(), QStringLiteral("2"));
    EXPECT_EQ(core::session().MediaNodeKey, QStringLiteral("2"));
    // Of the five rows two remain: b.jpg fails on the type, c.mov on the server and d.mp4 on the
    // folder.
    ASSERT_EQ(w2.list1->count(), 2);
    // The newer of the two starts without a tick. Its URL is built from the row's own server, port
    // included, while the caption below ends with the session's address.
    EXPECT_EQ(playing(w2), QStringLiteral("http://tv1:8080/tv_iis_tavorinq_com/mp3_cover.jpg"));
    EXPECT_TRUE(w2.Command1->text().startsWith(QStringLiteral("播放中：【"))) << w2.Command1->text().toStdString();
    EXPECT_TRUE(w2.Command1->text().endsWith(QStringLiteral("】 名中    上传时间：2026-01-02 08:00:00   大小：1M tvip:http://tv1")))
        << w2.Command1->text().toStdString();
    // The minutes run from 00 to 54, so v54 is the newest and the limit of 50 cuts off v0 to v4.
    // The padding to two digits keeps text order equal to time order; "08:9:00" would sort after
    // "08:10:00".
    for (int i = 0; i < 55; ++i)
        video(4, QStringLiteral("v%1").arg(i), QStringLiteral("v.mp4"), QStringLiteral("http://tv1"),
              QStringLiteral("2026-02-01 08:%1:00").arg(i, 2, 10, QLatin1Char('0')));
    clickFolder(w2, 3);
    EXPECT_EQ(w2.list1->count(), 50);
    EXPECT_EQ(w2.list1->current(QStringLiteral("title")).toString(), QStringLiteral("v54"));
    // an empty folder: the player keeps its video
    const QString before = playing(w2);
    // Index 9 is folder 10, which has no videos: the list empties and the label changes, but no
    // new source is started.
    clickFolder(w2, 9);
    EXPECT_EQ(w2.list1->count(), 0);
    EXPECT_EQ(playing(w2), before);
    EXPECT_EQ(w2.sssss->text(), QStringLiteral("10"));
}

// The advance of both windows: after the list's end `tv` stops and `myvedio2`
// starts again at the first row; with repeat the same row plays again.
TEST_F(VideoTest, a_finished_video_is_followed_by_the_next_by_window_and_repeat) {
    // The site name becomes part of the keys below: 'av_site' and 'veidos_site' select the rows,
    // and "av2_site" is the title in folder mode.
    core::settings().setValue(QStringLiteral("media/site_name"), QStringLiteral("site"));
    exec(C, QStringLiteral("insert into Performance (ptype, title) values ('tvip', 'http://tv')"));
    exec(C, QStringLiteral("insert into Performance (pid, title, title15) values (5, '目录', 'tvzhongk开放目录')"));
    // The LinkUrl of this row is the address in front of the paths of both `myvedio` windows.
    exec(C, QStringLiteral("insert into Class (Classid, LinkUrl) values (1381, 'http://m')"));
    video(5, QStringLiteral("新"), QStringLiteral("new.mp4"), QStringLiteral("http://tv"), QStringLiteral("2026-01-02 08:00:00"));
    video(5, QStringLiteral("旧"), QStringLiteral("old.mov"), QStringLiteral("http://tv"), QStringLiteral("2026-01-01 08:00:00"));
    exec(S, QStringLiteral("insert into Performance (id_key, pname, pics, State, addtime) values ('av_site', '新', 'new.mp4', '2M', '2026-01-02')"));
    exec(S, QStringLiteral("insert into Performance (id_key, pname, pics, State, addtime) values ('av_site', '旧', 'old.mp4', '1M', '2026-01-01')"));
    // A folder of `myvedio2`; the next row belongs to it through pid 700, not through an id_key.
    exec(S, QStringLiteral("insert into Performance (id, title, title15) values (700, '夹', '开放目录')"));
    exec(S, QStringLiteral("insert into Performance (pid, pname, pics, State, addtime) values (700, '甲', 'a.mov', '3M', '2026-01-03')"));

    exec(S, QStringLiteral("insert into Class (Classid, ParentID, ClassName) values (9931, 993, '电影')"));
    exec(S, QStringLiteral("insert into Class (Classid, ParentID, ClassName) values (99311, 9931, '动作')"));
    // Rows of `myvedio` point to their category by its name in pid_key, not by its Classid.
    exec(S, QStringLiteral("insert into Performance (id_key, pid_key, pname, pics, State, addtime) values ('veidos_site', '电影', 'x', 'x.mp4', '1M', '2026-01-02')"));
    exec(S, QStringLiteral("insert into Performance (id_key, pid_key, pname, pics, State, addtime) values ('veidos_site', '电影', 'y', 'y.mp4', '1M', '2026-01-01')"));
    // The newest row of the category but under another site's key, so it must stay out: the list
    // has 2 rows and starts with x.
    exec(S, QStringLiteral("insert into Performance (id_key, pid_key, pname, pics, State, addtime) values ('veidos_x', '电影', 'z', 'z.mp4', '1M', '2026-01-03')"));

    tv& t = ui::form<tv>();
    clickFolder(t, 0);
    myvedio& v = ui::form<myvedio>();
    ASSERT_EQ(v.TreeView1->topLevelItem(0)->child(0)->childCount(), 1);
    emit v.TreeView1->itemClicked(v.TreeView1->topLevelItem(0)->child(0)->child(0), 0);   // second level: nothing
    EXPECT_EQ(v.list1->count(), 0);
    clickFolder(v, 0);
    ASSERT_EQ(v.list1->count(), 2);
    EXPECT_EQ(playing(v), QStringLiteral("http://m/admin/v/2/x.mp4"));
    myvedio2& m = ui::form<myvedio2>();
    EXPECT_EQ(m.windowTitle(), QStringLiteral("av_site"));
    // Unlike the other two windows, this one starts its newest video on opening, without a click.
    EXPECT_EQ(playing(m), QStringLiteral("http://m/av_tavorinq_com/new.mp4"));
    EXPECT_TRUE(m.Command1->text().endsWith(QStringLiteral("大小：2M tvip:http://m"))) << m.Command1->text().toStdString();

    struct Case {
        VideoWindow* w;
        bool repeat;
        QStringList after;   // what plays after each end ("" = nothing new)
    };
    const QString tvNew = QStringLiteral("http://tv/tv_iis_tavorinq_com/new.mp4");
    const QString tvOld = QStringLiteral("http://tv/tv_iis_tavorinq_com/old.mov");
    const QString avNew = QStringLiteral("http://m/av_tavorinq_com/new.mp4");
    const QString avOld = QStringLiteral("http://m/av_tavorinq_com/old.mp4");
    const QString catX = QStringLiteral("http://m/admin/v/2/x.mp4");
    const QString catY = QStringLiteral("http://m/admin/v/2/y.mp4");
    // The cases share the windows and run on from one another, so their order matters. `v` starts
    // at x: the first end gives y, the next tick nothing, the one after x again. The repeat case
    // then begins at x and expects x twice. `m` goes old, new, old and so repeats old.
    const Case cases[] = {
        {&t, false, {tvOld, QString(), QString()}},
        {&v, false, {catY, QString(), catX}},
        {&v, true, {catX, catX}},
        {&m, false, {avOld, avNew, avOld}},
        {&m, true, {avOld, avOld}},
    };
    for (const Case& c : cases) {
        c.w->Check1->setChecked(c.repeat);
        for (const QString& want : c.after) {
            auto* e = ScriptedPlayers::of(c.w->WindowsMediaPlayer1);
            // Taken before the tick, because with repeat the URL stays the same and only the
            // number of sources shows that the video was started again.
            const int n = e->sources.size();
            ended(*c.w);
            c.w->Timer1->tick();
            if (want.isEmpty()) EXPECT_EQ(e->sources.size(), n) << "nothing more plays";
            else {
                EXPECT_EQ(e->sources.size(), n + 1) << want.toStdString();   // started once
                EXPECT_EQ(playing(*c.w), want);
            }
        }
    }
    // the tv list ran past its end: a pick in the grid plays again, repeat on
    t.Check1->setChecked(true);
    // Moving the list's row starts the video at once, with no tick in between.
    t.list1->moveFirst();
    EXPECT_EQ(playing(t), tvNew);
    ended(t);
    t.Timer1->tick();
    EXPECT_EQ(playing(t), tvNew);

    // folder mode: "av2_" and the folder path
    m.Check1->setChecked(false);
    // Index 0 is the folder with id 700. The click switches the window's key and path, and the
    // root click below does not switch them back.
    clickFolder(m, 0);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("av2_site"));
    EXPECT_EQ(playing(m), QStringLiteral("http://m/admin/v/2/a.mov"));
    clickFolder(m, -1);
    EXPECT_EQ(m.windowTitle(), QStringLiteral("av2_site"));
}

// Without the media server row the tick reports once and waits for the user.
TEST_F(VideoTest, a_tick_without_the_media_server_row_reports_once_and_halts) {
    core::settings().setValue(QStringLiteral("media/site_name"), QStringLiteral("site"));
    exec(S, QStringLiteral("insert into Performance (id_key, pname, pics, State, addtime) values ('av_site', '新', 'new.mp4', '2M', '2026-01-02')"));
    myvedio2& m = ui::form<myvedio2>();
    EXPECT_TRUE(playing(m).endsWith(QLatin1String(":///av_tavorinq_com/new.mp4"))) << playing(m).toStdString();   // an empty address
    EXPECT_TRUE(messages().isEmpty());
    for (int i = 0; i < 3; ++i) {
        // Set anew in each round, so that the silence of the later ticks cannot come from a video
        // that is still playing.
        ended(m);
        m.Timer1->tick();
    }
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(m.Timer1->halted());
    exec(C, QStringLiteral("insert into Class (Classid, LinkUrl) values (1381, 'http://m')"));
    // Adding the row is not enough, the halted timer has to be resumed. The list has one video, so
    // its end leads back to the same file, now with the address read afresh.
    m.Timer1->resume();
    ended(m);
    m.Timer1->tick();
    EXPECT_EQ(playing(m), QStringLiteral("http://m/av_tavorinq_com/new.mp4"));
}

// The real player plays a generated MOV from the TV server's and the media
// server's folders and goes on to the next one.
TEST_F(VideoTest, the_real_player_plays_generated_videos_of_both_windows) {
    // Done before a window opens, so that no player is made on the scripted engine. The reset in
    // TearDown then finds an empty pointer, which is harmless.
    players.reset();   // the real engine
    QTemporaryDir dir;
    for (const char* n : {"one.mov", "two.mov"})
        if (const QString why = mediatest::mov(dir.filePath(QString::fromLatin1(n))); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    TestHttpServer http;
    // Both windows get the same two files, each under its own folder path, so one server stands in
    // for both addresses.
    for (const char* folder : {"/tv_iis_tavorinq_com/", "/av_tavorinq_com/"})
        for (const char* n : {"one.mov", "two.mov"})
            http.serveFile(QString::fromLatin1(folder) + QString::fromLatin1(n), dir.filePath(QString::fromLatin1(n)), "video/quicktime");
    core::settings().setValue(QStringLiteral("media/site_name"), QStringLiteral("site"));
    exec(C, QStringLiteral("insert into Performance (ptype, title) values ('tvip', '%1')").arg(http.base()));
    exec(C, QStringLiteral("insert into Performance (pid, title, title15) values (5, '目录', 'tvzhongk开放目录')"));
    exec(C, QStringLiteral("insert into Class (Classid, LinkUrl) values (1381, '%1')").arg(http.base()));
    // The server column has to match the tvip row above, or the list of `tv` stays empty.
    video(5, QStringLiteral("一"), QStringLiteral("one.mov"), http.base(), QStringLiteral("2026-01-02 08:00:00"));
    video(5, QStringLiteral("二"), QStringLiteral("two.mov"), http.base(), QStringLiteral("2026-01-01 08:00:00"));
    exec(S, QStringLiteral("insert into Performance (id_key, pname, pics, addtime) values ('av_site', '一', 'one.mov', '2026-01-02')"));
    exec(S, QStringLiteral("insert into Performance (id_key, pname, pics, addtime) values ('av_site', '二', 'two.mov', '2026-01-01')"));
    tv& t = ui::form<tv>();
    // Stopped before the waits below run the event loop; a tick of the timer's own could move on
    // from one.mov before the check.
    t.Timer1->stop();   // the test ticks by hand
    clickFolder(t, 0);
    myvedio2& m = ui::form<myvedio2>();
    m.Timer1->stop();
    // The casts give the list one element type, which the range needs. Both players are already
    // running when the first wait begins.
    for (VideoWindow* w : {static_cast<VideoWindow*>(&t), static_cast<VideoWindow*>(&m)}) {
        media::Player* p = w->WindowsMediaPlayer1;
        QTRY_VERIFY_WITH_TIMEOUT(p->playState() == media::MediaEnded || !p->errors().isEmpty(), 20000);
        // An error on the first video counts as a machine that cannot play it and skips the test.
        // Once that video has played, an error on the second one is a failure.
        if (!p->errors().isEmpty()) GTEST_SKIP() << "the player could not play: " << p->lastError().toStdString();
        w->Timer1->tick();
        EXPECT_TRUE(p->url().endsWith(QLatin1String("/two.mov"))) << p->url().toStdString();
        QTRY_COMPARE_WITH_TIMEOUT(p->playState(), int(media::MediaEnded), 20000);
        EXPECT_TRUE(p->errors().isEmpty()) << p->lastError().toStdString();
    }
}

} // namespace
