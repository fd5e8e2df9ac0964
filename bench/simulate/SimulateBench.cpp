// Runs the game headless on its virtual clock, with a simple caretaker who drops the pet on
// whatever it needs most, and prints how many game hours one CPU second simulates.
//
// Usage: simulate-bench [GAME_FOLDER] [HOURS] [--file-sizes] [--alone]
//                       [--every-tick | --compare | --saves-apart]
//   --file-sizes  read every picture's size and every sound's length from its file on each
//                 load, as a fresh load would (by default each is read once per file)
//   --alone       no caretaker: the pet lives by itself
//   --every-tick  run every tick of every timer (plain 1 ms stepping) instead of skipping
//                 ticks that only repeat, as the game does
//   --compare     run both, the plain stepping as the yardstick, and print the ratio
//   --saves-apart run once more without the save the game writes every half minute, and
//                 print what those saves cost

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

// What the pet was doing between two moments, for counting wake-ups.
enum Doing : size_t { thinking, walking, acting, otherwise, doingCount };
constexpr std::array<const char*, doingCount> doingNames{"thinking", "walking", "acting", "other"};

Doing doing(const Schedule& schedule) {
    // The nine activity timers follow one another in TimerId.
    for (auto id = static_cast<int32_t>(TimerId::kompa);
         id <= static_cast<int32_t>(TimerId::sadoogorod); ++id) {
        if (schedule.isEnabled(static_cast<TimerId>(id))) return acting;
    }
    if (schedule.isEnabled(TimerId::walk)) return walking;
    if (schedule.isEnabled(TimerId::generator)) return thinking;
    return otherwise;  // carried, stopped or game over
}

// Wake-ups of the schedule (moments at which at least one tick ran) and game time, by what the
// pet was doing. What it does is looked at once per wake-up and at every input event.
struct WakeUps {
    std::array<int64_t, doingCount> wakes{};
    std::array<int64_t, doingCount> ms{};
    Doing current = otherwise;
    int64_t sinceMs = 0;

    void sample(const HeadlessGame& game) {
        const int64_t now = game.clock.nowMs();
        ms[current] += now - sinceMs;
        sinceMs = now;
        current = doing(game.sim.schedule);
    }
    void tick(const HeadlessGame& game) {
        if (game.clock.nowMs() == sinceMs) return;
        ++wakes[current];
        sample(game);
    }
};

struct Figures {
    double cpuSeconds = 0;
    double gameHours = 0;
    std::array<int64_t, timerCount> ticks{};
    std::array<int64_t, zone::count> arrivals{};
    WakeUps wakeUps;
    int64_t drops = 0;
    int32_t alarmTicks = 0;
    int32_t mapsOpen = 0;
    size_t errors = 0;
};

struct Run {
    bool fileSizes = false;
    bool alone = false;
    Stepping stepping = Stepping::skipRepeats;
    bool savesOnItsOwn = true;
};

