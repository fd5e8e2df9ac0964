/*
 * Measures a loop with libebur128 and scales it to a wanted loudness. bringTo measures once and
 * works out the rest, since a gain in dB moves loudness and true peak by the same amount.
 */
#include "LoudnessMeter.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct StateDeleter {
    void operator()(ebur128_state* s) const { ebur128_destroy(&s); }
};

}  // namespace

LoudnessMeter::Reading LoudnessMeter::measure(const LoopBuffer& sound) {
    // Starts as silence, so a failed set-up returns a reading that bringTo turns down.
    Reading r{-HUGE_VAL, -HUGE_VAL};
    std::unique_ptr<ebur128_state, StateDeleter> state(ebur128_init(
        static_cast<unsigned>(sound.channels()), static_cast<unsigned long>(sound.sampleRate()),
        EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK));
    if (!state) return r;
    if (sound.channels() == 1) ebur128_set_channel(state.get(), 0, EBUR128_DUAL_MONO);
    if (ebur128_add_frames_float(state.get(), sound.samples().data(),
                                 static_cast<size_t>(sound.frames())) != EBUR128_SUCCESS)
        return r;
    ebur128_loudness_global(state.get(), &r.integratedLufs);
    double peak = 0;
    for (int c = 0; c < sound.channels(); ++c) {
        double p = 0;
        if (ebur128_true_peak(state.get(), static_cast<unsigned>(c), &p) == EBUR128_SUCCESS)
            peak = std::max(peak, p);
    }
    // The peak is linear: 0.5 becomes about -6 dBTP, and 0 has no logarithm.
    r.truePeakDb = peak > 0 ? 20 * std::log10(peak) : -HUGE_VAL;
    return r;
}

bool LoudnessMeter::bringTo(LoopBuffer& sound, double targetLufs, double maxTruePeakDb,
                            double giveLu, std::string& reason) {
    const Reading r = measure(sound);
    if (!std::isfinite(r.integratedLufs)) {
        reason = "is silent";
        return false;
    }
    double gainDb = targetLufs - r.integratedLufs;
    // For a target of -16, a reading of -20 LUFS with a -3 dBTP peak and a ceiling of -1, the gain
    // is 4, the new peak 1 and the cut 2; the sound passes with a gain of 2 if giveLu is at least
    // 2.
    const double cut = r.truePeakDb + gainDb - maxTruePeakDb;
    if (cut > giveLu) {
        reason = "peaks at " + std::to_string(r.truePeakDb + gainDb) + " dBTP at its loudness";
        return false;
    }
    if (cut > 0) gainDb -= cut;
    sound.scale(std::pow(10.0, gainDb / 20.0));
    return true;
}
