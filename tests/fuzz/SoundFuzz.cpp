// Any bytes as a sound file, opened for the device and played through a voice as the mixer
// plays it: refused with a reason, or within the limits and played to its end (a whole sound)
// or for a while and again after a move (a streamed one), every mixed sample a number.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "core/MediaPlayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundStream.h"
#include "platform/audio/Voice.h"

using namespace zibbo;

namespace {

constexpr int outputChannels = AudioDevice::outputChannels;
constexpr int callbackFrames = 2048;
// Output frames a streamed sound plays at most per run, so that it costs a bounded time; a
// whole one (five seconds at most) plays to its end.
constexpr int64_t streamedFramesPlayed = 48000;

// Plays until the sound ends or the budget is spent; the read-ahead catches up between calls.
void play(SoundStream& sound, Voice& voice, std::vector<float>& output) {
    const int64_t budget =
        sound.isWhole() ? sound.runFrames() + callbackFrames : streamedFramesPlayed;
    int64_t played = 0;
    int idle = 0;
    while (voice.isPlaying() && played < budget && idle < 4) {
        std::fill(output.begin(), output.end(), 0.0f);
        const int n = voice.mixInto(output.data(), callbackFrames, outputChannels);
        for (int i = 0; i < n * outputChannels; ++i)
            fuzzCheck(std::isfinite(output[static_cast<size_t>(i)]), "every mixed sample a number");
        played += n;
        idle = n == 0 ? idle + 1 : 0;
        sound.wakeReadAhead();
        sound.waitUntilSettled();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Both rates a device commonly plays at, so the rate converter meets any file's rate.
    const int deviceRate = size % 2 == 0 ? 44100 : 48000;
    std::string error;
    auto sound = SoundStream::openBytes(std::string(reinterpret_cast<const char*>(data), size),
                                        deviceRate, error);
    if (!sound) {
        fuzzCheck(!error.empty(), "a refused sound says why");
        return 0;
    }
    fuzzCheck(sound->channels() >= 1 && sound->channels() <= MediaPlayer::maxChannels,
              "channels within the limit");
    fuzzCheck(sound->lengthMs() <= MediaPlayer::maxLengthMs, "length within the limit");
    fuzzCheck(sound->keptChannels() >= 1 && sound->keptChannels() <= outputChannels,
              "kept channels fit the device");

    Voice voice;
    voice.setSound(sound.get());
    voice.play();
    std::vector<float> output(static_cast<size_t>(callbackFrames * outputChannels));
    play(*sound, voice, output);
    if (sound->isWhole()) {
        fuzzCheck(!voice.isPlaying() && voice.frame() == sound->frames(),
                  "a whole sound plays to its end");
        return 0;
    }
    // A move to a third of the way in, as a seek does.
    const int64_t frame = sound->frames() / 3;
    {
        auto hold = sound->holdReadAhead();
        sound->prepareRun(frame, hold);
        voice.moveTo(frame, sound->startRun(frame, hold));
        voice.play();
    }
    sound->wakeReadAhead();
    play(*sound, voice, output);
    fuzzCheck(voice.frame() >= frame, "a move plays on from where it went");
    return 0;
}
