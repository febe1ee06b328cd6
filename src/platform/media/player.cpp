/*
 * Turns an address into media playing inside a widget with its own control bar. setUrl filters the
 * address through mediaUrl, makes the engine on first use, hands it the source and starts it; the
 * buttons and the volume slider call the same Player methods a window would. News flows back
 * through the engine's two callbacks: failed appends to the error list, changed refreshes the bar
 * and emits stateChanged with the current state number. Position is not reported that way, so a
 * half-second timer polls it for the bar.
 */
#include "platform/media/player.h"

#include <QAudioOutput>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStackedLayout>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace media {

// The order of the tests decides. At the end of the media Qt also reports StoppedState, so
// EndOfMedia gives 8 here where testing st first would give 1. A failure outranks even a missing
// source.
int playStateOf(bool hasSource, QMediaPlayer::PlaybackState st, QMediaPlayer::MediaStatus ms, bool failed) {
    if (failed || ms == QMediaPlayer::InvalidMedia) return Ready;
    if (!hasSource || ms == QMediaPlayer::NoMedia) return Undefined;
    if (ms == QMediaPlayer::EndOfMedia) return MediaEnded;
    if (ms == QMediaPlayer::LoadingMedia) return Transitioning;
    switch (st) {
    case QMediaPlayer::PausedState: return Paused;
    case QMediaPlayer::StoppedState: return Stopped;
    case QMediaPlayer::PlayingState:
        return ms == QMediaPlayer::BufferingMedia || ms == QMediaPlayer::StalledMedia ? Buffering : Playing;
    }
    return Undefined;
}

QUrl mediaUrl(const QString& address) {
    const QString a = address.trimmed();
    if (a.isEmpty()) return {};
    // fromLocalFile keeps characters such as # in the file name; parsed as a URL, /srv/a#1.mp4
    // would lose #1 to the fragment.
    if (QDir::isAbsolutePath(a) && !a.contains(QLatin1String("://"))) return QUrl::fromLocalFile(a);
    const QUrl u(a, QUrl::TolerantMode);
    const QString s = u.scheme().toLower();
    if (s == QLatin1String("file")) return u;
    if ((s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("rtsp") || s == QLatin1String("mms")) &&
        !u.host().isEmpty())
        return u;
    // a relative path, or a host guessed from its first word, would fetch from
    // somewhere no server setting names
    return {};
}

namespace {

class QtEngine : public Engine {
public:
    explicit QtEngine(QWidget* parent) {
        video_ = new QVideoWidget(parent);
        video_->setObjectName(QStringLiteral("video"));
        audio_.setVolume(0.5f);
        player_.setAudioOutput(&audio_);
        player_.setVideoOutput(video_);
        QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &player_, [this](QMediaPlayer::MediaStatus ms) {
            // Cleared before changed runs, because its listener reads playState() at once and
            // would still get 9.
            if (ms != QMediaPlayer::LoadingMedia) loading_ = false;
            if (changed) changed();
        });
        QObject::connect(&player_, &QMediaPlayer::playbackStateChanged, &player_, [this] {
            if (changed) changed();
        });
        QObject::connect(&player_, &QMediaPlayer::errorOccurred, &player_, [this](QMediaPlayer::Error e, const QString& text) {
            if (e == QMediaPlayer::NoError) return;
            // Flags first, then failed, then changed: whoever hears of the change finds the error
            // text recorded and playState() at Ready.
            failed_ = true;
            loading_ = false;
            if (failed) failed(text.isEmpty() ? QStringLiteral("media error %1").arg(int(e)) : text);
            if (changed) changed();
        });
    }
    ~QtEngine() override {
        // nothing of the player reaches the widget while both go
        QObject::disconnect(&player_, nullptr, nullptr, nullptr);
        changed = {};
        failed = {};
        player_.stop();
        // player_ outlives this body, so it lets go of the widget before the widget is deleted.
        player_.setVideoOutput(nullptr);
        delete video_;
    }
    // The flags are set before player_.setSource, as that call can emit status changes whose
    // handlers read them. loading_ makes playState() answer 9 at once, so an EndOfMedia left by
    // the previous title is not taken for the end of the new one. An empty url unloads and leaves
    // state 0.
    void setSource(const QUrl& url) override {
        failed_ = false;
        loading_ = !url.isEmpty();
        hasSource_ = !url.isEmpty();
        player_.setSource(url);
    }
    void play() override {
        if (hasSource_) player_.play();
    }
    void pause() override { if (hasSource_) player_.pause(); }
    void stop() override { if (hasSource_) player_.stop(); }
    // Qt takes 0.0 to 1.0: 35 becomes 0.35, and 150 is clamped to 100 and becomes 1.0.
    void setVolume(int percent) override { audio_.setVolume(float(qBound(0, percent, 100)) / 100.0f); }
    int playState() const override {
        if (loading_ && !failed_) return Transitioning;
        return playStateOf(hasSource_, player_.playbackState(), player_.mediaStatus(), failed_);
    }
    qint64 position() const override { return player_.position(); }
    qint64 duration() const override { return player_.duration(); }
    void setPosition(qint64 ms) override { player_.setPosition(ms); }
    QWidget* videoWidget() override { return video_; }

private:
    QMediaPlayer player_;
    QAudioOutput audio_;
    QVideoWidget* video_ = nullptr;
    bool failed_ = false;
    bool loading_ = false;
    bool hasSource_ = false;
};

