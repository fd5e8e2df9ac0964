/*
 * Calls sim.timeTimer() by hand, or lets the virtual clock do it, and checks how a tick moves the
 * house countdown, the needs and the alarm. The needs are judged before they fall, so the values a
 * test puts in s decide the kind of tick. A good tick takes one off the countdown, zeroes
 * alarmTicks and can open the next house. An alarm tick adds five to the countdown and one to
 * alarmTicks, and the game ends at fifty.
 */
#include <gtest/gtest.h>

#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

class HouseClockTest : public fakes::SimulationFixture {
protected:
    // Sixty is well above the critical ten: at two a tick, the 25th good tick takes a need from 12
    // to 10, and the 26th would be the first alarm.
    HouseClockTest() {
        for (int i = 0; i < GameState::needCount; ++i) s.need(i) = 60;
        s.houseCountdown = 300;
        s.mapsOpen = 1;
        s.mapIndex = 1;
        s.mapsTotal = 3;
    }

    // Each tick lowers the needs, so a loop that wants the same kind of tick calls this before
    // every one: 5 gives an alarm tick, 50 or 60 a good one.
    void keepNeedsAt(int32_t value) {
        for (int i = 0; i < GameState::needCount; ++i) s.need(i) = value;
    }
};

TEST_F(HouseClockTest, AGoodTickCountsDownAndEveryNeedFallsByTwo) {
    sim.timeTimer();
    EXPECT_EQ(s.houseCountdown, 299);
    // The text is the countdown halved and cut to a whole number: a tick is 30 seconds, so 299
    // ticks show as 149 minutes.
    EXPECT_EQ(window.timesText(), "149");
    EXPECT_EQ(window.caption(), "ZIBBO NUFFI");
    EXPECT_FALSE(window.alarm().isVisible());
    for (int i = 0; i < GameState::needCount; ++i) EXPECT_EQ(s.need(i), 58);
}

TEST_F(HouseClockTest, ANeedOfTenIsCriticalAndElevenIsNot) {
    // Eleven falls to 9 in this tick yet raises no alarm, which shows that the check comes before
    // the fall.
    s.fun = 11;
    sim.timeTimer();
    EXPECT_EQ(s.alarmTicks, 0);
    s.fun = 10;
    sim.timeTimer();
    EXPECT_EQ(s.alarmTicks, 1);
    EXPECT_EQ(window.caption(), "ТРЕВОГА");
    EXPECT_TRUE(window.alarm().isVisible());
    EXPECT_EQ(s.fun, 8);
}

TEST_F(HouseClockTest, AGoodTickAfterAnAlarmHidesTheAlarmAgain) {
    s.fun = 10;
    sim.timeTimer();
    ASSERT_TRUE(window.alarm().isVisible());
    ASSERT_EQ(window.caption(), "ТРЕВОГА");
    keepNeedsAt(60);
    sim.timeTimer();
    EXPECT_FALSE(window.alarm().isVisible());
    EXPECT_EQ(window.caption(), "ZIBBO NUFFI");
    EXPECT_EQ(s.alarmTicks, 0);
}

TEST_F(HouseClockTest, ANegativeUnclampedNeedIsCritical) {
    s.know = -1;
    sim.timeTimer();
    EXPECT_EQ(s.alarmTicks, 1);
}

TEST_F(HouseClockTest, AnAlarmTickRaisesTheCountdownByFive) {
    s.houseCountdown = 0;
    // Four is past the limit of 3, so no house can open here and reload the countdown.
    s.mapsOpen = 4;
    s.tv = 3;
    sim.timeTimer();
    EXPECT_EQ(s.houseCountdown, 5);
    EXPECT_EQ(window.timesText(), "2");
}

TEST_F(HouseClockTest, FortyNineAlarmTicksThenAGoodTickIsNoGameOver) {
    for (int i = 0; i < 49; ++i) {
        keepNeedsAt(5);
        sim.timeTimer();
    }
    EXPECT_EQ(s.alarmTicks, 49);
    keepNeedsAt(50);
    sim.timeTimer();
    // One good tick takes the count from 49 straight to 0, not down by one.
    EXPECT_EQ(s.alarmTicks, 0);
    EXPECT_EQ(window.gameOverShown(), 0);
    EXPECT_EQ(window.caption(), "ZIBBO NUFFI");
}

TEST_F(HouseClockTest, TheFiftiethAlarmTickEndsTheGameAndLaterTicksShowItAgain) {
    for (int i = 0; i < 49; ++i) {
        keepNeedsAt(5);
        sim.timeTimer();
    }
    EXPECT_EQ(window.gameOverShown(), 0);
    keepNeedsAt(5);
    sim.timeTimer();
    EXPECT_EQ(window.gameOverShown(), 1);
    for (TimerId id : {TimerId::walk, TimerId::anime, TimerId::generator, TimerId::kompa,
                       TimerId::son, TimerId::sadoogorod}) {
        EXPECT_FALSE(sim.schedule.isEnabled(id)) << timerName(id);
    }
    // The house clock stays on after the end, which is why tick 51 shows the game over a second
    // time.
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::time));
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::Timer1));
    sim.timeTimer();
    EXPECT_EQ(window.gameOverShown(), 2);
}

