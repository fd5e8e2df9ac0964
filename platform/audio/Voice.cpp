#include "platform/audio/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/SoundStream.h"

namespace zibbo {

namespace {

void addFrames(const float* in, int inChannels, int64_t count, float* out, int outChannels) {
    if (inChannels == 1) {
        for (int64_t k = 0; k < count; ++k) {
            for (int j = 0; j < outChannels; ++j) out[k * outChannels + j] += in[k];
        }
        return;
    }
    // Output channel j takes source channel j, the last one standing in for missing ones.
    for (int64_t k = 0; k < count; ++k) {
        for (int j = 0; j < outChannels; ++j)
            out[k * outChannels + j] += in[k * inChannels + std::min(j, inChannels - 1)];
    }
}

// Louder than this, a first frame would click when a sound starts on it: about -60 dBFS.
constexpr float silenceLevel = 0.001f;

// The level of frame k of a fade of n frames, rising from silence: a raised-sine curve, which
// starts and ends without a corner. Falling fades read it backwards.
float fadeGain(int k, int n) {
    const double s = std::sin(std::numbers::pi / 2 * (k + 1) / (n + 1));
    return static_cast<float>(s * s);
}

}  // namespace

void Voice::setSound(SoundStream* sound) {
    sound_ = sound;
    position_ = 0;
    index_ = 0;
    playing_ = false;
    fadeInFrames_ = fadeInDone_ = 0;
}

void Voice::moveTo(int64_t frame, int64_t index) {
    if (!sound_) return;
    position_ = static_cast<uint64_t>(std::clamp<int64_t>(frame, 0, sound_->frames())) << 32;
    index_ = index;
}

int64_t Voice::frame() const {
    if (!sound_) return 0;
    return std::min(static_cast<int64_t>(position_ >> 32), sound_->frames());
}

void Voice::fadeIn(int frames) {
    fadeInFrames_ = std::clamp(frames, 0, maxFadeFrames);
    fadeInDone_ = 0;
}

bool Voice::startsSilent() const {
    if (!sound_) return true;
    const SoundStream& sound = *sound_;
    if (index_ >= sound.runFrames()) return true;
    if (index_ >= sound.framesReady()) return false;  // not known yet
    const int kept = sound.keptChannels();
    const float* frame = sound.ring() + (index_ % sound.capacity()) * kept;
    return std::all_of(frame, frame + kept, [](float v) { return std::abs(v) <= silenceLevel; });
}

void Voice::fadeOut(int frames) {
    // What is left of an earlier fade out goes on under the new one.
    const int before = std::max(tailFrames_ - tailDone_, 0);
    for (int k = 0; k < before; ++k) {
        tail_[2 * k] = tail_[2 * (tailDone_ + k)];
        tail_[2 * k + 1] = tail_[2 * (tailDone_ + k) + 1];
    }
    tailDone_ = 0;
    tailFrames_ = before;
    if (!playing_ || !sound_) return;
    const SoundStream& sound = *sound_;
    const int n = std::clamp(frames, 0, maxFadeFrames);
    // Only the frames the read-ahead has made, up to the sound's end.
    const auto count = static_cast<int>(
        std::clamp<int64_t>(std::min(sound.framesReady(), sound.runFrames()) - index_, 0, n));
    const int kept = sound.keptChannels();
    for (int k = 0; k < count; ++k) {
        const float* in = sound.ring() + ((index_ + k) % sound.capacity()) * kept;
        float gain = fadeGain(n - 1 - k, n);
        // A fade in still under way goes on shaping the frames it would have shaped.
        if (fadeInDone_ + k < fadeInFrames_) gain *= fadeGain(fadeInDone_ + k, fadeInFrames_);
        const float left = in[0] * gain;
        const float right = in[kept - 1] * gain;
        if (k < before) {
            tail_[2 * k] += left;
            tail_[2 * k + 1] += right;
        } else {
            tail_[2 * k] = left;
            tail_[2 * k + 1] = right;
        }
    }
    tailFrames_ = std::max(before, count);
    fadeInFrames_ = fadeInDone_ = 0;
}

void Voice::mixFadeOut(float* output, int frames, int outputChannels) {
    const int count = std::min(frames, tailFrames_ - tailDone_);
    if (count <= 0) return;
    addFrames(tail_.data() + 2 * tailDone_, 2, count, output, outputChannels);
    tailDone_ += count;
}

int Voice::mixInto(float* output, int frames, int outputChannels) {
    mixFadeOut(output, frames, outputChannels);
    if (!playing_ || !sound_) return 0;
    SoundStream& sound = *sound_;
    const uint64_t end = static_cast<uint64_t>(sound.frames()) << 32;
    const uint64_t step = sound.step();
    if (position_ >= end) {
        position_ = end;
        playing_ = false;
        return 0;
    }
    // Output frames until the position passes the sound's last frame.
    const auto left = static_cast<int64_t>((end - position_ + step - 1) / step);
    const int64_t wanted = std::min<int64_t>(frames, left);
    const int64_t ready = sound.framesReady();
    const int64_t capacity = sound.capacity();
    const int kept = sound.keptChannels();
    int64_t done = 0;
    while (done < wanted) {
        int64_t count = wanted - done;
        if (index_ < ready) {
            const int64_t slot = index_ % capacity;
            count = std::min({count, ready - index_, capacity - slot});
            float* out = output + done * outputChannels;
            const float* in = sound.ring() + slot * kept;
            int64_t plain = 0;
            // The frames of a fade in, one by one at their level; the rest as they are.
            for (; plain < count && fadeInDone_ < fadeInFrames_; ++plain, ++fadeInDone_) {
                const float gain = fadeGain(fadeInDone_, fadeInFrames_);
                for (int j = 0; j < outputChannels; ++j)
                    out[plain * outputChannels + j] +=
                        gain * in[plain * kept + std::min(j, kept - 1)];
            }
            addFrames(in + plain * kept, kept, count - plain, out + plain * outputChannels,
                      outputChannels);
        } else if (ready < sound.runFrames()) {
            break;  // the read-ahead is behind
        }
        // Otherwise past the run's last converted frame: the rounding's last frame is silent.
        done += count;
        index_ += count;
        position_ += static_cast<uint64_t>(count) * step;
    }
    if (done == left) {
        position_ = end;
        playing_ = false;
    }
    sound.release(index_);
    return static_cast<int>(done);
}

}  // namespace zibbo
