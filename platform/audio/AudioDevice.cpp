#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/Voice.h"

namespace zibbo {

AudioDevice::AudioDevice(std::chrono::milliseconds sleepAfter) : sleepAfter_(sleepAfter) {}

AudioDevice::~AudioDevice() {
    settle();
    stopKeeper();
    if (leftForExit_) return;
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::stopKeeper() {
    if (!keeper_.joinable()) return;
    {
        std::lock_guard signal(signalMutex_);
        quitting_ = true;
    }
    signal_.notify_all();
    keeper_.join();
}

void AudioDevice::leaveForExit() {
    settle();
    // The keeper first: it may be closing the device or opening it again at this moment.
    stopKeeper();
    // Paused under the device's lock: once this returns the callback neither runs nor starts.
    if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
    leftForExit_ = true;
}

void AudioDevice::openInBackground() {
    if (settled_ || opener_.joinable()) return;
    opener_ = std::thread([this] {
        openDevice();
        // SDL keeps data of its own (the last error) for each thread it did not start; this
        // thread ends here, so it lets go of it.
        SDL_TLSCleanup();
    });
}

int64_t AudioDevice::nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

uint32_t AudioDevice::openSdlDevice(int allowedChanges, int& obtainedRateHz) const {
    SDL_AudioSpec wanted{};
    wanted.freq = rateHz_;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = outputChannels;
    wanted.samples = static_cast<uint16_t>(framesPerCallback_);
    wanted.callback = &AudioDevice::mix;
    wanted.userdata = const_cast<AudioDevice*>(this);
    SDL_AudioSpec obtained{};
    const uint32_t device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, allowedChanges);
    if (device != 0) obtainedRateHz = obtained.freq;
    return device;
}

void AudioDevice::openDevice() const {
    // SDL would otherwise take over Ctrl+C and the termination signal from the game.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = std::string("no audio driver: ") + SDL_GetError();
        return;
    }
    subsystemStarted_ = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "pulseaudio") == 0)
        framesPerCallback_ = pulseAudioBufferFrames;
    // The rate may follow the hardware's: the players convert to it themselves.
    device_ = openSdlDevice(SDL_AUDIO_ALLOW_FREQUENCY_CHANGE, rateHz_);
    if (device_ == 0) {
        failure_ = std::string("no audio device: ") + SDL_GetError();
        return;
    }
    // Opened paused, and a paused device streams silence too: it plays now, and the keeper
    // lets it sleep should nobody ask for a sound, even before anyone asks about the device.
    lastSoundNs_.store(nowNs());
    awake_.store(true);
    SDL_PauseAudioDevice(device_, 0);
    keeper_ = std::thread([this] {
        const_cast<AudioDevice*>(this)->keep();
        SDL_TLSCleanup();
    });
}

void AudioDevice::settle() const {
    if (settled_) return;
    if (opener_.joinable()) {
        opener_.join();
    } else {
        openDevice();
    }
    settled_ = true;
}

void AudioDevice::keep() {
    std::unique_lock signal(signalMutex_);
    while (!quitting_) {
        // Awake, it looks once per sleeping time whether it may sleep; asleep, it waits to be
        // woken.
        if (awake_.load()) {
            signal_.wait_for(signal, sleepAfter_, [this] { return quitting_; });
        } else {
            signal_.wait(signal, [this] { return quitting_ || wakeRequested_; });
        }
        if (quitting_) break;
        wakeRequested_ = false;
        signal.unlock();
        if (awake_.load()) {
            sleepIfSilent();
        } else {
            wakeUp();
        }
        signal.lock();
    }
}

void AudioDevice::sleepIfSilent() {
    const auto silentNs = nowNs() - lastSoundNs_.load();
    if (silentNs < std::chrono::nanoseconds(sleepAfter_).count()) return;
    // Asleep first, then a last look: a player that starts a voice after that look sees the
    // device asleep and wakes it.
    awake_.store(false);
    bool sounding = false;
    {
        std::lock_guard lock(mixing_);
        for (const Voice* voice : voices_) sounding = sounding || voice->isSounding();
    }
    if (sounding) {
        awake_.store(true);
        return;
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void AudioDevice::wakeUp() {
    // At the rate the players already convert to: should the hardware have changed meanwhile,
    // SDL converts.
    int sameRateHz = 0;
    device_ = openSdlDevice(0, sameRateHz);
    // Should the sound system have gone away, the device stays asleep until the next sound
    // asks again.
    if (device_ == 0) return;
    lastSoundNs_.store(nowNs());
    awake_.store(true);
    SDL_PauseAudioDevice(device_, 0);
}

void AudioDevice::wake() {
    if (awake_.load()) return;
    {
        std::lock_guard signal(signalMutex_);
        wakeRequested_ = true;
    }
    signal_.notify_one();
}

int AudioDevice::framesPerCallback() const {
    settle();
    return framesPerCallback_;
}

bool AudioDevice::isOpen() const {
    settle();
    return subsystemStarted_ && failure_.empty();
}

const std::string& AudioDevice::failure() const {
    settle();
    return failure_;
}

int AudioDevice::rateHz() const {
    settle();
    return rateHz_;
}

std::string AudioDevice::driverName() const {
    settle();
    const char* name = subsystemStarted_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void AudioDevice::attach(Voice& voice) {
    std::lock_guard lock(mixing_);
    voices_.push_back(&voice);
}

void AudioDevice::detach(Voice& voice) {
    std::lock_guard lock(mixing_);
    voices_.erase(std::remove(voices_.begin(), voices_.end(), &voice), voices_.end());
}

void AudioDevice::setOutputTap(OutputTap* tap) {
    std::lock_guard lock(mixing_);
    tap_ = tap;
}

AudioDevice::Lock::Lock(const AudioDevice& device) : lock_((device.settle(), device.mixing_)) {}

// Runs on SDL's audio thread with the device locked: no allocation, no file access, no
// waiting for anything but the players' short changes.
void AudioDevice::mix(void* self, uint8_t* stream, int bytes) {
    auto& device = *static_cast<AudioDevice*>(self);
    std::lock_guard lock(device.mixing_);
    auto* output = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float) * outputChannels);
    std::memset(stream, 0, static_cast<size_t>(bytes));
    bool sounding = false;
    for (Voice* voice : device.voices_) {
        sounding = sounding || voice->isSounding();
        voice->mixInto(output, frames, outputChannels);
    }
    if (sounding) device.lastSoundNs_.store(nowNs());
    for (int i = 0; i < frames * outputChannels; ++i)
        output[i] = std::clamp(output[i], -1.0f, 1.0f);
    if (device.tap_) device.tap_->take(output, frames, outputChannels);
}

}  // namespace zibbo
