#pragma once

#include <vector>

// A sound that repeats: writing past the end wraps round to the start, so the tail of anything
// that rings over the loop point is heard at the beginning and the joint never clicks.
class LoopBuffer {
public:
    LoopBuffer(int sampleRate, int channels, double seconds);

    int sampleRate() const { return rate; }
    int channels() const { return channelCount; }
    long frames() const { return frameCount; }
    double seconds() const { return double(frameCount) / rate; }

    float& at(long frame, int channel) { return data[index(frame, channel)]; }
    float at(long frame, int channel) const { return data[index(frame, channel)]; }
    // Adds a mono sample to every channel with a constant-power pan (-1 left .. 1 right).
    void add(long frame, float value, float pan = 0);

    void removeDc();
    // The first and the last `seconds` rise from and fall to silence along a raised cosine, so a
    // player that starts the sound from nothing, or stops at its end, does not click.
    void fadeEnds(double seconds);
    void scale(double gain);

    const std::vector<float>& samples() const { return data; }

private:
    long index(long frame, int channel) const {
        long f = frame % frameCount;
        if (f < 0) f += frameCount;
        return f * channelCount + channel;
    }

    int rate;
    int channelCount;
    long frameCount;
    std::vector<float> data;
};
