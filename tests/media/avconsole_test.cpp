// The server media console: categories, the lists and their counts, the order
// switch of the favourite videos, play and the advance, the web button; one real
// run over generated MP3 files.
#include "core/session.h"
#include "core/settings.h"
#include "media/avconsole.h"
#include "media/media_files.h"
#include "media/video.h"
#include "platform/browser/browser.h"
#include "platform/media/poller.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace media;
using mediatest::ScriptedEngine;
using mediatest::ScriptedPlayers;

namespace {

// Key of the database that holds the Class and Performance tables, passed to each exec in these
// tests.
const QString S = QStringLiteral("server");

// SetUp provides the media server row and catches desktop openings. Tests add entries and
// categories first and then open musicav, which reads them for its lists, counts and buttons.
// Playback runs on a scripted engine: a test sets its state, calls Timer1's tick by hand and looks
// at the sources the engine was given, so no real media or waiting is involved. The last test
// swaps in the real player.
class AvConsoleTest : public mediatest::ScriptedPlayerTest {
protected:
    QStringList opened;
    void SetUp() override {
        ScriptedPlayerTest::SetUp();
        // Entries whose id_key equals this value form the av list; other keys, such as "other" or
        // "x" below, stay out of it.
        core::settings().setValue(QStringLiteral("media/av_entry_key"), QStringLiteral("av_site"));
        core::settings().setValue(QStringLiteral("media/console_title"), QStringLiteral("电视"));
        exec(S, QStringLiteral("insert into Class (Classid, LinkUrl) values (1381, 'http://m')"));
        // Addresses are recorded instead of starting a browser, and returning true reports the
        // opening as successful.
        browser::setDesktopOpener([this](const QUrl& u) {
            opened << u.toString();
            return true;
        });
    }
    void TearDown() override {
        // The opener captures this fixture, so it must be removed before the fixture goes away.
        browser::setDesktopOpener({});
        ScriptedPlayerTest::TearDown();
    }
    // The picture path is derived from the name, so "a.mp4" is stored as "p/a.mp4" and later
    // becomes the end of the played address. The fixed "1M" in State is shown as the size. An
    // empty fav or pin leaves the entry out of the favourites or the recommended list.
    void entry(const QString& key, const QString& category, const QString& name, const QString& time,
               const QString& fav = {}, const QString& pin = {}) {
        exec(S, QStringLiteral("insert into Performance (id_key, pid_key, pname, pics, State, addtime, title9, title19) "
                               "values ('%1', '%2', '%3', 'p/%3', '1M', '%4', '%5', '%6')")
                    .arg(key, category, name, time, fav, pin));
    }
    void categories(int n) {
        for (int i = 1; i <= n; ++i)
            exec(S, QStringLiteral("insert into Class (Classid, ParentID, ClassName) values (%1, 1073, '类%2')").arg(200000 + i).arg(i));
    }
    static ScriptedEngine* engine(musicav& w) { return ScriptedPlayers::of(w.WindowsMediaPlayer1); }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Walks the list with its own cursor and leaves it past the last row. Do not call it between
    // choosing a row and playing it.
    static QStringList names(musicav& w) {
        QStringList out;
        for (w.list1->moveFirst(); w.list1->hasRow(); w.list1->moveNext()) out << w.list1->current(QStringLiteral("pname")).toString();
        return out;
    }
};

TEST_F(AvConsoleTest, loads_the_av_list_the_counts_and_the_category_buttons) {
    const QString fav = QStringLiteral("加入收藏夹");
    entry(QStringLiteral("av_site"), QStringLiteral("类1"), QStringLiteral("a.mp4"), QStringLiteral("2026-01-01 10:00:00"), fav, QStringLiteral("置顶"));
    entry(QStringLiteral("av_site"), QStringLiteral("类1"), QStringLiteral("b.MOV"), QStringLiteral("2026-01-02 10:00:00"), fav);
    entry(QStringLiteral("av_site"), QStringLiteral("类2"), QStringLiteral("c.mp3"), QStringLiteral("2026-01-03 10:00:00"), fav);
    // A favourite video outside the av list: it is counted on Command5 but not on Command3, and it
    // is absent from the loaded list.
    entry(QStringLiteral("other"), QString(), QStringLiteral("d.mp4"), QStringLiteral("2026-01-04 10:00:00"), fav);
    exec(S, QStringLiteral("insert into Class (Classid, ClassName) values (1002, 'flv')"));   // no "|": no words
    // One category more than there are buttons, to show that the surplus is dropped without harm.
    categories(18);
    // A value left from earlier use must be overwritten. The row 1002 has no "|", so the filter
    // ends up empty and not as "flv".
    core::session().MediaNameFilter = QStringLiteral("stale");
    musicav& w = ui::form<musicav>();
    EXPECT_FALSE(w.mdiChild());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("电视 【正在播放MP3...】"));
    EXPECT_EQ(core::session().AvMediaServer, QStringLiteral("http://m"));
    EXPECT_EQ(w.Text1->text(), QStringLiteral("http://m"));
    EXPECT_EQ(core::session().MediaNameFilter, QString());
    // Newest first, and the MP3 is listed although the video counts below leave it out.
    EXPECT_EQ(names(w), (QStringList{QStringLiteral("c.mp3"), QStringLiteral("b.MOV"), QStringLiteral("a.mp4")}));
    // The three are a.mp4, b.MOV and d.mp4. The capital extension must count as a video too.
    EXPECT_EQ(w.Command5->text(), QStringLiteral("MP4（3个）"));   // favourite videos of any kind
    EXPECT_EQ(w.Command2->text(), QStringLiteral("推荐（1个）"));
    EXPECT_EQ(w.Command3->text(), QStringLiteral("全部（2个）"));   // av videos only
    EXPECT_EQ(w.Command7[16]->text(), QStringLiteral("类17"));   // room for 17; the 18th is not shown
    EXPECT_TRUE(w.Command7[16]->isEnabled());
    // Uploading needs a category, so this button waits until one has been chosen.
    EXPECT_FALSE(w.Command6->isEnabled());
    EXPECT_FALSE(w.Command8->isEnabled());
    EXPECT_EQ(w.Label1->text(), QStringLiteral("等待播放。。。"));
    // The engine is created at the first play, not when the window loads.
    EXPECT_EQ(w.WindowsMediaPlayer1->engine(), nullptr);

