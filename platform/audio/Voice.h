#pragma once

#include <cstdint>

namespace zibbo {

class DecodedSound;
class RateConverter;

// One player's place in its sound, as the mixer sees it. Not thread-safe by itself: the
// audio device's lock guards it, since the mixing callback and the player both change it.
class Voice {
public:
    // Stopped at the start of the sound; null detaches. The sound and converter must
    // outlive their use here.
    void setSound(const DecodedSound* sound, const RateConverter* converter);
    bool hasSound() const { return sound_ != nullptr; }

    void play() { playing_ = sound_ != nullptr; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Moves to a source frame, clamped to the sound.
    void seekFrame(int64_t frame);
    // Source frames played so far; the frame count once finished.
    int64_t frame() const;

    // Adds up to `frames` output frames to `output` and moves on. Stops at the end of the
    // sound, and holds still where the decoder has not got to yet. Returns the frames added.
    int mixInto(float* output, int frames, int outputChannels);

private:
    const DecodedSound* sound_ = nullptr;
    const RateConverter* converter_ = nullptr;
    uint64_t position_ = 0;  // source frames, 32.32 fixed point
    bool playing_ = false;
};

}  // namespace zibbo
