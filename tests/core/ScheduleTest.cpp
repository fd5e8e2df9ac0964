/*
 * Checks when timers tick, using a virtual clock that moves only when a test moves it. The fixture
 * gives each timer a handler that logs its id and the current time, and the tests compare those
 * logs with exact milliseconds. They cover the starting intervals, enabling and changing a timer
 * in mid-interval, late wake-ups, handlers that throw or switch timers, and halting. The last test
 * needs no schedule and maps house zones to their activity timers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/Clock.h"
#include "core/GameState.h"
#include "core/Schedule.h"
#include "fakes/ScheduleInvariants.h"
#include "headless/RecordingErrorReporter.h"

namespace zibbo {
namespace {

class ScheduleTest : public ::testing::Test {
protected:
    ScheduleTest() {
        // The invariant check is attached before any handler or time step, so each test built on
        // this fixture runs under it.
        fakes::checkInvariantsAfterEveryWake(schedule);
        for (int32_t i = 0; i < timerCount; ++i) {
            const auto id = static_cast<TimerId>(i);
            schedule.setHandler(id, [this, id] { ticks.push_back({id, clock.nowMs()}); });
        }
    }

    std::vector<int64_t> ticksOf(TimerId id) const {
        std::vector<int64_t> at;
        for (const auto& t : ticks) {
            if (t.id == id) at.push_back(t.atMs);
        }
        return at;
    }

    // Steps the clock and runs due ticks on the way to ms, unlike a bare clock.setNowMs, which
    // moves time without running anything.
    void runUntil(int64_t ms) { runVirtualTime(schedule, clock, ms); }

    struct Tick {
        TimerId id;
        int64_t atMs;
    };
    VirtualClock clock;
    RecordingErrorReporter errors;
    // Built from clock and errors, so it must stay declared after both: members are initialized in
    // declaration order.
    Schedule schedule{clock, errors};
    std::vector<Tick> ticks;
};

TEST_F(ScheduleTest, TimersStartWithTheirIntervalsAndStates) {
    struct Expected {
        TimerId id;
        int32_t interval;
        bool running;
    };
    const Expected expected[] = {
        {TimerId::walk, 200, false},  {TimerId::anime, 300, true},
        {TimerId::Timer1, 100, true}, {TimerId::generator, 1, true},
        {TimerId::time, 30000, true}, {TimerId::kompa, 1000, false},
        {TimerId::son, 1000, false},  {TimerId::tel, 1000, false},
        {TimerId::eat, 1000, false},  {TimerId::pispis, 1000, false},
        {TimerId::read, 1000, false}, {TimerId::run, 1000, false},
        {TimerId::swim, 1000, false}, {TimerId::sadoogorod, 1000, false},
        {TimerId::load, 1, false},    {TimerId::save, 1, false},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(schedule.interval(e.id), e.interval) << timerName(e.id);
        EXPECT_EQ(schedule.isEnabled(e.id), e.running) << timerName(e.id);
    }
}

TEST_F(ScheduleTest, RunningTimersTickAtTheirIntervals) {
    // The counts are 60'000 divided by the interval: 200 at 300 ms, 600 at 100 ms. The tick due
    // exactly at the end is included, hence 60'000 in the first list.
    runUntil(60'000);
    EXPECT_EQ(ticksOf(TimerId::time), (std::vector<int64_t>{30'000, 60'000}));
    EXPECT_EQ(ticksOf(TimerId::anime).size(), 200u);
    EXPECT_EQ(ticksOf(TimerId::Timer1).size(), 600u);
    EXPECT_EQ(ticksOf(TimerId::generator).size(), 60'000u);
    EXPECT_TRUE(ticksOf(TimerId::walk).empty());
}

TEST_F(ScheduleTest, SwitchingOnARunningTimerDoesNotRestartIt) {
    runUntil(250);
    // A restart here would move the next tick to 250 + 300 = 550; the expected 300 and 600 show
    // that the running interval was left alone.
    schedule.enable(TimerId::anime);
    runUntil(700);
    EXPECT_EQ(ticksOf(TimerId::anime), (std::vector<int64_t>{300, 600}));
}

TEST_F(ScheduleTest, SwitchingOnAStoppedTimerStartsAFreshInterval) {
    clock.setNowMs(450);
    // The interval counts from the moment of enabling: 450 + 200 = 650, then 850. The next one,
    // 1'050, lies past the end of the run.
    schedule.enable(TimerId::walk);
    runUntil(1'000);
    EXPECT_EQ(ticksOf(TimerId::walk), (std::vector<int64_t>{650, 850}));
}

TEST_F(ScheduleTest, SameIntervalKeepsTheRhythmAndANewOneRestartsIt) {
    runUntil(250);
    schedule.setInterval(TimerId::anime, 300);
    runUntil(320);
    EXPECT_EQ(ticksOf(TimerId::anime), (std::vector<int64_t>{300}));
    // A different interval drops the pending tick at 600 and counts from now: 320 + 50 = 370, then
    // 420. Setting the same 300 at 250 did not disturb the tick at 300.
    schedule.setInterval(TimerId::anime, 50);
    runUntil(430);
    EXPECT_EQ(ticksOf(TimerId::anime), (std::vector<int64_t>{300, 370, 420}));
}

TEST_F(ScheduleTest, ALateTimerTicksOnceNotInABurst) {
    clock.setNowMs(10'000);  // the clock jumps far past many intervals
    schedule.runDue();
    EXPECT_EQ(ticksOf(TimerId::anime), (std::vector<int64_t>{10'000}));
    EXPECT_EQ(ticksOf(TimerId::generator), (std::vector<int64_t>{10'000}));
    // The generator has the shortest running interval, 1 ms, so after the late run it alone
    // decides the next due time.
    EXPECT_EQ(schedule.nextDueMs(), std::optional<int64_t>(10'001));
}

TEST_F(ScheduleTest, AHandlerMaySwitchItsOwnTimerOffAndOthersOn) {
    // This replaces the fixture's logging handler, so it has to record its own tick. It runs once
    // at 1 ms, and walk then counts its 200 ms from there, giving 201.
    schedule.setHandler(TimerId::generator, [this] {
        ticks.push_back({TimerId::generator, clock.nowMs()});
        schedule.disable(TimerId::generator);
        schedule.enable(TimerId::walk);
    });
    runUntil(1'000);
    EXPECT_EQ(ticksOf(TimerId::generator), (std::vector<int64_t>{1}));
    EXPECT_EQ(ticksOf(TimerId::walk), (std::vector<int64_t>{201, 401, 601, 801}));
}

TEST_F(ScheduleTest, AnErrorEndsTheHandlerIsReportedAndTheTimerKeepsTicking) {
    int after = 0;
    schedule.setHandler(TimerId::anime, [&after] {
        throw std::runtime_error("picture missing");
        ++after;  // never reached
    });
    // The timer comes due at 300, 600 and 900, and each throw yields one report, hence three equal
    // messages.
    runUntil(900);
    EXPECT_EQ(errors.errors(),
              (std::vector<std::string>{"picture missing", "picture missing", "picture missing"}));
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(schedule.isEnabled(TimerId::anime));
}

TEST_F(ScheduleTest, WithEveryTimerOffNothingIsDue) {
    for (int32_t i = 0; i < timerCount; ++i) schedule.disable(static_cast<TimerId>(i));
    EXPECT_EQ(schedule.nextDueMs(), std::nullopt);
    // With nothing due the run must still carry the clock to its target instead of stopping early.
    runUntil(5'000);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(clock.nowMs(), 5'000);
}

TEST_F(ScheduleTest, AfterAHaltNoTimerDueInTheSameMomentTicks) {
    // Timer1 and the generator are both due at 100 and Timer1 goes first, so the halt must also
    // hold back a tick that has already come due.
    schedule.setHandler(TimerId::Timer1, [this] {
        ticks.push_back({TimerId::Timer1, clock.nowMs()});
        schedule.halt();  // the window closes inside this tick
    });
    runUntil(1'000);
    EXPECT_EQ(ticksOf(TimerId::Timer1), (std::vector<int64_t>{100}));
    EXPECT_EQ(ticksOf(TimerId::generator).size(), 99u);  // none at 100 after the halt
    EXPECT_EQ(schedule.nextDueMs(), std::nullopt);
}

TEST(ActivityTimers, EachZoneButTheStairsHasItsOwnTimer) {
    EXPECT_EQ(activityTimer(zone::kompa), TimerId::kompa);
    EXPECT_EQ(activityTimer(zone::run), TimerId::run);
    EXPECT_EQ(activityTimer(zone::read), TimerId::read);
    EXPECT_EQ(activityTimer(zone::son), TimerId::son);
    EXPECT_EQ(activityTimer(zone::tel), TimerId::tel);
    EXPECT_EQ(activityTimer(zone::eat), TimerId::eat);
    EXPECT_EQ(activityTimer(zone::swim), TimerId::swim);
    EXPECT_EQ(activityTimer(zone::pispis), TimerId::pispis);
    EXPECT_EQ(activityTimer(zone::sadoogorod), TimerId::sadoogorod);
    // Zones without an activity timer throw rather than return a default, so callers must rule
    // them out first.
    EXPECT_THROW(activityTimer(zone::stairs), std::out_of_range);
    EXPECT_THROW(activityTimer(zone::none), std::out_of_range);
}

}  // namespace
}  // namespace zibbo
