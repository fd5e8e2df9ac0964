#pragma once

#include <array>
#include <cstdint>

namespace zibbo {

class SoundStream;

// One player's place in its sound, as the mixer sees it. Not thread-safe by itself: the
// audio device's lock guards it, since the mixing callback and the player both change it.
//
// A sound cut off in mid-waveform clicks, and so does one that starts there. The player may
// ask for a short fade at either: a fade in shapes the first frames played, a fade out plays
// the frames that would have come next once more, fading, while the position stays where the
// sound stopped. Neither moves the position nor leaves out a frame.
class Voice {
public:
    // The longest fade, in output frames: 5 ms at up to 204.8 kHz.
    static constexpr int maxFadeFrames = 1024;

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

    // The next `frames` output frames played rise from silence to full level.
    void fadeIn(int frames);
    // Keeps the next output frames of the sound, up to `frames`, to be played fading to
    // silence: call before a playing voice stops, moves or lets go of its sound.
    void fadeOut(int frames);
    // Whether the first frame to play is silence, so that starting there cannot click.
    bool startsSilent() const;
    // Whether anything is left to be heard: playing, or a fade out not yet played.
    bool isSounding() const { return playing_ || tailFrames_ > tailDone_; }

    // Adds up to `frames` output frames to `output` and moves on. Stops at the end of the
    // sound, and holds still where the read-ahead has not got to yet. Returns the frames of
    // the sound added (a fade out adds its own frames besides). Never waits and never
    // allocates.
    int mixInto(float* output, int frames, int outputChannels);

private:
    void mixFadeOut(float* output, int frames, int outputChannels);

    SoundStream* sound_ = nullptr;
    uint64_t position_ = 0;  // source frames, 32.32 fixed point
    int64_t index_ = 0;      // the next output frame of the sound's run
    bool playing_ = false;
    int fadeInFrames_ = 0;  // the length of the fade in under way
    int fadeInDone_ = 0;    // its frames played
    // The frames of a fade out, in the sound's kept channels.
    std::array<float, maxFadeFrames * 2> tail_{};
    int tailChannels_ = 1;
    int tailFrames_ = 0;
    int tailDone_ = 0;
};

}  // namespace zibbo
