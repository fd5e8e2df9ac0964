/*
 * Holds the interleaved float samples of a repeating sound. add and at reach them through index,
 * which wraps any frame into the loop, while removeDc, scale and fadeEnds rework the whole buffer
 * in place.
 */
#include "LoopBuffer.h"

#include <algorithm>
#include <cmath>

// At least one frame is kept, because index takes its remainder by frameCount.
LoopBuffer::LoopBuffer(int sampleRate, int channels, double seconds)
    : rate(sampleRate),
      channelCount(channels),
      frameCount(std::max(1L, std::lround(seconds * sampleRate))),
      data(static_cast<size_t>(frameCount * channels), 0.0f) {}

void LoopBuffer::add(long frame, float value, float pan) {
    if (channelCount == 1) {
        data[index(frame, 0)] += value;
        return;
    }
    // Pan 0 gives an angle of pi/4, where cos times sqrt 2 is 1, so a centred sample reaches both
    // channels unchanged; pan -1 gives 1.414 and 0.
    const double angle = (pan + 1.0) * M_PI / 4.0;
    data[index(frame, 0)] += static_cast<float>(value * std::cos(angle) * M_SQRT2);
    data[index(frame, 1)] += static_cast<float>(value * std::sin(angle) * M_SQRT2);
}

void LoopBuffer::removeDc() {
    for (int c = 0; c < channelCount; ++c) {
        double sum = 0;
        for (long f = 0; f < frameCount; ++f) sum += at(f, c);
        const float mean = static_cast<float>(sum / frameCount);
        for (long f = 0; f < frameCount; ++f) at(f, c) -= mean;
    }
}

void LoopBuffer::scale(double gain) {
    for (float& v : data) v = static_cast<float>(v * gain);
}

void LoopBuffer::fadeEnds(double seconds) {
    // Half the frames at most, so the two fades never overlap.
    const long n = std::min(frameCount / 2, std::lround(seconds * rate));
    for (long i = 0; i < n; ++i) {
        // the outermost frames are silent: frame 0 and frame n - 1 from the end take gain 0
        const float gain = static_cast<float>(0.5 - 0.5 * std::cos(M_PI * double(i) / double(n)));
        for (int c = 0; c < channelCount; ++c) {
            at(i, c) *= gain;
            at(frameCount - 1 - i, c) *= gain;
        }
    }
}
