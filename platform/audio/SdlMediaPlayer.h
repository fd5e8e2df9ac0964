#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/MediaPlayer.h"
#include "platform/audio/Voice.h"

namespace zibbo {

class AudioDevice;
class GameFolder;
class SoundStream;

// A media player on the shared audio device. It opens the file its name denotes in the game
// folder (WAV, OGG Vorbis, FLAC, MP3: whatever libsndfile reads), with its length and
// position exact to the frame, and plays it converted to the device's rate and channels.
// The position counts the frames handed to the device. Every call is quick: a long file is
// read ahead in the background while it plays, and only its head is read by open and by a
// seek. Without a device every open fails with the device's reason, and the player stays
// closed.
//
// A sound that starts anywhere but on silence (a seek, a random start, a file that does not
// begin quietly) fades in, and one stopped, moved or closed while playing fades out, each over
// a few milliseconds, so that neither clicks. The fades shape the samples only: the position
// and the length stay exact to the frame.
class SdlMediaPlayer final : public MediaPlayer {
public:
    static constexpr int fadeMs = 5;

    SdlMediaPlayer(AudioDevice& device, const GameFolder& folder);
    ~SdlMediaPlayer() override;
    SdlMediaPlayer(const SdlMediaPlayer&) = delete;
    SdlMediaPlayer& operator=(const SdlMediaPlayer&) = delete;

    bool open() override;
    void close() override;
    bool isOpen() const override { return sound_ != nullptr; }
    std::string errorText() const override { return error_; }
    void play() override;
    void stop() override;
    void seek(int64_t positionMs) override;
    int64_t lengthMs() const override;
    int64_t positionMs() const override;

    bool isPlaying() const;
    // The open sound, for figures and tests; null when closed.
    const SoundStream* sound() const { return sound_.get(); }

private:
    int64_t positionFrame() const;
    void moveTo(int64_t frame, bool thenPlay);
    // With the device locked: plays the voice, fading in unless it starts on silence. A cross
    // fade, from where a playing sound was to where it goes on, always fades in.
    void startVoice(bool crossFade = false);
    int fadeFrames() const;

    AudioDevice& device_;
    const GameFolder& folder_;
    Voice voice_;
    std::unique_ptr<SoundStream> sound_;
    std::string error_;
};

}  // namespace zibbo
