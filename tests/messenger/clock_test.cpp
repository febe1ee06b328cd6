// Timer2: periodic and timed reminders, the clock label and the music advance.
#include "messenger/panel_logic.h"
#include "messenger_fixture.h"
#include "platform/media/poller.h"
#include "support/http_server.h"

#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {
mediatest::ScriptedEngine* engine(messenger::mybrivelle& p) { return mediatest::ScriptedPlayers::of(p.WindowsMediaPlayer2); }
}

class ReminderClockTest : public MessengerTest {
protected:
    QDateTime clock{QDate(2026, 12, 17), QTime(8, 0, 0)};
    messenger::mybrivelle& ticking() {
        auto& p = panel();
        p.now = [this] { return clock; };
        return p;
    }
    // ticks n seconds; the seconds at which a reminder box came
    QList<int> tick(messenger::mybrivelle& p, int n) {
        QList<int> rang;
        for (int i = 1; i <= n; ++i) {
            const qsizetype before = shown.size();
            p.Timer2_Timer();
            clock = clock.addSecs(1);
            if (qsizetype(shown.size()) > before) rang << i;
        }
        return rang;
    }
};

// The periodic reminder rings every pl seconds with its text; pl 0 or empty never.
TEST_F(ReminderClockTest, periodic_reminder_intervals) {
    struct Case { const char* pl; int seconds; QList<int> rang; const char* text; };
    const Case cases[] = {
        {"60", 130, {60, 120}, "喝水 每隔  1 分钟提醒一次！"},
        {"30", 65, {30, 60}, "喝水 每隔  0 分钟提醒一次！"},
        {"0", 100, {}, ""},
        {"", 100, {}, ""},
    };
    for (const Case& c : cases) {
        exec("server", "delete from worktx");
        exec("server", QStringLiteral("insert into worktx (txtime, userid, isok, pl, musicurl, sj) values ('-1:-1','u1','开',%1,'ring.wav','喝水')")
                           .arg(*c.pl ? QString::fromUtf8(c.pl) : QStringLiteral("null")));
        ui::unloadAllForms();
        shown.clear();
        auto& p = ticking();
        EXPECT_EQ(tick(p, c.seconds), c.rang) << c.pl;
        if (!c.rang.isEmpty()) {
            EXPECT_EQ(lastMessage(), QString::fromUtf8(c.text));
            EXPECT_EQ(shown.back().title, msg::programTitle());
            EXPECT_EQ(engine(p)->last(), QStringLiteral("http://media.test/ring.wav"));
            EXPECT_EQ(p.WindowsMediaPlayer2->volume(), 100);
        }
    }
}

// An interval lowered below the count already reached rings at the next tick.
TEST_F(ReminderClockTest, a_lowered_interval_still_rings) {
    exec("server", "insert into worktx (txtime, userid, isok, pl, musicurl, sj) values ('-1:-1','u1','开',60,'http://x.test/a.wav','动')");
    auto& p = ticking();
    EXPECT_TRUE(tick(p, 40).isEmpty());
    exec("server", "update worktx set pl=30");
    EXPECT_EQ(tick(p, 1), QList<int>{1});
    EXPECT_EQ(engine(p)->last(), QStringLiteral("http://x.test/a.wav"));
}

// A timed reminder rings during its minute whenever the player is idle; with the
// main window running neither reminder rings and the clock stands still.
TEST_F(ReminderClockTest, timed_reminder_and_main_window_pause) {
    exec("server", "insert into worktx (txtime, userid, isok, musicurl) values ('9:05','u1','开','t.wav'), ('9:06','u1','关','off.wav')");
    clock = QDateTime(QDate(2026, 12, 17), QTime(9, 4, 58));
    auto& p = ticking();
    tick(p, 2);
    EXPECT_EQ(engine(p), nullptr);   // nothing played before 9:05
    EXPECT_EQ(p.Label10->text(), QStringLiteral("星期四 2026-12-17 9:04:59"));
    tick(p, 1);
    ASSERT_TRUE(engine(p));
    EXPECT_EQ(engine(p)->sources, QStringList{QStringLiteral("http://media.test/t.wav")});
    tick(p, 3);   // still loading: not again
    EXPECT_EQ(engine(p)->sources.size(), 1);
    engine(p)->state = media::MediaEnded;
    tick(p, 1);
    EXPECT_EQ(engine(p)->sources.size(), 2);
    engine(p)->state = media::Paused;   // a paused song is not replaced
    tick(p, 1);
    EXPECT_EQ(engine(p)->sources.size(), 2);
    // the main window runs
    engine(p)->state = media::MediaEnded;
    core::session().RunMode = QStringLiteral("主程序");
    const QString shownClock = p.Label10->text();
    tick(p, 5);
    EXPECT_EQ(engine(p)->sources.size(), 2);
    EXPECT_EQ(p.Label10->text(), shownClock);
    clock = QDateTime(QDate(2026, 12, 17), QTime(9, 6, 0));
    core::session().RunMode.clear();
    tick(p, 1);
    EXPECT_EQ(engine(p)->sources.size(), 2);   // the switched-off one stays silent
}

