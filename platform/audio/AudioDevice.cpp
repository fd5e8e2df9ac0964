#include "platform/audio/AudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/Voice.h"

namespace zibbo {

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() {
    settle();
    if (leftForExit_) return;
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::leaveForExit() {
    settle();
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

void AudioDevice::openDevice() const {
    // SDL would otherwise take over Ctrl+C and the termination signal from the game.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = std::string("no audio driver: ") + SDL_GetError();
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = preferredRateHz;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = outputChannels;
    wanted.samples = bufferFrames;
    wanted.callback = &AudioDevice::mix;
    wanted.userdata = const_cast<AudioDevice*>(this);
    SDL_AudioSpec obtained{};
    // The rate may follow the hardware's: the players convert to it themselves.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        failure_ = std::string("no audio device: ") + SDL_GetError();
        return;
    }
    rateHz_ = obtained.freq;
}

void AudioDevice::settle() const {
    if (settled_) return;
    if (opener_.joinable()) {
        opener_.join();
    } else {
        openDevice();
    }
    settled_ = true;
    // Opened paused: until now voices were attached without the lock.
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

bool AudioDevice::isOpen() const {
    settle();
    return device_ != 0;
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

// Before the device settles nothing mixes, so the voices need no lock.
void AudioDevice::attach(Voice& voice) {
    if (!settled_) {
        voices_.push_back(&voice);
        return;
    }
    Lock lock(*this);
    voices_.push_back(&voice);
}

void AudioDevice::detach(Voice& voice) {
    const auto drop = [&] {
        voices_.erase(std::remove(voices_.begin(), voices_.end(), &voice), voices_.end());
    };
    if (!settled_) {
        drop();
        return;
    }
    Lock lock(*this);
    drop();
}

AudioDevice::Lock::Lock(const AudioDevice& device) {
    device.settle();
    device_ = device.device_;
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

AudioDevice::Lock::~Lock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

// Runs on SDL's audio thread with the device locked: no allocation, no file access, no
// waiting for anything but the players' short changes.
void AudioDevice::mix(void* self, uint8_t* stream, int bytes) {
    auto& device = *static_cast<AudioDevice*>(self);
    auto* output = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(sizeof(float) * outputChannels);
    std::memset(stream, 0, static_cast<size_t>(bytes));
    for (Voice* voice : device.voices_) voice->mixInto(output, frames, outputChannels);
    for (int i = 0; i < frames * outputChannels; ++i)
        output[i] = std::clamp(output[i], -1.0f, 1.0f);
}

}  // namespace zibbo
