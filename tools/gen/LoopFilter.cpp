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

void LoopFilter::holdTogether(LoopBuffer& sound, double minCorrelation, double windowSeconds) {
    if (sound.channels() != 2) return;
    const long n = sound.frames();
    const long hop = std::max(1L, std::lround(windowSeconds * sound.sampleRate() / 2));
    const long blocks = std::max(1L, (n + hop - 1) / hop);
    // mid and side energy of each hop; a window is two hops
    std::vector<double> mid(size_t(blocks), 0.0), side(size_t(blocks), 0.0);
    for (long f = 0; f < n; ++f) {
        const double l = sound.at(f, 0), r = sound.at(f, 1);
        mid[size_t(f / hop)] += (l + r) * (l + r);
        side[size_t(f / hop)] += (l - r) * (l - r);
    }
    // With the side scaled by g the correlation is (M - g^2 S) / (M + g^2 S): the largest g that
    // keeps it at the floor, for the window centred on each hop's start.
    std::vector<double> gain(size_t(blocks), 1.0);
    const double c = minCorrelation;
    for (long b = 0; b < blocks; ++b) {
        const size_t before = size_t((b + blocks - 1) % blocks), at = size_t(b);
        const double m = mid[before] + mid[at], sd = side[before] + side[at];
        if (sd > 0 && (m - sd) < c * (m + sd))
            gain[at] = std::sqrt(std::max(0.0, m * (1 - c) / (sd * (1 + c))));
    }
    // each hop's start takes the lower of its own window's gain and its neighbours', so the
    // glide in between never lets a window through above its floor
    std::vector<double> held(gain);
    for (long b = 0; b < blocks; ++b)
        held[size_t(b)] = std::min({gain[size_t((b + blocks - 1) % blocks)], gain[size_t(b)],
                                    gain[size_t((b + 1) % blocks)]});
    for (long f = 0; f < n; ++f) {
        const long b = f / hop;
        const double x = double(f - b * hop) / double(hop);
        const double g = held[size_t(b)] + (held[size_t((b + 1) % blocks)] - held[size_t(b)]) * x;
        if (g >= 1.0) continue;
        const double l = sound.at(f, 0), r = sound.at(f, 1);
        const double m = 0.5 * (l + r), sd = 0.5 * (l - r) * g;
        sound.at(f, 0) = static_cast<float>(m + sd);
        sound.at(f, 1) = static_cast<float>(m - sd);
    }
}
