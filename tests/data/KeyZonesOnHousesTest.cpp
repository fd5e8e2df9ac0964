/*
 * Builds, for each house of the default level list, the zone table from its map and the key
 * navigation from that table and the width of its picture. It then holds the drop points against
 * the table's own click and hover lookups, and explores the arrow steps as a graph. The stairs
 * zone takes no part in either check. A failed ASSERT leaves the whole test, so the houses after
 * it are not looked at.
 */
#include "GameFolder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <set>

#include "core/KeyZones.h"
#include "core/MainWindowLayout.h"
#include "files/GameFolder.h"
#include "files/LevelList.h"
#include "files/MapFile.h"

namespace zibbo {
namespace {

using ::GameFolder::fileBytes;

// On every house of the default folder, in a window as wide as its picture, the digit keys
// carry the pet onto every zone with its bubble, and the arrows reach every zone from any.
TEST(DefaultHouses, TheKeysReachEveryZoneWithItsBubble) {
    const GameFolder folder(ZIBBO_GAME_DIR);
    const LevelList list = LevelList::parse(fileBytes(*folder.findForReading("config.cfg")), 100);
    ASSERT_FALSE(list.houses.empty());
    for (const HouseFiles& house : list.houses) {
        SCOPED_TRACE(house.mapFile);
        const auto mapPath = folder.findForReading(house.mapFile);
        const auto picturePath = folder.findForReading(house.picture);
        ASSERT_TRUE(mapPath && picturePath);
        ZoneTable zones;
        MapFile::apply(MapFile::parse(fileBytes(*mapPath)), zones);
        const QImage picture(QString::fromStdString(picturePath->string()));
        ASSERT_FALSE(picture.isNull());
        const KeyZones keys(
            zones, {picture.width(), MainWindowLayout::sceneTop, MainWindowLayout::client.height});

        std::set<int32_t> all;
        for (int32_t z = 0; z < zone::count; ++z) {
            if (z == zone::stairs) continue;
            all.insert(z);
            const auto p = keys.dropPoint(z);
            ASSERT_TRUE(p) << "zone " << z;
            EXPECT_EQ(zones.zoneAtClick(p->x, p->y), z);
            EXPECT_EQ(zones.zoneAtHover(p->x, p->y), z);
            EXPECT_LT(p->x, picture.width());
        }
        for (const int32_t start : all) {
            std::set<int32_t> seen{start};
            std::vector<int32_t> todo{start};
            while (!todo.empty()) {
                const int32_t z = todo.back();
                todo.pop_back();
                for (auto d : {KeyZones::Direction::left, KeyZones::Direction::right,
                               KeyZones::Direction::up, KeyZones::Direction::down}) {
                    // The drop points of the zones in all were asserted above, which is what
                    // allows this dereference.
                    const auto next = keys.step(*keys.dropPoint(z), d);
                    if (next && seen.insert(*next).second) todo.push_back(*next);
                }
            }
            // Equality works both ways: a zone left out fails, and so does an arrow that lands on
            // the stairs.
            EXPECT_EQ(seen, all) << "from zone " << start;
        }
        EXPECT_TRUE(keys.outside({0, 0}));
    }
}

}  // namespace
}  // namespace zibbo
