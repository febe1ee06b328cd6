// The launcher's music window (26.142): the video name filter, the folder buttons,
// the poll and the recommended mark.
#include "core/session.h"
#include "media/launcher_music.h"
#include "media/media_common.h"
#include "media/media_files.h"
#include "platform/media/poller.h"
#include "support/suite_test.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace media;
using mediatest::ScriptedPlayers;

namespace {

const QString C = QStringLiteral("cloud");

TEST(VideoNameFilter, keeps_the_words_only_when_the_text_holds_a_bar) {
    struct Case { QString className; QStringList words; };
    // The text is split at each bar and empty pieces are kept: "a|b|" gives a, b and an empty
    // word, "x||y" has the empty one in the middle. Without a bar there are no words, even if the
    // text is not empty.
    const Case cases[] = {
        {QStringLiteral("a|b|"), {QStringLiteral("a"), QStringLiteral("b"), QString()}},
        {QStringLiteral("flv"), {}},
        {QString(), {}},
        {QStringLiteral("x||y"), {QStringLiteral("x"), QString(), QStringLiteral("y")}},
    };
    for (const Case& c : cases) EXPECT_EQ(nameFilterWords(nameFilterFromClass(c.className)), c.words) << c.className;
    // each word is a bound LIKE value with its wildcards escaped; a quote stays as typed
    const ado::Bound c = videoNameCondition(QStringLiteral("50%|a'b|"));
    // The mp4 and MOV conditions are fixed, then comes one placeholder per word. Only "50%" holds
    // a wildcard, so only its condition has an escape clause and its value becomes %50\%%. The
    // empty word after the last bar becomes %%, which matches any name that is not null.
    EXPECT_EQ(c.text, QStringLiteral("(pname like '%mp4%' or pname like '%MOV%' or pname like ? escape '\\' or pname like ? or pname like ?)"));
    EXPECT_EQ(c.values, QVariantList({QStringLiteral("%50\\%%"), QStringLiteral("%a'b%"), QStringLiteral("%%")}));
}

// Runs the window on scripted players, so a test sets the playback state by hand and reads which
// sources were given. The LauncherServerIp set here is the host in the addresses expected for
// relative music files.
class LauncherMusicTest : public SuiteTest {
protected:
    ScriptedPlayers players;
    void SetUp() override {
        SuiteTest::SetUp();
        connectSession();
        core::Session& s = core::session();
        s.CurrentUserId = QStringLiteral("u1");
        s.LauncherServerIp = QStringLiteral("10.0.0.5");
    }
    // Adds n folder rows titled from 目录0 upwards; the title15 value is what the tests use to find
    // them again.
    void folders(int n) {
        for (int i = 0; i < n; ++i)
            exec(C, QStringLiteral("insert into Performance (title, title15) values ('目录%1', '开放目录')").arg(i));
    }
    // Adds a video to the folder whose id is given; the optional mark goes into title9.
    void video(int folder, const QString& name, const QString& mark = {}) {
        exec(C, QStringLiteral("insert into Performance (pid, pname, pics, State, title9) values (%1, '%2', 'v/%2', '1M', '%3')")
                    .arg(folder)
                    .arg(name, mark));
    }
};

TEST_F(LauncherMusicTest, folder_buttons_at_three_and_sixteen_rows) {
    // The window has 17 buttons, 0 to 16. With 3 rows buttons 3 to 16 are disabled, and with 16
    // rows the last one still is.
    for (int n : {3, 16}) {
        // The old window must go before the rows change, so that the next one builds its buttons
        // from the new rows.
        ui::unloadAllForms();
        exec(C, QStringLiteral("delete from Performance"));
        folders(n);
        music90127384650& w = ui::form<music90127384650>();
        for (int i = 0; i <= 16; ++i) {
            EXPECT_EQ(w.Command7[i]->isEnabled(), i < n) << n << " rows, button " << i;
            if (i >= n) { EXPECT_EQ(w.Command7[i]->text(), QStringLiteral("敬请期待")); }
        }
        EXPECT_EQ(w.Command7[0]->text(), QStringLiteral("目录0"));
    }
}

TEST_F(LauncherMusicTest, the_filter_words_widen_the_video_lists) {
    exec(C, QStringLiteral("insert into Class (Classid, ClassName) values (1002, 'flv|')"));
    folders(1);
    // count() serves here to read a single number, the folder's id; this relies on there being
    // just one folder.
    const int folder = count(C, QStringLiteral("select id from Performance where title15='开放目录'"));
    video(folder, QStringLiteral("a.mp4"));
    video(folder, QStringLiteral("b.flv"), QStringLiteral("加入收藏夹"));
    video(folder, QStringLiteral("c.txt"));   // the empty word matches every named entry
    music90127384650& w = ui::form<music90127384650>();
    EXPECT_EQ(core::session().MediaNameFilter, QStringLiteral("flv|"));
    // Only b.flv carries the mark, so this button counts 1 although the folder lists three videos.
    EXPECT_EQ(w.Command5->text(), QStringLiteral("MP4（1个）"));
    QTest::mouseClick(w.Command7[0], Qt::LeftButton);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("更在播放MP4..."));
    // a.mp4 comes in by the fixed condition, b.flv by the word flv and c.txt by the empty word.
    EXPECT_EQ(w.list->count(), 3);
    exec(C, QStringLiteral("update Class set ClassName='flv' where Classid=1002"));   // one word, no bar: no further words
    ui::unloadAllForms();
    music90127384650& again = ui::form<music90127384650>();
    QTest::mouseClick(again.Command7[0], Qt::LeftButton);
    // Without the bar only the fixed conditions remain, so a.mp4 is the one video left.
    EXPECT_EQ(again.list->count(), 1);
}

