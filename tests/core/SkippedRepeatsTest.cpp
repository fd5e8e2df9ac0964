// The schedule sleeping past ticks that only repeat: the order they keep among the other
// timers, what ends them, and the generator's own repeats (one second, the habit ring's count).
// Each scene is played twice, with every tick run and with repeats skipped, and must end alike.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/RepeatingTicks.h"
#include "core/Schedule.h"
#include "core/Simulation.h"
#include "fakes/ScheduleInvariants.h"
#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

constexpr int64_t start = 1'700'000'000;

// A tick that moves one counter by one, the way a refused thought moves the ring's read
// position; its repeats stop where the scene says they may differ.
class CountingTicks final : public RepeatingTicks {
public:
    void tick() {
        ++counter;
        ++realTicks;
    }
    int64_t afterRealTick(int64_t, int64_t) override {
        counted_ = counter;
        return differsFromMs;
    }
    std::optional<int64_t> repeatsBeforeMs(int64_t) const override {
        if (counter != counted_) return std::nullopt;
        return differsFromMs;
    }
    void repeat(int64_t ticks) override {
        counter += ticks;
        counted_ = counter;
    }

    int64_t counter = 0;
    int64_t realTicks = 0;
    int64_t differsFromMs = never;

private:
    int64_t counted_ = 0;
};

// The schedule's timers with the counting tick on `generator` and every other handler writing
// down when it ran and what the counter stood at.
struct Timers {
    explicit Timers(Stepping stepping, std::initializer_list<TimerId> running) {
        fakes::checkInvariantsAfterEveryWake(schedule);
        schedule.setStepping(stepping);
        for (int32_t i = 0; i < timerCount; ++i) {
            const auto id = static_cast<TimerId>(i);
            schedule.disable(id);
            schedule.setHandler(id, [this, id] {
                log << timerName(id) << '@' << clock.nowMs() << '=' << ticks.counter << ' ';
            });
        }
        schedule.setHandler(TimerId::generator, [this] { ticks.tick(); });
        schedule.setRepeatingTicks(TimerId::generator, &ticks);
        for (TimerId id : running) schedule.enable(id);
    }
    void runUntil(int64_t ms) { runVirtualTime(schedule, clock, ms); }

    VirtualClock clock{start};
    RecordingErrorReporter errors;
    Schedule schedule{clock, errors};
    CountingTicks ticks;
    std::ostringstream log;
};

// Plays the same scene on plain and on sparse stepping; both must write the same log and end
// with the same counter and the same next due times.
template <typename Scene>
void playBothWays(std::initializer_list<TimerId> running, Scene scene, int64_t& sparseRealTicks) {
    Timers plain(Stepping::everyTick, running);
    Timers sparse(Stepping::skipRepeats, running);
    scene(plain);
    scene(sparse);
    EXPECT_EQ(sparse.log.str(), plain.log.str());
    EXPECT_EQ(sparse.ticks.counter, plain.ticks.counter);
    for (int32_t i = 0; i < timerCount; ++i) {
        const auto id = static_cast<TimerId>(i);
        EXPECT_EQ(sparse.schedule.dueMs(id), plain.schedule.dueMs(id)) << timerName(id);
    }
    sparseRealTicks = sparse.ticks.realTicks;
}

