/*
 * Plays the mouse: FormMouseMove remembers the pointer, and FormClick, which takes no position,
 * acts on the remembered one. With s.carried at 0 a click on the pet picks it up; at 1 the next
 * click drops it, and the zone under the pointer decides which activity timer starts. In between,
 * moves carry the pet along and redraw the scene. The later tests press goodClick and badClick,
 * which change the habits that s.lastActivity selects.
 */
#include <gtest/gtest.h>

#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

class PlayerInputTest : public fakes::SimulationFixture {
protected:
    void clickAt(int32_t x, int32_t y) {
        sim.FormMouseMove(x, y);
        sim.FormClick();
    }
};

struct PickCase {
    const char* name;
    int32_t x;
    int32_t y;
    bool picked;
};

class PickUp : public PlayerInputTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickUp, HitsTheFortyPixelSquareOfThePet) {
    clickAt(GetParam().x, GetParam().y);
    EXPECT_EQ(s.carried, GetParam().picked ? 1 : 0);
    EXPECT_EQ(window.pointerHidden(), GetParam().picked);
}

// The pet stands at 335, 330 and both edges count: 335 + 40 = 375 still hits and 376 misses, and
// downwards 370 hits and 371 misses.
INSTANTIATE_TEST_SUITE_P(AroundTheStart, PickUp,
                         ::testing::Values(PickCase{"TopLeftCorner", 335, 330, true},
                                           PickCase{"BottomRightCorner", 375, 370, true},
                                           PickCase{"Inside", 355, 340, true},
                                           PickCase{"OneLeftOfIt", 334, 350, false},
                                           PickCase{"OneRightOfIt", 376, 350, false},
                                           PickCase{"OneBelowIt", 350, 371, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, AClickBeforeAnyMoveTestsTheOrigin) {
    // The pet is brought to 0, 0 because that is the pointer position until the first move.
    s.petX = 0;
    s.petY = 0;
    sim.FormClick();
    EXPECT_EQ(s.carried, 1);
}

TEST_F(PlayerInputTest, PickingUpStopsEverythingTheCycleRuns) {
    onlyRunning({TimerId::walk, TimerId::generator, TimerId::tel, TimerId::anime, TimerId::time});
    sim.schedule.setInterval(TimerId::anime, 50);
    s.pose = Pose::sitTv;
    clickAt(340, 340);
    EXPECT_EQ(s.pose, Pose::standFront);
    for (TimerId id : {TimerId::walk, TimerId::generator, TimerId::tel}) {
        EXPECT_FALSE(sim.schedule.isEnabled(id)) << timerName(id);
    }
    // The animation timer goes on at the interval it had; picking up neither stops nor resets it.
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::anime));
    EXPECT_EQ(sim.schedule.interval(TimerId::anime), 50);
    EXPECT_TRUE(effects.ops().empty());
}

TEST_F(PlayerInputTest, TheCarriedPetFollowsThePointerAndPreviewsTheZone) {
    clickAt(340, 340);
    const int scenes = window.scenesDrawn();
    sim.FormMouseMove(50, 200);
    // petX takes the pointer itself: the pet was gripped 5 pixels in from its corner (340 - 335),
    // and if that offset were kept this would be 45.
    EXPECT_EQ(s.petX, 50);
    EXPECT_EQ(s.petY, 200);
    EXPECT_EQ(window.bubble().fileName(), "anim\\mindsleep.bmp");
    EXPECT_EQ(window.scenesDrawn(), scenes + 1);
    EXPECT_EQ(window.pet().left(), 50);
    sim.FormMouseMove(377, 150);  // the stairs alone: the bubble stays
    EXPECT_EQ(window.bubble().fileName(), "anim\\mindsleep.bmp");
}

TEST_F(PlayerInputTest, MovesOfAFreePetOnlyRememberThePointer) {
    sim.FormMouseMove(50, 200);
    EXPECT_EQ(sim.mouseX(), 50);
    EXPECT_EQ(s.petX, 335);
    EXPECT_TRUE(window.bubble().loaded().empty());
    EXPECT_EQ(window.scenesDrawn(), 0);
}

TEST_F(PlayerInputTest, DropOnTheBedWithSoundStartsSleepAndReplaysItsEffect) {
    s.soundOn = 1;
    effects.setLength("sound\\sleep.wav", 2000);
    clickAt(340, 340);
    sim.FormMouseMove(50, 200);
    sim.FormClick();
    EXPECT_EQ(s.carried, 0);
    EXPECT_FALSE(window.pointerHidden());
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::son));
    EXPECT_EQ(sim.ring.slot(0), zone::son);
    EXPECT_EQ(effects.fileName(), "sound\\sleep.wav");
    // Guards the index size() - 2 below. The op before the final play carries the start position
    // after a five-character prefix, and any position from 0 to the effect's length, 2000, passes.
    ASSERT_GE(effects.ops().size(), 3u);
    const auto& ops = effects.ops();
    EXPECT_EQ(ops.back(), "play");
    const int64_t start = std::stoll(ops[ops.size() - 2].substr(5));
    EXPECT_GE(start, 0);
    EXPECT_LE(start, 2000);
    EXPECT_EQ(s.petX, 50);
    EXPECT_EQ(s.pose, Pose::standFront);
}

TEST_F(PlayerInputTest, DropWithSoundOffIsSilent) {
    clickAt(340, 340);
    sim.FormMouseMove(50, 200);
    sim.FormClick();
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::son));
    EXPECT_TRUE(effects.ops().empty());
}

