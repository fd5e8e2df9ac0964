/*
 * Drives the pet's walk tick by tick: sideways in steps of 7 along a floor, up or down inside the
 * stairs column, and on arrival into the target zone's activity. Tests place the pet and its
 * picture with startWalk, then call the walk timer directly or let the virtual clock run it. The
 * walk timer switching itself off marks the arrival, which also sets the pet's spot, its sound and
 * the activity's timer. Expected positions are counted from the step of 7 and the zones of the
 * default house.
 */
#include <gtest/gtest.h>

#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

class WalkerTest : public fakes::SimulationFixture {
protected:
    // A pet standing at (x, y), drawn there, about to walk to the zone.
    void startWalk(int32_t x, int32_t y, int32_t target) {
        onlyRunning({TimerId::walk});
        s.petX = x;
        s.petY = y;
        // Picture and state have to agree at the start, because the pose on arrival depends on how
        // the pet's new place lies to where its picture stood.
        window.pet().place(x, y);
        s.targetZone = target;
    }

    // Walk ticks until the walk stops; the number of ticks taken.
    int walkToArrival(int limit = 1000) {
        for (int tick = 1; tick <= limit; ++tick) {
            sim.walkTimer();
            if (!sim.schedule.isEnabled(TimerId::walk)) return tick;
        }
        return -1;
    }
};

TEST_F(WalkerTest, FromTheStartToTheComputerClimbsTheStairsAndArrivesOnTick74) {
    startWalk(335, 330, zone::kompa);
    // Five steps of 7 take x from 335 to 370, the left end of the stairs column.
    for (int tick = 1; tick <= 5; ++tick) sim.walkTimer();
    EXPECT_EQ(s.petX, 370);
    EXPECT_EQ(s.petY, 330);
    EXPECT_EQ(s.pose, Pose::walkRight);

    // 32 ticks of climbing: 330 - 32 * 7 = 106.
    for (int tick = 6; tick <= 37; ++tick) sim.walkTimer();
    EXPECT_EQ(s.petX, 370);
    EXPECT_EQ(s.petY, 106);
    EXPECT_EQ(s.pose, Pose::walkUp);

    sim.walkTimer();  // 38: climbs to 99, snaps onto 95, steps left at once
    EXPECT_EQ(s.petY, 95);
    EXPECT_EQ(s.petX, 363);
    EXPECT_EQ(s.pose, Pose::walkLeft);

    // 35 steps to the left: 363 - 35 * 7 = 118, which lies inside the zone, but the arrival is
    // left to the next tick.
    for (int tick = 39; tick <= 73; ++tick) sim.walkTimer();
    EXPECT_EQ(s.petX, 118);
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::walk));

    sim.walkTimer();  // 74: inside the zone
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::walk));
    EXPECT_EQ(s.pose, Pose::standFront);
    EXPECT_EQ(s.lastActivity, zone::kompa);
    EXPECT_EQ(s.targetZone, zone::none);
    EXPECT_EQ(window.pet().left(), 118);
    EXPECT_EQ(window.pet().top(), 95);
    EXPECT_EQ(window.bubble().left(), 118 + 40);
    EXPECT_EQ(window.bubble().top(), 95 - 40);
}

TEST_F(WalkerTest, OnTheVirtualClockTheWalkToTheComputerTakesSeventyFourTicks) {
    startWalk(335, 330, zone::kompa);
    sim.schedule.enable(TimerId::walk);
    // 74 ticks at 200 ms make 14800 ms; stopping 1 ms short shows that the last tick has not run
    // yet.
    runFor(74 * 200 - 1);
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::walk));
    runFor(1);
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::walk));
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::kompa));
}

TEST_F(WalkerTest, FromTheStartToTheGardenArrivesOnTick18AtTheGardenSpot) {
    startWalk(335, 330, zone::sadoogorod);
    // 17 steps of 7 along the same floor lead to 454; tick 18 finds the pet inside the zone and
    // moves it to 480.
    EXPECT_EQ(walkToArrival(), 18);
    EXPECT_EQ(s.petX, 480);
    EXPECT_EQ(s.petY, 330);
    // The arrival moved the pet right of where its picture stood.
    EXPECT_EQ(s.pose, Pose::walkRight);
    EXPECT_EQ(window.pet().fileName(), "anim\\seetf.bmp");
}

TEST_F(WalkerTest, APetOnAZoneEndStepsInwardAndNeverArrivesOnTheEnd) {
    startWalk(330, 215, zone::tel);  // exactly on x2
    sim.walkTimer();
    EXPECT_EQ(s.petX, 323);
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::walk));

    startWalk(230, 215, zone::tel);  // exactly on x1
    sim.walkTimer();
    EXPECT_EQ(s.petX, 237);
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::walk));
}

// In the stairs column, heading for floor 215: where the pet ends after a step of 7.
struct SnapCase {
    const char* name;
    int32_t startY;
    int32_t endY;
};

