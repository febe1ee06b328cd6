// The embedded media player: QMediaPlayer with QAudioOutput and QVideoWidget
// behind the few operations the media windows use (set the address, which starts
// playing; play, pause, stop; volume; the play state as a number). Errors are
// recorded, never shown. The back end is made on first use, so a window that
// never plays starts no GStreamer pipeline; tests install a scripted engine.
#pragma once
#include <QMediaPlayer>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QSlider;
class QStackedLayout;
class QTimer;

namespace media {

// The play states the windows test (the numbers the stored windows compare).
enum PlayState {
    Undefined = 0,
    Stopped = 1,
    Paused = 2,
    Playing = 3,
    Buffering = 6,
    MediaEnded = 8,
    Transitioning = 9,
    Ready = 10,
};
// Stopped, ended or ready: the current title is over (or never began).
inline bool isFinished(int state) { return state == Stopped || state == MediaEnded || state == Ready; }

// The play state of what Qt reports: no address yet 0; a failed address 10;
// the end of the media 8; stopped by hand 1; paused 2; loading 9; buffering 6;
// playing 3.
int playStateOf(bool hasSource, QMediaPlayer::PlaybackState st, QMediaPlayer::MediaStatus ms, bool failed);

// An address as the player takes it: a web address (http, https, rtsp, mms, with
// a host) or a file: address as it stands, an absolute local path as a file.
// Anything else (a relative path, a bare host and path) gives nothing: the
// windows join relative paths to their media server's address themselves.
QUrl mediaUrl(const QString& address);

// What plays: QMediaPlayer in the program, a scripted double in tests.
class Engine {
public:
    virtual ~Engine() = default;
    virtual void setSource(const QUrl& url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setVolume(int percent) = 0;
    virtual int playState() const = 0;
    virtual qint64 position() const { return 0; }
    virtual qint64 duration() const { return 0; }
    virtual void setPosition(qint64) {}
    // The widget that shows pictures, or nullptr (sound only, doubles).
    virtual QWidget* videoWidget() { return nullptr; }
    // Called on every change of state and on every error (text).
    std::function<void()> changed;
    std::function<void(const QString&)> failed;
};
using EngineFactory = std::function<std::unique_ptr<Engine>(QWidget* parent)>;
// Tests install a factory; an empty one restores QMediaPlayer.
void setEngineFactory(EngineFactory f);

class Player : public QWidget {
    Q_OBJECT
public:
    explicit Player(QWidget* parent = nullptr);
    ~Player() override;

    // Sets the address and starts it (the player starts on its own). An empty
    // address stops and clears; one that mediaUrl refuses stops, is recorded in
    // errors() and ends as a failed address (Ready).
    void setUrl(const QString& address);
    QString url() const { return url_; }
    void play();    // resumes, or starts again what ended; nothing without an address
    void pause();
    void stop();
    int volume() const { return volume_; }
    void setVolume(int percent);
    int playState() const;
    // Errors of the addresses played, in order (never shown).
    QStringList errors() const { return errors_; }
    QString lastError() const { return errors_.isEmpty() ? QString() : errors_.last(); }
    // The engine, once something was given to play (tests).
    Engine* engine() const { return engine_.get(); }

signals:
    void stateChanged(int state);

private:
    Engine* ensureEngine();
    void syncBar();
    QString url_;
    bool refused_ = false;
    int volume_ = 50;
    QStringList errors_;
    std::unique_ptr<Engine> engine_;
    QStackedLayout* screen_ = nullptr;
    QWidget* blank_ = nullptr;
    QPushButton *playButton_, *pauseButton_, *stopButton_;
    QSlider *seek_, *volumeSlider_;
    QLabel* time_;
    QTimer* barTimer_;
    bool seeking_ = false;
};

} // namespace media
