// Plays generated tones through the game's two players, for a check by ear or by recording
// the output: 0-3 s music alone, 3-5 s an effect alone, 5-7 s both mixed, silence, then
// from 7.5 s the effect alone once more from its start to its end, and silence.
//   music:  OGG Vorbis 44100 Hz stereo, 440 Hz left and 880 Hz right, amplitude 0.4
//   effect: WAV 22050 Hz mono (converted to the device's rate), 1000 Hz, amplitude 0.5
#include <chrono>
#include <cstdio>
#include <thread>

#include "BenchFolder.h"
#include "files/GameFolder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlMediaPlayer.h"
#include "support/ToneFile.h"

using namespace zibbo;

namespace {

constexpr int settleMs = 2500;

void sleepUntil(std::chrono::steady_clock::time_point start, int ms) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(ms));
}

void show(const char* when, const SdlMediaPlayer& music, const SdlMediaPlayer& effect) {
    std::printf(
        "%-22s music %5lld/%lld ms %s, effect %5lld/%lld ms %s\n", when,
        static_cast<long long>(music.positionMs()), static_cast<long long>(music.lengthMs()),
        music.isPlaying() ? "playing" : "stopped", static_cast<long long>(effect.positionMs()),
        static_cast<long long>(effect.lengthMs()), effect.isPlaying() ? "playing" : "stopped");
}

}  // namespace

int main() {
    BenchFolder folder;
    GameFolder game(folder.path());

    ToneFile musicTone;
    musicTone.rateHz = 44100;
    musicTone.channels = 2;
    musicTone.frames = 10 * 44100;
    musicTone.amplitude = 0.4;
    musicTone.format = ToneFile::Format::oggVorbis;
    musicTone.write(game.pathForWriting("music.ogg"));

    ToneFile effectTone;
    effectTone.rateHz = 22050;
    effectTone.frames = 2 * 22050;
    effectTone.frequencyHz = 1000.0;
    effectTone.amplitude = 0.5;
    effectTone.write(game.pathForWriting("sound\\effect.wav"));

    AudioDevice device;
    if (!device.isOpen()) {
        std::printf("no audio device: %s\n", device.failure().c_str());
        return 1;
    }
    std::printf("driver %s, %d Hz\n", device.driverName().c_str(), device.rateHz());
    SdlMediaPlayer music(device, game);
    SdlMediaPlayer effect(device, game);
    music.setFileName("music.ogg");
    effect.setFileName("sound\\effect.wav");
    if (!music.open() || !effect.open()) {
        std::printf("cannot open: %s %s\n", music.errorText().c_str(), effect.errorText().c_str());
        return 1;
    }

    // A fresh PulseAudio null sink renders in 2-second blocks until a stream asks for less:
    // give it that long, so the timeline below starts on a running device.
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));

    const auto start = std::chrono::steady_clock::now();
    music.play();
    sleepUntil(start, 3000);
    show("3 s, music alone:", music, effect);
    music.stop();
    effect.play();
    sleepUntil(start, 5000);
    show("5 s, effect alone:", music, effect);
    effect.seek(0);
    music.play();
    effect.play();
    sleepUntil(start, 7000);
    show("7 s, both:", music, effect);
    music.stop();
    effect.stop();
    effect.seek(0);
    sleepUntil(start, 7500);
    effect.play();
    sleepUntil(start, 10000);
    show("10 s, effect ended:", music, effect);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let the device drain
    return 0;
}
