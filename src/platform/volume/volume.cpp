/*
 * Drives a playback volume through ALSA, or through a mixer installed with setMixer. createMixer
 * picks between the two; open must succeed before setVolume has an element to act on, and until
 * then setVolume returns false.
 */
#include "platform/volume/volume.h"

#include <alsa/asoundlib.h>
#include <cstdarg>

namespace volume {

namespace {
Mixer* g_mixer = nullptr;

// A machine without a sound card is normal here: keep ALSA's complaints off stderr.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// Lets the caller delete what createMixer returned while the installed mixer stays alive.
class Borrowed : public Mixer {
public:
    explicit Borrowed(Mixer* m) : m_(m) {}
    bool open() override { return m_->open(); }
    bool setVolume(unsigned v) override { return m_->setVolume(v); }
private:
    Mixer* m_;
};
} // namespace

AlsaMixer::~AlsaMixer() { close(); }

// The element belongs to the handle and goes away with it, so both pointers are cleared together.
void AlsaMixer::close() {
    if (handle_) snd_mixer_close(static_cast<snd_mixer_t*>(handle_));
    handle_ = nullptr;
    element_ = nullptr;
}

bool AlsaMixer::open() {
    close();
    snd_lib_error_set_handler(quietAlsa);
    snd_mixer_t* h = nullptr;
    if (snd_mixer_open(&h, 0) < 0) return false;
    // Stored at once so that close can release it on the failure paths below.
    handle_ = h;
    if (snd_mixer_attach(h, "default") < 0 || snd_mixer_selem_register(h, nullptr, nullptr) < 0 || snd_mixer_load(h) < 0) {
        close();
        return false;
    }
    snd_mixer_selem_id_t* sid = nullptr;
    snd_mixer_selem_id_alloca(&sid);
    snd_mixer_selem_id_set_index(sid, 0);
    snd_mixer_selem_id_set_name(sid, "Master");
    snd_mixer_elem_t* e = snd_mixer_find_selem(h, sid);
    if (!e || !snd_mixer_selem_has_playback_volume(e)) {
        e = nullptr;
        for (snd_mixer_elem_t* x = snd_mixer_first_elem(h); x; x = snd_mixer_elem_next(x))
            if (snd_mixer_selem_is_active(x) && snd_mixer_selem_has_playback_volume(x)) { e = x; break; }
    }
    if (!e) {
        close();
        return false;
    }
    element_ = e;
    return true;
}

bool AlsaMixer::setVolume(unsigned value) {
    if (!element_) return false;
    auto* e = static_cast<snd_mixer_elem_t*>(element_);
    long lo = 0, hi = 0;
    if (snd_mixer_selem_get_playback_volume_range(e, &lo, &hi) < 0 || hi < lo) return false;
    if (value > 65535) value = 65535;
    // Rounds to the nearest step: on a range of 0 to 100, 32768 gives 50 and 65535 gives 100. The
    // product is taken in long long because a wide range would overflow a 32-bit long.
    long v = lo + static_cast<long>((static_cast<long long>(hi - lo) * value + 32767) / 65535);
    return snd_mixer_selem_set_playback_volume_all(e, v) == 0;
}

Mixer* createMixer() {
    if (g_mixer) return new Borrowed(g_mixer);
    return new AlsaMixer;
}

void setMixer(Mixer* m) { g_mixer = m; }

unsigned valueOfPercent(int percent) {
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    unsigned n = static_cast<unsigned>(percent) * 65535u;
    unsigned q = n / 100, r = n % 100;
    // For 50 percent the quotient is 32767 with remainder 50; it is odd, so the result is 32768.
    // For 30 percent 19660 is even and stays.
    if (r > 50 || (r == 50 && (q & 1))) ++q;
    return q;
}

} // namespace volume
