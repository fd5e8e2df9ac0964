#include "platform/audio/Voice.h"

#include <algorithm>

#include "platform/audio/DecodedSound.h"
#include "platform/audio/RateConverter.h"

namespace zibbo {

void Voice::setSound(const DecodedSound* sound, const RateConverter* converter) {
    sound_ = converter ? sound : nullptr;
    converter_ = sound_ ? converter : nullptr;
    position_ = 0;
    playing_ = false;
}

void Voice::seekFrame(int64_t frame) {
    if (!sound_) return;
    position_ = static_cast<uint64_t>(std::clamp<int64_t>(frame, 0, sound_->frames())) << 32;
}

int64_t Voice::frame() const {
    if (!sound_) return 0;
    return std::min(static_cast<int64_t>(position_ >> 32), sound_->frames());
}

int Voice::mixInto(float* output, int frames, int outputChannels) {
    if (!playing_ || !sound_) return 0;
    const int64_t total = sound_->frames();
    const int64_t ready = sound_->framesReady();
    // Frames the converter reads ahead of its position.
    const int64_t lookahead = converter_->reach();
    const float* samples = sound_->samples();
    const int channels = sound_->channels();
    const uint64_t step = converter_->step();
    int done = 0;
    for (; done < frames; ++done) {
        const auto frame = static_cast<int64_t>(position_ >> 32);
        if (frame >= total) {
            position_ = static_cast<uint64_t>(total) << 32;
            playing_ = false;
            break;
        }
        if (ready < total && frame + lookahead >= ready) break;  // the decoder is behind
        converter_->addFrame(
            samples, total, channels, frame, static_cast<uint32_t>(position_ & 0xffffffffu),
            output + static_cast<ptrdiff_t>(done) * outputChannels, outputChannels);
        position_ += step;
    }
    return done;
}

}  // namespace zibbo