EngineFactory g_factory;

QPushButton* barButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setFixedSize(30, 24);
    return b;
}

// Negative times show as zero, and hours appear from 3600000 ms on: 65000 gives 01:05, 3725000
// gives 1:02:05.
QString clock(qint64 ms) {
    return QTime(0, 0).addMSecs(int(qMax<qint64>(0, ms))).toString(ms >= 3600000 ? QStringLiteral("H:mm:ss") : QStringLiteral("mm:ss"));
}

} // namespace

// Read when a player makes its engine, so a player that already has one keeps it.
void setEngineFactory(EngineFactory f) { g_factory = std::move(f); }

Player::Player(QWidget* parent) : QWidget(parent) {
    blank_ = new QWidget(this);
    blank_->setAutoFillBackground(true);
    QPalette p = blank_->palette();
    p.setColor(QPalette::Window, Qt::black);
    blank_->setPalette(p);
    blank_->setMinimumSize(80, 40);
    screen_ = new QStackedLayout;
    // The first page added is the one shown: the area stays black until ensureEngine adds a video
    // widget, and for good with a sound-only engine.
    screen_->addWidget(blank_);

    // the player's own control bar: the user plays, pauses, stops, seeks and sets
    // the volume here as well
    playButton_ = barButton(this, "playerPlay", QStyle::SP_MediaPlay, QStringLiteral("播放"));
    pauseButton_ = barButton(this, "playerPause", QStyle::SP_MediaPause, QStringLiteral("暂停"));
    stopButton_ = barButton(this, "playerStop", QStyle::SP_MediaStop, QStringLiteral("停止"));
    seek_ = new QSlider(Qt::Horizontal, this);
    seek_->setObjectName(QStringLiteral("playerSeek"));
    seek_->setMinimumWidth(40);
    time_ = new QLabel(this);
    time_->setObjectName(QStringLiteral("playerTime"));
    time_->setText(QStringLiteral("00:00 / 00:00"));
    time_->setMinimumWidth(time_->sizeHint().width());
    volumeSlider_ = new QSlider(Qt::Horizontal, this);
    volumeSlider_->setObjectName(QStringLiteral("playerVolume"));
    volumeSlider_->setRange(0, 100);
    // Set before the slider is connected, so building the bar does not call setVolume.
    volumeSlider_->setValue(volume_);
    volumeSlider_->setFixedWidth(70);
    volumeSlider_->setToolTip(QStringLiteral("音量"));
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(playButton_);
    bar->addWidget(pauseButton_);
    bar->addWidget(stopButton_);
    bar->addWidget(seek_, 1);
    bar->addWidget(time_);
    bar->addWidget(volumeSlider_);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addLayout(screen_, 1);
    v->addLayout(bar);

    connect(playButton_, &QPushButton::clicked, this, &Player::play);
    connect(pauseButton_, &QPushButton::clicked, this, &Player::pause);
    connect(stopButton_, &QPushButton::clicked, this, &Player::stop);
    connect(volumeSlider_, &QSlider::valueChanged, this, [this](int v) { setVolume(v); });
    // While the handle is held syncBar leaves the slider alone; otherwise the timer would pull it
    // back to the playing position.
    connect(seek_, &QSlider::sliderPressed, this, [this] { seeking_ = true; });
    connect(seek_, &QSlider::sliderReleased, this, [this] {
        seeking_ = false;
        // The slider counts whole seconds, the engine milliseconds: 90 becomes 90000, computed in
        // 64 bits.
        if (engine_) engine_->setPosition(seek_->value() * 1000LL);
    });
    barTimer_ = new QTimer(this);
    barTimer_->setInterval(500);
    connect(barTimer_, &QTimer::timeout, this, &Player::syncBar);
}

