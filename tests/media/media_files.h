// Media files made by the test with GStreamer's command-line tool, and a
// scripted player engine. A missing tool or element skips the test, naming it.
#pragma once
#include "platform/media/player.h"
#include "support/http_server.h"
#include "support/suite_test.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace mediatest {

// "" when the file was made, else why not.
inline QString generate(const QString& file, const QString& pipeline, const QStringList& elements) {
    const QString launch = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    const QString inspect = QStandardPaths::findExecutable(QStringLiteral("gst-inspect-1.0"));
    if (launch.isEmpty() || inspect.isEmpty()) return QStringLiteral("gst-launch-1.0 is not installed (gstreamer1.0-tools)");
    for (const QString& e : elements) {
        QProcess p;
        p.start(inspect, {e});
        if (!p.waitForFinished(20000) || p.exitCode() != 0) return QStringLiteral("GStreamer element %1 is missing").arg(e);
    }
    QProcess p;
    QStringList args{QStringLiteral("-q")};
    args << QProcess::splitCommand(pipeline) << QStringLiteral("!") << QStringLiteral("filesink")
         << QStringLiteral("location=") + file;
    p.start(launch, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0 || !QFileInfo(file).size())
        return QStringLiteral("gst-launch-1.0 could not make %1: %2").arg(file, QString::fromLocal8Bit(p.readAllStandardError()));
    return {};
}
inline QString wav(const QString& file) {
    return generate(file, QStringLiteral("audiotestsrc num-buffers=15 ! wavenc"), {QStringLiteral("audiotestsrc"), QStringLiteral("wavenc"), QStringLiteral("wavparse")});
}
inline QString mp3(const QString& file) {
    return generate(file, QStringLiteral("audiotestsrc num-buffers=15 ! audioconvert ! lamemp3enc"),
                    {QStringLiteral("audiotestsrc"), QStringLiteral("lamemp3enc"), QStringLiteral("mpg123audiodec")});
}
inline QString mov(const QString& file) {
    return generate(file, QStringLiteral("videotestsrc num-buffers=8 ! jpegenc ! qtmux"),
                    {QStringLiteral("videotestsrc"), QStringLiteral("jpegenc"), QStringLiteral("qtmux"), QStringLiteral("qtdemux")});
}

// The player's engine in window tests: records what it was told; the test sets
// the play state.
class ScriptedEngine : public media::Engine {
public:
    QStringList sources;
    int plays = 0, pauses = 0, stops = 0;
    int state = media::Undefined;
    void setSource(const QUrl& url) override {
        sources << url.toString();
        state = url.isEmpty() ? media::Undefined : media::Transitioning;
    }
    void play() override {
        ++plays;
        if (state != media::Transitioning && state != media::Undefined) state = media::Playing;
    }
    void pause() override { ++pauses; state = media::Paused; }
    void stop() override { ++stops; state = media::Stopped; }
    void setVolume(int) override {}
    int playState() const override { return state; }
    QString last() const { return sources.isEmpty() ? QString() : sources.last(); }
};

// Installs the scripted engine for the players made while it lives.
struct ScriptedPlayers {
    ScriptedPlayers() {
        media::setEngineFactory([](QWidget*) { return std::make_unique<ScriptedEngine>(); });
    }
    ~ScriptedPlayers() { media::setEngineFactory({}); }
    static ScriptedEngine* of(media::Player* p) { return static_cast<ScriptedEngine*>(p->engine()); }
};

// A window test on the scripted player, the session connected.
class ScriptedPlayerTest : public SuiteTest {
protected:
    std::unique_ptr<ScriptedPlayers> players;
    void SetUp() override {
        SuiteTest::SetUp();
        players = std::make_unique<ScriptedPlayers>();
        connectSession();
    }
    void TearDown() override {
        SuiteTest::TearDown();
        players.reset();
    }
};

// Generated one.mp3 and two.mp3, served below `folder` ("/x/"): "" when served,
// else why they could not be made.
inline QString serveTwoMp3(const QTemporaryDir& dir, TestHttpServer& http, const QString& folder) {
    for (const char* n : {"one.mp3", "two.mp3"}) {
        const QString name = QString::fromLatin1(n);
        if (const QString why = mp3(dir.filePath(name)); !why.isEmpty()) return why;
        http.serveFile(folder + name, dir.filePath(name), "audio/mpeg");
    }
    return {};
}

// The real player on from its first file: it ends, the tick starts the next (whose
// address ends in `next`), which plays to its end. `skip` says why when this
// machine's player cannot play at all.
inline void expectPlaysOn(media::Player* p, const std::function<void()>& tick, const QString& next, QString* skip) {
    QTRY_VERIFY_WITH_TIMEOUT(p->playState() == media::MediaEnded || !p->errors().isEmpty(), 20000);
    if (!p->errors().isEmpty()) {
        *skip = QStringLiteral("the player could not play: ") + p->lastError();
        return;
    }
    tick();
    EXPECT_TRUE(p->url().endsWith(next)) << p->url().toStdString();
    QTRY_COMPARE_WITH_TIMEOUT(p->playState(), int(media::MediaEnded), 20000);
    EXPECT_TRUE(p->errors().isEmpty()) << p->lastError().toStdString();
}

} // namespace mediatest