TEST_F(HouseClockTest, NewGameAfterGameOverClearsTheAlarmButRestartsNoTimer) {
    s.alarmTicks = 60;
    keepNeedsAt(0);
    sim.timeTimer();
    sim.newgame1Click();
    // The needs stood at 0, so newgame1Click must have lifted them above ten: an alarm tick here
    // would leave alarmTicks at 1 or more.
    sim.timeTimer();
    EXPECT_EQ(s.alarmTicks, 0);
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::anime));
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::generator));
}

TEST_F(HouseClockTest, TheTickThatReachesZeroOpensTheNextHouse) {
    s.houseCountdown = 1;
    s.mapsOpen = 2;
    s.mapIndex = 2;
    // The numbers are floor, left end and right end: the pet is put at the left end, 460, on the
    // floor, 300.
    sim.zones[zone::sadoogorod] = {300, 460, 600};  // as if the new house's map were read
    sim.timeTimer();
    ASSERT_EQ(houses.opened.size(), 1u);
    EXPECT_EQ(houses.opened[0].n, 3);
    EXPECT_FALSE(houses.opened[0].atLoad);
    EXPECT_EQ(s.mapsOpen, 3);
    EXPECT_EQ(s.mapIndex, 3);
    EXPECT_EQ(s.houseCountdown, 420);
    EXPECT_EQ(window.timesText(), "210");
    EXPECT_EQ(s.petX, 460);
    EXPECT_EQ(s.petY, 300);
    EXPECT_EQ(s.komp, 58);
}

struct HouseLimitCase {
    const char* name;
    int32_t mapsOpen;
    int32_t mapsTotal;
    bool opens;
};

class HouseLimit : public HouseClockTest, public ::testing::WithParamInterface<HouseLimitCase> {};

// The count of open houses is compared before it grows: one more house than the limit opens.
TEST_P(HouseLimit, TheNextHouseOpensWhileTheOpenHousesAreAtMostTheLimit) {
    const HouseLimitCase& c = GetParam();
    s.houseCountdown = 1;
    s.mapsOpen = c.mapsOpen;
    s.mapIndex = c.mapsOpen;
    s.mapsTotal = c.mapsTotal;
    sim.timeTimer();
    EXPECT_EQ(houses.opened.size(), c.opens ? 1u : 0u);
    EXPECT_EQ(s.mapsOpen, c.opens ? c.mapsOpen + 1 : c.mapsOpen);
    EXPECT_EQ(s.houseCountdown, c.opens ? 420 : 0);
}

INSTANTIATE_TEST_SUITE_P(Limits, HouseLimit,
                         ::testing::Values(HouseLimitCase{"BelowTheLimit", 2, 3, true},
                                           HouseLimitCase{"AtTheLimit", 3, 3, true},
                                           HouseLimitCase{"PastTheLimit", 4, 3, false},
                                           HouseLimitCase{"NoLimitYet", 0, 0, true},
                                           HouseLimitCase{"PastANilLimit", 1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseClockTest, NoHouseOpensPastTheLimitAndTheCountdownGoesNegative) {
    s.houseCountdown = 0;
    s.mapsOpen = 4;
    s.mapIndex = 4;
    sim.timeTimer();
    EXPECT_TRUE(houses.opened.empty());
    EXPECT_EQ(s.houseCountdown, -1);
    // Integer division cuts toward zero: -1 / 2 gives 0, and below -7 / 2 gives -3.
    EXPECT_EQ(window.timesText(), "0");
    s.houseCountdown = -6;
    sim.timeTimer();
    EXPECT_EQ(window.timesText(), "-3");
}

TEST_F(HouseClockTest, AHouseThatCannotOpenSkipsTheRestOfTheTick) {
    houses.failing = true;
    s.houseCountdown = 1;
    sim.timeTimer();
    // The failure comes after mapsOpen has grown and the countdown has dropped, but before the
    // reload to 420 and the fall of the needs.
    EXPECT_EQ(s.mapsOpen, 2);
    EXPECT_EQ(s.houseCountdown, 0);
    EXPECT_EQ(s.komp, 60);
    EXPECT_EQ(window.timesText(), "0");
}

TEST_F(HouseClockTest, RunsEveryThirtySecondsOnTheClock) {
    onlyRunning({TimerId::time});
    runFor(29'999);
    EXPECT_EQ(s.komp, 60);
    runFor(1);
    EXPECT_EQ(s.komp, 58);
    runFor(30'000);
    EXPECT_EQ(s.komp, 56);
}

}  // namespace
}  // namespace zibbo