Player::~Player() {
    if (engine_) {
        // An engine being torn down may still report a change; with the callbacks empty it cannot
        // emit from a Player that is going away.
        engine_->changed = {};
        engine_->failed = {};
    }
    engine_.reset();
}

Engine* Player::ensureEngine() {
    if (!engine_) {
        engine_ = g_factory ? g_factory(this) : std::make_unique<QtEngine>(this);
        // The volume may have been set before there was an engine; volume_ kept it until now.
        engine_->setVolume(volume_);
        engine_->changed = [this] {
            syncBar();
            emit stateChanged(playState());
        };
        // url_ is read when the error arrives, so setUrl stores it before giving the engine a
        // source.
        engine_->failed = [this](const QString& text) { errors_ << url_ + QStringLiteral(": ") + text; };
        if (QWidget* video = engine_->videoWidget()) {
            screen_->addWidget(video);
            screen_->setCurrentWidget(video);
        }
        barTimer_->start();
    }
    return engine_.get();
}

void Player::setUrl(const QString& address) {
    url_ = address;
    const QUrl u = mediaUrl(address);
    // Blank input is a wish to clear, not a refusal; the next setUrl works the flag out afresh.
    refused_ = u.isEmpty() && !address.trimmed().isEmpty();
    if (refused_) errors_ << QStringLiteral("无法播放的地址（不是完整的网页地址或本机文件）：") + address;
    if (u.isEmpty() && !engine_) {
        if (refused_) emit stateChanged(playState());
        return;
    }
    Engine* e = ensureEngine();
    // An empty url goes to the engine as well, to unload what played before.
    e->setSource(u);
    if (!u.isEmpty()) e->play();
    syncBar();
    // The engine knows nothing of a refusal and may report no change, so the signal is sent from
    // here.
    if (refused_) emit stateChanged(playState());
}

void Player::play() {
    if (engine_) engine_->play();
}
void Player::pause() {
    if (engine_) engine_->pause();
}
void Player::stop() {
    if (engine_) engine_->stop();
}
void Player::setVolume(int percent) {
    volume_ = qBound(0, percent, 100);
    // Moving the slider calls back into setVolume; that second call finds the slider already at
    // volume_, which ends the round.
    if (volumeSlider_->value() != volume_) volumeSlider_->setValue(volume_);
    if (engine_) engine_->setVolume(volume_);
}
int Player::playState() const {
    // a refused address ends as a failed one does
    if (refused_) return Ready;
    return engine_ ? engine_->playState() : Undefined;
}

void Player::syncBar() {
    if (!engine_) return;
    const qint64 d = engine_->duration(), pos = engine_->position();
    if (!seeking_) {
        // Range before value, as a slider clamps its value: with the range still 0 to 0, second 95
        // would become 0.
        seek_->setRange(0, int(d / 1000));
        seek_->setValue(int(pos / 1000));
    }
    time_->setText(clock(pos) + QStringLiteral(" / ") + clock(d));
}

} // namespace media
