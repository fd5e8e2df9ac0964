/*
 * Checks how a generator tick picks a thought, weighs it and either starts a walk or leaves the
 * pet thinking. The draws depend only on the clock's second, so the tests search for a second that
 * yields the wanted thought, set the clock inside it, tick, and read the walk timer, bubble and
 * rolls. One table measures acceptance shares over many seconds; another tests each rule's exact
 * edges on a single second.
 */
#include <gtest/gtest.h>

#include "fakes/ReferenceRandom.h"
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
            // The thought is the first draw after seeding, modulo 10, so each second needs a new
            // seed and a single draw.
            if (probe.nextRandom() % 10 == thought) return second;
        }
    }

    // One generator tick in the given second, from a fresh thinking state.
    bool walksAt(int64_t second) {
        // One millisecond into the second: second 3 becomes 3001 ms, which still yields the seed
        // of second 3.
        clock.setNowMs(second * 1000 + 1);
        // An accepted thought turns the walk on and the generator off, so without this reset a
        // second call would report the earlier walk.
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
    // Rolls run from 0 to 99, so a need of 100 stops each thought that weighs a need; the book
    // weighs only its habit, which is why knowl alone has to go below 0.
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
    // Each call advances the stream, so these checks must stay in drawing order: thought, first
    // roll, second roll.
    EXPECT_EQ(expected.nextRandom() % 10, 4);
    EXPECT_EQ(s.roll1, expected.nextRandom() % 100);
    EXPECT_EQ(s.roll2, expected.nextRandom() % 100);
    EXPECT_EQ(window.bubble().fileName(), "anim\\mindeat.bmp");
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
    EXPECT_EQ(window.bubble().fileName(), "anim\\mindread.bmp");
}

TEST_F(ThoughtGeneratorTest, AnIdleThoughtChangesNeitherBubbleNorRolls) {
    s.roll1 = -3;
    s.roll2 = -4;
    EXPECT_FALSE(walksAt(secondWithThought(0)));
    EXPECT_EQ(s.thought, 0);
    EXPECT_EQ(s.roll1, -3);
    EXPECT_EQ(s.roll2, -4);
    EXPECT_TRUE(window.bubble().loaded().empty());
}

TEST_F(ThoughtGeneratorTest, AnAcceptedThoughtRecordsTheStartAndWalks) {
    setAllHabits(101);
    ASSERT_TRUE(walksAt(secondWithThought(4)));
    EXPECT_EQ(s.targetZone, zone::eat);
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::generator));
    EXPECT_EQ(sim.ring.slot(0), zone::eat);
}

TEST_F(ThoughtGeneratorTest, TheComputerIsNeverChosenBeforeTheFirstStart) {
    // Neither needs nor rolls can refuse here, so the refusal comes from the ring, which walksAt
    // leaves without a recorded start. Once a start is recorded, as in ThoughtRules, the computer
    // can be chosen.
    setAllHabits(120);
    setAllNeeds(0);
    for (int64_t from = 0, i = 0; i < 20; ++i) {
        const int64_t second = secondWithThought(1, from);
        EXPECT_FALSE(walksAt(second));
        EXPECT_EQ(window.bubble().fileName(), "anim\\mindkomp.bmp");
        EXPECT_TRUE(sim.schedule.isEnabled(TimerId::generator));
        from = second + 1;
    }
}

