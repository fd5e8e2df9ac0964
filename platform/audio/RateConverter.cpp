#include "platform/audio/RateConverter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zibbo {

namespace {

double besselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 50; ++k) {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
        if (term < sum * 1e-12) break;
    }
    return sum;
}

double sinc(double x) {
    if (std::abs(x) < 1e-12) return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

}  // namespace

RateConverter::RateConverter(int sourceRateHz, int targetRateHz)
    : sourceRateHz_(sourceRateHz), targetRateHz_(targetRateHz) {
    step_ = (static_cast<uint64_t>(sourceRateHz) << 32) / static_cast<uint64_t>(targetRateHz);
    if (isIdentity()) {
        reach_ = 1;
        return;
    }
    // Going down in rate the filter must cut below the target's Nyquist frequency, which
    // widens it in source frames.
    const double scale = std::min(1.0, static_cast<double>(targetRateHz) / sourceRateHz);
    const double bandwidth = cutoff * scale;
    const double halfWidth = zeroCrossings / scale;
    reach_ = static_cast<int>(std::ceil(halfWidth));
    const int taps = 2 * reach_;
    table_.assign(static_cast<size_t>((phaseCount + 1) * taps), 0.0f);
    const double windowNorm = besselI0(kaiserBeta);
    for (int p = 0; p <= phaseCount; ++p) {
        const double fraction = static_cast<double>(p) / phaseCount;
        float* row = &table_[static_cast<size_t>(p * taps)];
        double sum = 0.0;
        for (int m = 0; m < taps; ++m) {
            // Tap m weighs the source frame (position - reach + 1 + m).
            const double distance = fraction + (reach_ - 1) - m;
            const double w = distance / halfWidth;
            const double window = std::abs(w) >= 1.0
                                      ? 0.0
                                      : besselI0(kaiserBeta * std::sqrt(1.0 - w * w)) / windowNorm;
            const double value = bandwidth * sinc(bandwidth * distance) * window;
            row[m] = static_cast<float>(value);
            sum += value;
        }
        // Unity gain at every phase, so a constant stays constant.
        for (int m = 0; m < taps; ++m) row[m] = static_cast<float>(row[m] / sum);
    }
}

void RateConverter::addFrame(const float* samples, int64_t frameCount, int channels, int64_t frame,
                             uint32_t fraction, float* output, int outputChannels) const {
    const int used = std::min({channels, outputChannels, maxOutputChannels});
    float values[maxOutputChannels] = {};
    if (isIdentity()) {
        if (frame >= 0 && frame < frameCount) {
            for (int c = 0; c < used; ++c) values[c] = samples[frame * channels + c];
        }
    } else {
        const int taps = 2 * reach_;
        // Two neighbouring table rows, blended by what is left of the fraction.
        const uint64_t scaled = static_cast<uint64_t>(fraction) * phaseCount;
        const auto row = static_cast<int>(scaled >> 32);
        const float blend = static_cast<float>(scaled & 0xffffffffu) * (1.0f / 4294967296.0f);
        const float* lower = &table_[static_cast<size_t>(row * taps)];
        const float* upper = lower + taps;
        const int64_t first = frame - reach_ + 1;
        const int begin = first < 0 ? static_cast<int>(std::min<int64_t>(taps, -first)) : 0;
        const int end = static_cast<int>(std::clamp<int64_t>(frameCount - first, 0, taps));
        for (int m = begin; m < end; ++m) {
            const float weight = lower[m] + (upper[m] - lower[m]) * blend;
            const float* source = samples + (first + m) * channels;
            for (int c = 0; c < used; ++c) values[c] += weight * source[c];
        }
    }
    for (int j = 0; j < outputChannels; ++j) output[j] += values[std::min(j, used - 1)];
}

int64_t RateConverter::targetFrames(int64_t sourceFrames) const {
    // Positions 0, step, 2 step ... while still inside the sound.
    // Fits 64 bits for sounds of up to 2^32 frames, a day at any common rate.
    const uint64_t end = static_cast<uint64_t>(sourceFrames) << 32;
    return static_cast<int64_t>((end + step_ - 1) / step_);
}

}  // namespace zibbo
