#include "LoopFilter.h"

#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// the Q of each second-order section of an eighth-order Butterworth low-pass
constexpr double butterworth8Q[] = {0.5098, 0.6013, 0.9000, 2.5629};
constexpr double warmUpSeconds = 2.0;     // far longer than any of these filters rings
constexpr double halfRateCutShare = 0.9;  // of the new Nyquist frequency

}  // namespace

void LoopFilter::bandLimit(LoopBuffer& sound, double lowCutHz, double highCutHz) {
    const int rate = sound.sampleRate();
    const long warmUp = std::min(sound.frames(), std::lround(warmUpSeconds * rate));
    for (int c = 0; c < sound.channels(); ++c) {
        std::vector<Synth::Biquad> chain;
        if (lowCutHz > 0) chain.push_back(Synth::Biquad::highPass(rate, lowCutHz, M_SQRT1_2));
        if (highCutHz > 0)
            for (double q : butterworth8Q)
                chain.push_back(Synth::Biquad::lowPass(rate, highCutHz, q));
        const auto run = [&](float x) {
            for (Synth::Biquad& b : chain) x = b.process(x);
            return x;
        };
        for (long f = sound.frames() - warmUp; f < sound.frames(); ++f) run(sound.at(f, c));
        for (long f = 0; f < sound.frames(); ++f) sound.at(f, c) = run(sound.at(f, c));
    }
}

LoopBuffer LoopFilter::halfRate(const LoopBuffer& sound) {
    LoopBuffer filtered = sound;
    bandLimit(filtered, 0, halfRateCutShare * sound.sampleRate() / 4.0);
    LoopBuffer out(sound.sampleRate() / 2, sound.channels(), sound.seconds());
    for (long f = 0; f < out.frames(); ++f)
        for (int c = 0; c < sound.channels(); ++c) out.at(f, c) = filtered.at(2 * f, c);
    return out;
}
