/*
 * A volume slider made of plain frames, where the position of the knob is the value. An event
 * filter on the knob turns mouse events into drag steps that move the knob and the fill under it.
 * A timer runs while a button is held; its tick keeps the knob on the track, computes the
 * percentage, and sets the title and the mixer. Form_Load must run first, since it sets the fill
 * offset and creates the mixer.
 */
#include "admin/SetVolume.h"
#include "core/ui/controls.h"
#include "core/ui/guard.h"

#include <QMouseEvent>

namespace {
// the slider's geometry carries its meaning: the knob's place is the volume
constexpr int kTrackLeft = 20, kTrackTop = 30, kTrackWidth = 320, kTrackHeight = 24, kKnobWidth = 20;
} // namespace

SetVolume::SetVolume() {
    setWindowTitle(QStringLiteral("音量调节"));
    setFixedSize(kTrackLeft * 2 + kTrackWidth, kTrackTop * 2 + kTrackHeight);
    picActualBackground = ui::make<QFrame>(this, "picActualBackground");
    picActualBackground->setFrameShape(QFrame::StyledPanel);
    picActualBackground->setGeometry(kTrackLeft, kTrackTop, kTrackWidth, kTrackHeight);
    picBackGround = ui::make<QFrame>(picActualBackground, "picBackGround");
    picFakeSlider = ui::make<QFrame>(picBackGround, "picFakeSlider");
    picFakeSlider->setStyleSheet(QStringLiteral("background: #3b82c4;"));
    picRealSlider = ui::make<QFrame>(this, "picRealSlider");
    picRealSlider->setFrameShape(QFrame::Panel);
    picRealSlider->setFrameShadow(QFrame::Raised);
    picRealSlider->setStyleSheet(QStringLiteral("background: #d0d0d0;"));
    picRealSlider->setGeometry(kTrackLeft, kTrackTop, kKnobWidth, kTrackHeight);
    picRealSlider->raise();
    picRealSlider->installEventFilter(this);
    picSlideTMR = ui::make<QTimer>(this, "picSlideTMR");
    picSlideTMR->setInterval(100);
    ui::on(picSlideTMR, &QTimer::timeout, this, &SetVolume::picSlideTMR_Timer);
}

SetVolume::~SetVolume() = default;

// The knob's left edge can travel the track width less the knob width. With a track at 20, width
// 320 and knob 20, travel is 300, so a knob at 170 gives 100 * 150 / 300 = 50. A track no wider
// than the knob returns 0, which also avoids dividing by zero.
int SetVolume::percentOf(int knobLeft, int trackLeft, int trackWidth, int knobWidth) {
    int travel = trackWidth - knobWidth;
    if (travel <= 0) return 0;
    int p = static_cast<int>(100LL * (knobLeft - trackLeft) / travel);
    if (knobLeft < trackLeft) p = 0;
    return qBound(0, p, 100);
}

// Converts the knob's window position into the coordinates of picBackGround, the fill's parent, so
// the fill stays directly beneath the knob.
void SetVolume::placeFill() {
    picFakeSlider->move(picRealSlider->x() - fillOffset_, 0);
}

void SetVolume::Form_Load() {
    const int knob = picRealSlider->width();
    const QRect track = picActualBackground->geometry();
    // Inset by one knob width on both sides. With the constants above it starts at window x 40,
    // which is the fill offset, and at either end of the travel the fill lies outside this frame
    // and is clipped.
    picBackGround->setGeometry(knob, 0, track.width() - 2 * knob, track.height());
    fillOffset_ = track.x() + picBackGround->x();
    picFakeSlider->resize(knob, track.height());
    picRealSlider->move(track.x(), picRealSlider->y());
    placeFill();
    picSlideTMR->stop();
    mixer_.reset(volume::createMixer());
    mixer_->open();   // without a mixer the slider still moves; settings then do nothing
}

bool SetVolume::eventFilter(QObject* o, QEvent* e) {
    if (o == picRealSlider) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            ui::guarded([&] { picRealSlider_MouseDown(m->button(), qRound(m->position().x())); });
            // Returning true consumes the event, so the frame itself does not handle it.
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            ui::guarded([&] { picRealSlider_MouseMove(qRound(m->position().x())); });
            return true;
        }
        case QEvent::MouseButtonRelease:
            ui::guarded([&] { picRealSlider_MouseUp(); });
            return true;
        default: break;
        }
    }
    return ui::FormBase::eventFilter(o, e);
}

void SetVolume::picRealSlider_MouseDown(Qt::MouseButton button, int x) {
    // Any button starts the timer, but only the left one starts a drag.
    picSlideTMR->start();
    if (button == Qt::LeftButton) {
        MovePicture = true;
        initialPicX = x;
    }
}

void SetVolume::picRealSlider_MouseMove(int x) {
    if (!MovePicture) return;
    // x is relative to the knob, so the difference is the step still to make: pressed at 5 and now
    // at 12 moves it 7 to the right. As the knob follows the pointer, initialPicX stays valid for
    // the whole drag.
    picRealSlider->move(picRealSlider->x() - (initialPicX - x), picRealSlider->y());
    placeFill();
}

void SetVolume::picRealSlider_MouseUp() {
    MovePicture = false;
    picSlideTMR->stop();
}

// Mouse moves do not limit the position; this tick pulls the knob back to the track. Reaching
// either end also stops the timer and ends the drag, so a new press is needed to go on.
void SetVolume::picSlideTMR_Timer() {
    const QRect track = picActualBackground->geometry();
    const int knob = picRealSlider->width();
    if (picRealSlider->x() <= track.x()) {
        MovePicture = false;
        picSlideTMR->stop();
        picRealSlider->move(track.x(), picRealSlider->y());
    }
    if (picRealSlider->x() >= track.x() + track.width() - knob) {
        picRealSlider->move(track.x() + track.width() - knob, picRealSlider->y());
        picSlideTMR->stop();
        MovePicture = false;
    }
    placeFill();
    // Read after the limits are applied, so the right end, x = 320, gives exactly 100.
    int percent = percentOf(picRealSlider->x(), track.x(), track.width(), knob);
    setWindowTitle(QStringLiteral("Volume :") + QString::number(percent) + QStringLiteral("%"));
    if (mixer_) mixer_->setVolume(volume::valueOfPercent(percent));
}

UI_REGISTER_MODAL_FORM(SetVolume);
