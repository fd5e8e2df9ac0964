/*
 * Checks what one timer tick of an activity does to the pet, and when an activity ends. The
 * fixtures leave one activity timer running, set needs and habits, tick by hand and then read the
 * shared state, the schedule and the recorded sound operations. Two rules end an activity: its
 * need reaches a limit, or a random roll beats a measure, which is the habit or, for the TV, the
 * need. A habit below 10 forces the roll to 0, so weak habits rule the roll out and low needs rule
 * the limit out. Seeding comes before the tick, as the roll is the first draw after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fakes/ReferenceRandom.h"
#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

class ActivitiesTest : public fakes::SimulationFixture {
protected:
    // The activity's timer is the only one running, as after an arrival or a drop.
    void startActivity(int32_t z) {
        onlyRunning({activityTimer(z)});
        s.soundOn = 1;
    }

    // Ticks the activity until it ends; the number of ticks it ran.
    int ticksUntilEnd(int32_t z, int limit = 200) {
        // An ending activity switches its own timer off, and that is the sign looked for after
        // each tick. The ticks are called directly, so no virtual time passes. A run that outlasts
        // the limit gives -1, which fails both the exact counts and the "greater than 0" checks.
        const TimerId timer = activityTimer(z);
        for (int tick = 1; tick <= limit; ++tick) {
            sim.schedule.runGuarded([&] { tickOf(z); });
            if (!sim.schedule.isEnabled(timer)) return tick;
        }
        return -1;
    }

    void tickOf(int32_t z) { sim.activityTick(z); }

    // A "play" counts wherever it stands in the recorded operations, even before the tick under
    // test, so a fixture that must tell the two apart clears the operations first, as EndRules
    // does.
    bool endSoundPlayed() const {
        return effects.fileName() == "sound\\empty.wav" &&
               std::count(effects.ops().begin(), effects.ops().end(), "play") > 0;
    }
};

// Habit 5 is below 10, so every roll is 0 and cannot pass it; only the need ends the activity: 55
// + 9 * 5 = 100.
TEST_F(ActivitiesTest, AWeakComputerHabitRunsUntilTheNeedIsFull) {
    startActivity(zone::kompa);
    s.kompl = 5;
    s.komp = 55;
    EXPECT_EQ(ticksUntilEnd(zone::kompa), 9);
    EXPECT_EQ(s.komp, 100);
    EXPECT_EQ(s.pose, Pose::standFront);
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::generator));
    EXPECT_TRUE(endSoundPlayed());
}

// A roll is a draw modulo 100, at most 99, so it can never pass a habit of 120. The need ends the
// activity after the same 9 ticks from 55.
TEST_F(ActivitiesTest, AVeryStrongHabitAlsoRunsUntilTheNeedIsFull) {
    startActivity(zone::kompa);
    s.kompl = 120;
    s.komp = 55;
    EXPECT_EQ(ticksUntilEnd(zone::kompa), 9);
}

struct RollCase {
    const char* name;
    int32_t zone;
    GameState::Field need;
    GameState::Field habit;
    bool againstNeed;  // the TV weighs the roll against its need, and ends on equality
};

class ActivityRolls : public ActivitiesTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(ActivityRolls, EndExactlyWhenTheRollBeatsItsMeasure) {
    const RollCase& c = GetParam();
    int ended = 0;
    // startActivity runs again for each seed because the tick before may have switched the timer
    // off.
    for (uint32_t seed = 0; seed < 300; ++seed) {
        startActivity(c.zone);
        s.*c.need = 20;
        s.*c.habit = 50;
        sim.random.seedRandom(seed);
        tickOf(c.zone);
        // Read after the tick on purpose: the TV weighs its roll against the need it has just
        // raised, here 20 + 5 = 25, while the others use the unchanged habit of 50. So the TV ends
        // on rolls from 25 up, the others on rolls from 51 up.
        const int32_t measure = c.againstNeed ? s.*c.need : s.*c.habit;
        const bool shouldEnd = c.againstNeed ? s.roll1 >= measure : s.roll1 > measure;
        ASSERT_EQ(!sim.schedule.isEnabled(activityTimer(c.zone)), shouldEnd)
            << "seed " << seed << " roll " << s.roll1 << " measure " << measure;
        ended += shouldEnd;
    }
    // Both outcomes must occur among the 300 seeds, or the comparison above would pass without
    // having tested one of the two sides.
    EXPECT_GT(ended, 0);
    EXPECT_LT(ended, 300);
}

using S = GameState;
// Bed, toilet and bath have no row because their ticks draw no roll.
INSTANTIATE_TEST_SUITE_P(
    RollingActivities, ActivityRolls,
    ::testing::Values(RollCase{"Computer", zone::kompa, &S::komp, &S::kompl, false},
                      RollCase{"Table", zone::eat, &S::hongri, &S::hongrul, false},
                      RollCase{"Book", zone::read, &S::know, &S::knowl, false},
                      RollCase{"TrainingCorner", zone::run, &S::power, &S::powerl, false},
                      RollCase{"Garden", zone::sadoogorod, &S::tier, &S::tierl, false},
                      RollCase{"TvAgainstItsNeed", zone::tel, &S::tv, &S::tvl, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A roll drawn right after seeding with the known seed.
using fakes::knownSeed;
// The first draw after the known seed is 346, so the roll is 346 % 100 = 46. The boundary cases
// below are built around this number.
constexpr int32_t rollAfterKnownSeed = fakes::firstDrawAfterKnownSeed % 100;
static_assert(rollAfterKnownSeed == 46);

// Habit comes before need here, the reverse of RollCase. Both have the same type, so the compiler
// accepts swapped members in a row.
struct RollRule {
    const char* name;
    int32_t zone;
    GameState::Field habit;
    GameState::Field need;
    bool againstNeed;  // the TV ends when the roll reaches its need, not when it passes its habit
};

class RollRules : public ActivitiesTest, public ::testing::WithParamInterface<RollRule> {
protected:
    // One tick from a known seed, with needs low enough that no need ends it.
    void tickFromKnownSeed(int32_t habit, int32_t need = 20) {
        const RollRule& r = GetParam();
        startActivity(r.zone);
        // Every need and habit gets a neutral value first, and the row's own two are written after
        // the loop; the other way round the loop would overwrite them.
        for (int i = 0; i < GameState::needCount; ++i) {
            s.need(i) = 20;
            s.habit(i) = 90;
        }
        s.*r.habit = habit;
        s.*r.need = need;
        // No draw modulo 100 gives -1, so a value left at -1 shows that the tick did not roll.
        s.roll1 = -1;
        sim.random.seedRandom(knownSeed);
        tickOf(r.zone);
    }
    bool ended() const { return !sim.schedule.isEnabled(activityTimer(GetParam().zone)); }
};

// Habit 10 is the lowest that leaves the draw as it is; the next test shows 9 turning the same
// draw into 0.
TEST_P(RollRules, RollTheNextDrawModuloHundred) {
    tickFromKnownSeed(10);
    EXPECT_EQ(s.roll1, rollAfterKnownSeed);
}

// A roll of 0 ends neither kind: it does not pass the habit of 9, and it does not reach the TV's
// need, which is 25 after the tick.
TEST_P(RollRules, AHabitBelowTenForcesTheRollToZero) {
    tickFromKnownSeed(9);
    EXPECT_EQ(s.roll1, 0);
    EXPECT_FALSE(ended());
}

TEST_P(RollRules, EndExactlyWhenTheRollPassesItsMeasure) {
    const RollRule& r = GetParam();
    if (r.againstNeed) {
        // The tick adds 5 to the need before the roll is weighed against it.
        tickFromKnownSeed(90, rollAfterKnownSeed + 1 - 5);
        EXPECT_FALSE(ended()) << "roll 46, need 47";
        tickFromKnownSeed(90, rollAfterKnownSeed - 5);
        EXPECT_TRUE(ended()) << "roll 46, need 46";
    } else {
        // The roll has to be strictly greater than the habit: 46 against 46 goes on, 46 against 45
        // ends.
        tickFromKnownSeed(rollAfterKnownSeed);
        EXPECT_FALSE(ended()) << "roll 46, habit 46";
        tickFromKnownSeed(rollAfterKnownSeed - 1);
        EXPECT_TRUE(ended()) << "roll 46, habit 45";
    }
}

INSTANTIATE_TEST_SUITE_P(
    RollingActivities, RollRules,
    ::testing::Values(RollRule{"Computer", zone::kompa, &S::kompl, &S::komp, false},
                      RollRule{"Table", zone::eat, &S::hongrul, &S::hongri, false},
                      RollRule{"Book", zone::read, &S::knowl, &S::know, false},
                      RollRule{"TrainingCorner", zone::run, &S::powerl, &S::power, false},
                      RollRule{"GardenByTiredness", zone::sadoogorod, &S::tierl, &S::tier, false},
                      RollRule{"TvAgainstItsNeed", zone::tel, &S::tvl, &S::tv, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivitiesTest, SleepToiletAndBathDrawNoRoll) {
    for (int32_t z : {zone::son, zone::pispis, zone::swim}) {
        startActivity(z);
        s.roll1 = -1;
        sim.random.seedRandom(knownSeed);
        tickOf(z);
        EXPECT_EQ(s.roll1, -1) << z;
        // Checking roll1 alone would miss a draw that was thrown away. Getting 346 here proves
        // that the tick took nothing from the generator, so these activities do not shift later
        // random choices.
        EXPECT_EQ(sim.random.nextRandom(), 346) << "the first draw after the seed is still unused";
    }
}

// One row describes an activity's need limit and the state it leaves behind. tickAdds and endsAt
// together give the starting values: the computer row starts at 94 to stop at 99, at 95 to reach
// 100 and at 98 to overshoot to 103.
struct EndRule {
    const char* name;
    int32_t zone;
    GameState::Field need;
    int32_t tickAdds;  // to that need
    int32_t endsAt;    // the need at or above which the activity ends
    int32_t petX;      // after the end, from a pet that stood at (123, 300)
    int32_t petY;
    bool endSound;
};

class EndRules : public ActivitiesTest, public ::testing::WithParamInterface<EndRule> {
protected:
    // One tick with weak habits (every roll 0) from the given value of the row's need.
    void tickFrom(int32_t needBefore) {
        const EndRule& r = GetParam();
        startActivity(r.zone);
        for (int i = 0; i < GameState::needCount; ++i) {
            s.need(i) = 50;
            s.habit(i) = 5;
        }
        s.*r.need = needBefore;
        s.petX = 123;
        s.petY = 300;
        // The animation timer starts switched off with an interval of 50, so a change made by the
        // end of the activity shows: training must leave 300 and the TV must switch the timer on.
        sim.schedule.disable(TimerId::anime);
        sim.schedule.setInterval(TimerId::anime, 50);
        effects.clearOps();
        tickOf(r.zone);
    }
    bool ended() const { return !sim.schedule.isEnabled(activityTimer(GetParam().zone)); }
};

// One below the limit nothing of the ending may happen: the generator, which takes over after an
// end, stays off, the pet does not stand and no sound is touched. For the bed this means 96 + 2 =
// 98.
TEST_P(EndRules, GoOnOneShortOfTheEnd) {
    const EndRule& r = GetParam();
    tickFrom(r.endsAt - 1 - r.tickAdds);
    EXPECT_EQ(s.*r.need, r.endsAt - 1);
    EXPECT_FALSE(ended());
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::generator));
    EXPECT_NE(s.pose, Pose::standFront);
    EXPECT_TRUE(effects.ops().empty());
}

TEST_P(EndRules, EndOnReachingItStandingOnTheFloor) {
    const EndRule& r = GetParam();
    tickFrom(r.endsAt - r.tickAdds);
    EXPECT_TRUE(ended());
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::generator));
    EXPECT_EQ(s.pose, Pose::standFront);
    EXPECT_EQ(s.petX, r.petX);
    EXPECT_EQ(s.petY, r.petY);
    EXPECT_EQ(endSoundPlayed(), r.endSound);
    if (!r.endSound) {
        EXPECT_TRUE(effects.ops().empty());
    }
    // Training's end slows the animation down; the TV's end starts it again.
    EXPECT_EQ(sim.schedule.interval(TimerId::anime), r.zone == zone::run ? 300 : 50);
    EXPECT_EQ(sim.schedule.isEnabled(TimerId::anime), r.zone == zone::tel);
}

// Starting 3 higher makes the need pass its limit, as 98 + 5 = 103 at the computer. The end leaves
// that value for clampState, which the animation tick applies, but the toilet writes 100 itself:
// 93 + 10 = 103 becomes 100.
TEST_P(EndRules, LeaveAnOvershootForTheClampButTheToiletFillsToHundred) {
    const EndRule& r = GetParam();
    tickFrom(r.endsAt - r.tickAdds + 3);
    EXPECT_TRUE(ended());
    EXPECT_EQ(s.*r.need, r.zone == zone::pispis ? 100 : r.endsAt + 3);
}

// Table and book keep the x of 123 where the pet stood; the other rows put it at a fixed x. The
// bed is the one that ends at 99 instead of 100.
INSTANTIATE_TEST_SUITE_P(
    EveryActivity, EndRules,
    ::testing::Values(EndRule{"Computer", zone::kompa, &S::komp, 5, 100, 50, 95, true},
                      EndRule{"BedAtNinetyNine", zone::son, &S::slip, 2, 99, 40, 215, true},
                      EndRule{"Tv", zone::tel, &S::tv, 5, 100, 230, 215, true},
                      EndRule{"Table", zone::eat, &S::hongri, 5, 100, 123, 330, true},
                      EndRule{"Toilet", zone::pispis, &S::pis, 10, 100, 335, 330, true},
                      EndRule{"Book", zone::read, &S::know, 5, 100, 123, 95, true},
                      EndRule{"TrainingCorner", zone::run, &S::power, 5, 100, 295, 95, true},
                      EndRule{"Bath", zone::swim, &S::cleen, 5, 100, 250, 330, true},
                      EndRule{"GardenSilently", zone::sadoogorod, &S::tier, 5, 100, 480, 330,
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivitiesTest, SleepEndsAtNinetyNineBackOnTheFloor) {
    startActivity(zone::son);
    s.slip = 97;
    EXPECT_EQ(ticksUntilEnd(zone::son), 1);
    EXPECT_EQ(s.slip, 99);
    EXPECT_EQ(s.petY, 215);
    EXPECT_EQ(s.petX, 40);
}

// The tick adds 10, giving 105, and the end sets 100. It also costs 5 of cleen. The toilet picture
// is still loaded afterwards because the activity's tick loads it and no animation tick has run
// since to draw the standing pose.
TEST_F(ActivitiesTest, TheToiletEndsWithTheNeedSetToExactlyHundred) {
    startActivity(zone::pispis);
    s.pis = 95;
    s.cleen = 60;
    EXPECT_EQ(ticksUntilEnd(zone::pispis), 1);
    EXPECT_EQ(s.pis, 100);
    EXPECT_EQ(s.cleen, 55);
    EXPECT_EQ(s.petY, 330);
    EXPECT_EQ(window.pet().fileName(), "anim\\seetf.bmp");
}

// The weak habit makes the roll 0, which never reaches a need of 85 or more, so the TV goes on
// until 80 + 4 * 5 = 100.
TEST_F(ActivitiesTest, AWeakTvHabitWatchesUntilTheNeedIsFullThenRestartsTheAnimation) {
    startActivity(zone::tel);
    s.tvl = 5;
    s.tv = 80;
    sim.schedule.disable(TimerId::anime);
    EXPECT_EQ(ticksUntilEnd(zone::tel), 4);
    EXPECT_EQ(s.roll1, 0);
    EXPECT_EQ(s.petY, 215);
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::anime));
}

TEST_F(ActivitiesTest, TrainingRunsTheAnimationFastAndItsEndSlowsItDown) {
    startActivity(zone::run);
    s.powerl = 5;
    s.power = 90;
    // The first tick takes power from 90 to 95 and goes on, which shows the settings during
    // training: interval 50 and the pet 5 pixels above the floor line. The second reaches 100 and
    // undoes both.
    sim.runTimer();
    EXPECT_EQ(sim.schedule.interval(TimerId::anime), 50);
    EXPECT_EQ(s.pose, Pose::walkLeft);
    EXPECT_EQ(s.petX, 295);
    EXPECT_EQ(s.petY, 90);
    EXPECT_EQ(ticksUntilEnd(zone::run), 1);
    EXPECT_EQ(sim.schedule.interval(TimerId::anime), 300);
    EXPECT_EQ(s.petY, 95);
}

// The tick keeps x but moves y from 300 to the floor line at 330. Eating also takes 5 from pis,
// which starts at 50.
TEST_F(ActivitiesTest, EatingKeepsThePetWhereItWasDroppedOnTheTable) {
    startActivity(zone::eat);
    s.petX = 100;
    s.petY = 300;
    s.hongrul = 5;
    s.hongri = 90;
    sim.eatTimer();
    EXPECT_EQ(s.petX, 100);
    EXPECT_EQ(s.petY, 330);
    EXPECT_EQ(s.hongri, 95);
    EXPECT_EQ(s.pis, 45);
}

TEST_F(ActivitiesTest, TheGardenEndsSilently) {
    startActivity(zone::sadoogorod);
    s.tierl = 5;
    s.tier = 95;
    EXPECT_EQ(ticksUntilEnd(zone::sadoogorod), 1);
    EXPECT_TRUE(effects.ops().empty());
    EXPECT_EQ(s.petX, 480);
}

TEST_F(ActivitiesTest, OnlyTheComputersEndAsksForItsSoundAfterItsOtherSteps) {
    for (int32_t z : {zone::kompa, zone::son, zone::tel, zone::eat, zone::pispis, zone::read,
                      zone::run, zone::swim}) {
        startActivity(z);
        bool timerOffAtTheSound = false;
        // The callback runs at the moment of the play request and notes whether the activity's
        // timer is already off. That tells the computer, which asks for its sound last, from the
        // others, which ask while their timer still runs.
        effects.setOnPlay([&] { timerOffAtTheSound = !sim.schedule.isEnabled(activityTimer(z)); });
        // Needs this high end each activity in the list on its first tick, since even the bed's 98
        // + 2 is past its limit of 99.
        for (int i = 0; i < GameState::needCount; ++i) s.need(i) = 99;
        s.slip = 98;
        EXPECT_GT(ticksUntilEnd(z), 0) << "zone " << z;
        EXPECT_TRUE(endSoundPlayed()) << "zone " << z;
        EXPECT_EQ(timerOffAtTheSound, z == zone::kompa) << "zone " << z;
        // The callback holds references to variables of this loop pass, so it must be removed
        // before they go out of scope.
        effects.setOnPlay({});
    }
}

TEST_F(ActivitiesTest, WithSoundOffNoActivityEndMakesASound) {
    for (int32_t z : {zone::kompa, zone::son, zone::tel, zone::eat, zone::pispis, zone::read,
                      zone::run, zone::swim}) {
        startActivity(z);
        // Has to follow startActivity, which switches the sound on.
        s.soundOn = 0;
        for (int i = 0; i < GameState::needCount; ++i) s.need(i) = 99;
        s.slip = 98;
        EXPECT_GT(ticksUntilEnd(z), 0) << "zone " << z;
    }
    EXPECT_TRUE(effects.ops().empty());
}

// A tick switches off the other timers that could move the pet, so two activities cannot both
// drive it. The animation timer is spared because it draws the pet during the activity.
TEST_F(ActivitiesTest, EveryTickClaimsThePetAndShowsTheButtons) {
    onlyRunning({TimerId::generator, TimerId::walk, TimerId::eat, TimerId::tel, TimerId::anime});
    s.tvl = 5;
    s.tv = 10;
    sim.telTimer();
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::tel));
    for (TimerId other : {TimerId::generator, TimerId::walk, TimerId::eat}) {
        EXPECT_FALSE(sim.schedule.isEnabled(other)) << timerName(other);
    }
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::anime));
    EXPECT_EQ(s.lastActivity, zone::tel);
    EXPECT_TRUE(window.good().isVisible());
    EXPECT_TRUE(window.bad().isVisible());
}

TEST_F(ActivitiesTest, ThePraiseButtonHiddenByAClickIsBackAfterTheNextTick) {
    startActivity(zone::swim);
    s.cleen = 10;
    sim.swimTimer();
    sim.goodClick();
    EXPECT_FALSE(window.good().isVisible());
    // Praise adds 5 to the habit of the last activity, here from the starting 1 to 6.
    EXPECT_EQ(s.cleenl, 6);
    sim.swimTimer();
    EXPECT_TRUE(window.good().isVisible());
    EXPECT_EQ(s.pose, Pose::swimBath);
    EXPECT_EQ(s.petX, 250);
    EXPECT_EQ(s.petY, 282);
}

TEST_F(ActivitiesTest, EndTestsSeeRawValuesAboveHundred) {
    startActivity(zone::swim);
    s.cleen = 150;  // not clamped yet
    EXPECT_EQ(ticksUntilEnd(zone::swim), 1);
    EXPECT_EQ(s.cleen, 155);
}

// The tick sets the pose, then loads the picture, then changes the needs. A failed load therefore
// leaves the new pose but the old need, and the timer stays on, so the activity tries again at its
// next tick.
TEST_F(ActivitiesTest, AMissingPictureEndsTheTickBeforeTheNeedsChange) {
    pictures.setMissing("anim\\seetf.bmp");
    startActivity(zone::pispis);
    s.pis = 40;
    sim.schedule.enable(TimerId::pispis);
    runFor(1000);
    EXPECT_EQ(errors.errors().size(), 1u);
    EXPECT_EQ(s.pis, 40);
    EXPECT_EQ(s.pose, Pose::sitToilet);
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::pispis));
}

}  // namespace
}  // namespace zibbo
