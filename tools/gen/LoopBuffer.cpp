#include "LoopBuffer.h"

#include <algorithm>
#include <cmath>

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

double LoopBuffer::peak() const {
    double m = 0;
    for (float v : data) m = std::max(m, double(std::fabs(v)));
    return m;
}

double LoopBuffer::rms() const {
    double sum = 0;
    for (float v : data) sum += double(v) * v;
    return std::sqrt(sum / double(data.size()));
}

double LoopBuffer::activeRms() const {
    const long window = std::max(1L, std::lround(0.05 * rate));
    std::vector<double> windows;
    for (long start = 0; start + window <= frameCount; start += window) {
        double sum = 0;
        for (long f = start; f < start + window; ++f)
            for (int c = 0; c < channelCount; ++c) sum += double(at(f, c)) * at(f, c);
        windows.push_back(sum / double(window * channelCount));
    }
    if (windows.empty()) return rms();
    const double loudest = *std::max_element(windows.begin(), windows.end());
    double sum = 0;
    int count = 0;
    for (double w : windows)
        if (w >= loudest * 0.01) {  // a tenth in RMS is a hundredth in power
            sum += w;
            ++count;
        }
    return count ? std::sqrt(sum / count) : 0.0;
}

void LoopBuffer::scale(double gain) {
    for (float& v : data) v = static_cast<float>(v * gain);
}

void LoopBuffer::normalize(double targetRms, double maxPeak) {
    const double r = activeRms(), p = peak();
    if (r <= 0 || p <= 0) return;
    scale(std::min(targetRms / r, maxPeak / p));
}
