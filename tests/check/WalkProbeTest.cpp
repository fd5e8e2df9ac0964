/*
 * Tests WalkProbe, which works out between which zones the pet's walk fails to arrive and where
 * the pet stands in a zone. The tests take the default ZoneTable, shift or narrow zones in it, and
 * look at the from/to pairs that come back; an empty list means that every target is reached.
 * Together they pin down how narrow zones may be.
 */
#include <gtest/gtest.h>

#include "WalkProbe.h"
#include "core/GameState.h"

namespace zibbo::check {
namespace {

TEST(WalkProbe, DefaultHouseReachesEveryTargetFromEveryOther) {
    EXPECT_TRUE(WalkProbe::unreachablePairs(ZoneTable{}).empty());
}

// Targets 8 pixels wide and a stairs column 6 wide are always arrived at, wherever they lie
// against the 7-pixel steps.
class MinimumWidths : public ::testing::TestWithParam<int32_t> {};

TEST_P(MinimumWidths, ReachEveryTargetAtAnyOffset) {
    const int32_t offset = GetParam();
    ZoneTable zones;
    for (int32_t z = 0; z < zone::count; ++z) {
        zones[z].x1 += offset;
        // Built from the x1 just moved, so the default width is dropped: an x1 of 100 with offset
        // 3 gives 103 to 111, or 103 to 109 for the stairs.
        zones[z].x2 = zones[z].x1 + (z == zone::stairs ? 6 : 8);
    }
    const auto pairs = WalkProbe::unreachablePairs(zones);
    // The streamed part is evaluated only on failure, when the list has a front element.
    EXPECT_TRUE(pairs.empty()) << "first miss: " << pairs.front().first << " -> "
                               << pairs.front().second;
}

// Range leaves out its end, so the offsets are 0 to 6: each position against the 7-pixel steps
// once.
INSTANTIATE_TEST_SUITE_P(Offsets, MinimumWidths, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return "ZonesMovedRightBy" + std::to_string(info.param);
                         });

TEST(WalkProbe, NarrowToiletIsMissedOnlyAsATarget) {
    ZoneTable zones;
    zones[zone::pispis].x2 = zones[zone::pispis].x1 + 4;
    const auto pairs = WalkProbe::unreachablePairs(zones);
    ASSERT_FALSE(pairs.empty());
    // The narrowed zone may still be a starting point; only walks towards it may miss.
    for (const auto& [from, to] : pairs) EXPECT_EQ(to, zone::pispis) << "from " << from;
}

TEST(WalkProbe, NarrowStairsStopWalksBetweenFloorsOnly) {
    ZoneTable zones;
    zones[zone::stairs].x2 = zones[zone::stairs].x1 + 4;
    const auto pairs = WalkProbe::unreachablePairs(zones);
    ASSERT_FALSE(pairs.empty());
    // Zones with equal y share a floor, and walks between them do without the stairs.
    for (const auto& [from, to] : pairs)
        EXPECT_NE(zones[from].y, zones[to].y) << from << " -> " << to;
}

TEST(WalkProbe, BedSpotIsWhereTheSleeperLies) {
    const ZoneTable zones;
    const ZoneSpots spots = WalkProbe::spotsOf(zones, zone::son);
    EXPECT_EQ(spots.arrival.x, zones[zone::son].x1 + 35);
    EXPECT_EQ(spots.arrival.y, zones[zone::son].y - 25);
    EXPECT_EQ(spots.activity.x, spots.arrival.x);
    EXPECT_EQ(spots.activity.y, spots.arrival.y);
}

TEST(WalkProbe, GardenerMovesToTheFarEndOnceGardening) {
    const ZoneTable zones;
    const ZoneSpots spots = WalkProbe::spotsOf(zones, zone::sadoogorod);
    EXPECT_EQ(spots.arrival.x, zones[zone::sadoogorod].x1 + 30);
    // Arrival is 30 pixels in from the left edge, the activity 30 short of the right one: a zone
    // from 450 to 595 would give 480 and 565.
    EXPECT_EQ(spots.activity.x, zones[zone::sadoogorod].x2 - 30);
    EXPECT_EQ(spots.activity.y, zones[zone::sadoogorod].y);
}

}  // namespace
}  // namespace zibbo::check
