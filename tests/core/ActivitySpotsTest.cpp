#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/ActivitySpots.h"
#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

// Where the pet is seen at work and where it stands after the end, in the default house, for a
// pet that walked in and stopped 5 pixels inside the zone's left end.
struct SpotCase {
    const char* name;
    int32_t zone;
    Point seen;
    Point afterEnd;
};

constexpr int32_t arrivedInset = 5;

const SpotCase spotCases[] = {
    {"ComputerInFrontOfTheScreen", zone::kompa, {50, 95}, {50, 95}},
    {"TrainingLiftedOffTheFloor", zone::run, {295, 90}, {295, 95}},
    {"BookTenPixelsIn", zone::read, {185, 95}, {185, 95}},
    {"BedLyingThenBackOnTheFloor", zone::son, {40, 190}, {40, 215}},
    {"TvSittingThenBackOnTheFloor", zone::tel, {230, 190}, {230, 215}},
    {"TableWhereThePetArrived", zone::eat, {4 + arrivedInset, 330}, {4 + arrivedInset, 330}},
    {"BathInTheTub", zone::swim, {250, 282}, {250, 330}},
    {"ToiletFromTheRightEnd", zone::pispis, {335, 295}, {335, 330}},
    {"GardenDrawnAtTheFarEndLeftAtTheNearEnd", zone::sadoogorod, {565, 330}, {480, 330}},
};

class DefaultHouseSpots : public ::testing::TestWithParam<SpotCase> {
protected:
    const ZoneTable zones;
    int32_t arrivedX() const { return zones[GetParam().zone].x1 + arrivedInset; }
};

TEST_P(DefaultHouseSpots, SeenAtWorkWhereTheGameDrawsThePet) {
    const SpotCase& c = GetParam();
    EXPECT_EQ(ActivitySpots::seenAt(c.zone, zones[c.zone], arrivedX()), c.seen);
}

TEST_P(DefaultHouseSpots, AfterTheEndOnTheFloorLine) {
    const SpotCase& c = GetParam();
    EXPECT_EQ(ActivitySpots::afterEnd(c.zone, zones[c.zone], arrivedX()), c.afterEnd);
}

INSTANTIATE_TEST_SUITE_P(Zones, DefaultHouseSpots, ::testing::ValuesIn(spotCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ActivitySpotTable, TheStairsAndNonZonesHaveNoSpot) {
    EXPECT_THROW(ActivitySpots::of(zone::stairs), std::out_of_range);
    EXPECT_THROW(ActivitySpots::of(-1), std::out_of_range);
    EXPECT_THROW(ActivitySpots::of(zone::none), std::out_of_range);
}

// The table's reading of a zone is the game's: walking in, one tick of the activity and one
// drawing leave the pet where seenAt says, and an activity ended by its own rule where
// afterEnd says.
class SpotsInPlay : public fakes::SimulationFixture,
                    public ::testing::WithParamInterface<SpotCase> {
protected:
    // Walks in from just inside the zone's left end: the first walk tick is the arrival.
    void walkIn() {
        const Zone& z = sim.zones[GetParam().zone];
        onlyRunning({});
        s.petX = z.x1 + arrivedInset;
        s.petY = z.y;
        window.pet().place(s.petX, s.petY);
        s.targetZone = GetParam().zone;
        sim.walkTimer();
        ASSERT_EQ(s.lastActivity, GetParam().zone);
    }
    void activityTick() {
        using Tick = void (Simulation::*)();
        constexpr Tick ticks[zone::count] = {
            &Simulation::kompaTimer,  &Simulation::runTimer,
            &Simulation::readTimer,   nullptr,
            &Simulation::sonTimer,    &Simulation::telTimer,
            &Simulation::eatTimer,    &Simulation::swimTimer,
            &Simulation::pispisTimer, &Simulation::sadoogorodTimer};
        (sim.*ticks[GetParam().zone])();
    }
};

TEST_P(SpotsInPlay, OneTickAndOneDrawingShowThePetWhereTheTableSays) {
    walkIn();
    // Needs and habits that keep every activity going.
    for (int i = 0; i < GameState::needCount; ++i) {
        s.need(i) = 0;
        s.habit(i) = 5;
    }
    activityTick();
    sim.animeTimer();
    EXPECT_EQ((Point{s.petX, s.petY}), GetParam().seen);
}

TEST_P(SpotsInPlay, AnActivityEndedByItsRuleLeavesThePetWhereTheTableSays) {
    walkIn();
    // Every need full: every activity ends on its first tick.
    for (int i = 0; i < GameState::needCount; ++i) s.need(i) = 100;
    activityTick();
    ASSERT_TRUE(sim.schedule.isEnabled(TimerId::generator));
    EXPECT_EQ((Point{s.petX, s.petY}), GetParam().afterEnd);
}

INSTANTIATE_TEST_SUITE_P(DefaultHouse, SpotsInPlay, ::testing::ValuesIn(spotCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zibbo