TEST_F(ThoughtGeneratorTest, AZoneHoldingThreeSlotsIsRefusedButTheBubbleShows) {
    setAllHabits(101);
    const int64_t second = secondWithThought(4);
    // The clock is set by hand because walksAt would replace the ring that the test is about to
    // fill.
    clock.setNowMs(second * 1000 + 1);
    for (int32_t z :
         {zone::eat, zone::tel, zone::eat, zone::son, zone::eat, zone::read, zone::swim}) {
        sim.ring.recordStart(z);
    }
    // Eat fills three of the seven slots, so a count comes to at least 3 and is refused wherever
    // it begins.
    for (int tick = 0; tick < 14; ++tick) {
        sim.generatorTimer();
        ASSERT_FALSE(sim.schedule.isEnabled(TimerId::walk));
    }
    EXPECT_EQ(window.bubble().fileName(), "anim\\mindeat.bmp");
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
    // A count of 2 passes and one of 3 is refused, so the thought has to get through within seven
    // ticks; the cap also ends the loop if it does not.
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
// Rolls are 0 to 99; a need passes at or below its roll, a habit at or above its roll. In
// HalfNeedHalfHabit a need of 50 passes on 50 rolls of 100 and a habit of 49 on the 50 rolls from
// 0 to 49, so about 0.5 * 0.5 = 0.25 of the seconds are taken, between 0.15 and 0.35. The book
// weighs the habit alone, hence about 0.5. A need of 100 is above every roll, which gives exactly
// 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, ThoughtAcceptance,
    ::testing::Values(
        AcceptanceCase{"FullNeedNeverPassesItsRoll", 4, &S::hongri, 100, &S::hongrul, 100, 0, 0},
        AcceptanceCase{"StrongHabitTakesItAnyway", 4, &S::hongri, 100, &S::hongrul, 101, 1, 1},
        AcceptanceCase{"EmptyNeedWithHabit99", 3, &S::tv, 0, &S::tvl, 99, 1, 1},
        AcceptanceCase{"BookIgnoresTheNeed", 6, &S::know, 100, &S::knowl, 49, 0.4, 0.6},
        // Which roll meets which value shows only second by second: see ThoughtRules.
        AcceptanceCase{"FullCleanlinessNeverTakesTheBath", 7, &S::cleen, 100, &S::cleenl, 99, 0, 0},
        AcceptanceCase{"MoodBubbleWeighsTiredness", 8, &S::tier, 0, &S::tierl, 99, 1, 1},
        AcceptanceCase{"MoodBubbleIgnoresMood", 8, &S::fun, 0, &S::tierl, -1, 0, 0},
        AcceptanceCase{"HalfNeedHalfHabit", 9, &S::power, 50, &S::powerl, 49, 0.15, 0.35}),
    [](const auto& info) { return std::string(info.param.name); });

// Each thought's rule, decided on one known second: the second is chosen so that the roll
// weighed against the need is larger than the one weighed against the habit, and the need
// and habit are set right at those rolls. A rule that swapped the rolls, used `>` for `>=`,
// or read another need or habit decides otherwise.
struct ThoughtRule {
    const char* name;
    int32_t thought;
    GameState::Field need;  // nullptr: the thought weighs no need
    GameState::Field habit;
    int needRoll;   // 1 or 2: the roll that must be at least the need
    int habitRoll;  // the roll that must be at most the habit
    int32_t zone;
    const char* bubble;
};

class ThoughtRules : public ThoughtGeneratorTest,
                     public ::testing::WithParamInterface<ThoughtRule> {
protected:
    struct Moment {
        int64_t second;
        int32_t needRoll;
        int32_t habitRoll;
    };

    static Moment tellingMoment(const ThoughtRule& r) {
        for (int64_t second = 0;; ++second) {
            const auto draw = fakes::ThoughtDraw::inSecond(1'700'000'000 + second);
            if (draw.thought != r.thought) continue;
            const int32_t needRoll = r.needRoll == 1 ? draw.roll1 : draw.roll2;
            const int32_t habitRoll = r.habitRoll == 1 ? draw.roll1 : draw.roll2;
            // Where a need is weighed, its roll must be the larger. With rolls 70 and 30 the need
            // is set to 70 and the habit to 30, which passes; with the rolls swapped, 30 would be
            // weighed against the need of 70 and refused.
            if (!r.need || needRoll > habitRoll) return {second, needRoll, habitRoll};
        }
    }

    // One tick in that second, with every other need full and every other habit nil, and a
    // ring that counts the thought's zone 0 times.
    bool walksWith(int32_t need, int32_t habit) {
        const ThoughtRule& r = GetParam();
        setAllNeeds(100);
        setAllHabits(-1);
        if (r.need) s.*r.need = need;
        s.*r.habit = habit;
        s.roll1 = 150;  // out of a roll's range: the book must not weigh it
        clock.setNowMs(moment.second * 1000 + 1);
        onlyRunning({TimerId::generator});
        sim.ring = HabitRing(GameState::habitCapacity);
        // The stairs are no thought's zone, and one recorded start is needed because the computer
        // is refused on a ring without any.
        sim.ring.recordStart(zone::stairs);
        // Some tests tick twice, and the check below expects only this tick's bubble, which shows
        // for refused thoughts as well.
        window.bubble().clearLoaded();
        sim.generatorTimer();
        EXPECT_EQ(window.bubble().loaded(), std::vector<std::string>{r.bubble});
        return sim.schedule.isEnabled(TimerId::walk);
    }

    // GoogleTest sets the parameter before it builds the fixture, so the search can run here.
    const Moment moment = tellingMoment(GetParam());
};

TEST_P(ThoughtRules, TakeTheThoughtWithTheNeedAndHabitRightAtTheirRolls) {
    const ThoughtRule& r = GetParam();
    ASSERT_TRUE(walksWith(moment.needRoll, moment.habitRoll));
    EXPECT_EQ(s.targetZone, r.zone);
    // Slot 0 holds the stairs recorded by walksWith.
    EXPECT_EQ(sim.ring.slot(1), r.zone);
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::generator));
}