Figures simulate(const fs::path& defaults, double hours, const Run& run) {
    const fs::path folder =
        fs::temp_directory_path() / ("simulate-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(defaults, folder, fs::copy_options::recursive);

    std::ostringstream diagnostics;
    HeadlessGame::Options options;
    options.folder = folder;
    options.cachePictureSizes = !run.fileSizes;
    options.cacheSoundLengths = !run.fileSizes;
    options.diagnostics = &diagnostics;
    options.stepping = run.stepping;
    HeadlessGame game(options);
    if (!run.savesOnItsOwn)
        game.sim.schedule.setHandler(TimerId::time, [&game] { game.sim.timeTimer(); });

    Figures f;
    game.sim.schedule.setTickObserver([&](TimerId id) {
        ++f.ticks[static_cast<size_t>(id)];
        if (id == TimerId::walk && game.sim.state.targetZone == zone::none) {
            ++f.arrivals[static_cast<size_t>(game.sim.state.lastActivity)];
        }
        f.wakeUps.tick(game);
    });
    game.sim.schedule.setInputObserver([&] { f.wakeUps.sample(game); });

    const double cpuStart = cpuSeconds();
    game.sim.FormCreate();
    const auto end = static_cast<int64_t>(hours * 60 * minuteMs);
    while (game.clock.nowMs() < end && !game.window.isClosed()) {
        game.runFor(careEveryMs);
        if (!run.alone) careFor(game, f.drops);
    }
    f.cpuSeconds = cpuSeconds() - cpuStart;
    f.wakeUps.sample(game);
    fs::remove_all(folder);

    f.gameHours = static_cast<double>(game.clock.nowMs()) / (60.0 * minuteMs);
    f.alarmTicks = game.sim.state.alarmTicks;
    f.mapsOpen = game.sim.state.mapsOpen;
    f.errors = game.errors.errors().size();
    return f;
}

void print(const char* name, const Figures& f) {
    const auto tick = [&f](TimerId id) {
        return static_cast<long long>(f.ticks[static_cast<size_t>(id)]);
    };
    long long activities = 0;
    for (int32_t z = 0; z < zone::count; ++z) {
        if (z != zone::stairs) activities += tick(activityTimer(z));
    }
    std::printf("%s\n", name);
    std::printf("  game hours: %.1f, cpu seconds: %.3f\n", f.gameHours, f.cpuSeconds);
    std::printf(
        "  ticks run: generator %lld, walk %lld, anime %lld, Timer1 %lld, activities %lld, "
        "house clock %lld\n",
        tick(TimerId::generator), tick(TimerId::walk), tick(TimerId::anime), tick(TimerId::Timer1),
        activities, tick(TimerId::time));
    std::printf("  walks arrived by zone:");
    for (int32_t z = 0; z < zone::count; ++z)
        std::printf(" %d:%lld", z, static_cast<long long>(f.arrivals[static_cast<size_t>(z)]));
    std::printf(
        "\n  caretaker drops: %lld; alarm ticks at the end: %d; houses open: %d; errors: %zu\n",
        static_cast<long long>(f.drops), f.alarmTicks, f.mapsOpen, f.errors);
    std::printf("  wake-ups per game second:");
    int64_t wakes = 0, ms = 0;
    for (size_t d = 0; d < doingCount; ++d) {
        wakes += f.wakeUps.wakes[d];
        ms += f.wakeUps.ms[d];
        const double seconds = static_cast<double>(f.wakeUps.ms[d]) / 1000.0;
        std::printf(" %s %.1f (%.1f h),", doingNames[d],
                    seconds > 0 ? static_cast<double>(f.wakeUps.wakes[d]) / seconds : 0.0,
                    seconds / 3600.0);
    }
    std::printf(" all %.1f\n",
                ms > 0 ? static_cast<double>(wakes) / (static_cast<double>(ms) / 1000.0) : 0.0);
    std::printf("  game_hours_per_cpu_second: %.2f\n", f.gameHours / f.cpuSeconds);
}

int usage() {
    std::fprintf(stderr,
                 "usage: simulate-bench [GAME_FOLDER] [HOURS] [--file-sizes] [--alone]\n"
                 "                      [--every-tick | --compare | --saves-apart]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path defaults = ZIBBO_GAME_DIR;
    double hours = 24;
    bool fileSizes = false;
    bool sparse = true;
    bool everyTick = false;
    bool alone = false;
    bool savesApart = false;
    for (int i = 1, positional = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--file-sizes") {
            fileSizes = true;
        } else if (arg == "--every-tick") {
            sparse = false;
            everyTick = true;
        } else if (arg == "--compare") {
            everyTick = true;
        } else if (arg == "--saves-apart") {
            savesApart = true;
        } else if (arg == "--alone") {
            alone = true;
        } else if (arg.starts_with("-")) {
            return usage();
        } else if (positional++ == 0) {
            defaults = arg;
        } else {
            char* end = nullptr;
            hours = std::strtod(arg.c_str(), &end);
            if (positional > 2 || *end != '\0' || !(hours > 0)) return usage();
        }
    }
    if (savesApart && everyTick) return usage();
    if (!fs::is_directory(defaults)) {
        std::fprintf(stderr, "simulate-bench: %s is not a game folder\n", defaults.c_str());
        return 2;
    }

    std::printf("picture sizes and sound lengths: %s\n",
                fileSizes ? "read from the file on every load" : "read once per file");
    const Run asPlayed{.fileSizes = fileSizes, .alone = alone};
    Figures skipping, plain;
    if (sparse) {
        skipping = simulate(defaults, hours, asPlayed);
        print("repeated ticks skipped (as the game runs)", skipping);
    }
    if (everyTick) {
        Run run = asPlayed;
        run.stepping = Stepping::everyTick;
        plain = simulate(defaults, hours, run);
        print("every tick run", plain);
    }
    if (savesApart) {
        Run run = asPlayed;
        run.savesOnItsOwn = false;
        const Figures unsaved = simulate(defaults, hours, run);
        print("without the save every half minute", unsaved);
        const auto saves = skipping.ticks[static_cast<size_t>(TimerId::time)];
        const double savingSeconds = skipping.cpuSeconds - unsaved.cpuSeconds;
        std::printf("the saves: %lld, %.3f cpu seconds in all, %.1f us each\n",
                    static_cast<long long>(saves), savingSeconds,
                    saves > 0 ? savingSeconds * 1e6 / static_cast<double>(saves) : 0.0);
    }
    if (sparse && everyTick) {
        std::printf(
            "sparse against every tick: %.1f times the game hours per cpu second\n",
            (skipping.gameHours / skipping.cpuSeconds) / (plain.gameHours / plain.cpuSeconds));
    }
    return 0;
}