TEST(SkippedRepeats, RepeatsDueWithTheHouseClockCountBeforeIt) {
    int64_t realTicks = 0;
    playBothWays(
        {TimerId::generator, TimerId::time}, [](Timers& t) { t.runUntil(60'000); }, realTicks);
    // The first tick, then the one after the house-clock tick at 30 s (at 60 s it is still due).
    EXPECT_EQ(realTicks, 2);
}

TEST(SkippedRepeats, AHandlerOfLowerIndexRunsBeforeTheGeneratorsTickOfTheSameMs) {
    int64_t realTicks = 0;
    playBothWays(
        {TimerId::generator, TimerId::anime}, [](Timers& t) { t.runUntil(900); }, realTicks);
    // The first tick, then the one of the same ms as each animation tick, which runs after it.
    EXPECT_EQ(realTicks, 4);
}

TEST(SkippedRepeats, AnInputEventSeesTheRepeatsDueByNowAndEndsThem) {
    int64_t realTicks = 0;
    playBothWays(
        {TimerId::generator},
        [](Timers& t) {
            t.runUntil(500);
            t.schedule.runGuarded([&t] { t.log << "input=" << t.ticks.counter << ' '; });
            t.runUntil(1'000);
        },
        realTicks);
    EXPECT_EQ(realTicks, 2);  // the first, and the one after the input
}

TEST(SkippedRepeats, AnInputWhileTheScheduleSleepsSeesTheRepeatsDueByThen) {
    int64_t realTicks = 0;
    playBothWays(
        {TimerId::generator, TimerId::time},
        [](Timers& t) {
            if (t.schedule.stepping() == Stepping::everyTick) {
                t.runUntil(500);
            } else {
                // Asleep until the house clock: the input wakes the schedule at 500.
                t.runUntil(100);
                t.clock.setNowMs(500);
            }
            t.schedule.runGuarded([&t] { t.log << "input=" << t.ticks.counter << ' '; });
            t.runUntil(1'000);
        },
        realTicks);
    EXPECT_EQ(realTicks, 2);  // the first, and the one after the input
}

TEST(SkippedRepeats, RepeatsStopWhereTheyMayDifferAndThatTickIsReal) {
    int64_t realTicks = 0;
    playBothWays(
        {TimerId::generator},
        [](Timers& t) {
            t.ticks.differsFromMs = 250;
            t.runUntil(400);
        },
        realTicks);
    EXPECT_EQ(realTicks, 1 + 151);  // the first, then every one from 250 on
}

// The wake-up for the tick at 250 comes late, and an input event is run first: the repeats it
// sees stop short of that tick, which then runs once, late, as every late timer does.
TEST(SkippedRepeats, ALateRealTickIsNotAppliedAsARepeatBeforeAnInput) {
    Timers sparse(Stepping::skipRepeats, {TimerId::generator});
    sparse.ticks.differsFromMs = 250;
    sparse.runUntil(100);
    EXPECT_EQ(sparse.schedule.nextDueMs(), std::optional<int64_t>(250));
    sparse.clock.setNowMs(400);
    sparse.schedule.runGuarded([&sparse] { sparse.log << "input=" << sparse.ticks.counter; });
    EXPECT_EQ(sparse.log.str(), "input=249");  // the first tick and the 248 repeats after it
    sparse.schedule.runDue();
    EXPECT_EQ(sparse.ticks.realTicks, 2);
    EXPECT_EQ(sparse.ticks.counter, 250);
    EXPECT_EQ(sparse.schedule.dueMs(TimerId::generator), 401);
}

TEST(SkippedRepeats, AChangeOutsideAnyEventIsNoticedBeforeSleeping) {
    Timers sparse(Stepping::skipRepeats, {TimerId::generator, TimerId::time});
    sparse.runUntil(100);
    EXPECT_EQ(sparse.schedule.nextDueMs(), std::optional<int64_t>(30'000));
    sparse.ticks.counter += 5;  // not through the schedule
    EXPECT_EQ(sparse.schedule.nextDueMs(), std::optional<int64_t>(101));
    sparse.runUntil(101);
    EXPECT_EQ(sparse.ticks.realTicks, 2);
    EXPECT_EQ(sparse.ticks.counter, 106);
}

TEST(SkippedRepeats, ATimerWithoutAHandlerNeverWakesButKeepsItsGrid) {
    Timers sparse(Stepping::skipRepeats, {TimerId::Timer1});
    sparse.schedule.setHandler(TimerId::Timer1, {});
    EXPECT_EQ(sparse.schedule.nextDueMs(), std::nullopt);
    sparse.runUntil(1'050);
    EXPECT_EQ(sparse.schedule.dueMs(TimerId::Timer1), 1'100);
    EXPECT_EQ(sparse.log.str(), "");
}

TEST(SkippedRepeats, EveryTickSteppingRunsEachTick) {
    Timers plain(Stepping::everyTick, {TimerId::generator});
    plain.runUntil(1'000);
    EXPECT_EQ(plain.ticks.realTicks, 1'000);
}

// The generator itself, over the headless main window.
struct Pet {
    Pet(Stepping stepping, int64_t msIntoSecond) : clock(start, msIntoSecond) {
        fakes::checkInvariantsAfterEveryWake(sim.schedule);
        sim.schedule.setStepping(stepping);
        for (int32_t i = 0; i < timerCount; ++i) sim.schedule.disable(static_cast<TimerId>(i));
        sim.schedule.setTickObserver([this](TimerId id) {
            if (id == TimerId::generator) realTicksAt.push_back(clock.nowMs());
            if (id == TimerId::generator && sim.schedule.isEnabled(TimerId::walk) && !walkedAt)
                walkedAt = clock.nowMs();
        });
    }
    void runUntil(int64_t ms) { runVirtualTime(sim.schedule, clock, ms); }

    VirtualClock clock;
    FixedPictureSizes pictures{fakes::petPictureSize};
    HeadlessMediaPlayer effects{clock};
    HeadlessMediaPlayer tunes{clock};
    HeadlessWindow window{pictures, effects, tunes};
    RecordingErrorReporter errors;
    std::ostringstream diagnostics;
    Simulation sim{window, clock, errors, diagnostics};
    std::vector<int64_t> realTicksAt;
    std::optional<int64_t> walkedAt;
};

void expectSameGame(const Pet& sparse, const Pet& plain) {
    EXPECT_TRUE(sparse.sim.state == plain.sim.state);
    EXPECT_TRUE(sparse.sim.ring == plain.sim.ring);
    EXPECT_EQ(sparse.sim.ring.readPos(), plain.sim.ring.readPos());
    EXPECT_EQ(sparse.sim.random.randomState(), plain.sim.random.randomState());
    EXPECT_EQ(sparse.window.bubble().fileName(), plain.window.bubble().fileName());
    EXPECT_EQ(sparse.walkedAt, plain.walkedAt);
    EXPECT_EQ(sparse.errors.errors(), plain.errors.errors());
    for (int32_t i = 0; i < timerCount; ++i) {
        const auto id = static_cast<TimerId>(i);
        EXPECT_EQ(sparse.sim.schedule.isEnabled(id), plain.sim.schedule.isEnabled(id));
        EXPECT_EQ(sparse.sim.schedule.dueMs(id), plain.sim.schedule.dueMs(id)) << timerName(id);
    }
}

// The first second from `from` on whose seed the generator thinks the given thought.
int64_t secondWithThought(int32_t thought, int64_t from = 0) {
    for (int64_t second = from;; ++second) {
        RandomSource probe;
        probe.seedRandom(static_cast<uint32_t>(start + second));
        if (probe.nextRandom() % 10 == thought) return second;
    }
}

struct SecondTurn {
    const char* name;
    int64_t msIntoSecond;
    std::vector<int64_t> realTicksAt;
};

class RejectedThoughts : public ::testing::TestWithParam<SecondTurn> {};

TEST_P(RejectedThoughts, AreThoughtAgainOnlyWhenTheCalendarSecondTurns) {
    Pet plain(Stepping::everyTick, GetParam().msIntoSecond);
    Pet sparse(Stepping::skipRepeats, GetParam().msIntoSecond);
    for (Pet* pet : {&plain, &sparse}) {
        for (int i = 0; i < GameState::needCount; ++i) {
            pet->sim.state.need(i) = 100;  // no roll passes a full need
            pet->sim.state.habit(i) = 1;
        }
        pet->sim.state.knowl = -1;  // nor the book's
        pet->sim.schedule.enable(TimerId::generator);
        pet->runUntil(3'000);
    }
    EXPECT_EQ(sparse.realTicksAt, GetParam().realTicksAt);
    EXPECT_EQ(plain.realTicksAt.size(), 3'000u);
    expectSameGame(sparse, plain);
}

INSTANTIATE_TEST_SUITE_P(Phases, RejectedThoughts,
                         ::testing::Values(SecondTurn{"OnWholeSeconds", 0, {1, 1000, 2000, 3000}},
                                           SecondTurn{"BetweenThem", 250, {1, 750, 1750, 2750}}),
                         [](const ::testing::TestParamInfo<SecondTurn>& info) {
                             return std::string(info.param.name);
                         });

TEST(RefusedThought, TheRingsLookAheadWakesAtTheTickThatPasses) {
    const int64_t second = secondWithThought(4);  // the dining table
    Pet plain(Stepping::everyTick, 0);
    Pet sparse(Stepping::skipRepeats, 0);
    for (Pet* pet : {&plain, &sparse}) {
        for (int i = 0; i < GameState::needCount; ++i) pet->sim.state.habit(i) = 101;
        // Two neighbouring slots of seven hold the table: the count is 3 while one of them is
        // read twice, and 2 from the slot after them on.
        for (int32_t z :
             {zone::eat, zone::eat, zone::tel, zone::son, zone::son, zone::read, zone::swim})
            pet->sim.ring.recordStart(z);
        pet->sim.ring.countOf(zone::eat, GameState::habitCapacity);  // reads from the first slot
        pet->clock.setNowMs(second * 1000 + 500);
        pet->sim.schedule.enable(TimerId::generator);
        pet->runUntil(second * 1000 + 900);
    }
    const int64_t firstTick = second * 1000 + 501;
    EXPECT_EQ(plain.walkedAt, std::optional<int64_t>(firstTick + 2));
    EXPECT_EQ(sparse.realTicksAt, (std::vector<int64_t>{firstTick, firstTick + 2}));
    expectSameGame(sparse, plain);
}

TEST(RefusedThought, TheLookAheadStopsWhereTheSecondTurns) {
    const int64_t second = secondWithThought(4);
    Pet plain(Stepping::everyTick, 0);
    Pet sparse(Stepping::skipRepeats, 0);
    for (Pet* pet : {&plain, &sparse}) {
        for (int i = 0; i < GameState::needCount; ++i) pet->sim.state.habit(i) = 101;
        // As above: the count passes two ticks after the first. But the first is the last of
        // its second, and the tick between them thinks on the next second's seed.
        for (int32_t z :
             {zone::eat, zone::eat, zone::tel, zone::son, zone::son, zone::read, zone::swim})
            pet->sim.ring.recordStart(z);
        pet->sim.ring.countOf(zone::eat, GameState::habitCapacity);
        pet->clock.setNowMs(second * 1000 + 998);
        pet->sim.schedule.enable(TimerId::generator);
        pet->runUntil(second * 1000 + 1'010);
    }
    const int64_t lastTickOfTheSecond = second * 1000 + 999;
    ASSERT_GE(sparse.realTicksAt.size(), 2u);
    EXPECT_EQ(sparse.realTicksAt[0], lastTickOfTheSecond);
    EXPECT_EQ(sparse.realTicksAt[1], lastTickOfTheSecond + 1);
    expectSameGame(sparse, plain);
}

TEST(RefusedThought, ACountThatNeverPassesSleepsUntilTheSecondTurns) {
    const int64_t second = secondWithThought(4);
    Pet plain(Stepping::everyTick, 0);
    Pet sparse(Stepping::skipRepeats, 0);
    for (Pet* pet : {&plain, &sparse}) {
        for (int i = 0; i < GameState::needCount; ++i) pet->sim.state.habit(i) = 101;
        for (int32_t z :
             {zone::eat, zone::tel, zone::eat, zone::son, zone::eat, zone::read, zone::swim})
            pet->sim.ring.recordStart(z);  // three of seven: always refused
        pet->clock.setNowMs(second * 1000 + 100);
        pet->sim.schedule.enable(TimerId::generator);
        pet->runUntil(second * 1000 + 999);
    }
    EXPECT_EQ(sparse.realTicksAt, (std::vector<int64_t>{second * 1000 + 101}));
    EXPECT_EQ(plain.realTicksAt.size(), 899u);
    expectSameGame(sparse, plain);
}

TEST(RefusedThought, AStateChangedBetweenRunsIsThoughtAboutAtOnce) {
    const int64_t second = secondWithThought(4);
    Pet plain(Stepping::everyTick, 0);
    Pet sparse(Stepping::skipRepeats, 0);
    for (Pet* pet : {&plain, &sparse}) {
        pet->sim.state.hongri = 100;  // the table is refused by its roll
        pet->sim.ring.recordStart(zone::tel);
        pet->clock.setNowMs(second * 1000);
        pet->sim.schedule.enable(TimerId::generator);
        pet->runUntil(second * 1000 + 300);
        pet->sim.state.hongrul = 101;  // now it is taken, straight away
        pet->runUntil(second * 1000 + 600);
    }
    EXPECT_EQ(plain.walkedAt, std::optional<int64_t>(second * 1000 + 301));
    expectSameGame(sparse, plain);
}

struct CalendarStep {
    const char* name;
    int64_t stepMs;
};

void PrintTo(const CalendarStep& step, std::ostream* out) { *out << step.name; }

class SteppedCalendar : public ::testing::TestWithParam<CalendarStep> {};

// The calendar clock is stepped against the monotonic one in the middle of a second whose
// thoughts are all rejected: the very next tick thinks on the new second.
TEST_P(SteppedCalendar, ThePetThinksOnTheNewSecondAtOnce) {
    Pet plain(Stepping::everyTick, 0);
    Pet sparse(Stepping::skipRepeats, 0);
    for (Pet* pet : {&plain, &sparse}) {
        for (int i = 0; i < GameState::needCount; ++i) {
            pet->sim.state.need(i) = 100;
            pet->sim.state.habit(i) = 1;
        }
        pet->sim.state.knowl = -1;
        pet->sim.schedule.enable(TimerId::generator);
        pet->runUntil(1'500);
        pet->clock.stepCalendarMs(GetParam().stepMs);
        pet->runUntil(1'600);
    }
    EXPECT_EQ(sparse.realTicksAt, (std::vector<int64_t>{1, 1'000, 1'501}));
    expectSameGame(sparse, plain);
}

INSTANTIATE_TEST_SUITE_P(Steps, SteppedCalendar,
                         ::testing::Values(CalendarStep{"LaptopWakesAnHourLater", 3'600'000},
                                           CalendarStep{"TimeServerSetsItBack", -2'000},
                                           CalendarStep{"TimeServerSetsItIntoTheNextSecond", 700}),
                         [](const ::testing::TestParamInfo<CalendarStep>& info) {
                             return std::string(info.param.name);
                         });

TEST(ThrowingTick, AMissingBubbleFailsOnEveryTickAsBefore) {
    const int64_t second = secondWithThought(4);
    Pet plain(Stepping::everyTick, 0);
    Pet sparse(Stepping::skipRepeats, 0);
    for (Pet* pet : {&plain, &sparse}) {
        pet->pictures.setMissing("anim\\mindeat.bmp");
        pet->clock.setNowMs(second * 1000);
        pet->sim.schedule.enable(TimerId::generator);
        pet->runUntil(second * 1000 + 20);
    }
    EXPECT_EQ(sparse.errors.errors().size(), 20u);
    EXPECT_EQ(sparse.realTicksAt.size(), 20u);
    expectSameGame(sparse, plain);
}

TEST(Clocks, TellWhenTheCalendarSecondTurns) {
    VirtualClock clock(start, 250);
    EXPECT_EQ(clock.nextCalendarSecondMs(), 750);
    clock.setNowMs(749);
    EXPECT_EQ(clock.calendarSeconds(), start);
    EXPECT_EQ(clock.nextCalendarSecondMs(), 750);
    clock.setNowMs(750);
    EXPECT_EQ(clock.calendarSeconds(), start + 1);
    EXPECT_EQ(clock.nextCalendarSecondMs(), 1'750);
    clock.stepCalendarMs(-300);  // the start of start + 1 goes back to 700 ms into start
    EXPECT_EQ(clock.calendarSeconds(), start);
    EXPECT_EQ(clock.nextCalendarSecondMs(), 1'050);
    clock.stepCalendarMs(3'600'000);
    EXPECT_EQ(clock.calendarSeconds(), start + 3'600);
    EXPECT_EQ(clock.nextCalendarSecondMs(), 1'050);

    SystemClock system;
    const int64_t second = system.calendarSeconds();
    const int64_t turn = system.nextCalendarSecondMs() - system.nowMs();
    EXPECT_GT(turn, 0);
    EXPECT_LE(turn, 1'000);
    EXPECT_GE(system.calendarSeconds(), second);
}

// The system clock's turn is as far off as the rest of the calendar second. Read between two
// readings of the calendar clock at most 2 ms apart within one second, well into it (near its
// start a turn a whole second late would hardly differ); a loaded machine just takes more tries.
TEST(Clocks, TheSystemClockTurnsWhenTheCalendarSecondEnds) {
    using namespace std::chrono;
    const auto calendarMs = [] {
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
    SystemClock system;
    bool measured = false;
    const int64_t giveUpAtMs = system.nowMs() + 30'000;
    while (!measured && system.nowMs() < giveUpAtMs) {
        const int64_t before = calendarMs();
        const int64_t nowBefore = system.nowMs();
        const int64_t turnMs = system.nextCalendarSecondMs();
        const int64_t nowAfter = system.nowMs();
        const int64_t after = calendarMs();
        const int64_t into = before % 1000;
        if (after - before > 2 || after / 1000 != before / 1000 || into < 100 || into > 900)
            continue;
        measured = true;
        const int64_t restOfTheSecond = 1000 - into;
        EXPECT_GE(turnMs - nowBefore, restOfTheSecond - (after - before) - 1);
        EXPECT_LE(turnMs - nowAfter, restOfTheSecond + 1);
    }
    EXPECT_TRUE(measured) << "no quiet stretch to measure in";
}

}  // namespace
}  // namespace zibbo
