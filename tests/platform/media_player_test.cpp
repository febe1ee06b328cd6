// The media player component and the play-state poll.
#include "media/media_files.h"
#include "platform/media/player.h"
#include "platform/media/poller.h"
#include "support/suite_test.h"

#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

namespace {

using media::playStateOf;
using PS = QMediaPlayer::PlaybackState;
using MS = QMediaPlayer::MediaStatus;

// The mapping is a plain function of four inputs, so each combination can be checked without
// playing anything. PlayingState alone does not decide the result: the media status splits it into
// Transitioning, Buffering and Playing.
TEST(MediaPlayerState, maps_what_qt_reports_to_the_play_states) {
    struct Case { bool source; PS st; MS ms; bool failed; int want; };
    const Case cases[] = {
        {false, PS::StoppedState, MS::NoMedia, false, media::Undefined},
        {true, PS::PlayingState, MS::LoadingMedia, false, media::Transitioning},
        {true, PS::PlayingState, MS::BufferingMedia, false, media::Buffering},
        {true, PS::PlayingState, MS::BufferedMedia, false, media::Playing},
        {true, PS::PausedState, MS::BufferedMedia, false, media::Paused},
        {true, PS::StoppedState, MS::LoadedMedia, false, media::Stopped},
        {true, PS::StoppedState, MS::EndOfMedia, false, media::MediaEnded},
        {true, PS::StoppedState, MS::InvalidMedia, false, media::Ready},
        {true, PS::PlayingState, MS::LoadingMedia, true, media::Ready},
    };
    // A failure outranks the rest: PlayingState with LoadingMedia gives Transitioning, but the
    // same pair with failed set gives Ready, as InvalidMedia does without the flag.
    for (const Case& c : cases) EXPECT_EQ(playStateOf(c.source, c.st, c.ms, c.failed), c.want) << int(c.st) << "/" << int(c.ms);
    for (int s : {1, 8, 10}) EXPECT_TRUE(media::isFinished(s)) << s;
    for (int s : {0, 2, 3, 6, 9}) EXPECT_FALSE(media::isFinished(s)) << s;
}

TEST(MediaPlayerState, takes_web_and_file_addresses_and_guesses_no_host) {
    struct Case { QString address, want; };
    const Case cases[] = {
        {QStringLiteral("http://h/a b.mp3"), QStringLiteral("http://h/a b.mp3")},
        {QStringLiteral(" https://h:81/m/a.mp3 "), QStringLiteral("https://h:81/m/a.mp3")},
        {QStringLiteral("HTTP://H/a.mp3"), QStringLiteral("http://h/a.mp3")},
        {QStringLiteral("/tmp/a.wav"), QStringLiteral("file:///tmp/a.wav")},
        {QStringLiteral("file:///tmp/a.wav"), QStringLiteral("file:///tmp/a.wav")},
        // a stored name holding "http" stands as it is: no fetch from a host "x"
        {QStringLiteral("x/ahttpb.mp3"), QString()},
        {QStringLiteral("127.0.0.1/music_tavroinq_com/a.mp3"), QString()},
        {QStringLiteral("a.mp3"), QString()},
        {QStringLiteral("http:///a.mp3"), QString()},
        {QStringLiteral("javascript:alert(1)"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(media::mediaUrl(c.address).toString(), c.want) << c.address.toStdString();
}

// For the tests that check messages(), which must stay empty even when playing fails.
class MediaPlayerTest : public SuiteTest {};

// Sound (WAV, MP3) and pictures (MOV) made by GStreamer play to their end.
TEST_F(MediaPlayerTest, generated_media_plays_to_its_end) {
    // Declared before the players, so the folder and its files are removed only after the last
    // player is gone.
    QTemporaryDir dir;
    // make writes the file and returns an empty string, or the reason why it could not.
    struct Kind { const char* file; QString (*make)(const QString&); };
    const Kind kinds[] = {{"a.wav", mediatest::wav}, {"a.mp3", mediatest::mp3}, {"a.mov", mediatest::mov}};
    for (const Kind& k : kinds) {
        const QString file = dir.filePath(QString::fromLatin1(k.file));
        // The skip leaves the whole test, so the kinds after this one are not tried either.
        if (const QString why = k.make(file); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
        media::Player p;
        EXPECT_EQ(p.volume(), 50);
        EXPECT_EQ(p.playState(), media::Undefined);
        p.setUrl(file);
        // Playback advances through the event loop, which this macro keeps running for up to 20
        // seconds. Waiting for an error as well ends the wait early when the file cannot be
        // played.
        QTRY_VERIFY_WITH_TIMEOUT(p.playState() == media::MediaEnded || !p.errors().isEmpty(), 20000);
        // A machine without sound output is no failure of the player. Other errors fall through to
        // the check below, which prints them.
        if (!p.errors().isEmpty() && p.lastError().contains(QLatin1String("audio"), Qt::CaseInsensitive))
            GTEST_SKIP() << "no audio output: " << p.lastError().toStdString();
        EXPECT_EQ(p.playState(), media::MediaEnded) << k.file << ": " << p.lastError().toStdString();
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(MediaPlayerTest, a_bad_address_ends_ready_without_a_dialog) {
    media::Player p;
    // An absolute path passes the address check, so the failure comes later, from loading the
    // file, and has to be waited for.
    p.setUrl(QStringLiteral("/nonexistent-folder/none.wav"));
    QTRY_COMPARE_WITH_TIMEOUT(p.playState(), int(media::Ready), 20000);
    EXPECT_FALSE(p.errors().isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

// A refused address plays nothing, is recorded and ends as a failed one, so a
// window's poll goes on to the next title.
TEST_F(MediaPlayerTest, an_address_without_a_server_is_refused_not_guessed) {
    // Must exist before the player, so that of(&p) finds the scripted engine that records the
    // sources p hands over.
    mediatest::ScriptedPlayers scripted;
    media::Player p;
    p.setUrl(QStringLiteral("http://h/a.mp3"));
    auto* e = mediatest::ScriptedPlayers::of(&p);
    ASSERT_NE(e, nullptr);
    // -1 stands for no signal yet. The connection is made after the first setUrl, so only the
    // refusal can set it before the checks.
    int reported = -1;
    QObject::connect(&p, &media::Player::stateChanged, [&](int s) { reported = s; });
    p.setUrl(QStringLiteral("x/ahttpb.mp3"));
    // The refused address reaches the engine as an empty source, which replaces the previous title
    // instead of leaving it in place.
    EXPECT_EQ(e->sources, (QStringList{QStringLiteral("http://h/a.mp3"), QString()}));
    EXPECT_EQ(p.playState(), int(media::Ready));
    EXPECT_EQ(reported, int(media::Ready));
    EXPECT_TRUE(p.lastError().endsWith(QStringLiteral("x/ahttpb.mp3"))) << p.lastError().toStdString();
    // A refusal does not stick: the next good address is passed on and the state leaves Ready.
    p.setUrl(QStringLiteral("http://h/b.mp3"));
    EXPECT_EQ(e->last(), QStringLiteral("http://h/b.mp3"));
    EXPECT_NE(p.playState(), int(media::Ready));
    EXPECT_TRUE(messages().isEmpty());
}

// A tick that fails reports once and stands still until resumed.
TEST(MediaPoller, an_error_halts_the_poll_until_resumed) {
    media::Player p;
    media::Poller poll(&p, nullptr);
    int ticks = 0, reports = 0;
    // The count goes up before the throw, so ticks also counts the failed runs.
    poll.onTick = [&] {
        ++ticks;
        throw std::runtime_error("no such table: usermusic");
    };
    poll.onError = [&](const std::exception&) { ++reports; };
    // Ticks are called by hand, so no timer is needed. The first one throws, is reported and halts
    // the poll; the next two return without running onTick, which leaves both counts at 1.
    poll.tick();
    poll.tick();
    poll.tick();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(poll.halted());
    // Resuming lifts the halt but does not hide a lasting error: it is reported again, so both
    // counts reach 2.
    poll.resume();
    poll.tick();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(reports, 2);
}

} // namespace
