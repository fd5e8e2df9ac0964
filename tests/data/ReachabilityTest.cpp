/*
 * Walks the simulated pet between every ordered pair of zones in each default house, stairs
 * excepted, and checks that the activity at the target begins. Each house gets its own simulation
 * with its map applied, while the pairs within a house run one after another on the same state. No
 * time passes on the clock here: the test enables the walk timer and calls its handler directly
 * until the walk switches the timer off.
 */
#include "GameFolder.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/ActivitySpots.h"
#include "core/Clock.h"
#include "core/Simulation.h"
#include "fakes/SimulationFixture.h"
#include "files/GameFolder.h"
#include "files/LevelList.h"
#include "files/MapFile.h"

namespace zibbo {
namespace {

using ::GameFolder::fileBytes;

// A pet that walked into a zone stops one pixel inside its left end (the table leaves it there).
constexpr int32_t arrivedInset = 1;

// Bounds a walk that never arrives, so that it fails the expectation below instead of hanging the
// test.
constexpr int walkTickLimit = 2000;

TEST(DefaultHouses, EveryZoneIsReachedOnFootFromWhereEveryOtherActivityEnds) {
    const GameFolder folder(ZIBBO_GAME_DIR);
    const LevelList list = LevelList::parse(fileBytes(*folder.findForReading("config.cfg")), 100);
    ASSERT_EQ(list.houses.size(), 4u);

    for (const HouseFiles& house : list.houses) {
        const auto mapPath = folder.findForReading(house.mapFile);
        ASSERT_TRUE(mapPath) << house.mapFile;
        VirtualClock clock;
        FixedPictureSizes pictures{fakes::petPictureSize};
        HeadlessMediaPlayer effects{clock};
        HeadlessMediaPlayer tunes{clock};
        HeadlessWindow window{pictures, effects, tunes};
        RecordingErrorReporter errors;
        std::ostringstream diagnostics;
        Simulation sim(window, clock, errors, diagnostics);
        MapFile::apply(MapFile::parse(fileBytes(*mapPath)), sim.zones);

        for (int32_t from = 0; from < zone::count; ++from) {
            // A zone is also paired with itself, so a walk that starts at its own target must end
            // properly too.
            for (int32_t to = 0; to < zone::count; ++to) {
                if (from == zone::stairs || to == zone::stairs) continue;
                // The walk to the next zone starts where the activity here has left the pet.
                const Zone& start = sim.zones[from];
                const Point pet = ActivitySpots::afterEnd(from, start, start.x1 + arrivedInset);
                // The position is set in the state and on the window's pet alike, so that both
                // start the walk from the same point.
                sim.state.petX = pet.x;
                sim.state.petY = pet.y;
                window.pet().place(pet.x, pet.y);
                sim.state.targetZone = to;
                sim.schedule.enable(TimerId::walk);
                int ticks = 0;
                while (sim.schedule.isEnabled(TimerId::walk) && ticks < walkTickLimit) {
                    sim.walkTimer();
                    ++ticks;
                }
                // Neighbouring pairs have different targets, so the value left by the last
                // successful walk cannot pass for this one.
                EXPECT_EQ(sim.state.lastActivity, to)
                    << house.mapFile << ": no walk from zone " << from << " to zone " << to;
            }
        }
        EXPECT_TRUE(errors.errors().empty());
    }
}

}  // namespace
}  // namespace zibbo
