#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/KeyZones.h"
#include "core/MainWindowLayout.h"

namespace zibbo {
namespace {

using Dir = KeyZones::Direction;
constexpr KeyZones::Area wholeWindow{727, MainWindowLayout::sceneTop, 443};

ZoneTable table(const std::array<int32_t, 30>& numbers) {
    std::array<Zone, zone::count> zones{};
    for (size_t i = 0; i < zones.size(); ++i)
        zones[i] = {numbers[i * 3], numbers[i * 3 + 1], numbers[i * 3 + 2]};
    return ZoneTable(zones);
}

// Far below any area: a zone no point reaches.
constexpr int32_t gone = 5000;

struct House {
    const char* name;
    ZoneTable zones;
    KeyZones::Area area;
};

std::ostream& operator<<(std::ostream& os, const House& h) { return os << h.name; }

// What the mouse can do in a house, pixel by pixel.
struct MouseReach {
    std::set<int32_t> drops;       // zones a click somewhere starts
    std::set<int32_t> withBubble;  // zones a click starts where the bubble shows them too
    bool outside = false;          // a click somewhere starts none
};

MouseReach mouseReach(const House& h) {
    MouseReach r;
    for (int32_t y = h.area.top; y < h.area.bottom; ++y) {
        for (int32_t x = 0; x < h.area.width; ++x) {
            const auto click = h.zones.zoneAtClick(x, y);
            if (!click) {
                r.outside = true;
                continue;
            }
            r.drops.insert(*click);
            if (h.zones.zoneAtHover(x, y) == click) r.withBubble.insert(*click);
        }
    }
    return r;
}

bool inArea(Point p, const KeyZones::Area& a) {
    return p.x >= 0 && p.x < a.width && p.y >= a.top && p.y < a.bottom;
}

class KeysOnHouses : public ::testing::TestWithParam<House> {};

TEST_P(KeysOnHouses, DigitsReachEveryZoneTheMouseCanDropOnAndNoOther) {
    const House& h = GetParam();
    const KeyZones keys(h.zones, h.area);
    const MouseReach mouse = mouseReach(h);
    for (int32_t z = 0; z < zone::count; ++z) {
        if (z == zone::stairs) continue;
        SCOPED_TRACE("zone " + std::to_string(z));
        const auto p = keys.dropPoint(z);
        ASSERT_EQ(p.has_value(), mouse.drops.count(z) == 1);
        if (!p) continue;
        EXPECT_TRUE(inArea(*p, h.area)) << p->x << "," << p->y;
        EXPECT_EQ(h.zones.zoneAtClick(p->x, p->y), z);
        // The bubble shows the zone wherever some point of the zone can show it.
        if (mouse.withBubble.count(z)) {
            EXPECT_EQ(h.zones.zoneAtHover(p->x, p->y), z);
        }
    }
}

TEST_P(KeysOnHouses, ArrowsStepOnlyToDropZonesAndFromAnyOfThemReachAll) {
    const House& h = GetParam();
    const KeyZones keys(h.zones, h.area);
    const MouseReach mouse = mouseReach(h);
    for (const int32_t start : mouse.drops) {
        std::set<int32_t> seen{start};
        std::vector<int32_t> todo{start};
        while (!todo.empty()) {
            const int32_t z = todo.back();
            todo.pop_back();
            for (Dir d : {Dir::left, Dir::right, Dir::up, Dir::down}) {
                const auto next = keys.step(*keys.dropPoint(z), d);
                if (!next) continue;
                EXPECT_EQ(mouse.drops.count(*next), 1u) << "stepped to " << *next;
                if (seen.insert(*next).second) todo.push_back(*next);
            }
        }
        EXPECT_EQ(seen, mouse.drops) << "from zone " << start;
    }
}

TEST_P(KeysOnHouses, EscapeFindsAPointOutsideEveryZoneWhereTheMouseCould) {
    const House& h = GetParam();
    const KeyZones keys(h.zones, h.area);
    const MouseReach mouse = mouseReach(h);
    for (const Point from : {Point{0, 0}, Point{300, 200}, Point{-40, 9000}}) {
        const auto p = keys.outside(from);
        ASSERT_EQ(p.has_value(), mouse.outside);
        if (!p) continue;
        EXPECT_TRUE(inArea(*p, h.area));
        EXPECT_EQ(h.zones.zoneAtClick(p->x, p->y), std::nullopt);
    }
}

TEST_P(KeysOnHouses, TheStairsPointStaysInTheArea) {
    const House& h = GetParam();
    const auto p = KeyZones(h.zones, h.area).dropPoint(zone::stairs);
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(inArea(*p, h.area));
}

INSTANTIATE_TEST_SUITE_P(
    Houses, KeysOnHouses,
    ::testing::Values(
        House{"FirstHouse", ZoneTable(), wholeWindow},
        // Zone 1 lies wholly under zone 0, which a click tries first; zone 2 overlaps zone 0's
        // right end, and where both are the bubble shows zone 2.
        House{"Overlapping",
              table({200, 0,   300, 200, 100, 200, 180, 250, 400, 300, 50, 60, 300, 0,  700,
                     300, 600, 700, 420, 10,  20,  420, 10,  20,  420, 10, 20, 420, 30, 700}),
              wholeWindow},
        // Zones of no width: a click on their one column starts them, no bubble shows.
        House{"ZeroWidth",
              table({100, 50,  50,  200, 60,  60,  300, 70,  70,  300, 80,  80,  300, 300, 300,
                     400, 400, 400, 400, 401, 401, 400, 402, 402, 200, 600, 600, 100, 700, 700}),
              wholeWindow},
        // Every zone on one floor, side by side, some sharing ends.
        House{"OneFloor",
              table({330, 0,   60,  330, 60,  120, 330, 120, 180, 330, 180, 200, 330, 200, 260,
                     330, 260, 320, 330, 320, 380, 330, 380, 440, 330, 440, 500, 330, 500, 720}),
              wholeWindow},
        // Backwards, beyond the edges, above and below the house: only some can be reached.
        House{"Odd",
              table({100,
                     200,
                     100,
                     200,
                     -50,
                     10,
                     0,
                     10,
                     100,
                     300,
                     20,
                     40,
                     gone,
                     0,
                     700,
                     150,
                     720,
                     900,
                     442,
                     300,
                     310,
                     540,
                     300,
                     310,
                     10,
                     -100000,
                     100000,
                     2147483647,
                     -2147483647 - 1,
                     2147483647}),
              wholeWindow},
        // The first house in a window narrower than it.
        House{"NarrowWindow", ZoneTable(), KeyZones::Area{150, MainWindowLayout::sceneTop, 443}},
        // A house whose zones cover every point: no drop outside is possible.
        House{"NoOutside",
              table({443, -100, 2000, 323, -100, 2000, 203, -100, 2000, 443, 0, 10, 83,  -100, 2000,
                     443, 0,    10,   443, 0,    10,   443, 0,    10,   443, 0, 10, 443, 0,    10}),
              wholeWindow}),
    [](const auto& info) { return std::string(info.param.name); });

// Exact points and steps on the first house.
TEST(KeyZones, DigitsCarryToTheMiddleOfEachZoneJustAboveItsFloor) {
    const KeyZones keys(ZoneTable(), wholeWindow);
    EXPECT_EQ(keys.dropPoint(zone::eat), (Point{87, 329}));
    EXPECT_EQ(keys.dropPoint(zone::pispis), (Point{332, 329}));
    EXPECT_EQ(keys.dropPoint(zone::kompa), (Point{64, 94}));
    EXPECT_EQ(keys.dropPoint(zone::sadoogorod), (Point{522, 329}));
    // The stairs start nothing: their point is on their floor line.
    EXPECT_EQ(keys.dropPoint(zone::stairs), (Point{377, 215}));
    EXPECT_EQ(keys.dropPoint(-1), std::nullopt);
    EXPECT_EQ(keys.dropPoint(10), std::nullopt);
}

TEST(KeyZones, ArrowsGoAlongTheFloorAndFloorByFloor) {
    const ZoneTable zones;
    const KeyZones keys(zones, wholeWindow);
    const auto at = [&](int32_t z) { return *keys.dropPoint(z); };
    struct Step {
        int32_t from;
        Dir dir;
        std::optional<int32_t> to;
    };
    const std::vector<Step> steps{
        {zone::eat, Dir::right, zone::swim},
        {zone::swim, Dir::right, zone::pispis},
        {zone::pispis, Dir::right, zone::sadoogorod},
        {zone::sadoogorod, Dir::right, std::nullopt},
        {zone::eat, Dir::left, std::nullopt},
        {zone::eat, Dir::up, zone::son},
        {zone::son, Dir::up, zone::kompa},
        {zone::kompa, Dir::up, std::nullopt},
        {zone::kompa, Dir::right, zone::read},
        {zone::read, Dir::right, zone::run},
        {zone::run, Dir::down, zone::tel},
        {zone::tel, Dir::down, zone::swim},
        {zone::sadoogorod, Dir::down, std::nullopt},
        {zone::tel, Dir::left, zone::son},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(keys.step(at(s.from), s.dir), s.to)
            << "from " << s.from << " dir " << static_cast<int>(s.dir);
    }
    // Picked up anywhere: the nearest floor is the pet's.
    EXPECT_EQ(keys.step({335, 330}, Dir::right), zone::sadoogorod);
    EXPECT_EQ(keys.step({335, 330}, Dir::left), zone::pispis);
    EXPECT_EQ(keys.step({335, 330}, Dir::up), zone::tel);
    EXPECT_EQ(keys.step({600, 100}, Dir::left), zone::run);
}

TEST(KeyZones, OnThePetPointsAtItsSquareInsideTheArea) {
    const KeyZones keys(ZoneTable(), wholeWindow);
    EXPECT_EQ(keys.onPet({335, 330}), (Point{355, 350}));
    // Partly beyond the right edge: the part inside.
    EXPECT_EQ(keys.onPet({700, 420}), (Point{720, 440}));
    EXPECT_EQ(keys.onPet({720, 430}), (Point{726, 442}));
    // Under the top row and beyond the edges.
    EXPECT_EQ(keys.onPet({100, -10}), (Point{120, 24}));
    EXPECT_EQ(keys.onPet({100, -100}), std::nullopt);
    EXPECT_EQ(keys.onPet({800, 100}), std::nullopt);
    EXPECT_EQ(keys.onPet({2147483647, 2147483647}), std::nullopt);
}

}  // namespace
}  // namespace zibbo