class WalkerSnap : public WalkerTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(WalkerSnap, AFloorWithinFivePixelsAfterTheStepIsSteppedOnto) {
    // In the stairs column, heading for the bed's floor at 215.
    startWalk(377, GetParam().startY, zone::son);
    sim.walkTimer();
    // Only y is compared: on a snap the tick also steps sideways, as tick 38 of the walk to the
    // computer does.
    EXPECT_EQ(s.petY, GetParam().endY);
}

// The distance is taken after the step: 203 + 7 = 210 is 5 from 215 and snaps, 202 + 7 = 209 is 6
// away and stays. From below, 227 - 7 = 220 snaps and 228 - 7 = 221 stays.
INSTANTIATE_TEST_SUITE_P(Distances, WalkerSnap,
                         ::testing::Values(SnapCase{"FiveAboveSnaps", 203, 215},
                                           SnapCase{"SixAboveStays", 202, 209},
                                           SnapCase{"FiveBelowSnaps", 227, 215},
                                           SnapCase{"SixBelowStays", 228, 221}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PetWidthCase {
    const char* name;
    int32_t width;
};

class BubblePlace : public WalkerTest, public ::testing::WithParamInterface<PetWidthCase> {};

// The walk places the bubble beside the picture the pet shows, however wide it is.
TEST_P(BubblePlace, FollowsTheWidthOfThePetsPicture) {
    pictures.setSize("anim\\walkr1.bmp", {GetParam().width, 41});
    window.pet().load("anim\\walkr1.bmp");
    startWalk(100, 330, zone::sadoogorod);
    sim.walkTimer();
    EXPECT_EQ(s.petX, 107);
    // The left edge follows the width, so a picture 23 wide gives 107 + 23 = 130; the top is a
    // fixed 40 above the pet, not the picture's height of 41.
    EXPECT_EQ(window.bubble().left(), 107 + GetParam().width);
    EXPECT_EQ(window.bubble().top(), 330 - 40);
}

INSTANTIATE_TEST_SUITE_P(PetPictures, BubblePlace,
                         ::testing::Values(PetWidthCase{"Narrow", 23},
                                           PetWidthCase{"AsWideAsTheBuiltInPet", 40},
                                           PetWidthCase{"Wide", 57}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalkerTest, TheStairsColumnIncludesBothEnds) {
    for (int32_t x : {370, 385}) {
        startWalk(x, 330, zone::kompa);
        sim.walkTimer();
        EXPECT_EQ(s.petX, x);
        EXPECT_EQ(s.petY, 323);
    }
    // One pixel right of the column the pet still walks: 386 - 7 = 379 lands inside it, and
    // climbing waits for the next tick.
    startWalk(386, 330, zone::kompa);
    sim.walkTimer();
    EXPECT_EQ(s.petX, 379);
    EXPECT_EQ(s.petY, 330);
}

TEST_F(WalkerTest, ANarrowZoneCanBeSteppedOverForever) {
    // The order is floor, x1, x2. From 320 the pet reaches 327 and then swings between 327 and
    // 334; both are ends, which do not count as inside.
    sim.zones[zone::pispis] = {330, 327, 334};  // seven wide
    startWalk(320, 330, zone::pispis);
    EXPECT_EQ(walkToArrival(200), -1);
    EXPECT_TRUE(s.petX == 320 || s.petX == 327 || s.petX == 334) << s.petX;
}

TEST_F(WalkerTest, EveryZoneIsReachedFromEveryOtherZoneOfTheDefaultHouse) {
    for (int32_t from = 0; from < zone::count; ++from) {
        for (int32_t to = 0; to < zone::count; ++to) {
            if (from == zone::stairs || to == zone::stairs) continue;
            const Zone& z = sim.zones[from];
            // One pixel inside the left end, since the end itself is outside the zone. Pairs with
            // the same zone twice arrive on the first tick.
            startWalk(z.x1 + 1, z.y, to);
            EXPECT_GT(walkToArrival(), 0) << "from " << from << " to " << to;
            EXPECT_EQ(s.lastActivity, to);
        }
    }
}

TEST_F(WalkerTest, ArrivalAtTheBookRollsAndSitsTenPixelsIn) {
    startWalk(200, 95, zone::read);
    s.knowl = 4;
    s.know = 20;
    s.hongri = 40;
    s.roll1 = -1;
    walkToArrival();
    EXPECT_EQ(s.knowl, 5);
    EXPECT_EQ(s.know, 25);
    EXPECT_EQ(s.hongri, 39);
    EXPECT_EQ(s.petX, 185);
    EXPECT_EQ(s.petY, 95);
    EXPECT_GE(s.roll1, 0);
    EXPECT_LE(s.roll1, 99);
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::read));
    EXPECT_EQ(effects.fileName(), "sound\\read.wav");
}

TEST_F(WalkerTest, ArrivalAtTheTrainingCornerSpeedsUpTheAnimation) {
    startWalk(300, 95, zone::run);
    walkToArrival();
    EXPECT_EQ(sim.schedule.interval(TimerId::anime), 50);
    EXPECT_EQ(s.petX, 292);
    EXPECT_EQ(s.petY, 92);
    // The arrival adds 5 to power, takes 5 from tier and adds 1 to powerl, here from 50, 50 and 1.
    EXPECT_EQ(s.power, 55);
    EXPECT_EQ(s.tier, 45);
    EXPECT_EQ(s.powerl, 2);
}

struct ArrivalCase {
    const char* name;
    int32_t zone;
    int32_t x;  // where the pet stands inside the zone before the arriving tick
    int32_t petX;
    int32_t petY;
    const char* effect;  // nullptr: the effect player is not asked to play
};

class Arrivals : public WalkerTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrivals, StartTheActivityAtItsSpotWithItsSound) {
    const ArrivalCase& c = GetParam();
    const Zone& z = sim.zones[c.zone];
    startWalk(c.x, z.y, c.zone);
    // A limit of 1 demands that the first tick arrives, so every row's x must already lie inside
    // its zone.
    EXPECT_EQ(walkToArrival(1), 1);
    EXPECT_TRUE(sim.schedule.isEnabled(activityTimer(c.zone)));
    EXPECT_EQ(s.lastActivity, c.zone);
    EXPECT_EQ(s.petX, c.petX);
    EXPECT_EQ(s.petY, c.petY);
    const auto& ops = effects.ops();
    const bool played = std::find(ops.begin(), ops.end(), "play") != ops.end();
    EXPECT_EQ(played, c.effect != nullptr);
    if (c.effect) {
        EXPECT_EQ(effects.fileName(), c.effect);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DefaultHouse, Arrivals,
    ::testing::Values(ArrivalCase{"Computer", zone::kompa, 50, 50, 95, "sound\\comp.wav"},
                      ArrivalCase{"TrainingCorner", zone::run, 300, 292, 92, "sound\\run.wav"},
                      ArrivalCase{"Book", zone::read, 200, 185, 95, "sound\\read.wav"},
                      ArrivalCase{"Bed", zone::son, 50, 40, 190, "sound\\sleep.wav"},
                      ArrivalCase{"Tv", zone::tel, 300, 230, 190, "sound\\tv.wav"},
                      ArrivalCase{"Table", zone::eat, 100, 100, 330, "sound\\eat.wav"},
                      ArrivalCase{"Bath", zone::swim, 250, 250, 282, "sound\\swim.wav"},
                      ArrivalCase{"Toilet", zone::pispis, 330, 335, 295, nullptr},
                      ArrivalCase{"Garden", zone::sadoogorod, 500, 480, 330, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalkerTest, ArrivalInTheGardenClosesTheEffectPlayer) {
    // Without an open player the last check would hold even if the arrival closed nothing.
    effects.setFileName("sound\\tv.wav");
    ASSERT_TRUE(effects.open());
    startWalk(500, 330, zone::sadoogorod);
    walkToArrival();
    EXPECT_FALSE(effects.isOpen());
}

TEST_F(WalkerTest, ArrivalEffectsPlayWithSoundOff) {
    s.soundOn = 0;
    startWalk(50, 215, zone::son);
    walkToArrival();
    EXPECT_EQ(effects.ops(), (std::vector<std::string>{"close", "close", "open", "play"}));
}

TEST_F(WalkerTest, ArrivalGoesOnWhenItsSoundIsMissingAndReportsItOnce) {
    effects.setMissing("sound\\eat.wav");
    for (int i = 0; i < 2; ++i) {
        startWalk(100, 330, zone::eat);
        walkToArrival();
        EXPECT_TRUE(sim.schedule.isEnabled(TimerId::eat));
    }
    // Two arrivals, one message: the same missing file is reported a single time, and not as an
    // error.
    EXPECT_EQ(diagnostics.str(), "zibbo-nuffi: cannot play \"sound\\eat.wav\": no such file\n");
    EXPECT_TRUE(errors.errors().empty());
}

TEST_F(WalkerTest, AMissingToiletPictureEndsTheArrivalBeforeTheActivityStarts) {
    pictures.setMissing("anim\\seetf.bmp");
    startWalk(330, 330, zone::pispis);
    sim.schedule.enable(TimerId::walk);
    // One walk interval, so one arriving tick. It has raised pisl before the picture fails to
    // load, but the timers are switched after the load, so the walk stays on and the toilet's
    // activity off.
    runFor(200);
    EXPECT_EQ(errors.errors().size(), 1u);
    EXPECT_EQ(s.pisl, 2);
    EXPECT_FALSE(sim.schedule.isEnabled(TimerId::pispis));
    EXPECT_TRUE(sim.schedule.isEnabled(TimerId::walk));
}

}  // namespace
}  // namespace zibbo
