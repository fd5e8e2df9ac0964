#pragma once

#include <cstdint>
#include <vector>

namespace zibbo {

// Band-limited interpolation from one sample rate to another (a Kaiser-windowed sinc read
// from a table). It keeps no state of its own: the caller's cursor says where it is, so a
// sound can be converted piece by piece, seeked and restarted without losing a frame.
class RateConverter {
public:
    static constexpr int phaseCount = 256;    // table rows between two source frames
    static constexpr int zeroCrossings = 16;  // each side, at the lower of the two rates
    static constexpr double cutoff = 0.92;    // of the lower Nyquist frequency
    static constexpr double kaiserBeta = 8.0;

    RateConverter(int sourceRateHz, int targetRateHz);

    int sourceRateHz() const { return sourceRateHz_; }
    int targetRateHz() const { return targetRateHz_; }
    bool isIdentity() const { return sourceRateHz_ == targetRateHz_; }
    // Source frames per target frame, in 32.32 fixed point.
    uint64_t step() const { return step_; }
    // Source frames read on each side of a position: a position p needs the frames
    // p - reach + 1 .. p + reach.
    int reach() const { return reach_; }

    static constexpr int maxOutputChannels = 8;

    // Adds the sound's value at source frame `frame` plus `fraction` (of 2^32) to one output
    // frame. Frames outside 0 .. frameCount - 1 count as silence. A mono source feeds every
    // output channel; otherwise output channel j takes source channel j, the last source
    // channel standing in for missing ones.
    void addFrame(const float* samples, int64_t frameCount, int channels, int64_t frame,
                  uint32_t fraction, float* output, int outputChannels) const;

    // Target frames the whole of `sourceFrames` plays for.
    int64_t targetFrames(int64_t sourceFrames) const;

private:
    int sourceRateHz_;
    int targetRateHz_;
    uint64_t step_;
    int reach_;
    std::vector<float> table_;  // (phaseCount + 1) rows of 2 * reach_ taps
};

}  // namespace zibbo
