#pragma once

#include <gtest/gtest.h>

#include <sstream>

#include "core/Clock.h"
#include "core/HouseOpener.h"
#include "core/Simulation.h"
#include "fakes/FakeWindow.h"
#include "fakes/ScheduleInvariants.h"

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

// A simulation on a virtual clock over a fake main window. Time starts on a whole calendar
// second, so the generator's ticks of one second all see the same seed.
class SimulationFixture : public ::testing::Test {
protected:
    SimulationFixture() {
        sim.setHouseOpener(houses);
        checkInvariantsAfterEveryWake(sim.schedule);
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
    FakeWindow window;
    RecordingErrors errors;
    std::ostringstream diagnostics;
    FakeHouses houses;
    Simulation sim{window, clock, errors, diagnostics};
};

}  // namespace zibbo::fakes
