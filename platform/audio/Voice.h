#pragma once

#include <cstdint>

namespace zibbo {

class SoundStream;

// One player's place in its sound, as the mixer sees it. Not thread-safe by itself: the
// audio device's lock guards it, since the mixing callback and the player both change it.
class Voice {
public:
    // Stopped at the start of the sound's first run; null detaches. The sound must outlive
    // its use here.
    void setSound(SoundStream* sound);
    bool hasSound() const { return sound_ != nullptr; }

    void play() { playing_ = sound_ != nullptr; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Moves to a source frame (clamped to the sound) that plays at output frame `index` of
    // the sound's current run.
    void moveTo(int64_t frame, int64_t index);
    // Source frames played so far; the frame count once finished.
    int64_t frame() const;

    // Adds up to `frames` output frames to `output` and moves on. Stops at the end of the
    // sound, and holds still where the read-ahead has not got to yet. Returns the frames
    // added. Never waits and never allocates.
    int mixInto(float* output, int frames, int outputChannels);

private:
    SoundStream* sound_ = nullptr;
    uint64_t position_ = 0;  // source frames, 32.32 fixed point
    int64_t index_ = 0;      // the next output frame of the sound's run
    bool playing_ = false;
};

}  // namespace zibbo