TEST_F(LauncherMusicTest, the_poll_goes_on_wraps_and_repeats) {
    // A is newer and therefore first. It has a relative address and a size in lb; B has a full
    // address and no lb, which gives it the shorter label checked below.
    exec(C, QStringLiteral("insert into usermusic (id_key, t, musicname, musicurl, lb, addtime) values ('a', 'music', 'A', 'a.mp3', '1M', '2026-01-02')"));
    exec(C, QStringLiteral("insert into usermusic (id_key, t, musicname, musicurl, addtime) values ('b', 'music', 'B', 'http://h/b.mp3', '2026-01-01')"));
    music90127384650& w = ui::form<music90127384650>();
    EXPECT_EQ(w.Command3->text(), QStringLiteral("全部（2个）"));
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    auto* e = ScriptedPlayers::of(w.WindowsMediaPlayer1);
    EXPECT_EQ(e->last(), QStringLiteral("http://10.0.0.5:801/music_tavroinq_com/a.mp3"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("播放中：A  上传时间：2026-01-02  大小：1M"));
    // The poll acts on the player's state, so the test sets the end by hand and then ticks once.
    e->state = media::MediaEnded;
    w.Timer1->tick();
    EXPECT_EQ(e->last(), QStringLiteral("http://h/b.mp3"));
    EXPECT_EQ(w.Label1->text(), QStringLiteral("http://h/b.mp3    2026-01-01"));
    e->state = media::MediaEnded;
    const int given = e->sources.size();
    w.Timer1->tick();   // past the end for one tick
    // The tick after the last row gives the player nothing. The state stays ended, so the
    // following tick wraps to the first row.
    EXPECT_EQ(e->sources.size(), given);
    w.Timer1->tick();
    EXPECT_EQ(e->last(), QStringLiteral("http://10.0.0.5:801/music_tavroinq_com/a.mp3"));
    w.Check1->setChecked(true);
    e->state = media::MediaEnded;
    w.Timer1->tick();   // the same row again
    // One source came from the wrap and one from the repeat: repeating hands the same address to
    // the player again.
    EXPECT_EQ(e->sources.size(), given + 2);
    EXPECT_EQ(e->last(), QStringLiteral("http://10.0.0.5:801/music_tavroinq_com/a.mp3"));
}

TEST_F(LauncherMusicTest, the_recommended_mark_works_in_music_mode_only_by_key) {
    exec(C, QStringLiteral("insert into usermusic (id_key, t, musicname, musicurl) values ('a', 'music', 'A', 'a.mp3')"));
    folders(1);
    video(count(C, QStringLiteral("select id from Performance where title15='开放目录'")), QStringLiteral("v.mp4"));
    music90127384650& w = ui::form<music90127384650>();
    QTest::mouseClick(w.Command7[0], Qt::LeftButton);   // video mode
    // In video mode this button must neither show a message nor write a mark.
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from usermusic where do1='加入收藏夹'")), 0);
    // Switches back to the music list, after which the same button works on row A.
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_EQ(lastMessage(), QStringLiteral("A  加入收藏夹 ok!"));
    // The count in the button's text must follow the new mark at once, without reopening the
    // window.
    EXPECT_EQ(w.Command2->text(), QStringLiteral("系统推荐（1个）"));
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from usermusic where do1='加入收藏夹' and id_key='a'")), 1);
}

} // namespace