// The first advance replaces the ten newest songs by all; repeat plays the same
// song again; the list wraps round.
TEST_F(ReminderClockTest, music_advance_repeat_and_first_full_list) {
    for (int i = 1; i <= 12; ++i)
        exec("server", QStringLiteral("insert into usermusic (t, musicname, musicurl, userid, addtime) values ('music','s%1','m/%1.mp3','u2','2026-12-%2 08:00:00')")
                           .arg(i)
                           .arg(i, 2, 10, QLatin1Char('0')));
    core::session().RunMode = QStringLiteral("主程序");   // the music goes on with the main window
    auto& p = ticking();
    EXPECT_EQ(p.songs()->count(), 10);
    p.music->Command7_Click();
    EXPECT_EQ(p.music->PlayState, QStringLiteral("播放"));
    EXPECT_EQ(p.Label7->text(), QStringLiteral("s12"));
    EXPECT_EQ(engine(p)->last(), QStringLiteral("http://media.test/m/12.mp3"));
    engine(p)->state = media::MediaEnded;
    tick(p, 1);
    EXPECT_EQ(p.songs()->count(), 12);
    EXPECT_EQ(p.music->FullListMark, QStringLiteral("no开始"));
    EXPECT_EQ(engine(p)->last(), QStringLiteral("http://media.test/m/11.mp3"));
    p.xh->setChecked(true);
    const int plays = engine(p)->plays;
    engine(p)->state = media::MediaEnded;
    tick(p, 1);
    EXPECT_EQ(engine(p)->last(), QStringLiteral("http://media.test/m/11.mp3"));
    EXPECT_EQ(engine(p)->plays, plays + 1);
    p.xh->setChecked(false);
    p.Adodc6->setAbsolutePosition(12);
    engine(p)->state = media::MediaEnded;
    tick(p, 1);
    EXPECT_EQ(engine(p)->last(), QStringLiteral("http://media.test/m/12.mp3"));   // after the last, the first
    p.music->Command13_Click();   // the full list is already there: nothing
    EXPECT_EQ(p.songs()->count(), 12);
}

// A generated WAV served on the loopback plays to its end as a timed reminder.
TEST_F(MessengerTest, a_reminder_sound_really_plays) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ring.wav"));
    if (const QString why = mediatest::wav(file); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
    media::setEngineFactory({});
    TestHttpServer server;
    server.serveFile(QStringLiteral("/VodeUp/ring.wav"), file, "audio/x-wav");
    core::session().ServerHost = server.base().mid(7);
    const QTime now = QTime::currentTime();
    exec("server", QStringLiteral("insert into worktx (txtime, userid, isok, musicurl) values ('%1','u1','开','VodeUp/ring.wav')")
                       .arg(messenger::reminderClockText(now)));
    auto& p = panel();
    p.now = [now] { return QDateTime(QDate::currentDate(), now); };
    p.Timer2_Timer();
    QTRY_VERIFY_WITH_TIMEOUT(p.WindowsMediaPlayer2->playState() == media::MediaEnded || !p.WindowsMediaPlayer2->errors().isEmpty(), 20000);
    if (p.WindowsMediaPlayer2->lastError().contains(QLatin1String("audio"), Qt::CaseInsensitive))
        GTEST_SKIP() << "no audio output: " << p.WindowsMediaPlayer2->lastError().toStdString();
    EXPECT_EQ(p.WindowsMediaPlayer2->playState(), media::MediaEnded) << p.WindowsMediaPlayer2->lastError().toStdString();
    EXPECT_EQ(server.requests.value(0), QStringLiteral("/VodeUp/ring.wav"));
}