TEST_F(PlayerInputTest, DropOutsideEveryZoneStandsAtGardenEntryAndNothingRuns) {
    s.soundOn = 1;
    effects.setFileName("sound\\tv.wav");
    clickAt(340, 340);
    sim.FormMouseMove(377, 200);
    sim.FormClick();
    // The pointer was at 377, 200: a drop that hits no zone moves the pet here, while the drop on
    // the bed leaves it where it was let go.
    EXPECT_EQ(s.petX, 450);
    EXPECT_EQ(s.petY, 330);
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::generator));
    // 3 is left out because it is the stairs, which start no activity.
    for (int32_t z : {0, 1, 2, 4, 5, 6, 7, 8, 9})
        EXPECT_FALSE(sim.schedule.isEnabled(activityTimer(z)));
    // The effect set last plays again.
    EXPECT_EQ(effects.fileName(), "sound\\tv.wav");
    EXPECT_EQ(effects.ops().back(), "play");
}

TEST_F(PlayerInputTest, DropOnTheGardenKeepsTheEffectFile) {
    s.soundOn = 1;
    effects.setFileName("sound\\swim.wav");
    clickAt(340, 340);
    sim.FormMouseMove(500, 300);
    sim.FormClick();
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::sadoogorod));
    // A drop on the bed swaps in its own file; the garden leaves the earlier one in place.
    EXPECT_EQ(effects.fileName(), "sound\\swim.wav");
}

TEST_F(PlayerInputTest, AtGameOverClicksAreIgnoredButTheCarriedPetStillFollows) {
    clickAt(340, 340);
    // Set after the pick-up, since from fifty alarm ticks on a click would no longer lift the pet.
    s.alarmTicks = 50;
    sim.FormMouseMove(50, 200);
    sim.FormClick();
    EXPECT_EQ(s.carried, 1);
    EXPECT_EQ(s.petX, 50);
    EXPECT_TRUE(window.pointerHidden());
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::son));

    s.lastActivity = zone::eat;
    sim.goodClick();  // a shown button still works
    // The habit starts at 1 and praise adds 5.
    EXPECT_EQ(s.hongrul, 6);
}

struct CoachCase {
    const char* name;
    int32_t lastActivity;
    // A pointer to member: through s.*c.habit one test body reads and writes a different habit in
    // each case.
    GameState::Field habit;
    int32_t praised;
    int32_t scolded;
};

class Coaching : public PlayerInputTest, public ::testing::WithParamInterface<CoachCase> {};

TEST_P(Coaching, PraiseAndScoldMoveTheHabitOfTheLastActivity) {
    const CoachCase& c = GetParam();
    s.lastActivity = c.lastActivity;
    s.*c.habit = 50;
    window.good().setVisible(true);
    window.bad().setVisible(true);
    sim.goodClick();
    EXPECT_EQ(s.*c.habit, c.praised);
    EXPECT_FALSE(window.good().isVisible());
    EXPECT_FALSE(window.bad().isVisible());
    // Back to 50, so that scolding is measured from the same start as praise.
    s.*c.habit = 50;
    sim.badClick();
    EXPECT_EQ(s.*c.habit, c.scolded);
}

using S = GameState;
// From 50, praise adds 5 and scolding takes 5, but the bed moves two habits and its tierl gains
// only 2, giving 52 or 45. The last case expects 50 both ways: the garden must not touch tierl.
INSTANTIATE_TEST_SUITE_P(
    Habits, Coaching,
    ::testing::Values(
        CoachCase{"Computer", 0, &S::kompl, 55, 45},
        CoachCase{"TrainingCorner", 1, &S::powerl, 55, 45}, CoachCase{"Book", 2, &S::knowl, 55, 45},
        CoachCase{"BedSleepHabit", 4, &S::slipl, 55, 45},
        CoachCase{"BedTirednessHabitUnevenly", 4, &S::tierl, 52, 45},
        CoachCase{"Tv", 5, &S::tvl, 55, 45}, CoachCase{"Table", 6, &S::hongrul, 55, 45},
        CoachCase{"Bath", 7, &S::cleenl, 55, 45}, CoachCase{"Toilet", 8, &S::pisl, 55, 45},
        CoachCase{"GardenMoodHabit", 9, &S::funl, 55, 45},
        CoachCase{"GardenLeavesTiredness", 9, &S::tierl, 50, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerInputTest, CoachingWithNoActivityChangesNoHabit) {
    // 3 is the stairs, and 99 and -1 lie outside the ten zones: none of them may select a habit.
    for (int32_t last : {3, 99, -1}) {
        s.lastActivity = last;
        const GameState before = s;
        sim.goodClick();
        sim.badClick();
        for (int i = 0; i < GameState::needCount; ++i) EXPECT_EQ(s.habit(i), before.habit(i));
    }
}

TEST_F(PlayerInputTest, PraiseIsNotClampedUntilTheNextAnimationTick) {
    s.lastActivity = zone::eat;
    // 118 + 5 overshoots the ceiling of 120, which goodClick leaves for animeTimer to apply.
    s.hongrul = 118;
    sim.goodClick();
    EXPECT_EQ(s.hongrul, 123);
    sim.animeTimer();
    EXPECT_EQ(s.hongrul, 120);
}

}  // namespace
}  // namespace zibbo
