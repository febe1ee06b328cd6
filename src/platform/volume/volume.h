// The master volume: ALSA's simple mixer on the default card ("Master", else the
// first element with a playback volume). Values run from 0 to 65535 and are
// scaled onto the element's own range, every channel alike. Without a sound
// card opening fails quietly and later settings do nothing. Tests install the
// recording double.
#pragma once
#include <QList>

namespace volume {

class Mixer {
public:
    virtual ~Mixer() = default;
    virtual bool open() = 0;                       // false when there is no mixer to drive
    virtual bool setVolume(unsigned value) = 0;    // 0..65535; false when refused
};

class AlsaMixer : public Mixer {
public:
    ~AlsaMixer() override;
    bool open() override;
    bool setVolume(unsigned value) override;
private:
    void close();
    void* handle_ = nullptr;    // snd_mixer_t*
    void* element_ = nullptr;   // snd_mixer_elem_t*
};

class RecordingMixer : public Mixer {
public:
    bool open() override { ++opened; return canOpen; }
    bool setVolume(unsigned value) override { values << value; return canOpen; }
    bool canOpen = true;
    int opened = 0;
    QList<unsigned> values;
};

// A fresh mixer for a window: the installed factory's, else an ALSA mixer.
Mixer* createMixer();
// Tests: the mixer every window gets (not owned); nullptr restores ALSA.
void setMixer(Mixer* m);

// The mixer value of a percentage: p * 65535 / 100, halves rounded to the even number.
unsigned valueOfPercent(int percent);

} // namespace volume
