#include "platform/audio/Voice.h"

#include <algorithm>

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

}  // namespace

void Voice::setSound(SoundStream* sound) {
    sound_ = sound;
    position_ = 0;
    index_ = 0;
    playing_ = false;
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

int Voice::mixInto(float* output, int frames, int outputChannels) {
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
            addFrames(sound.ring() + slot * kept, kept, count, output + done * outputChannels,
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