    click(w.Command7[0]);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("正在播放MP4...   [类1] >> pid:类1 >> 共2 个"));
    EXPECT_EQ(names(w), (QStringList{QStringLiteral("b.MOV"), QStringLiteral("a.mp4")}));
    EXPECT_TRUE(w.Command6->isEnabled());
    EXPECT_EQ(w.Command6->text(), QStringLiteral("视频》上传！"));
    EXPECT_EQ(core::session().MediaNodeKey, QStringLiteral("类1"));
    click(w.Command7[2]);   // a category without entries
    EXPECT_EQ(w.windowTitle(), QStringLiteral("正在播放MP4...   [类3] >> pid:类3 >> 共0 个"));
    EXPECT_EQ(w.list1->count(), 0);
    // With an empty list there is no current row, so play must do nothing, not even create the
    // engine.
    click(w.Command1);
    EXPECT_EQ(w.WindowsMediaPlayer1->engine(), nullptr);

    click(w.Command3);
    EXPECT_EQ(w.Command3->text(), QStringLiteral("热点（3个）"));
    click(w.Command2);
    EXPECT_EQ(names(w), QStringList{QStringLiteral("a.mp4")});
    EXPECT_TRUE(w.Command6->isEnabled());   // stays for the window's life
}

TEST_F(AvConsoleTest, without_categories_every_button_waits_and_the_filter_takes_the_words) {
    exec(S, QStringLiteral("insert into Class (Classid, ClassName) values (1002, 'flv|wmv')"));
    musicav& w = ui::form<musicav>();
    for (QPushButton* b : w.Command7) {
        EXPECT_EQ(b->text(), QStringLiteral("敬请期待"));
        EXPECT_FALSE(b->isEnabled());
    }
    // With a "|" in it the text is taken over whole, separators included.
    EXPECT_EQ(core::session().MediaNameFilter, QStringLiteral("flv|wmv"));
}

