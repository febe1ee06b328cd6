// The cloud music player: the MP3 list of the cloud file list, its upload page,
// playback and the poll that moves the shown tab's list on, on a scripted player;
// one real run over generated MP3 files.
#include "core/session.h"
#include "media/cloud_music.h"
#include "media/media_common.h"
#include "media/media_files.h"
#include "media/tvconsole.h"
#include "platform/browser/browser.h"
#include "platform/browser/site.h"
#include "platform/media/poller.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace media;
using mediatest::ScriptedEngine;
using mediatest::ScriptedPlayers;

namespace {

const QString C = QStringLiteral("cloud");
const QString kMp3 = QStringLiteral("yccloudiis_mp3_tavorinq_com");

class CloudMusicTest : public mediatest::ScriptedPlayerTest {
protected:
    void SetUp() override {
        ScriptedPlayerTest::SetUp();
        core::session().UploadServer = QStringLiteral("http://up");
    }
    void file(const QString& title, const QString& pics, const QString& time, const QString& kind = kMp3) {
        exec(C, QStringLiteral("insert into cloud_tavorinq_com (id_key, ptype, title, pics, userid, addtime) values ('k%1', '%2', '%3', '%4', 'u1', '%5')")
                    .arg(QString(title).replace(QLatin1Char('\''), QStringLiteral("''")), kind,
                         QString(title).replace(QLatin1Char('\''), QStringLiteral("''")), pics, time));
    }
    static ScriptedEngine* engine(mp3& w) { return ScriptedPlayers::of(w.WindowsMediaPlayer1); }
    static QString playing(mp3& w) { return engine(w) ? engine(w)->last() : QString(); }
    static void ended(mp3& w) { engine(w)->state = media::MediaEnded; }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

TEST_F(CloudMusicTest, loads_the_mp3_rows_and_the_upload_page_without_playing) {
    file(QStringLiteral("旧"), QStringLiteral("a.mp3"), QStringLiteral("2026-01-01 10:00:00"));
    file(QStringLiteral("新"), QStringLiteral("b.mp3"), QStringLiteral("2026-01-02 10:00:00"));
    file(QStringLiteral("图"), QStringLiteral("c.jpg"), QStringLiteral("2026-01-03 10:00:00"), QStringLiteral("pics"));
    mp3& w = ui::form<mp3>();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ip:http://up"));
    EXPECT_EQ(w.WebBrowser1->requested(),
              QStringLiteral("http://up/cloud_tavorinq_com/savepth_ptye_pid_flashptype.asp?pid=tavorinq_com|yccloudiis_mp3_tavorinq_com|6818"));
    ASSERT_EQ(w.list1->count(), 2);
    EXPECT_EQ(w.Label4->text(), QStringLiteral("新"));
    EXPECT_EQ(w.Label6->text(), QStringLiteral("上传作者：u1"));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("上传时间：2026-01-02 10:00:00"));
    EXPECT_EQ(w.id_key->text(), w.list1->current(QStringLiteral("id")).toString());   // the id replaces the key
    EXPECT_EQ(w.WindowsMediaPlayer1->engine(), nullptr);
    EXPECT_EQ(w.do1->count(), 2);
    EXPECT_EQ(w.do1->currentText(), QStringLiteral("全部歌曲"));
    EXPECT_FALSE(w.Image4->isEnabled());
}

TEST_F(CloudMusicTest, play_resumes_or_loads_and_a_row_change_starts_only_while_playing) {
    file(QStringLiteral("一"), QStringLiteral("music/a.mp3"), QStringLiteral("2026-01-03 10:00:00"));
    file(QStringLiteral("二"), QStringLiteral("http://h/b.mp3"), QStringLiteral("2026-01-02 10:00:00"));
    file(QStringLiteral("三"), QStringLiteral("HTTP://H/c.mp3"), QStringLiteral("2026-01-01 10:00:00"));
    mp3& w = ui::form<mp3>();
    click(w.Command7);   // the first play loads the current row
    EXPECT_EQ(playing(w), QStringLiteral("http://up/music/a.mp3"));
    click(w.Command8);
    EXPECT_EQ(w.PlayState, QStringLiteral("暂停"));
    w.list1->moveNext();   // paused: only the labels follow
    EXPECT_EQ(w.Label4->text(), QStringLiteral("二"));
    EXPECT_EQ(engine(w)->sources.size(), 1);
    click(w.Command7);   // the label already names the row: the loaded song resumes
    EXPECT_EQ(engine(w)->sources.size(), 1);
    w.list1->moveNext();   // playing: the row starts at once, exact-case "http"
    EXPECT_EQ(playing(w), QStringLiteral("http://up/HTTP://H/c.mp3"));
    w.list1->moveFirst();
    w.list1->moveNext();
    EXPECT_EQ(playing(w), QStringLiteral("http://h/b.mp3"));
}

TEST_F(CloudMusicTest, search_and_the_list_end_reset_and_wrap) {
    file(QStringLiteral("甲"), QStringLiteral("a.mp3"), QStringLiteral("2026-01-03 10:00:00"));
    file(QStringLiteral("it's"), QStringLiteral("b.mp3"), QStringLiteral("2026-01-02 10:00:00"));
    file(QStringLiteral("it's video"), QStringLiteral("v.mp4"), QStringLiteral("2026-01-01 10:00:00"), QStringLiteral("tv"));
    mp3& w = ui::form<mp3>();
    w.Text1->setText(QStringLiteral("   "));
    click(w.Command11);
    EXPECT_EQ(lastMessage(), QStringLiteral("no data!"));
    EXPECT_EQ(w.list1->count(), 2);
    click(w.Command7);
    const QString idShown = w.id_key->text();
    w.Text1->setText(QStringLiteral(" it's "));
    click(w.Command11);   // every kind matches; the hits carry no key, id or uploader
    ASSERT_EQ(w.list1->count(), 2);
    EXPECT_EQ(playing(w), QStringLiteral("http://up/b.mp3"));
    EXPECT_EQ(w.id_key->text(), idShown);
    EXPECT_EQ(w.Label7->text(), QStringLiteral("上传时间：2026-01-02 10:00:00"));

    // table of ticks after each end: the next hit, past the end, the whole list again
    // (first end), then the wrap to its first row (later ends)
    const QString want[] = {QStringLiteral("http://up/v.mp4"), QString(), QStringLiteral("http://up/a.mp3"),
                            QStringLiteral("http://up/b.mp3"), QString(), QStringLiteral("http://up/a.mp3")};
    for (const QString& w2 : want) {
        const int n = engine(w)->sources.size();
        ended(w);
        w.Timer1->tick();
        if (w2.isEmpty()) EXPECT_EQ(engine(w)->sources.size(), n);
        else EXPECT_EQ(playing(w), w2);
    }
    EXPECT_EQ(w.list1->count(), 2);
    EXPECT_EQ(w.ListFirstRun, QStringLiteral("no开始"));

    // repeat: the same song again; on the upload tab an end starts nothing
    w.xh->setChecked(true);
    ended(w);
    const int plays = engine(w)->plays, n = engine(w)->sources.size();
    w.Timer1->tick();
    EXPECT_EQ(engine(w)->plays, plays + 1);
    EXPECT_EQ(engine(w)->sources.size(), n);
    w.xh->setChecked(false);
    w.SSTab1->setCurrentIndex(1);
    ended(w);
    w.Timer1->tick();
    EXPECT_EQ(engine(w)->sources.size(), n);
}

TEST_F(CloudMusicTest, the_local_play_list_goes_on_on_its_tab_and_repeat_holds_it) {
    file(QStringLiteral("甲"), QStringLiteral("a.mp3"), QStringLiteral("2026-01-03 10:00:00"));
    QTemporaryDir dir;
    mp3& w = ui::form<mp3>();
    w.local->setFolder(dir.path());
    w.local->File1_Click(QStringLiteral("x.mp3"));   // the first file plays at once
    w.local->File1_Click(QStringLiteral("y.mp3"));
    const QString x = QUrl::fromLocalFile(dir.filePath(QStringLiteral("x.mp3"))).toString();
    EXPECT_EQ(playing(w), x);
    EXPECT_EQ(w.PlayState, QStringLiteral("播放"));
    w.SSTab1->setCurrentIndex(2);
    ended(w);
    w.Timer1->tick();
    EXPECT_EQ(w.local->selected(), 1);
    EXPECT_EQ(w.Label4->text(), QStringLiteral("y.mp3"));
    w.xh->setChecked(true);
    ended(w);
    w.Timer1->tick();
    EXPECT_EQ(w.local->selected(), 1);
    w.xh->setChecked(false);
    ended(w);
    w.Timer1->tick();   // after the last, the first
    EXPECT_EQ(playing(w), x);
    EXPECT_EQ(w.list1->position(), 1);   // the song list stayed where it was
}

TEST_F(CloudMusicTest, the_tv_console_opens_it) {
    zktv& t = ui::form<zktv>();
    click(t.Command3);
    EXPECT_TRUE(ui::formLoaded<mp3>());
}

// The upload tab loads by itself: on the gate's base of the upload server, blank
// without a word while that address is empty, and a refused one told naming its
// row, with nothing half-built asked for.
TEST_F(CloudMusicTest, the_upload_tab_is_built_on_the_upload_servers_site) {
    const QString page = QStringLiteral("/cloud_tavorinq_com/savepth_ptye_pid_flashptype.asp?pid=tavorinq_com|yccloudiis_mp3_tavorinq_com|6818");
    const QString row = QStringLiteral("上传服务器地址（Class 1383）");
    struct Case { QString server, page; };
    // nothing answers on port 9: the pages are asked for, never reached
    const Case cases[] = {{QStringLiteral("127.0.0.1:9/"), QStringLiteral("http://127.0.0.1:9") + page},
                          {QStringLiteral("HTTPS://127.0.0.1:9"), QStringLiteral("https://127.0.0.1:9") + page},
                          {QString(), QString()},
                          {QStringLiteral("ftp://x/"), QString()},
                          {QStringLiteral("file:///etc/passwd"), QString()},
                          {QStringLiteral("javascript:alert(1)"), QString()}};
    for (const Case& c : cases) {
        ui::unloadAllForms();
        shown.clear();
        core::session().UploadServer = c.server;
        mp3& w = ui::form<mp3>();
        EXPECT_EQ(w.WebBrowser1->requested(), c.page) << c.server.toStdString();
        const bool told = c.page.isEmpty() && !c.server.isEmpty();
        EXPECT_EQ(messages(), told ? QStringList{browser::siteRefusal({row, c.server})} : QStringList()) << c.server.toStdString();
        if (told) {
            EXPECT_TRUE(lastMessage().contains(row)) << c.server.toStdString();
        }
    }
}

// A relative file plays from the gate's base of the upload server (a bare host
// is http, a trailing "/" dropped); while that address is refused nothing is
// played from a half-built address.
TEST_F(CloudMusicTest, a_relative_file_plays_from_the_upload_servers_site) {
    file(QStringLiteral("一"), QStringLiteral("music/a.mp3"), QStringLiteral("2026-01-03 10:00:00"));
    struct Case { QString server, plays; };
    const Case cases[] = {{QStringLiteral("up:81/"), QStringLiteral("http://up:81/music/a.mp3")},
                          {QStringLiteral("HTTPS://up"), QStringLiteral("https://up/music/a.mp3")},
                          {QStringLiteral("ftp://x/"), QString()},
                          {QString(), QString()}};
    for (const Case& c : cases) {
        ui::unloadAllForms();
        core::session().UploadServer = c.server;
        mp3& w = ui::form<mp3>();
        click(w.Command7);
        EXPECT_EQ(playing(w), c.plays) << c.server.toStdString();
    }
}

// The real player plays generated MP3 files from the upload server and goes on.
TEST_F(CloudMusicTest, the_real_player_goes_on_to_the_next_generated_mp3) {
    players.reset();   // the real engine
    QTemporaryDir dir;
    TestHttpServer http;
    if (const QString why = mediatest::serveTwoMp3(dir, http, QStringLiteral("/cloud_tavorinq_com/mp3/")); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    http.serve(QStringLiteral("/cloud_tavorinq_com/savepth_ptye_pid_flashptype.asp"), "<html><body>upload</body></html>");
    core::session().UploadServer = http.base();
    file(QStringLiteral("one"), QStringLiteral("cloud_tavorinq_com/mp3/one.mp3"), QStringLiteral("2026-01-02 10:00:00"));
    file(QStringLiteral("two"), http.base() + QStringLiteral("/cloud_tavorinq_com/mp3/two.mp3"), QStringLiteral("2026-01-01 10:00:00"));
    mp3& w = ui::form<mp3>();
    w.Timer1->stop();   // the test ticks by hand
    click(w.Command7);
    QString skip;
    mediatest::expectPlaysOn(w.WindowsMediaPlayer1, [&] { w.Timer1->tick(); }, QStringLiteral("/two.mp3"), &skip);
    if (!skip.isEmpty()) GTEST_SKIP() << skip.toStdString();
    EXPECT_EQ(w.Label4->text(), QStringLiteral("two"));
    EXPECT_TRUE(http.requests.contains(QStringLiteral("/cloud_tavorinq_com/mp3/one.mp3")));   // the relative path, from the upload server
}

} // namespace
