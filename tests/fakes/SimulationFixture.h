#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "core/Clock.h"
#include "core/HouseOpener.h"
#include "core/MainWindowLayout.h"
#include "core/Simulation.h"
#include "fakes/ScheduleInvariants.h"
#include "headless/HeadlessMediaPlayer.h"
#include "headless/HeadlessWindow.h"
#include "headless/PictureSizes.h"
#include "headless/RecordingErrorReporter.h"

namespace zibbo::fakes {

// Opens houses by recording the request; a house can be made to fail.
class FakeHouses final : public HouseOpener {
public:
    bool openHouse(int32_t n, bool atLoad) override {
        opened.push_back({n, atLoad});
        return !failing;
    }
    struct Request {
        int32_t n;
        bool atLoad;
    };
    std::vector<Request> opened;
    bool failing = false;
};

// Every picture the size of the pet's own unless a test says otherwise.
inline constexpr PictureSize petPictureSize{MainWindowLayout::petPicture.width,
                                            MainWindowLayout::petPicture.height};

// Has the headless window and its players keep a record of what the game asked of them.
inline void recordEverything(HeadlessWindow& window, HeadlessMediaPlayer& effects,
                             HeadlessMediaPlayer& tunes) {
    window.house().setRecording(true);
    window.pet().setRecording(true);
    window.bubble().setRecording(true);
    effects.setRecording(true);
    tunes.setRecording(true);
}

// A simulation on a virtual clock over the headless main window, recording what the game asked
// of it; its sounds have lengths by name and play on the same clock. Time starts on a whole
// calendar second, so the generator's ticks of one second all see the same seed.
class SimulationFixture : public ::testing::Test {
protected:
    SimulationFixture() {
        sim.setHouseOpener(houses);
        checkInvariantsAfterEveryWake(sim.schedule);
        recordEverything(window, effects, tunes);
    }

    // Runs every timer that falls due up to now + ms.
    void runFor(int64_t ms) { runVirtualTime(sim.schedule, clock, clock.nowMs() + ms); }

    // Leaves only the given timers running, as when the pet is in a known state.
    void onlyRunning(std::initializer_list<TimerId> running) {
        for (int32_t i = 0; i < timerCount; ++i) sim.schedule.disable(static_cast<TimerId>(i));
        for (TimerId id : running) sim.schedule.enable(id);
    }

    GameState& s = sim.state;
    VirtualClock clock{1'700'000'000};
    FixedPictureSizes pictures{petPictureSize};
    HeadlessMediaPlayer effects{clock};
    HeadlessMediaPlayer tunes{clock};
    HeadlessWindow window{pictures, effects, tunes};
    RecordingErrorReporter errors;
    std::ostringstream diagnostics;
    FakeHouses houses;
    Simulation sim{window, clock, errors, diagnostics};
};

}  // namespace zibbo::fakes