// Only the exact text "开放" in Class 949 keeps the database's own order.
TEST_F(AvConsoleTest, the_favourite_order_switch_takes_only_the_exact_text) {
    const QString fav = QStringLiteral("加入收藏夹");
    // The rows go in as old, new, mid, so the stored order differs from the order by time and the
    // two results cannot be confused. The key "x" also shows that favourites are not limited to
    // the av list.
    entry(QStringLiteral("x"), QString(), QStringLiteral("old.mp4"), QStringLiteral("2026-01-01 10:00:00"), fav);
    entry(QStringLiteral("x"), QString(), QStringLiteral("new.mp4"), QStringLiteral("2026-01-09 10:00:00"), fav);
    entry(QStringLiteral("x"), QString(), QStringLiteral("mid.mp4"), QStringLiteral("2026-01-05 10:00:00"), fav);
    musicav& w = ui::form<musicav>();
    const QStringList stored{QStringLiteral("old.mp4"), QStringLiteral("new.mp4"), QStringLiteral("mid.mp4")};
    const QStringList newest{QStringLiteral("new.mp4"), QStringLiteral("mid.mp4"), QStringLiteral("old.mp4")};
    const struct {
        const char* link;   // nullptr: no row 949
        QStringList order;
    } cases[] = {{"开放", stored}, {"开放 ", newest}, {"关闭", newest}, {nullptr, newest}};
    // The window stays open across the cases, so the switch must be read from the database on each
    // click. The trailing blank in the second case is enough to make the text count as something
    // else.
    for (const auto& c : cases) {
        exec(S, QStringLiteral("delete from Class where Classid=949"));
        if (c.link) exec(S, QStringLiteral("insert into Class (Classid, LinkUrl) values (949, '%1')").arg(QString::fromUtf8(c.link)));
        click(w.Command5);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("正在播放MP4..."));
        EXPECT_EQ(w.Command5->text(), QStringLiteral("MP4（3个）"));
        EXPECT_EQ(names(w), c.order) << (c.link ? c.link : "no row");
    }
}

TEST_F(AvConsoleTest, plays_the_current_row_and_goes_on_after_an_end) {
    // The newer entry comes first in the list, so it is the current row when play is pressed.
    entry(QStringLiteral("av_site"), QString(), QStringLiteral("新.mp4"), QStringLiteral("2026-01-02 10:00:00"));
    entry(QStringLiteral("av_site"), QString(), QStringLiteral("旧.mp4"), QStringLiteral("2026-01-01 10:00:00"));
    musicav& w = ui::form<musicav>();
    click(w.Command1);
    auto* e = engine(w);
    // The address is the server's, then a fixed folder, then the entry's stored path.
    EXPECT_EQ(e->last(), QStringLiteral("http://m/av_tavorinq_com/p/新.mp4"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("http://m/av_tavorinq_com/p/新.mp4"));
    // The text between these two ends is left open; only the fixed beginning and the name at the
    // end are compared.
    EXPECT_TRUE(w.Label1->text().startsWith(QStringLiteral("播放中：【"))) << w.Label1->text().toStdString();
    EXPECT_TRUE(w.Label1->text().endsWith(QStringLiteral("】 新.mp4"))) << w.Label1->text().toStdString();
    EXPECT_EQ(w.Label2->text(), QStringLiteral("    上传时间：2026-01-02 10:00:00   大小：1M"));
    // Text2 carries the id of the row being played, which ties the display to the list's current
    // row.
    EXPECT_EQ(w.Text2->text(), w.list1->current(QStringLiteral("id")).toString());
    // repeat holds the row; then the next, one tick past the end, the first again
    w.Check1->setChecked(true);
    e->state = media::MediaEnded;
    w.Timer1->tick();
    // The same address again is not enough, since it was already the last one; the second source
    // proves that the file was started anew.
    EXPECT_EQ(e->sources.size(), 2);
    EXPECT_EQ(e->last(), QStringLiteral("http://m/av_tavorinq_com/p/新.mp4"));
    w.Check1->setChecked(false);
    // Three ticks after an end: the first moves to the second row, the next runs past the last row
    // and starts nothing, and the third begins again at the first row. The empty string stands for
    // the tick without a start.
    const QString after[] = {QStringLiteral("http://m/av_tavorinq_com/p/旧.mp4"), QString(), QStringLiteral("http://m/av_tavorinq_com/p/新.mp4")};
    for (const QString& want : after) {
        // Taken before the tick, because last() alone would look the same whether nothing started
        // or the same file was started again.
        const int n = e->sources.size();
        e->state = media::MediaEnded;
        w.Timer1->tick();
        if (want.isEmpty()) EXPECT_EQ(e->sources.size(), n);
        else EXPECT_EQ(e->last(), want);
    }
    // a playing row is left alone
    const int n = e->sources.size();
    e->state = media::Playing;
    w.Timer1->tick();
    EXPECT_EQ(e->sources.size(), n);
}

TEST_F(AvConsoleTest, the_web_button_opens_only_a_web_media_server) {
    musicav& w = ui::form<musicav>();
    click(w.Command4);
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://m/av.asp")});
    exec(S, QStringLiteral("update Class set LinkUrl='file:///etc' where Classid=1381"));
    // The address is taken over when the window loads, so it has to be closed and opened again to
    // see the changed row.
    w.Unload();
    musicav& again = ui::form<musicav>();
    // Drops whatever the load reported, leaving only the message of the click.
    shown.clear();
    click(again.Command4);
    // Still the one opening from the valid address; the file address must not reach the desktop
    // opener.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("网站地址“file:///etc”不是 http 或 https 网址，无法打开网页。\n请检查设置：媒体服务器地址（Class 1381）")});
    // an empty one names the server to set, not "/av.asp"
    exec(S, QStringLiteral("update Class set LinkUrl='' where Classid=1381"));
    again.Unload();
    musicav& empty = ui::form<musicav>();
    shown.clear();
    click(empty.Command4);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("没有设置网站地址（媒体服务器地址（Class 1381）），无法打开网页。")});
}