TEST_P(ThoughtRules, RefuseItWithTheHabitOneBelowItsRoll) {
    EXPECT_FALSE(walksWith(moment.needRoll, moment.habitRoll - 1));
}

TEST_P(ThoughtRules, TakeItWhateverTheNeedOnceTheHabitIsAboveHundred) {
    EXPECT_TRUE(walksWith(100, 101));
    const bool weighsNeed = GetParam().need != nullptr;
    // At 100 the habit passes any roll but no longer overrides the need, and a need of 100 is
    // above every roll; only the book, which weighs none, still walks.
    EXPECT_EQ(walksWith(100, 100), !weighsNeed) << "a habit of 100 still needs the roll";
}

// The bath and mood rows weigh roll2 against the need and roll1 against the habit, the reverse of
// the other rows that weigh a need.
const std::vector<ThoughtRule>& thoughtRules() {
    static const std::vector<ThoughtRule> rules{
        ThoughtRule{"Computer", 1, &S::komp, &S::kompl, 1, 2, zone::kompa, "anim\\mindkomp.bmp"},
        ThoughtRule{"Sleep", 2, &S::slip, &S::slipl, 1, 2, zone::son, "anim\\mindsleep.bmp"},
        ThoughtRule{"Tv", 3, &S::tv, &S::tvl, 1, 2, zone::tel, "anim\\mindtv.bmp"},
        ThoughtRule{"Hunger", 4, &S::hongri, &S::hongrul, 1, 2, zone::eat, "anim\\mindeat.bmp"},
        ThoughtRule{"Toilet", 5, &S::pis, &S::pisl, 1, 2, zone::pispis, "anim\\mindtoilet.bmp"},
        ThoughtRule{"BookByHabitAlone", 6, nullptr, &S::knowl, 0, 2, zone::read,
                    "anim\\mindread.bmp"},
        ThoughtRule{"BathRollsSwapped", 7, &S::cleen, &S::cleenl, 2, 1, zone::swim,
                    "anim\\mindbath.bmp"},
        ThoughtRule{"MoodByTirednessRollsSwapped", 8, &S::tier, &S::tierl, 2, 1, zone::sadoogorod,
                    "anim\\mindfun.bmp"},
        ThoughtRule{"Strength", 9, &S::power, &S::powerl, 1, 2, zone::run, "anim\\mindpower.bmp"}};
    return rules;
}

std::vector<ThoughtRule> needWeighingRules() {
    std::vector<ThoughtRule> rules;
    for (const ThoughtRule& r : thoughtRules()) {
        if (r.need) rules.push_back(r);
    }
    return rules;
}

std::string ruleName(const ::testing::TestParamInfo<ThoughtRule>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(EveryThought, ThoughtRules, ::testing::ValuesIn(thoughtRules()), ruleName);

// A separate suite, because a test on ThoughtRules would also run for the book, which has no need
// to raise above a roll.
class NeedWeighingThoughtRules : public ThoughtRules {};

TEST_P(NeedWeighingThoughtRules, RefuseItWithTheNeedOneAboveItsRoll) {
    EXPECT_FALSE(walksWith(moment.needRoll + 1, moment.habitRoll));
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::generator));
}

INSTANTIATE_TEST_SUITE_P(EveryThoughtButTheBook, NeedWeighingThoughtRules,
                         ::testing::ValuesIn(needWeighingRules()), ruleName);

}  // namespace
}  // namespace zibbo
