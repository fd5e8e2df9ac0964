#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zibbo {

class Voice;

// The one audio output of the game: SDL's audio subsystem with one device, whose callback
// mixes every attached voice. Created once, before the players, by whoever owns them, and
// destroyed after them. When no device can be had the reason is kept and the game goes on
// silently: the device is tried once, not again at every sound.
//
// The sound system can take a while to answer. The device opens when it is first asked about,
// or earlier on a thread of its own if asked to: the question then waits for that answer.
//
// A device left open streams silence, and wakes the machine for it, for as long as the game
// runs. So once nothing has been heard for a few seconds the device sleeps: it is closed, and
// opened again, on a thread of its own, as soon as a player asks to be heard. The players see
// the same device all along, at the same rate.
class AudioDevice {
public:
    // The rate the game's music is made at, so the music, which plays all the time, is mixed
    // without conversion; only the shorter effects are converted.
    static constexpr int preferredRateHz = 44100;
    static constexpr int outputChannels = 2;
    // Frames per callback: about 186 ms at 44.1 kHz, under one animation period (300 ms), which
    // is how closely the game follows a sound anyway. It bounds the delay before a sound starts;
    // its inverse is how often the audio thread wakes: about 5 times a second.
    static constexpr int bufferFrames = 8192;
    // On PulseAudio, about 325 ms. SDL's PulseAudio client asks the server to hold as much
    // again as the callback makes, and wakes about four times per callback: 13 times a second
    // here, against 22 with 8192 frames and 16 with 12288, which would leave the whole game
    // too little room under 30 wake-ups a second. A sound then starts about half a second
    // after it is asked for, 0.65 s at worst, against 0.28 and 0.37 s with 8192 frames.
    static constexpr int pulseAudioBufferFrames = 14336;
    // How long the device stays open with nothing to play.
    static constexpr std::chrono::milliseconds defaultSleepAfter{3000};

    explicit AudioDevice(std::chrono::milliseconds sleepAfter = defaultSleepAfter);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Starts opening the device on a thread of its own.
    void openInBackground();

    // Whether there is a device to play on, asleep or not.
    bool isOpen() const;
    // Why there is no device; empty when it is open.
    const std::string& failure() const;
    int rateHz() const;
    // The audio driver in use (for instance "pulseaudio", "alsa", "dummy"), or empty.
    std::string driverName() const;
    // Frames the device asks for at a time, by its driver.
    int framesPerCallback() const;
    // Whether the device streams now, rather than sleeping.
    bool isAwake() const { return awake_.load(); }

    // The program is ending: the device stops mixing at once (no voice is touched after this)
    // and is left for the system to close with the process. Closing it would first wait for
    // SDL to drain two buffers, a third of a second and more, for sound nobody hears.
    void leaveForExit();

    // A voice mixes from the moment it is attached until it is detached.
    void attach(Voice& voice);
    void detach(Voice& voice);
    // A voice has been set playing: a sleeping device wakes for it. Call without the lock.
    void wake();

    // Sees every buffer the device plays, as it leaves the mixer: for tests and figures. It is
    // called on the audio thread with the device locked, so it must be quick.
    class OutputTap {
    public:
        virtual ~OutputTap() = default;
        virtual void take(const float* samples, int frames, int channels) = 0;
    };
    // Null stops the tapping; the tap must outlive its use here.
    void setOutputTap(OutputTap* tap);

    // Keeps the mixing callback out while a voice is changed.
    class Lock {
    public:
        explicit Lock(const AudioDevice& device);
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::lock_guard<std::mutex> lock_;
    };

private:
    static void mix(void* self, uint8_t* stream, int bytes);
    // On the opening thread, or on the first question when there is none.
    void openDevice() const;
    // Opens SDL's device at the rate the players convert to; 0 when it cannot.
    uint32_t openSdlDevice(int allowedChanges, int& obtainedRateHz) const;
    // Waits for the opening.
    void settle() const;
    // The keeper's thread: closes the device after a silence and opens it when asked.
    void keep();
    // Ends the keeper's thread, once; the device stays as the keeper left it.
    void stopKeeper();
    void sleepIfSilent();
    void wakeUp();
    static int64_t nowNs();

    const std::chrono::milliseconds sleepAfter_;

    // Set once by the opening, which the first question may run; read only after it.
    mutable bool subsystemStarted_ = false;
    mutable int rateHz_ = preferredRateHz;
    mutable int framesPerCallback_ = bufferFrames;
    mutable std::string failure_;
    // SDL's device while awake, else 0: the keeper's, once it runs.
    mutable uint32_t device_ = 0;

    // Guards the voices and the tap, and keeps the mixing callback out.
    mutable std::mutex mixing_;
    std::vector<Voice*> voices_;
    OutputTap* tap_ = nullptr;

    mutable std::thread opener_;
    mutable bool settled_ = false;

    mutable std::atomic<bool> awake_{false};
    // When the mixer last had something to play, in steady-clock nanoseconds.
    mutable std::atomic<int64_t> lastSoundNs_{0};
    std::mutex signalMutex_;
    std::condition_variable signal_;
    bool wakeRequested_ = false;  // guarded by signalMutex_
    bool quitting_ = false;       // guarded by signalMutex_
    mutable std::thread keeper_;
    bool leftForExit_ = false;
};

}  // namespace zibbo
