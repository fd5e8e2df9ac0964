#include "platform/audio/SdlMediaPlayer.h"

#include <algorithm>

#include "files/GameFolder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/DecodedSound.h"
#include "platform/audio/RateConverter.h"

namespace zibbo {

SdlMediaPlayer::SdlMediaPlayer(AudioDevice& device, const GameFolder& folder)
    : device_(device), folder_(folder) {
    device_.attach(voice_);
}

SdlMediaPlayer::~SdlMediaPlayer() {
    close();
    device_.detach(voice_);
}

bool SdlMediaPlayer::open() {
    close();
    if (!device_.isOpen()) {
        error_ = device_.failure();
        return false;
    }
    const auto path = folder_.findForReading(fileName());
    if (!path) {
        error_ = "no such file";
        return false;
    }
    auto sound = DecodedSound::open(*path, error_);
    if (!sound) return false;
    auto converter = std::make_unique<RateConverter>(sound->rateHz(), device_.rateHz());
    {
        AudioDevice::Lock lock(device_);
        voice_.setSound(sound.get(), converter.get());
    }
    sound_ = std::move(sound);
    converter_ = std::move(converter);
    return true;
}

void SdlMediaPlayer::close() {
    if (!sound_) return;
    {
        AudioDevice::Lock lock(device_);
        voice_.setSound(nullptr, nullptr);
    }
    // Out of the mixer's reach now; this also stops and joins a running decoder.
    sound_.reset();
    converter_.reset();
}

void SdlMediaPlayer::play() {
    if (!sound_) return;
    const bool finished = positionMs() >= lengthMs();
    AudioDevice::Lock lock(device_);
    if (finished) voice_.seekFrame(0);
    voice_.play();
}

void SdlMediaPlayer::stop() {
    if (!sound_) return;
    AudioDevice::Lock lock(device_);
    voice_.stop();
}

void SdlMediaPlayer::seek(int64_t positionMs) {
    if (!sound_) return;
    // The first frame at or after the time, so the position then reads back as that time.
    const int64_t ms = std::clamp<int64_t>(positionMs, 0, lengthMs());
    const int64_t rate = sound_->rateHz();
    const int64_t frame = (ms * rate + 999) / 1000;
    AudioDevice::Lock lock(device_);
    voice_.seekFrame(frame);
}

int64_t SdlMediaPlayer::lengthMs() const { return sound_ ? sound_->lengthMs() : 0; }

int64_t SdlMediaPlayer::positionMs() const {
    if (!sound_) return 0;
    return positionFrame() * 1000 / sound_->rateHz();
}

bool SdlMediaPlayer::isPlaying() const {
    AudioDevice::Lock lock(device_);
    return voice_.isPlaying();
}

int64_t SdlMediaPlayer::positionFrame() const {
    AudioDevice::Lock lock(device_);
    return voice_.frame();
}

}  // namespace zibbo
