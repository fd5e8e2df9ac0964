/*
 * Adds a decaying echo to a buffer in place, one channel at a time. Each sample feeds four
 * parallel combs, whose sum runs through two all-passes in series before it is mixed onto the dry
 * signal.
 */
#include "Reverb.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// The line must be sized before process(), because pos wraps modulo its length.
struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float feedback = 0.8f;
    float damp = 0.25f;
    float store = 0;
    float process(float x) {
        const float y = line[pos];
        // Smooths what is fed back, so high frequencies die away sooner than low ones.
        store = y * (1 - damp) + store * damp;
        line[pos] = x + store * feedback;
        pos = (pos + 1) % line.size();
        return y;
    }
};

struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
    float process(float x) {
        const float b = line[pos];
        const float y = -x + b;
        line[pos] = x + b * 0.5f;
        pos = (pos + 1) % line.size();
        return y;
    }
};

}  // namespace

void Reverb::room(LoopBuffer& buffer, double wet, double size) {
    const int rate = buffer.sampleRate();
    const std::array<double, 4> combMs = {29.7, 37.1, 41.1, 43.7};
    const std::array<double, 2> allPassMs = {5.0, 1.7};
    for (int c = 0; c < buffer.channels(); ++c) {
        std::array<Comb, 4> combs;
        for (size_t i = 0; i < combs.size(); ++i) {
            // a slightly different room per channel makes stereo width
            combs[i].line.assign(static_cast<size_t>(combMs[i] * rate / 1000.0 * (1.0 + 0.023 * c)),
                                 0.0f);
            // Has to stay below 1, or the echo would not decay.
            combs[i].feedback = static_cast<float>(size);
        }
        std::array<AllPass, 2> passes;
        for (size_t i = 0; i < passes.size(); ++i)
            passes[i].line.assign(static_cast<size_t>(allPassMs[i] * rate / 1000.0), 0.0f);
        const long n = buffer.frames();
        std::vector<float> dry(static_cast<size_t>(n));
        for (long f = 0; f < n; ++f) dry[f] = buffer.at(f, c);
        // The delay lines are not cleared between passes: the first only fills them, the second
        // writes.
        for (int pass = 0; pass < 2; ++pass)
            for (long f = 0; f < n; ++f) {
                // A quarter each, since four comb outputs are summed.
                const float x = dry[f] * 0.25f;
                float y = 0;
                for (auto& comb : combs) y += comb.process(x);
                for (auto& ap : passes) y = ap.process(y);
                if (pass == 1) buffer.at(f, c) = static_cast<float>(dry[f] + wet * y);
            }
    }
}
