// The master volume (caption "音量调节"): a knob dragged along a track sets the
// volume from 0 to 100 per cent while it moves.
#pragma once
#include "core/ui/form.h"
#include "platform/volume/volume.h"

#include <QFrame>
#include <QTimer>
#include <memory>

class SetVolume : public ui::FormBase {
    Q_OBJECT
public:
    SetVolume();
    ~SetVolume() override;
    QFrame* picActualBackground;   // the track
    QFrame* picBackGround;         // the fill area, inside the track
    QFrame* picFakeSlider;         // the fill, follows the knob
    QFrame* picRealSlider;         // the knob
    QTimer* picSlideTMR;

    bool MovePicture = false;
    int initialPicX = 0;

    // 100 * (knob left - track left) / (track width - knob width), whole part, 0..100.
    static int percentOf(int knobLeft, int trackLeft, int trackWidth, int knobWidth);

    void picRealSlider_MouseDown(Qt::MouseButton button, int x);
    void picRealSlider_MouseMove(int x);
    void picRealSlider_MouseUp();
    void picSlideTMR_Timer();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int fillOffset_ = 0;
    std::unique_ptr<volume::Mixer> mixer_;
    void placeFill();
};
