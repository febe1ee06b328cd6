// The song library: lists, adds and changes (26.101) and playback with its
// one-second poll (26.102), on a scripted player; one real advance over two
// generated files.
#include "core/embedded_db.h"
#include "core/session.h"
#include "core/settings.h"
#include "media/media_common.h"
#include "media/music.h"
#include "media/media_files.h"
#include "platform/ado/datagrid.h"
#include "platform/media/poller.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace media;
using mediatest::ScriptedEngine;
using mediatest::ScriptedPlayers;

namespace {

// Role names for exec, count and value. Many tests write by one and read by the other: the short
// form of song() inserts by S, while the checks after a change read by C. That works because both
// roles reach one usermusic table by default; the favourites test splits them and then has to fill
// both.
const QString C = QStringLiteral("cloud");
const QString S = QStringLiteral("server");
const QString kFolder = QStringLiteral("http://m/music_tavroinq_com/");

// Gives a test a connected session, the user u1, a media server row and scripted players. The
// window is not opened here, so a test can first insert the songs that loading will list. The
// engine factory is held by pointer so that a test can give it up early: the real-player test does
// so before it opens the window, and the reset in TearDown then does nothing.
class MusicTest : public SuiteTest {
protected:
    std::unique_ptr<ScriptedPlayers> players;
    void SetUp() override {
        SuiteTest::SetUp();
        players = std::make_unique<ScriptedPlayers>();
        connectSession();
        // Ownership is decided against this id: songs inserted for 'u1' can be changed and stand
        // in the user's own list, those for 'u2' cannot and do not.
        core::session().CurrentUserId = QStringLiteral("u1");
        exec(C, QStringLiteral("insert into Class (Classid, LinkUrl) values (1381, 'http://m')"));
    }
    void TearDown() override {
        SuiteTest::TearDown();
        players.reset();
    }
    // Inserts one song row; t='music' sets it apart from the category rows, which sit in the same
    // table with t 'do1' or 'do2'. The lists put the newest addtime first, so time decides the
    // play order, not the order of insertion. When left out, d1 and d2 are stored as empty strings
    // and not as NULL, since they stand inside quotes.
    void song(const QString& role, const QString& key, const QString& name, const QString& url, const QString& user,
              const QString& time, const QString& d1 = {}, const QString& d2 = {}) {
        exec(role, QStringLiteral("insert into usermusic (id_key, t, musicname, musicurl, userid, addtime, do1, do2) "
                                  "values ('%1', 'music', '%2', '%3', '%4', '%5', '%6', '%7')")
                       .arg(key, name, url, user, time, d1, d2));
    }
    void song(const QString& key, const QString& name, const QString& user, const QString& time) {
        song(S, key, name, QStringLiteral("s/") + key + QStringLiteral(".mp3"), user, time);
    }
    // Null until the window has given its player something to play, so call it only after a play.
    // The cast holds only for a player made while the scripted factory is installed.
    static ScriptedEngine* engine(music& w) { return ScriptedPlayers::of(w.WindowsMediaPlayer1); }
    // Only sets the state; no signal goes out, and the window learns of the end at the next
    // Timer1->tick(). A new source puts the state back to Transitioning, so a test calls this
    // again for the next song that is to end.
    static void ended(music& w) { engine(w)->state = media::MediaEnded; }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

TEST(MusicAddress, joins_a_path_to_the_music_folder_unless_it_holds_http) {
    struct Case { QVariant stored; std::optional<QString> want; };
    const Case cases[] = {
        {QStringLiteral("http://x/a.mp3"), QStringLiteral("http://x/a.mp3")},
        {QStringLiteral("music/a.mp3"), kFolder + QStringLiteral("music/a.mp3")},
        {QStringLiteral("HTTP://X/b.mp3"), kFolder + QStringLiteral("HTTP://X/b.mp3")},
        {QStringLiteral("a/http/b.mp3"), QStringLiteral("a/http/b.mp3")},
        {QVariant(QMetaType(QMetaType::QString)), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(songAddress(c.stored, kFolder), c.want) << c.stored.toString();
}

TEST_F(MusicTest, plays_the_newest_song_then_goes_on_resets_at_the_first_list_end_and_wraps_later) {
    song(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("u1"), QStringLiteral("2026-01-01 10:00:00"));
    song(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("u1"), QStringLiteral("2026-01-02 10:00:00"));
    music& w = ui::form<music>();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("B"));
    EXPECT_EQ(w.WindowsMediaPlayer1->engine(), nullptr);   // paused at load: nothing given to the player
    click(w.Command7);
    EXPECT_EQ(engine(w)->last(), kFolder + QStringLiteral("s/b.mp3"));
    EXPECT_EQ(w.windowTitle(), kFolder + QStringLiteral("s/b.mp3"));

    // a search list of one song runs out: the first end resets to all songs
    w.Text1->setText(QStringLiteral(" A "));
    click(w.Command11);
    EXPECT_EQ(engine(w)->last(), kFolder + QStringLiteral("s/a.mp3"));
    // The search trimmed ' A ' and played its first hit without a click on play. From here the
    // sources are counted, because last() would not show the same address being given twice. The
    // scripted state is now Transitioning, which play() does not change, and the poll must not
    // take that for an end.
    const int given = engine(w)->sources.size();
    w.Timer1->tick();   // still playing: nothing moves
    EXPECT_EQ(engine(w)->sources.size(), given);
    ended(w);
    // On this tab a list end takes two ticks: the first leaves the last row and gives the player
    // nothing, the second finds no row and acts. No new source is set between them, so the state
    // stays MediaEnded without another ended().
    w.Timer1->tick();   // past the end
    EXPECT_EQ(engine(w)->sources.size(), given);
    w.Timer1->tick();   // first list end: all songs, the newest plays
    EXPECT_EQ(w.list1->count(), 2);
    EXPECT_EQ(engine(w)->last(), kFolder + QStringLiteral("s/b.mp3"));
    ended(w);
    w.Timer1->tick();
    EXPECT_EQ(engine(w)->last(), kFolder + QStringLiteral("s/a.mp3"));
    ended(w);
    w.Timer1->tick();
    ended(w);
    w.Timer1->tick();   // later ends wrap to the first row
    EXPECT_EQ(engine(w)->last(), kFolder + QStringLiteral("s/b.mp3"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MusicTest, repeat_restarts_the_song_and_the_shown_tab_decides_the_list) {
    song(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("u1"), QStringLiteral("2026-01-01 10:00:00"));
    song(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("u1"), QStringLiteral("2026-01-02 10:00:00"));
    // C is the newest but belongs to u2, so it is on tab 0 and not on tab 1. Play starts with C,
    // after which tab 0 would go on to B. Reaching A instead shows that the poll moved on from tab
    // 1's own row, B.
    song(QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("u2"), QStringLiteral("2026-01-03 10:00:00"));
    music& w = ui::form<music>();
    click(w.Command7);
    w.xh->setChecked(true);
    ended(w);
    // Repeat has to call play() once more on the source already loaded: plays rises by one and the
    // number of sources stays the same. Sending the address again would get past a check on
    // last(), but not past this one.
    const int plays = engine(w)->plays, given = engine(w)->sources.size();
    w.Timer1->tick();
    EXPECT_EQ(engine(w)->plays, plays + 1);
    EXPECT_EQ(engine(w)->sources.size(), given);
    w.xh->setChecked(false);
    // the song began on tab 0; tab 1 (the user's songs B, A) goes on when it ends
    w.SSTab1->setCurrentIndex(1);
    ended(w);
    w.Timer1->tick();
    EXPECT_EQ(engine(w)->last(), kFolder + QStringLiteral("s/a.mp3"));
    ended(w);
    w.Timer1->tick();   // tab 1 wraps at once
    EXPECT_EQ(engine(w)->last(), kFolder + QStringLiteral("s/b.mp3"));
    // stopped by hand counts as the end too
    engine(w)->state = media::Stopped;
    w.Timer1->tick();
    EXPECT_EQ(engine(w)->last(), kFolder + QStringLiteral("s/a.mp3"));
    // paused: the poll stands still
    click(w.Command8);
    // Whatever pausing did to the engine, its state now says MediaEnded. A poll that looked only
    // at the engine would wrap from A to B here, so the unchanged address shows that the window
    // remembers the pause itself.
    ended(w);
    w.Timer1->tick();
    EXPECT_EQ(engine(w)->last(), kFolder + QStringLiteral("s/a.mp3"));
}

TEST_F(MusicTest, the_local_play_list_plays_wraps_and_removes) {
    QTemporaryDir dir;
    music& w = ui::form<music>();
    // No x.mp3 or y.mp3 is written to this folder; the scripted engine only records the address. A
    // clicked name is joined to the folder and played as a local file address, not below kFolder.
    w.local->setFolder(dir.path());
    w.local->File1_Click(QStringLiteral("x.mp3"));   // an empty list plays its first file at once
    EXPECT_EQ(engine(w)->last(), QUrl::fromLocalFile(dir.filePath(QStringLiteral("x.mp3"))).toString());
    EXPECT_EQ(w.Label4->text(), QStringLiteral("x.mp3"));
    EXPECT_EQ(w.PlayFlag, QStringLiteral("播放"));
    w.local->File1_Click(QStringLiteral("y.mp3"));
    w.local->File1_Click(QStringLiteral("y.mp3"));   // twice is twice
    EXPECT_EQ(w.local->List1->count(), 3);
    w.SSTab1->setCurrentIndex(2);
    ended(w);
    w.Timer1->tick();
    EXPECT_EQ(w.local->selected(), 1);
    w.local->pick(2);
    ended(w);
    w.Timer1->tick();   // the last wraps to the first
    EXPECT_EQ(w.local->selected(), 0);
    // The list is x, y, y with the last row selected. Removing it leaves x, y and goes to row 0;
    // removing x leaves y; removing y leaves nothing to play, which stops the engine and brings
    // the message.
    w.local->pick(2);
    w.local->Image3_Click();   // removing the last plays the first
    EXPECT_EQ(w.local->selected(), 0);
    EXPECT_EQ(w.Label4->text(), QStringLiteral("x.mp3"));
    w.local->Image3_Click();
    w.local->Image3_Click();   // the only one: stopped, told
    EXPECT_EQ(w.local->count(), 0);
    EXPECT_EQ(engine(w)->state, media::Stopped);
    EXPECT_EQ(lastMessage(), QStringLiteral("没有选择项目或者没有歌曲了！！！"));
}

TEST_F(MusicTest, a_tick_that_meets_a_database_error_reports_once_and_waits_for_play) {
    song(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("u1"), QStringLiteral("2026-01-01 10:00:00"));
    music& w = ui::form<music>();
    click(w.Command7);
    // No song matches, so the window is left without a current row. From there a tick goes to the
    // table again, without ended() having been called, and so meets the dropped table.
    w.Text1->setText(QStringLiteral("nothing"));
    click(w.Command11);
    execNative(S, QStringLiteral("drop table usermusic"));
    // Three ticks but one message: the first failure halts the poll. Without the halt the
    // one-second timer would bring up the same message again and again.
    for (int i = 0; i < 3; ++i) w.Timer1->tick();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().contains(QLatin1String("usermusic"))) << messages().first();
    click(w.Command7);   // play: the poll goes on (and meets the error again)
    w.Timer1->tick();
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(MusicTest, refuses_an_add_without_name_address_or_category_and_stores_an_accepted_one) {
    music& w = ui::form<music>();
    struct Case { bool yes; QString name, url, sub, message; };
    // An empty message in a case means that the question is the last thing shown: the user says no
    // and nothing more is told. A name of blanks counts as empty. The last two cases have both
    // name and address, so only the do2 text can be the cause of the refusal.
    const Case cases[] = {
        {false, QStringLiteral("n"), QStringLiteral("u"), QString(), QString()},
        {true, QStringLiteral("  "), QStringLiteral("u"), QString(), QStringLiteral("文件或者地址为空，无法增加！")},
        {true, QStringLiteral("n"), QString(), QString(), QStringLiteral("文件或者地址为空，无法增加！")},
        {true, QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("我自己上传的"), QStringLiteral("请选择类别：不能向此处上传。。")},
        {true, QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("我的收藏"), QStringLiteral("请选择类别：不能向此处上传。。")},
    };
    for (const Case& c : cases) {
        // Earlier messages are dropped so that lastMessage() can only come from this case's click.
        shown.clear();
        c.yes ? answerYes() : answerNo();
        w.m1->setText(c.name);
        w.m2->setText(c.url);
        w.do2->setEditText(c.sub);
        click(w.Command1);
        EXPECT_EQ(lastMessage(), c.message.isEmpty() ? QStringLiteral("确认要增加？") : c.message) << c.name << c.sub;
        EXPECT_EQ(count(C, QStringLiteral("select count(*) from usermusic")), 0);
    }
    // right after load: do1 "全部歌曲", do2 empty, accepted as it stands
    w.do1->setCurrentIndex(0);
    w.do2->setEditText(QString());
    w.m1->setText(QStringLiteral("新歌 "));
    w.m2->setText(QStringLiteral("x/new.mp3"));
    answerYes();
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("成功！！！"));
    // Joining the six columns with || checks them in one go and also shows that none is NULL,
    // since one NULL would make the whole result NULL. The name keeps its trailing space: blanks
    // are ignored when looking for an empty name, but the text is stored as typed. The two bars in
    // a row are the empty do2.
    EXPECT_EQ(value(C, QStringLiteral("select musicname || '|' || musicurl || '|' || do1 || '|' || do2 || '|' || userid || '|' || t "
                                      "from usermusic")).toString(),
              QStringLiteral("新歌 |x/new.mp3|全部歌曲||u1|music"));
    EXPECT_EQ(w.list1->count(), 1);   // read again: its first row fills the fields
    EXPECT_EQ(w.m1->text(), QStringLiteral("新歌 "));
}

// Every typed address passes the same refusal as the read-back: markup or a line
// break anywhere is refused before anything is stored, the refused text quoted on
// one line with each break shown as "↵".
TEST_F(MusicTest, add_and_modify_refuse_addresses_with_markup_or_line_breaks) {
    song(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("u1"), QStringLiteral("2026-01-01 10:00:00"));
    music& w = ui::form<music>();
    const QString why = QStringLiteral("地址含有网页标记或换行，不能作为歌曲地址：\n");
    struct Case { QString typed, shownAs; };   // shownAs empty: accepted
    const Case cases[] = {
        {QStringLiteral("u/x.mp3 </body>"), QStringLiteral("u/x.mp3 </body>")},
        {QStringLiteral("<b>u/x.mp3</b>"), QStringLiteral("<b>u/x.mp3</b>")},
        {QStringLiteral("u/x\r.mp3"), QStringLiteral("u/x↵.mp3")},
        {QStringLiteral("u/x\n.mp3"), QStringLiteral("u/x↵.mp3")},
        {QStringLiteral("u/x\r\n.mp3"), QStringLiteral("u/x↵.mp3")},
        {QStringLiteral("u/x.mp3\r\n"), QStringLiteral("u/x.mp3↵")},
        {QStringLiteral("\nu/x.mp3\n\nu/y.mp3"), QStringLiteral("↵u/x.mp3↵↵u/y.mp3")},
        {QStringLiteral("u/x\t.mp3"), QStringLiteral("u/x�.mp3")},
        {QStringLiteral("\n"), QStringLiteral("↵")},
        {QStringLiteral(" \r\n "), QStringLiteral("↵")},
        {QStringLiteral("VodeUp/新歌.mp3"), QString()},
        {QStringLiteral("http://m/music_tavroinq_com/b.mp3"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const int rowsBefore = count(C, QStringLiteral("select count(*) from usermusic"));
        // 增加
        w.m1->setText(QStringLiteral("新歌"));
        w.m2->setText(c.typed);
        w.do2->setEditText(QString());
        answerYes();
        click(w.Command1);
        if (c.shownAs.isEmpty()) {
            EXPECT_EQ(lastMessage(), QStringLiteral("成功！！！"));
            EXPECT_EQ(count(C, QStringLiteral("select count(*) from usermusic where musicname='新歌' and musicurl='%1'").arg(c.typed)), 1);
            // Takes the accepted song out again and reads the list anew, so that A is the current
            // row for the modify half; the assertion on id_key checks this.
            exec(C, QStringLiteral("delete from usermusic where musicname='新歌'"));
            w.list1->refresh();
        } else {
            EXPECT_EQ(lastMessage(), QStringLiteral("无法增加！\n") + why + c.shownAs);
            EXPECT_EQ(count(C, QStringLiteral("select count(*) from usermusic")), rowsBefore);
            EXPECT_EQ(w.m2->text(), c.typed);   // kept for the user to mend
        }
        // 修改 on A, the user's own row
        ASSERT_EQ(w.list1->current(QStringLiteral("id_key")).toString(), QStringLiteral("a"));
        w.m2->setText(c.typed);
        if (c.shownAs.isEmpty()) answerYes();
        click(w.Command4);
        const QString stored = value(C, QStringLiteral("select musicurl from usermusic where id_key='a'")).toString();
        if (c.shownAs.isEmpty()) {
            EXPECT_EQ(lastMessage(), QStringLiteral("修改成功!!!"));
            EXPECT_EQ(stored, c.typed);
        } else {
            EXPECT_EQ(lastMessage(), QStringLiteral("无法修改！\n") + why + c.shownAs);
            EXPECT_EQ(stored, QStringLiteral("s/a.mp3"));
        }
        // Puts the first address back directly in the table, so the next case starts from
        // 's/a.mp3' whether this one was stored or refused.
        exec(C, QStringLiteral("update usermusic set musicurl='s/a.mp3' where id_key='a'"));
        w.list1->refresh();
    }
    // an address outside the music folder is refused on modify
    w.m2->setText(QStringLiteral("../../x.mp3"));
    // This path holds neither markup nor a break, so it is refused for the other reason: its '..'
    // steps lead out of the music folder.
    click(w.Command4);
    EXPECT_EQ(lastMessage(), QStringLiteral("无法修改！\n地址既不是网页地址，也不是音乐文件夹下的路径：\n../../x.mp3"));
    EXPECT_EQ(value(C, QStringLiteral("select musicurl from usermusic where id_key='a'")).toString(), QStringLiteral("s/a.mp3"));
}

// 修改, unlike 增加, takes an emptied address and stores it as typed: its question
// comes first and no refusal is shown.
TEST_F(MusicTest, modify_stores_an_emptied_address_as_typed) {
    song(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("u1"), QStringLiteral("2026-01-01 10:00:00"));
    music& w = ui::form<music>();
    for (const QString& typed : {QString(), QStringLiteral("  ")}) {
        SCOPED_TRACE(typed.toStdString());
        exec(C, QStringLiteral("update usermusic set musicurl='s/a.mp3' where id_key='a'"));
        w.list1->refresh();
        ASSERT_EQ(w.list1->current(QStringLiteral("id_key")).toString(), QStringLiteral("a"));
        w.m2->setText(typed);
        shown.clear();
        answerYes();
        click(w.Command4);
        EXPECT_EQ(messages(), (QStringList{QStringLiteral("确认要修改？"), QStringLiteral("修改成功!!!")}));
        EXPECT_EQ(value(C, QStringLiteral("select musicurl from usermusic where id_key='a'")).toString(), typed);
        // A NULL column would also read as an empty string in the check above; this count tells
        // the two apart.
        EXPECT_EQ(count(C, QStringLiteral("select count(*) from usermusic where id_key='a' and musicurl is null")), 0);
    }
    // 增加 still refuses an empty address
    w.m1->setText(QStringLiteral("新歌"));
    w.m2->setText(QStringLiteral("  "));
    answerYes();
    click(w.Command1);
    EXPECT_EQ(lastMessage(), QStringLiteral("文件或者地址为空，无法增加！"));
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from usermusic")), 1);
}

// do2 follows each do1 pick: emptied for a category without subcategories,
// whatever do1 showed before (all songs and own uploads only set do2's text).
TEST_F(MusicTest, a_category_without_subcategories_empties_do2_after_any_pick) {
    // Categories are rows of the song table: t gives the level, and lb of a 'do2' row names the
    // parent as 'do1' plus the parent's name. Here 流行 has one subcategory and 古典 has none. After
    // the two fixed entries of do1 they become items 2 and 3.
    exec(C, QStringLiteral("insert into usermusic (id_key, t, musicname, userid) values ('c1', 'do1', '流行', 'u1'), ('c3', 'do1', '古典', 'u1')"));
    exec(C, QStringLiteral("insert into usermusic (id_key, t, musicname, lb, userid) values ('c2', 'do2', '华语', 'do1流行', 'u1')"));
    music& w = ui::form<music>();
    ASSERT_EQ(w.do1->itemText(3), QStringLiteral("古典"));
    // A user's pick sends activated, but setCurrentIndex does not, so the signal is sent by hand
    // once the index is set.
    const auto pick = [&](int i) {
        w.do1->setCurrentIndex(i);
        Q_EMIT w.do1->activated(i);
    };
    struct Case { int first; QString do2First; };
    const Case cases[] = {{0, QStringLiteral("全部歌曲")}, {1, QStringLiteral("我自己上传的")}, {2, QStringLiteral("华语")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        pick(c.first);
        // do2 must hold a text before the second pick, or finding it empty afterwards would prove
        // nothing.
        ASSERT_EQ(w.do2->currentText(), c.do2First);
        pick(3);
        EXPECT_EQ(w.do2->currentText(), QString());
        EXPECT_EQ(w.do2->count(), 0);
    }
}

TEST_F(MusicTest, a_category_pick_lists_the_users_songs_of_it) {
    exec(C, QStringLiteral("insert into usermusic (id_key, t, musicname, userid) values ('c1', 'do1', '金曲', 'u1')"));
    exec(C, QStringLiteral("insert into usermusic (id_key, t, musicname, lb, userid) values ('c2', 'do2', '流行', 'do1金曲', 'u1')"));
    song(S, QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("a.mp3"), QStringLiteral("u1"), QStringLiteral("2026-01-01 10:00:00"),
         QStringLiteral("金曲"), QStringLiteral("流行"));
    // The same category and a newer date, but another user's song: without the filter on the user
    // it would be listed too.
    song(S, QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("b.mp3"), QStringLiteral("u2"), QStringLiteral("2026-01-02 10:00:00"),
         QStringLiteral("金曲"), QStringLiteral("流行"));
    music& w = ui::form<music>();
    ASSERT_EQ(w.do1->count(), 3);
    w.do1->setCurrentIndex(2);
    Q_EMIT w.do1->activated(2);
    EXPECT_EQ(w.do2->currentText(), QStringLiteral("流行"));
    ASSERT_EQ(w.list1->count(), 1);
    EXPECT_EQ(w.list1->current(QStringLiteral("musicname")).toString(), QStringLiteral("A"));
    // outside tab 0 the pick is refused
    w.SSTab1->setCurrentIndex(1);
    Q_EMIT w.do1->activated(2);
    EXPECT_EQ(lastMessage(), QStringLiteral("请选择第一选项卡：此功能只能在。所有歌曲选项卡中。使用!"));
}

TEST_F(MusicTest, modify_and_delete_check_the_owner_and_act_on_the_all_songs_row) {
    song(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("u1"), QStringLiteral("2026-01-01 10:00:00"));
    song(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("u2"), QStringLiteral("2026-01-02 10:00:00"));
    music& w = ui::form<music>();
    // B (another user's) is current on tab 0
    click(w.Command4);
    EXPECT_EQ(lastMessage(), QStringLiteral("此歌曲不是您的上传，您没有权力删除！！！"));
    EXPECT_EQ(shown.back().kind, msg::Kind::Warning);
    // B is newer and takes row 0, so A is row 1. Picking it in the grid fills the edit fields,
    // from which the change is written.
    w.DataGrid1->setCurrentIndex(w.Adodc1->index(1, 1));   // A
    ASSERT_EQ(w.m1->text(), QStringLiteral("A"));
    // a row picked on tab 1 does not redirect the change
    w.SSTab1->setCurrentIndex(1);
    click(w.Command4);
    EXPECT_EQ(lastMessage(), QStringLiteral("本功能只用于删除网络歌曲 ，请切换到网络歌曲选择卡!!!"));
    w.SSTab1->setCurrentIndex(0);
    w.m1->setText(QStringLiteral("A2"));
    answerYes();
    click(w.Command4);
    EXPECT_EQ(lastMessage(), QStringLiteral("修改成功!!!"));
    EXPECT_EQ(value(C, QStringLiteral("select musicname from usermusic where id_key='a'")).toString(), QStringLiteral("A2"));
    EXPECT_EQ(value(C, QStringLiteral("select musicname from usermusic where id_key='b'")).toString(), QStringLiteral("B"));
    // Picks A again rather than rely on where the change left the current row. On B the owner
    // check would refuse the delete.
    w.DataGrid1->setCurrentIndex(w.Adodc1->index(1, 1));
    answerYes();
    click(w.Image1);
    EXPECT_EQ(lastMessage(), QStringLiteral("删除成功!!!"));
    EXPECT_EQ(count(C, QStringLiteral("select count(*) from usermusic")), 1);
}

// The lists read the server copy; the marks go to the cloud copy by id_key, which
// both copies share (their ids differ).
TEST_F(MusicTest, favourites_mark_the_cloud_row_by_its_key_on_separate_stores) {
    // With one store for both roles, a mark sent to the wrong copy would not show. The connections
    // are closed first, then the sharing is cleared and the settings are applied, and S gets a
    // store of its own. Only then does the session connect again, now to two stores.
    core::closeSessionConnections();
    closeTestConnections();
    core::settings().sharedStores.clear();
    core::applyDatabaseSettings();
    core::createStore(QDir(core::settings().dataDir).filePath(QStringLiteral("vnserver_data.sqlite")), {S}, false);
    connectSession();
    // The rows go in in opposite order on purpose: in the cloud A gets id 1 and B id 2, on the
    // server B gets 1 and A gets 2. A mark sent by id would land on the cloud's A, and the checks
    // on sc would fail.
    song(C, QStringLiteral("ka"), QStringLiteral("A"), QStringLiteral("a.mp3"), QStringLiteral("u1"), QStringLiteral("2026-01-01 10:00:00"));
    song(C, QStringLiteral("kb"), QStringLiteral("B"), QStringLiteral("b.mp3"), QStringLiteral("u1"), QStringLiteral("2026-01-02 10:00:00"));
    song(S, QStringLiteral("kb"), QStringLiteral("B"), QStringLiteral("b.mp3"), QStringLiteral("u1"), QStringLiteral("2026-01-02 10:00:00"));
    song(S, QStringLiteral("ka"), QStringLiteral("A"), QStringLiteral("a.mp3"), QStringLiteral("u1"), QStringLiteral("2026-01-01 10:00:00"));
    music& w = ui::form<music>();
    ASSERT_EQ(w.list1->current(QStringLiteral("musicname")).toString(), QStringLiteral("B"));
    ASSERT_EQ(w.id_key->text(), QStringLiteral("1"));   // the server's id of B is the cloud's id of A
    click(w.Image2);
    EXPECT_EQ(lastMessage(), QStringLiteral("成功加入我的收藏！！！"));
    // count returns the value of sc here, not a number of rows: 1 after Image2, 0 again after
    // Image4.
    EXPECT_EQ(count(C, QStringLiteral("select sc from usermusic where id_key='kb'")), 1);
    EXPECT_EQ(count(C, QStringLiteral("select sc from usermusic where id_key='ka'")), 0);
    click(w.Image4);
    EXPECT_EQ(lastMessage(), QStringLiteral("成功del我的收藏！！！"));
    EXPECT_EQ(count(C, QStringLiteral("select sc from usermusic where id_key='kb'")), 0);
    // modify goes to the cloud row of B too
    w.m1->setText(QStringLiteral("B2"));
    answerYes();
    click(w.Command4);
    EXPECT_EQ(value(C, QStringLiteral("select musicname from usermusic where id_key='kb'")).toString(), QStringLiteral("B2"));
    EXPECT_EQ(value(C, QStringLiteral("select musicname from usermusic where id_key='ka'")).toString(), QStringLiteral("A"));
}

// The real player goes on from one generated file to the next, served over loopback.
TEST_F(MusicTest, the_real_player_goes_on_to_the_next_generated_file) {
    players.reset();   // the real engine
    QTemporaryDir dir;
    for (const char* n : {"one.wav", "two.wav"})
        if (const QString why = mediatest::wav(dir.filePath(QString::fromLatin1(n))); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    TestHttpServer http;
    http.serveFile(QStringLiteral("/music_tavroinq_com/one.wav"), dir.filePath(QStringLiteral("one.wav")), "audio/x-wav");
    http.serveFile(QStringLiteral("/music_tavroinq_com/two.wav"), dir.filePath(QStringLiteral("two.wav")), "audio/x-wav");
    exec(C, QStringLiteral("update Class set LinkUrl='%1' where Classid=1381").arg(http.base()));
    song(S, QStringLiteral("a"), QStringLiteral("one"), QStringLiteral("one.wav"), QStringLiteral("u1"), QStringLiteral("2026-01-02 10:00:00"));
    song(S, QStringLiteral("b"), QStringLiteral("two"), QStringLiteral("two.wav"), QStringLiteral("u1"), QStringLiteral("2026-01-01 10:00:00"));
    music& w = ui::form<music>();
    // Stops the window's own one-second poll, so that it cannot move to the second song before the
    // wait below has seen the first one end. The single tick() further down makes the advance.
    w.Timer1->stop();
    click(w.Command7);
    Player* p = w.WindowsMediaPlayer1;
    QTRY_VERIFY_WITH_TIMEOUT(p->playState() == media::MediaEnded || !p->errors().isEmpty(), 20000);
    // An error on the first file is put down to this machine's player and skips the test. Once
    // that file has played, an error on the second is a failure.
    if (!p->errors().isEmpty()) GTEST_SKIP() << "the player could not play: " << p->lastError().toStdString();
    w.Timer1->tick();
    EXPECT_TRUE(p->url().endsWith(QLatin1String("/two.wav"))) << p->url();
    QTRY_COMPARE_WITH_TIMEOUT(p->playState(), int(media::MediaEnded), 20000);
    EXPECT_TRUE(p->errors().isEmpty()) << p->lastError();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("two"));
}

} // namespace
