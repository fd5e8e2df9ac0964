#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "core/Clock.h"
#include "core/Simulation.h"
#include "core/Spot.h"
#include "fakes/FakeWindow.h"
#include "files/GameFolder.h"
#include "files/LevelList.h"
#include "files/MapFile.h"

namespace zibbo {
namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Where the pet stands when an activity there has ended: the walk to the next zone starts here.
Spot endSpot(int32_t z) {
    using From = Spot::From;
    switch (z) {
        case zone::kompa:
            return Spot::at(From::x1, 42, 0);
        case zone::run:
            return Spot::at(From::x1, 5, 0);
        case zone::read:
            return Spot::at(From::x1, 10, 0);
        case zone::son:
            return Spot::at(From::x1, 35, 0);
        case zone::tel:
            return Spot::at(From::x1, 0, 0);
        case zone::swim:
            return Spot::at(From::x1, 25, 0);
        case zone::pispis:
            return Spot::at(From::x2, -2, 0);
        case zone::sadoogorod:
            return Spot::at(From::x1, 30, 0);
        default:
            return Spot::at(From::x1, 1, 0);  // the table: wherever the pet was dropped
    }
}

constexpr int walkTickLimit = 2000;

TEST(DefaultHouses, EveryZoneIsReachedOnFootFromWhereEveryOtherActivityEnds) {
    const GameFolder folder(ZIBBO_GAME_DIR);
    const LevelList list = LevelList::parse(readAll(*folder.findForReading("config.cfg")), 100);
    ASSERT_EQ(list.houses.size(), 4u);

    for (const HouseFiles& house : list.houses) {
        const auto mapPath = folder.findForReading(house.mapFile);
        ASSERT_TRUE(mapPath) << house.mapFile;
        VirtualClock clock;
        fakes::FakeWindow window;
        fakes::RecordingErrors errors;
        std::ostringstream diagnostics;
        Simulation sim(window, clock, errors, diagnostics);
        MapFile::apply(MapFile::parse(readAll(*mapPath)), sim.zones);

        for (int32_t from = 0; from < zone::count; ++from) {
            for (int32_t to = 0; to < zone::count; ++to) {
                if (from == zone::stairs || to == zone::stairs) continue;
                endSpot(from).applyTo(sim.state, sim.zones[from]);
                window.pet.place(sim.state.petX, sim.state.petY);
                sim.state.targetZone = to;
                sim.schedule.enable(TimerId::walk);
                int ticks = 0;
                while (sim.schedule.isEnabled(TimerId::walk) && ticks < walkTickLimit) {
                    sim.walkTimer();
                    ++ticks;
                }
                EXPECT_EQ(sim.state.lastActivity, to)
                    << house.mapFile << ": no walk from zone " << from << " to zone " << to;
            }
        }
        EXPECT_TRUE(errors.errors.empty());
    }
}

}  // namespace
}  // namespace zibbo
