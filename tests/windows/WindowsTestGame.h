#pragma once

#include <QApplication>
#include <memory>
#include <sstream>

#include "files/FixtureFolder.h"
#include "headless/HeadlessGame.h"

namespace zibbo::test {

// A headless game on a fixture folder of its own, for the windows to work on.
class WindowsTestGame {
public:
    WindowsTestGame() {
        HeadlessGame::Options options;
        options.folder = fixture.path();
        options.diagnostics = &diagnostics;
        game = std::make_unique<HeadlessGame>(options);
        // The pet's own life is not under test and would need pictures.
        game->sim.schedule.disable(TimerId::generator);
        game->sim.schedule.disable(TimerId::anime);
        game->sim.schedule.disable(TimerId::time);
    }

    FixtureFolder fixture;
    std::ostringstream diagnostics;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace zibbo::test
