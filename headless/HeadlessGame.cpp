/*
 * Wires the simulation, game files, window and players to one virtual clock, and runs them up to a
 * chosen time or until the window closes.
 */
#include "headless/HeadlessGame.h"

#include <iostream>

namespace zibbo {

// Members are built in the header's order, not this list's, so the clock, folder, picture sizes
// and players must stay declared before the window, and the window before sim and files.
HeadlessGame::HeadlessGame(const Options& options)
    : clock(options.calendarAtZero, options.msIntoSecondAtZero),
      folder(options.folder),
      window(options.cachePictureSizes ? static_cast<PictureSizes&>(cachedSizes) : fileSizes,
             options.sound ? *options.sound : effectPlayer,
             options.music ? *options.music : musicPlayer),
      sim(window, clock, errors, options.diagnostics ? *options.diagnostics : std::cerr),
      files(sim, folder, options.diagnostics ? *options.diagnostics : std::cerr) {
    sim.schedule.setStepping(options.stepping);
    effectPlayer.setRememberLengths(options.cacheSoundLengths);
    musicPlayer.setRememberLengths(options.cacheSoundLengths);
    effectPlayer.setRecording(options.recordStarts);
    musicPlayer.setRecording(options.recordStarts);
    window.setOnClose([this] {
        sim.schedule.halt();
        files.FormClose();
    });
}

void HeadlessGame::runUntil(int64_t timeMs) {
    runVirtualTime(sim.schedule, clock, timeMs, [this] { return window.isClosed(); });
}

}  // namespace zibbo
