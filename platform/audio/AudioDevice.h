#pragma once

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace zibbo {

class Voice;

// The one audio output of the game: SDL's audio subsystem with one open device, whose
// callback mixes every attached voice. Created once, before the players, by whoever owns
// them, and destroyed after them. When no device can be had the reason is kept and the game
// goes on silently: the device is tried once, not again at every sound.
//
// The sound system can take a while to answer. The device opens when it is first asked about,
// or earlier on a thread of its own if asked to: the question then waits for that answer.
class AudioDevice {
public:
    // The rate the game's music is made at, so the music, which plays all the time, is mixed
    // without conversion; only the shorter effects are converted.
    static constexpr int preferredRateHz = 44100;
    static constexpr int outputChannels = 2;
    // Frames per callback: about 186 ms at 44.1 kHz, under one animation period (300 ms), which
    // is how closely the game follows a sound anyway. It bounds the delay before a sound starts;
    // its inverse is how often the audio thread wakes: about 5 times a second, and about 14 on
    // PulseAudio, whose client wakes several times per callback.
    static constexpr int bufferFrames = 8192;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Starts opening the device on a thread of its own.
    void openInBackground();

    bool isOpen() const;
    // Why there is no device; empty when it is open.
    const std::string& failure() const;
    int rateHz() const;
    // The audio driver in use (for instance "pulseaudio", "alsa", "dummy"), or empty.
    std::string driverName() const;

    // The program is ending: the device stops mixing at once (no voice is touched after this)
    // and is left for the system to close with the process. Closing it would first wait for
    // SDL to drain two buffers, a third of a second and more, for sound nobody hears.
    void leaveForExit();

    // A voice mixes from the moment it is attached until it is detached.
    void attach(Voice& voice);
    void detach(Voice& voice);

    // Keeps the mixing callback out while a voice is changed.
    class Lock {
    public:
        explicit Lock(const AudioDevice& device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        uint32_t device_ = 0;
    };

private:
    static void mix(void* self, uint8_t* stream, int bytes);
    // On the opening thread, or on the first question when there is none.
    void openDevice() const;
    // Waits for the opening, then lets the device play.
    void settle() const;

    // Set once by the opening, which the first question may run; read only after it.
    mutable bool subsystemStarted_ = false;
    mutable uint32_t device_ = 0;
    mutable int rateHz_ = preferredRateHz;
    mutable std::string failure_;

    std::vector<Voice*> voices_;
    mutable std::thread opener_;
    mutable bool settled_ = false;
    bool leftForExit_ = false;
};

}  // namespace zibbo
