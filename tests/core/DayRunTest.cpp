#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <sstream>

#include "core/Clock.h"
#include "core/Simulation.h"
#include "fakes/FakeWindow.h"
#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

constexpr int64_t hourMs = 60LL * 60 * 1000;

// A pet left alone from the starting save of a new player.
struct UnattendedPet {
    UnattendedPet() {
        window.bubble.recording = false;
        window.pet.recording = false;
        sim.setHouseOpener(houses);
        sim.schedule.setHandler(TimerId::load, [this] {
            sim.state.resetForNewGame();
            sim.state.petY = 330;
            sim.state.petX = 335;
            sim.state.houseCountdown = 420;
            sim.state.mapsTotal = 3;
            sim.state.lastActivity = 0;
            sim.schedule.disable(TimerId::load);
        });
        sim.FormCreate();
    }

    void runFor(int64_t ms) { runVirtualTime(sim.schedule, clock, clock.nowMs() + ms); }

    VirtualClock clock{1'700'000'000};
    fakes::FakeWindow window;
    fakes::RecordingErrors errors;
    std::ostringstream diagnostics;
    fakes::FakeHouses houses;
    Simulation sim{window, clock, errors, diagnostics};
};

TEST(DayRun, ADayAloneKeepsEveryValueInRangeAndVisitsEveryZone) {
    UnattendedPet pet;
    GameState& s = pet.sim.state;
    std::array<int64_t, zone::count> starts{};
    int64_t clamps = 0, outOfRange = 0, gameOverAtMs = -1;
    pet.sim.schedule.setTickObserver([&](TimerId id) {
        if (id == TimerId::anime) {
            ++clamps;
            for (int i = 0; i < GameState::needCount; ++i) {
                if (s.need(i) < 0 || s.need(i) > 100 || s.habit(i) < 0 || s.habit(i) > 120)
                    ++outOfRange;
            }
        }
        if (id == TimerId::walk && s.targetZone == zone::none)
            ++starts[static_cast<size_t>(s.lastActivity)];
        if (id == TimerId::time && s.isGameOver() && gameOverAtMs < 0)
            gameOverAtMs = pet.clock.nowMs();
    });

    pet.runFor(24 * hourMs);

    EXPECT_TRUE(pet.errors.errors.empty());
    EXPECT_EQ(outOfRange, 0);
    EXPECT_GT(clamps, 0);
    std::cout << "activities started:";
    for (int32_t z = 0; z < zone::count; ++z)
        std::cout << ' ' << z << ':' << starts[static_cast<size_t>(z)];
    std::cout << "\ngame over after " << gameOverAtMs / 1000 << " s; houses open: " << s.mapsOpen
              << '\n';
    for (int32_t z = 0; z < zone::count; ++z) {
        if (z != zone::stairs) {
            EXPECT_GT(starts[static_cast<size_t>(z)], 0) << "zone " << z;
        }
    }
}

// Everything random comes from the clock's seconds: the same start gives the same day.
TEST(DayRun, TheSameStartSecondGivesTheSameDay) {
    auto sixHours = [] {
        UnattendedPet pet;
        pet.runFor(6 * hourMs);
        return pet.sim.state;
    };
    const GameState first = sixHours();
    const GameState second = sixHours();
    for (int i = 0; i < GameState::needCount; ++i) {
        EXPECT_EQ(first.need(i), second.need(i));
        EXPECT_EQ(first.habit(i), second.habit(i));
    }
    EXPECT_EQ(first.petX, second.petX);
    EXPECT_EQ(first.petY, second.petY);
    EXPECT_EQ(first.lastActivity, second.lastActivity);
    EXPECT_EQ(first.alarmTicks, second.alarmTicks);
    EXPECT_EQ(first.roll1, second.roll1);
}

}  // namespace
}  // namespace zibbo
