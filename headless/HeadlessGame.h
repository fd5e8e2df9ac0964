#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>

#include "core/Clock.h"
#include "core/Simulation.h"
#include "files/GameFiles.h"
#include "files/GameFolder.h"
#include "headless/HeadlessMediaPlayer.h"
#include "headless/HeadlessWindow.h"
#include "headless/PictureSizes.h"
#include "headless/RecordingErrorReporter.h"

namespace zibbo {

// The whole game without a window system, on a virtual clock: time moves event by event,
// so a walk of 74 ticks takes exactly 74 ticks and a day runs in moments.
class HeadlessGame {
public:
    struct Options {
        std::filesystem::path folder = ".";
        int64_t calendarAtZero = 1'700'000'000;  // the calendar second at virtual time 0
        int64_t msIntoSecondAtZero = 0;          // and how far into it virtual time 0 falls
        bool cachePictureSizes = false;          // read each picture's size only once
        bool cacheSoundLengths = false;          // read each sound's length only once
        bool recordStarts = false;               // the headless players keep every play
        std::ostream* diagnostics = nullptr;     // sound failures; standard error when null
        // The window's players, which must outlive the game; the headless ones when null.
        MediaPlayer* sound = nullptr;
        MediaPlayer* music = nullptr;
        // Stepping::everyTick runs every tick of every timer: what the sparse wake-up is
        // checked against.
        Stepping stepping = Stepping::skipRepeats;
    };

    explicit HeadlessGame(const Options& options);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Time runs until the given virtual time, or until the main window has closed.
    void runUntil(int64_t timeMs);
    void runFor(int64_t durationMs) { runUntil(clock.nowMs() + durationMs); }
    // Runs one handler as an input event is run: errors go to the reporter.
    template <typename F>
    void input(F&& handler) {
        sim.schedule.runGuarded(std::forward<F>(handler));
    }

    VirtualClock clock;
    GameFolder folder;
    BitmapFileSizes fileSizes{folder};
    CachedPictureSizes cachedSizes{fileSizes};
    RecordingErrorReporter errors;
    // Silent players whose position runs with the clock; idle when others were given.
    HeadlessMediaPlayer effectPlayer{folder, clock};
    HeadlessMediaPlayer musicPlayer{folder, clock};
    HeadlessWindow window;
    Simulation sim;
    GameFiles files;
};

}  // namespace zibbo
