/*
 * Checks which zone, if any, a table gives for a point, once for clicks and once for hovering. The
 * listed cases run both lookups on an untouched ZoneTable; the other tests overwrite rows, given
 * as {floor line, left end, right end}, to set up overlapping hover bands, reversed ends and
 * extreme numbers.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/ZoneTable.h"

namespace zibbo {
namespace {

struct HitCase {
    const char* name;
    int32_t x;
    int32_t y;
    // Empty means no zone, which must stay distinct from 0, a real zone number.
    std::optional<int32_t> click;
    std::optional<int32_t> hover;
};

std::ostream& operator<<(std::ostream& os, const HitCase& c) {
    return os << "(" << c.x << ", " << c.y << ")";
}

class ZoneHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(ZoneHits, OnTheDefaultHouse) {
    const ZoneTable zones;
    const HitCase& c = GetParam();
    EXPECT_EQ(zones.zoneAtClick(c.x, c.y), c.click);
    EXPECT_EQ(zones.zoneAtHover(c.x, c.y), c.hover);
}

constexpr auto none = std::nullopt;

INSTANTIATE_TEST_SUITE_P(DefaultZones, ZoneHits,
                         ::testing::Values(
                             // The click band includes every edge, the hover band none.
                             HitCase{"ComputerLeftEndOnTheFloorLine", 8, 95, 0, none},
                             HitCase{"ComputerRightEnd", 120, 50, 0, none},
                             HitCase{"ComputerTopOfTheClickBand", 60, -25, 0, none},
                             HitCase{"AboveTheComputersClickBand", 60, -26, none, none},
                             HitCase{"ComputerJustAboveTheFloor", 60, 94, 0, 0},
                             HitCase{"ComputerJustInsideItsLeftEnd", 9, 94, 0, 0},
                             HitCase{"ComputerTopOfTheHoverBand", 60, -5, 0, none},
                             HitCase{"ComputerJustInsideTheHoverBand", 60, -4, 0, 0},
                             // Floors share rows; the order of the tests decides.
                             HitCase{"SharedRowGoesToTheComputer", 100, 95, 0, none},
                             HitCase{"SharedRowsGoToTheBed", 100, 212, 4, 4},
                             HitCase{"BedFloorLine", 100, 215, 4, none},
                             // The stairs column alone is no zone.
                             HitCase{"StairsColumnAlone", 377, 200, none, none},
                             // 105 above floor 215: in the click band of the bed only.
                             HitCase{"HighAboveTheBed", 50, 110, 4, none},
                             // The toilet is narrow.
                             HitCase{"ToiletLeftEnd", 327, 300, 8, none},
                             HitCase{"ToiletJustInsideLeft", 328, 300, 8, 8},
                             HitCase{"ToiletJustInsideRight", 336, 300, 8, 8},
                             HitCase{"ToiletRightEnd", 337, 300, 8, none},
                             HitCase{"RightOfTheToilet", 338, 300, none, none},
                             HitCase{"TrainingCorner", 300, 94, 1, 1},
                             HitCase{"Garden", 500, 300, 9, 9}, HitCase{"Tv", 240, 200, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZoneTable, OverlappingHoverBandsShowTheHigherZone) {
    ZoneTable zones;
    zones[zone::eat] = {215, 0, 200};  // the table now shares the bed's floor and more
    EXPECT_EQ(zones.zoneAtHover(100, 200), std::optional<int32_t>(zone::eat));
    EXPECT_EQ(zones.zoneAtClick(100, 200), std::optional<int32_t>(zone::son));
}

TEST(ZoneTable, ZoneWithEndsReversedIsNeverHit) {
    ZoneTable zones;
    for (int32_t z = 0; z < zone::count; ++z) zones[z] = {500, 900, 900};
    // The left end 330 exceeds the right end 230. The sweep passes both ends, and all four rows
    // lie in the click band, 95 to 215.
    zones[zone::tel] = {215, 330, 230};
    for (int32_t x = 200; x <= 360; ++x) {
        for (int32_t y : {100, 150, 200, 215}) {
            EXPECT_EQ(zones.zoneAtClick(x, y), std::nullopt);
            EXPECT_EQ(zones.zoneAtHover(x, y), std::nullopt);
        }
    }
}

TEST(ZoneTable, ExtremeMapValuesCompareWithoutOverflow) {
    ZoneTable zones;
    // Subtracting a band height from this floor line in 32 bits would overflow, which is undefined
    // for signed integers. The click still hits because the floor line itself counts.
    zones[zone::kompa] = {INT32_MIN, INT32_MIN, INT32_MAX};
    EXPECT_EQ(zones.zoneAtClick(0, INT32_MIN), std::optional<int32_t>(zone::kompa));
    EXPECT_EQ(zones.zoneAtHover(0, INT32_MIN), std::nullopt);
}

}  // namespace
}  // namespace zibbo
