/*
 * Checks the animation tick, which clamps the state, picks the picture for the pose and frame,
 * holds the pet on the spot its pose demands, restarts finished players and draws the scene. Most
 * tests set the shared state, call the tick directly and read the file name the window's pet
 * picture then has. The frame counter lives in the state and is shared by all poses, so its value
 * carries over from one pose to the next.
 */
#include <gtest/gtest.h>

#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

class AnimationTest : public fakes::SimulationFixture {
protected:
    // Returns the picture shown after the tick; for a cycling pose that is the picture of the
    // frame the tick started with, as the frame moves on afterwards.
    std::string tick() {
        sim.animeTimer();
        return window.pet().fileName();
    }
};

// Standing is a cycle of four frames showing pictures 1, 0, 2, 0. Starting at frame 2 gives 2, 0,
// 1, 0, and after four ticks the frame is back at 2.
TEST_F(AnimationTest, ANewCycleGoesOnFromTheCurrentFrame) {
    s.pose = Pose::walkRight;
    s.frame = 2;
    s.pose = Pose::standFront;
    EXPECT_EQ(tick(), "anim\\standf2.bmp");
    EXPECT_EQ(tick(), "anim\\standf0.bmp");
    EXPECT_EQ(tick(), "anim\\standf1.bmp");
    EXPECT_EQ(tick(), "anim\\standf0.bmp");
    EXPECT_EQ(s.frame, 2);
}

TEST_F(AnimationTest, AFixedPoseKeepsTheFrameForTheNextCycle) {
    s.frame = 3;
    s.pose = Pose::sitTv;
    EXPECT_EQ(tick(), "anim\\seet1.bmp");
    EXPECT_EQ(tick(), "anim\\seet1.bmp");
    EXPECT_EQ(s.frame, 3);
    // The bath picks up the frame of 3 that sitting left alone, then wraps round to 0.
    s.pose = Pose::swimBath;
    EXPECT_EQ(tick(), "anim\\swim3.bmp");
    EXPECT_EQ(tick(), "anim\\swim0.bmp");
}

struct ForcedSpotCase {
    const char* name;
    Pose pose;
    int32_t x;
    int32_t y;
};

class ForcedSpots : public AnimationTest, public ::testing::WithParamInterface<ForcedSpotCase> {};

// The tick must correct both the state and the picture in the window from the wrong place (1, 1).
// A walking pose has no forced spot, and its row stays at (1, 1).
TEST_P(ForcedSpots, HoldThePetOnItsZone) {
    s.pose = GetParam().pose;
    s.petX = 1;
    s.petY = 1;
    sim.animeTimer();
    EXPECT_EQ(s.petX, GetParam().x);
    EXPECT_EQ(s.petY, GetParam().y);
    EXPECT_EQ(window.pet().left(), GetParam().x);
    EXPECT_EQ(window.pet().top(), GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(
    DefaultHouse, ForcedSpots,
    ::testing::Values(ForcedSpotCase{"Sleeping", Pose::sleepBed, 40, 190},
                      ForcedSpotCase{"WatchingTv", Pose::sitTv, 230, 190},
                      ForcedSpotCase{"OnTheToilet", Pose::sitToilet, 335, 295},
                      ForcedSpotCase{"Bathing", Pose::swimBath, 250, 282},
                      ForcedSpotCase{"GardeningAtTheFarEnd", Pose::sitGarden, 565, 330},
                      ForcedSpotCase{"WalkingIsNotHeld", Pose::walkLeft, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationTest, TheGardeningPetStandsAtOneEndAndIsDrawnAtTheOther) {
    onlyRunning({TimerId::sadoogorod, TimerId::anime});
    s.tierl = 5;
    s.tier = 10;
    runFor(1200);  // a garden tick at 1 s, then the animation moves the pet
    EXPECT_EQ(s.petX, 565);
    // The next garden tick raises 99 past 100 and ends the activity. Standing has no forced spot,
    // so later drawings leave the pet at 480.
    s.tier = 99;
    runFor(1000);  // the garden ends: the pet stays where the tick put it
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::sadoogorod));
    EXPECT_EQ(s.pose, Pose::standFront);
    EXPECT_EQ(s.petX, 480);
}

TEST_F(AnimationTest, ClampsFirstAndDrawsLast) {
    s.komp = 130;
    s.pose = Pose::standFront;
    sim.animeTimer();
    EXPECT_EQ(s.komp, 100);
    EXPECT_EQ(window.scenesDrawn(), 1);
}

TEST_F(AnimationTest, AMissingPictureKeepsTheFrameAndDrawsNothing) {
    pictures.setMissing("anim\\walkl2.bmp");
    s.pose = Pose::walkLeft;
    s.frame = 2;
    // The guard turns the failed load into one reported error. The load comes before the frame
    // moves on and before the drawing, so frame 2 is tried again at the next tick.
    sim.schedule.runGuarded([this] { sim.animeTimer(); });
    EXPECT_EQ(s.frame, 2);
    EXPECT_EQ(window.scenesDrawn(), 0);
    EXPECT_EQ(errors.errors().size(), 1u);
}

// An unset pose skips the picture but not the drawing of the scene.
TEST_F(AnimationTest, BeforeTheWindowSetsAPoseNoPictureIsLoaded) {
    ASSERT_EQ(s.pose, Pose::unset);
    sim.animeTimer();
    EXPECT_TRUE(window.pet().loaded().empty());
    EXPECT_EQ(window.scenesDrawn(), 1);
}

TEST_F(AnimationTest, WithSoundOnFinishedPlayersStartAgainMusicFirst) {
    s.soundOn = 1;
    s.pose = Pose::standFront;
    tunes.setFileName("music\\house1.ogg");
    effects.setFileName("sound\\tv.wav");
    ASSERT_TRUE(tunes.open());
    ASSERT_TRUE(effects.open());
    // Seeking to the end makes both players count as finished. The operations are cleared
    // afterwards so that just the tick's own restart is recorded.
    tunes.seek(tunes.lengthMs());
    effects.seek(effects.lengthMs());
    tunes.clearOps();
    effects.clearOps();
    sim.animeTimer();
    EXPECT_EQ(tunes.ops(), (std::vector<std::string>{"stop", "seek 0", "play"}));
    EXPECT_EQ(effects.ops(), (std::vector<std::string>{"stop", "seek 0", "play"}));

    s.soundOn = 0;
    tunes.seek(tunes.lengthMs());
    tunes.clearOps();
    sim.animeTimer();
    EXPECT_TRUE(tunes.ops().empty());
}

}  // namespace
}  // namespace zibbo
