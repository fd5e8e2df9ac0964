// Prints the figures of the audio players: how long open takes for a short effect and for a
// minute of music in each format, the delay from play to the first frames mixed into the
// device's buffer, and the wake-ups, CPU and memory of the program while music and an effect
// play. Runs on whatever device SDL picks (SDL_AUDIODRIVER=dummy for none).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "BenchFolder.h"
#include "ProcessFigures.h"
#include "files/GameFolder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlMediaPlayer.h"
#include "platform/audio/SoundStream.h"
#include "support/ToneFile.h"

using namespace zibbo;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int openRepeats = 15;
constexpr int startRepeats = 40;
constexpr int playSeconds = 10;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Spread {
    double median;
    double worst;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

struct OpenTimes {
    Spread wall;
    Spread cpu;  // of the calling thread: the work itself, without the time others took
};

OpenTimes openTimes(SdlMediaPlayer& player, const std::string& name) {
    std::vector<double> times;
    std::vector<double> cpu;
    player.setFileName(name);
    for (int i = 0; i < openRepeats; ++i) {
        const double cpuStart = threadCpuMs();
        const auto start = Clock::now();
        const bool opened = player.open();
        times.push_back(msSince(start));
        cpu.push_back(threadCpuMs() - cpuStart);
        if (!opened) {
            std::printf("cannot open %s: %s\n", name.c_str(), player.errorText().c_str());
            return {};
        }
        // Let the read-ahead fill its ring, as it would long before the next house's music.
        const_cast<SoundStream*>(player.sound())->waitUntilSettled();
    }
    player.close();
    return {spreadOf(times), spreadOf(cpu)};
}

}  // namespace

int main() {
    BenchFolder folder;
    GameFolder game(folder.path());

    ToneFile effect;
    effect.rateHz = 22050;
    effect.frames = 2 * 22050;
    effect.write(game.pathForWriting("sound\\effect.wav"));

    struct Music {
        const char* name;
        ToneFile::Format format;
    };
    const Music musics[] = {{"music.wav", ToneFile::Format::wav16},
                            {"music.flac", ToneFile::Format::flac},
                            {"music.ogg", ToneFile::Format::oggVorbis},
                            {"music.mp3", ToneFile::Format::mp3}};
    for (const Music& m : musics) {
        ToneFile music;
        music.rateHz = 44100;
        music.channels = 2;
        music.frames = 60 * 44100;
        music.format = m.format;
        music.write(game.pathForWriting(m.name));
    }

    AudioDevice device;
    if (!device.isOpen()) {
        std::printf("no audio device: %s\n", device.failure().c_str());
        return 1;
    }
    std::printf("driver %s, %d Hz, %d frames per callback\n", device.driverName().c_str(),
                device.rateHz(), device.framesPerCallback());
    SdlMediaPlayer sound(device, game);
    SdlMediaPlayer music(device, game);

    std::printf("open time of %d opens, ms:             wall median  worst   cpu median  worst\n",
                openRepeats);
    auto print = [](const char* what, const OpenTimes& t) {
        std::printf("  %-36s %6.2f %6.2f       %6.2f %6.2f\n", what, t.wall.median, t.wall.worst,
                    t.cpu.median, t.cpu.worst);
    };
    print("2 s effect, WAV 16-bit 22050 Hz mono", openTimes(sound, "sound\\effect.wav"));
    for (const Music& m : musics) {
        const std::string what = std::string("60 s music, ") + (m.name + 6) + " 44100 Hz stereo";
        print(what.c_str(), openTimes(music, m.name));
    }

    // From play to the first frames the callback mixed, seen as the position leaving 0.
    sound.setFileName("sound\\effect.wav");
    sound.open();
    std::vector<double> delays;
    for (int i = 0; i < startRepeats; ++i) {
        sound.stop();
        sound.seek(0);
        // Start at a moment spread over the device's cycle.
        const double cycleUs = 1e6 * device.framesPerCallback() / device.rateHz();
        std::this_thread::sleep_for(std::chrono::microseconds(
            2000 + static_cast<int64_t>(cycleUs * std::fmod(i * 0.618034, 1.0))));
        const auto start = Clock::now();
        sound.play();
        while (sound.positionMs() == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
        delays.push_back(msSince(start));
    }
    const Spread d = spreadOf(delays);
    std::printf("play to first frames in the device buffer (ms): median %.2f, worst %.2f of %d\n",
                d.median, d.worst, startRepeats);

    // The animation tick asks for position and length of both players.
    const auto start = Clock::now();
    constexpr int queries = 10000;
    int64_t sink = 0;
    for (int i = 0; i < queries; ++i) sink += sound.positionMs() + sound.lengthMs();
    std::printf("position and length query: %.2f us (checksum %lld)\n",
                msSince(start) * 1000 / queries, static_cast<long long>(sink % 10));

    // As in the game: the music streams while an effect plays; this thread only sleeps.
    sound.stop();
    sound.seek(0);
    music.setFileName("music.ogg");
    if (!music.open()) {
        std::printf("cannot open music.ogg: %s\n", music.errorText().c_str());
        return 1;
    }
    music.play();
    sound.play();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto from = benchfigures::Sample::take();
    std::this_thread::sleep_for(std::chrono::seconds(playSeconds));
    std::printf("while music and an effect play, %d s:\n", playSeconds);
    benchfigures::printSpan("playing", from, benchfigures::Sample::take(), true);
    return 0;
}