TEST_F(AvConsoleTest, without_the_media_server_row_the_load_says_so) {
    exec(S, QStringLiteral("delete from Class where Classid=1381"));
    ui::form<musicav>();
    EXPECT_EQ(lastMessage(), QStringLiteral("没有媒体服务器地址（Class 1381），无法播放。"));
}

TEST_F(AvConsoleTest, the_hidden_video_library_opens_it) {
    myvedio2& v = ui::form<myvedio2>();
    click(v.Command2);
    EXPECT_TRUE(ui::formLoaded<musicav>());
}

// The real player plays generated MP3 files from the media server's av folder and
// goes on to the next.
TEST_F(AvConsoleTest, the_real_player_goes_on_to_the_next_generated_mp3) {
    // Has to happen before the window opens and plays, otherwise its player would get the scripted
    // engine.
    players.reset();   // the real engine
    QTemporaryDir dir;
    TestHttpServer http;
    // A non-empty text says why the two files could not be provided. The test is then skipped,
    // since the player itself has not failed.
    if (const QString why = mediatest::serveTwoMp3(dir, http, QStringLiteral("/av_tavorinq_com/p/")); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    exec(S, QStringLiteral("update Class set LinkUrl='%1' where Classid=1381").arg(http.base()));
    // The later time puts one.mp3 first, so moving on must lead to two.mp3.
    entry(QStringLiteral("av_site"), QString(), QStringLiteral("one.mp3"), QStringLiteral("2026-01-02 10:00:00"));
    entry(QStringLiteral("av_site"), QString(), QStringLiteral("two.mp3"), QStringLiteral("2026-01-01 10:00:00"));
    musicav& w = ui::form<musicav>();
    // Otherwise the window's timer could advance the list in between, and the moves would no
    // longer be the ones the test caused.
    w.Timer1->stop();   // the test ticks by hand
    click(w.Command1);
    QString skip;
    // The helper receives the tick as a function so that it can drive the window while the real
    // player runs. It may also fill in a reason for skipping.
    mediatest::expectPlaysOn(w.WindowsMediaPlayer1, [&] { w.Timer1->tick(); }, QStringLiteral("/two.mp3"), &skip);
    if (!skip.isEmpty()) GTEST_SKIP() << skip.toStdString();
    // After the move, the shown id must belong to the new current row.
    EXPECT_EQ(w.Text2->text(), w.list1->current(QStringLiteral("id")).toString());
}

} // namespace
