#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <sstream>

#include "core/Clock.h"
#include "core/Simulation.h"
#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

constexpr int64_t hourMs = 60LL * 60 * 1000;

// A pet left alone from the starting save of a new player.
struct UnattendedPet {
    UnattendedPet() {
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
    FixedPictureSizes pictures{fakes::petPictureSize};
    HeadlessMediaPlayer effects{clock};
    HeadlessMediaPlayer tunes{clock};
    HeadlessWindow window{pictures, effects, tunes};
    RecordingErrorReporter errors;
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

    EXPECT_TRUE(pet.errors.errors().empty());
    EXPECT_EQ(outOfRange, 0);
    EXPECT_GT(clamps, 0);
    // tests/core/unattended-day.py 2 has the game end on the house clock's tick at 5010 s too.
    EXPECT_EQ(gameOverAtMs, 5'010'000);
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

std::array<int32_t, GameState::needCount> needsOf(const GameState& s) {
    std::array<int32_t, GameState::needCount> values{};
    for (int i = 0; i < GameState::needCount; ++i) values[static_cast<size_t>(i)] = s.need(i);
    return values;
}

std::array<int32_t, GameState::needCount> habitsOf(const GameState& s) {
    std::array<int32_t, GameState::needCount> values{};
    for (int i = 0; i < GameState::needCount; ++i) values[static_cast<size_t>(i)] = s.habit(i);
    return values;
}

// Everything random comes from the clock's seconds, so the pet's first hour alone from calendar
// second 1,700,000,000 ends in one exact state. The numbers were worked out apart from this
// code by tests/core/unattended-day.py, a plain model of thinking, walking, the activities, the
// animation's clamp and spots and the house clock (timers due in the same millisecond served in
// their list order), and agree with this run. They also check by hand:
// - the hour has 120 house-clock ticks; from 420 the countdown reached 936, so 106 of them were
//   alarm ticks (+5) and 14 good ones (-1); the last 3 in a row were alarms, as sleep is at 4;
// - no activity changes a habit and nobody praised or scolded, so each habit is 1 plus the
//   arrivals at its zone: 4 at the computer, 4 in the training corner, 19 at the book, 3 in
//   bed, 3 at the TV, 7 at the table, 7 in the bath, 8 on the toilet and 3 in the garden,
//   which raises both the mood and the tiredness habit;
// - the last activity was training, which ended back on its floor: x 295 is the training
//   spot's (x1 + 5) and y 95 the floor line of the training corner.
TEST(DayRun, TheFirstHourAloneEndsInOneExactState) {
    UnattendedPet pet;
    pet.runFor(hourMs);
    const GameState& s = pet.sim.state;

    using Values = std::array<int32_t, GameState::needCount>;
    //                     slip tv  komp hongri cleen power pis fun know tier
    EXPECT_EQ(needsOf(s), (Values{4, 52, 66, 35, 65, 98, 92, 82, 86, 16}));
    EXPECT_EQ(habitsOf(s), (Values{4, 4, 5, 8, 8, 5, 9, 4, 20, 4}));
    EXPECT_EQ(s.petX, 295);
    EXPECT_EQ(s.petY, 95);
    EXPECT_EQ(s.lastActivity, zone::run);
    EXPECT_EQ(s.houseCountdown, 936);
    EXPECT_EQ(s.alarmTicks, 3);
    EXPECT_TRUE(pet.errors.errors().empty());
}

}  // namespace
}  // namespace zibbo
