// Runs the game headless on its virtual clock, with a simple caretaker who drops the pet on
// whatever it needs most, and prints how many game hours one CPU second simulates.
//
// Usage: simulate-bench [GAME_FOLDER] [HOURS] [--file-sizes]
//   --file-sizes  read every picture's size and every sound's length from its file on each
//                 load, as a fresh load would (by default each is read once per file)

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "headless/HeadlessGame.h"

namespace fs = std::filesystem;
using namespace zibbo;

namespace {

constexpr int64_t minuteMs = 60'000;
constexpr int64_t careEveryMs = 10'000;
constexpr int32_t careBelow = 45;  // the caretaker steps in when a need falls this low

// The zone whose activity answers each need, in need order.
constexpr std::array<int32_t, GameState::needCount> zoneForNeed{
    zone::son, zone::tel,    zone::kompa,      zone::eat,  zone::swim,
    zone::run, zone::pispis, zone::sadoogorod, zone::read, zone::sadoogorod};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void careFor(HeadlessGame& game, int64_t& drops) {
    GameState& s = game.sim.state;
    if (s.carried == 1 || s.isGameOver()) return;
    int lowest = 0;
    for (int i = 1; i < GameState::needCount; ++i) {
        if (s.need(i) < s.need(lowest)) lowest = i;
    }
    if (s.need(lowest) >= careBelow) return;
    const int32_t target = zoneForNeed[static_cast<size_t>(lowest)];
    if (game.sim.schedule.isEnabled(activityTimer(target))) return;  // already at it
    const Zone& z = game.sim.zones[target];
    const int32_t x = z.x1 + (z.x2 - z.x1) / 2;
    game.input([&] { game.sim.FormMouseMove(s.petX + 5, s.petY + 5); });
    game.input([&] { game.sim.FormClick(); });
    game.input([&] { game.sim.FormMouseMove(x, z.y); });
    game.input([&] { game.sim.FormClick(); });
    ++drops;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path defaults = ZIBBO_GAME_DIR;
    double hours = 24;
    bool fileSizes = false;
    for (int i = 1, positional = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--file-sizes") {
            fileSizes = true;
        } else if (positional++ == 0) {
            defaults = arg;
        } else {
            hours = std::stod(arg);
        }
    }

    const fs::path folder =
        fs::temp_directory_path() / ("simulate-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(defaults, folder, fs::copy_options::recursive);

    std::ostringstream diagnostics;
    HeadlessGame::Options options;
    options.folder = folder;
    options.cachePictureSizes = !fileSizes;
    options.cacheSoundLengths = !fileSizes;
    options.diagnostics = &diagnostics;
    HeadlessGame game(options);

    std::array<int64_t, timerCount> ticks{};
    std::array<int64_t, zone::count> arrivals{};
    game.sim.schedule.setTickObserver([&](TimerId id) {
        ++ticks[static_cast<size_t>(id)];
        if (id == TimerId::walk && game.sim.state.targetZone == zone::none) {
            ++arrivals[static_cast<size_t>(game.sim.state.lastActivity)];
        }
    });

    const double cpuStart = cpuSeconds();
    game.sim.FormCreate();
    const auto end = static_cast<int64_t>(hours * 60 * minuteMs);
    int64_t drops = 0;
    while (game.clock.nowMs() < end && !game.window.isClosed()) {
        game.runFor(careEveryMs);
        careFor(game, drops);
    }
    const double cpu = cpuSeconds() - cpuStart;
    fs::remove_all(folder);

    const double gameHours = static_cast<double>(game.clock.nowMs()) / (60.0 * minuteMs);
    std::printf("picture sizes and sound lengths: %s\n",
                fileSizes ? "read from the file on every load" : "read once per file");
    std::printf("game hours: %.1f, cpu seconds: %.3f\n", gameHours, cpu);
    std::printf(
        "ticks: generator %lld, walk %lld, anime %lld, Timer1 %lld, activities %lld\n",
        static_cast<long long>(ticks[static_cast<size_t>(TimerId::generator)]),
        static_cast<long long>(ticks[static_cast<size_t>(TimerId::walk)]),
        static_cast<long long>(ticks[static_cast<size_t>(TimerId::anime)]),
        static_cast<long long>(ticks[static_cast<size_t>(TimerId::Timer1)]),
        static_cast<long long>(
            ticks[static_cast<size_t>(TimerId::kompa)] + ticks[static_cast<size_t>(TimerId::son)] +
            ticks[static_cast<size_t>(TimerId::tel)] + ticks[static_cast<size_t>(TimerId::eat)] +
            ticks[static_cast<size_t>(TimerId::pispis)] +
            ticks[static_cast<size_t>(TimerId::read)] + ticks[static_cast<size_t>(TimerId::run)] +
            ticks[static_cast<size_t>(TimerId::swim)] +
            ticks[static_cast<size_t>(TimerId::sadoogorod)]));
    std::printf("walks arrived by zone:");
    for (int32_t z = 0; z < zone::count; ++z)
        std::printf(" %d:%lld", z, static_cast<long long>(arrivals[static_cast<size_t>(z)]));
    std::printf(
        "\ncaretaker drops: %lld; alarm ticks at the end: %d; houses open: %d; errors: %zu\n",
        static_cast<long long>(drops), game.sim.state.alarmTicks, game.sim.state.mapsOpen,
        game.errors.errors().size());
    std::printf("game_hours_per_cpu_second: %.2f\n", gameHours / cpu);
    return 0;
}
