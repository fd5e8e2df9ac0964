#include "platform/audio/SdlMediaPlayer.h"

#include <algorithm>

#include "files/GameFolder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundStream.h"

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
    auto sound = SoundStream::open(*path, device_.rateHz(), error_);
    if (!sound) return false;
    {
        AudioDevice::Lock lock(device_);
        voice_.setSound(sound.get());
    }
    sound_ = std::move(sound);
    return true;
}

int SdlMediaPlayer::fadeFrames() const {
    return static_cast<int>(int64_t{device_.rateHz()} * fadeMs / 1000);
}

void SdlMediaPlayer::close() {
    if (!sound_) return;
    {
        AudioDevice::Lock lock(device_);
        voice_.fadeOut(fadeFrames());
        voice_.setSound(nullptr);
    }
    // Out of the mixer's reach now; this also stops and joins its read-ahead.
    sound_.reset();
}

void SdlMediaPlayer::play() {
    if (!sound_) return;
    if (positionMs() >= lengthMs()) {
        moveTo(0, true);
        return;
    }
    {
        AudioDevice::Lock lock(device_);
        startVoice();
    }
    device_.wake();
}

void SdlMediaPlayer::startVoice(bool crossFade) {
    if (voice_.isPlaying()) return;
    if (crossFade || !voice_.startsSilent()) voice_.fadeIn(fadeFrames());
    voice_.play();
}

void SdlMediaPlayer::stop() {
    if (!sound_) return;
    AudioDevice::Lock lock(device_);
    if (!voice_.isPlaying()) return;
    voice_.fadeOut(fadeFrames());
    voice_.stop();
}

void SdlMediaPlayer::seek(int64_t positionMs) {
    if (!sound_) return;
    // The first frame at or after the time, so the position then reads back as that time.
    const int64_t ms = std::clamp<int64_t>(positionMs, 0, lengthMs());
    const int64_t rate = sound_->rateHz();
    moveTo(std::min((ms * rate + 999) / 1000, sound_->frames()), false);
}

// The head of the new run is read while the mixer plays on; the mixer is held off only while
// the run starts. A playing sound that jumps fades out where it was and in where it lands.
void SdlMediaPlayer::moveTo(int64_t frame, bool thenPlay) {
    auto hold = sound_->holdReadAhead();
    sound_->prepareRun(frame, hold);
    bool playing = false;
    {
        AudioDevice::Lock lock(device_);
        const bool wasPlaying = voice_.isPlaying();
        if (wasPlaying) voice_.fadeOut(fadeFrames());
        voice_.stop();
        voice_.moveTo(frame, sound_->startRun(frame, hold));
        if (wasPlaying || thenPlay) startVoice(wasPlaying);
        playing = voice_.isPlaying();
    }
    hold.unlock();
    sound_->wakeReadAhead();
    if (playing) device_.wake();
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
