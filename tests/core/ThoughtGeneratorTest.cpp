#include <gtest/gtest.h>

#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

class ThoughtGeneratorTest : public fakes::SimulationFixture {
protected:
    ThoughtGeneratorTest() { onlyRunning({TimerId::generator}); }

    // The first second from `from` on whose seed the generator thinks the given thought.
    int64_t secondWithThought(int32_t thought, int64_t from = 0) {
        for (int64_t second = from;; ++second) {
            RandomSource probe;
            probe.seedRandom(static_cast<uint32_t>(1'700'000'000 + second));
            if (probe.nextRandom() % 10 == thought) return second;
        }
    }

    // One generator tick in the given second, from a fresh thinking state.
    bool walksAt(int64_t second) {
        clock.setNowMs(second * 1000 + 1);
        onlyRunning({TimerId::generator});
        sim.ring = HabitRing(GameState::habitCapacity);
        sim.generatorTimer();
        return sim.schedule.isEnabled(TimerId::walk);
    }

    void setAllNeeds(int32_t need) {
        for (int i = 0; i < GameState::needCount; ++i) s.need(i) = need;
    }
    void setAllHabits(int32_t habit) {
        for (int i = 0; i < GameState::needCount; ++i) s.habit(i) = habit;
    }
};

TEST_F(ThoughtGeneratorTest, TicksWithinOneSecondThinkAlike) {
    setAllNeeds(100);
    setAllHabits(1);
    s.knowl = -1;  // nothing can be accepted
    runFor(1);
    const int32_t thought = s.thought, roll1 = s.roll1, roll2 = s.roll2;
    for (int tick = 2; tick < 1000; ++tick) {
        runFor(1);
        ASSERT_EQ(s.thought, thought);
        ASSERT_EQ(s.roll1, roll1);
        ASSERT_EQ(s.roll2, roll2);
    }
}

TEST_F(ThoughtGeneratorTest, DrawsTheThoughtThenBothRollsFromTheClocksSecond) {
    const int64_t second = secondWithThought(4);
    setAllNeeds(100);
    walksAt(second);
    RandomSource expected;
    expected.seedRandom(static_cast<uint32_t>(1'700'000'000 + second));
    EXPECT_EQ(expected.nextRandom() % 10, 4);
    EXPECT_EQ(s.roll1, expected.nextRandom() % 100);
    EXPECT_EQ(s.roll2, expected.nextRandom() % 100);
    EXPECT_EQ(window.bubble.current(), "anim\\mindeat.bmp");
}

TEST_F(ThoughtGeneratorTest, TheBookThoughtDrawsOneRollIntoTheSecond) {
    const int64_t second = secondWithThought(6);
    setAllNeeds(100);
    s.knowl = -1;
    s.roll1 = -7;
    walksAt(second);
    RandomSource expected;
    expected.seedRandom(static_cast<uint32_t>(1'700'000'000 + second));
    expected.nextRandom();
    EXPECT_EQ(s.roll1, -7);
    EXPECT_EQ(s.roll2, expected.nextRandom() % 100);
    EXPECT_EQ(window.bubble.current(), "anim\\mindread.bmp");
}

TEST_F(ThoughtGeneratorTest, AnIdleThoughtChangesNeitherBubbleNorRolls) {
    s.roll1 = -3;
    s.roll2 = -4;
    EXPECT_FALSE(walksAt(secondWithThought(0)));
    EXPECT_EQ(s.thought, 0);
    EXPECT_EQ(s.roll1, -3);
    EXPECT_EQ(s.roll2, -4);
    EXPECT_TRUE(window.bubble.loads.empty());
}

TEST_F(ThoughtGeneratorTest, AnAcceptedThoughtRecordsTheStartAndWalks) {
    setAllHabits(101);
    ASSERT_TRUE(walksAt(secondWithThought(4)));
    EXPECT_EQ(s.targetZone, zone::eat);
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::generator));
    EXPECT_EQ(sim.ring.slot(0), zone::eat);
}

TEST_F(ThoughtGeneratorTest, TheComputerIsNeverChosenBeforeTheFirstStart) {
    setAllHabits(120);
    setAllNeeds(0);
    for (int64_t from = 0, i = 0; i < 20; ++i) {
        const int64_t second = secondWithThought(1, from);
        EXPECT_FALSE(walksAt(second));
        EXPECT_EQ(window.bubble.current(), "anim\\mindkomp.bmp");
        EXPECT_TRUE(sim.schedule.isEnabled(TimerId::generator));
        from = second + 1;
    }
}

TEST_F(ThoughtGeneratorTest, AZoneHoldingThreeSlotsIsRefusedButTheBubbleShows) {
    setAllHabits(101);
    const int64_t second = secondWithThought(4);
    clock.setNowMs(second * 1000 + 1);
    for (int32_t z :
         {zone::eat, zone::tel, zone::eat, zone::son, zone::eat, zone::read, zone::swim}) {
        sim.ring.recordStart(z);
    }
    for (int tick = 0; tick < 14; ++tick) {
        sim.generatorTimer();
        ASSERT_FALSE(sim.schedule.isEnabled(TimerId::walk));
    }
    EXPECT_EQ(window.bubble.current(), "anim\\mindeat.bmp");
}

TEST_F(ThoughtGeneratorTest, ARefusedCountCanPassOnALaterTickOfTheSameSecond) {
    setAllHabits(101);
    const int64_t second = secondWithThought(4);
    clock.setNowMs(second * 1000 + 1);
    // Two of seven slots: a count is 2 or 3 depending on which slot is read twice.
    for (int32_t z :
         {zone::eat, zone::tel, zone::eat, zone::son, zone::son, zone::read, zone::swim}) {
        sim.ring.recordStart(z);
    }
    int ticks = 0;
    while (!sim.schedule.isEnabled(TimerId::walk) && ticks < 7) {
        sim.generatorTimer();
        ++ticks;
    }
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::walk));
    EXPECT_EQ(s.targetZone, zone::eat);
}

struct AcceptanceCase {
    const char* name;
    int32_t thought;
    GameState::Field need;
    int32_t needValue;
    GameState::Field habit;
    int32_t habitValue;
    double lowest;  // share of seconds on which the thought is taken
    double highest;
};

class ThoughtAcceptance : public ThoughtGeneratorTest,
                          public ::testing::WithParamInterface<AcceptanceCase> {};

TEST_P(ThoughtAcceptance, OverManySeconds) {
    const AcceptanceCase& c = GetParam();
    int taken = 0, seen = 0;
    for (int64_t from = 0; seen < 400; ++seen) {
        const int64_t second = secondWithThought(c.thought, from);
        from = second + 1;
        s.*c.need = c.needValue;
        s.*c.habit = c.habitValue;
        if (walksAt(second)) ++taken;
    }
    const double share = static_cast<double>(taken) / seen;
    EXPECT_GE(share, c.lowest) << c.name;
    EXPECT_LE(share, c.highest) << c.name;
}

using S = GameState;
INSTANTIATE_TEST_SUITE_P(
    Rules, ThoughtAcceptance,
    ::testing::Values(
        AcceptanceCase{"full need never passes its roll", 4, &S::hongri, 100, &S::hongrul, 100, 0,
                       0},
        AcceptanceCase{"strong habit takes it anyway", 4, &S::hongri, 100, &S::hongrul, 101, 1, 1},
        AcceptanceCase{"empty need, habit 99", 3, &S::tv, 0, &S::tvl, 99, 1, 1},
        AcceptanceCase{"book ignores the need", 6, &S::know, 100, &S::knowl, 49, 0.4, 0.6},
        AcceptanceCase{"bath weighs roll2 against cleanliness", 7, &S::cleen, 100, &S::cleenl, 99,
                       0, 0},
        AcceptanceCase{"mood bubble weighs tiredness", 8, &S::tier, 0, &S::tierl, 99, 1, 1},
        AcceptanceCase{"mood bubble ignores mood", 8, &S::fun, 0, &S::tierl, -1, 0, 0},
        AcceptanceCase{"half need, half habit", 9, &S::power, 50, &S::powerl, 49, 0.15, 0.35}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace zibbo
