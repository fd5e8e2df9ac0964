/*
 * Checks the window whose scroll bar picks the house the pet lives in. A change of the bar sets
 * the house index at once and arms two timers, save and load; running the virtual clock then
 * writes the save and brings in the new picture and zones. The tests therefore look twice, right
 * after the input for the request and after settleMs for the result. Each test calls start()
 * first, which loads a save with the wanted houses into a three-house game.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <optional>
#include <string>

#include "WindowsTestGame.h"
#include "files/SaveFile.h"
#include "ui/Unit3.h"

namespace zibbo {
namespace {

constexpr int32_t housesInList = 3;
constexpr int64_t settleMs = 20;  // the one-shot save and load have run

// Widths of 610, 620 and 630 let the width of the main window tell which house is loaded.
int32_t pictureWidth(int32_t house) { return 600 + 10 * house; }
std::string pictureName(int32_t house) { return "houses\\house" + std::to_string(house) + ".bmp"; }
// The values differ for each house and zone, so a mix-up shows: zone 3 of house 2 is {203, 32,
// 37}, the same zone of house 3 {303, 33, 38}.
Zone zoneOf(int32_t house, int32_t z) {
    return {100 * house + z, 10 * z + house, 10 * z + house + 5};
}

class MenuWindowTest : public testing::Test {
protected:
    // Writes a picture, a zone map and a list entry for each house. The save is left to start(),
    // because it differs between tests.
    MenuWindowTest() {
        std::string list = "0\r\n";
        for (int32_t k = 1; k <= housesInList; ++k) {
            const std::string n = std::to_string(k);
            world.fixture.writeBitmap("houses/house" + n + ".bmp", pictureWidth(k), 2);
            std::string map;
            for (int32_t z = 0; z < zone::count; ++z) {
                const Zone zn = zoneOf(k, z);
                map += std::to_string(zn.y) + ' ' + std::to_string(zn.x1) + ' ' +
                       std::to_string(zn.x2) + "\r\n";
            }
            world.fixture.write("maps/house" + n + ".txt", map);
            list += "maps\\house" + n + ".txt " + pictureName(k) + " music\\house" + n + ".wav\r\n";
        }
        world.fixture.write("config.cfg", list);
    }

    // Starts the game from a save with these houses, as the main window's creation does.
    void start(int32_t mapsOpen, int32_t mapIndex, int32_t lastActivity = zone::swim) {
        GameState saved;
        saved.mapsOpen = mapsOpen;
        saved.mapIndex = mapIndex;
        saved.mapsTotal = housesInList;
        saved.houseCountdown = 420;
        world.fixture.write("MCI32.dll", SaveFile::format(saved));
        game().sim.FormCreate();
        game().runFor(settleMs);
        // Set after the saved state has been loaded, so that the load cannot overwrite it. It
        // decides in which zone the pet is expected after a switch.
        game().sim.state.lastActivity = lastActivity;
        // The load made by the start itself is the baseline; a later switch must raise the count
        // above it.
        picturesLoaded = game().window.house().loads();
    }
    HeadlessGame& game() { return *world.game; }
    GameState& state() { return game().sim.state; }
    // A switch needs both timers: the save keeps the new index and the load then brings in that
    // house. Both are off again once they have run.
    bool switchRequested() {
        return game().sim.schedule.isEnabled(TimerId::save) &&
               game().sim.schedule.isEnabled(TimerId::load);
    }
    // Parses the file into a fresh state, so the answer comes from what was written and not from
    // the running game.
    GameState savedOnDisk() {
        GameState s;
        SaveFile::apply(SaveFile::parse(world.fixture.read("MCI32.dll")), s);
        return s;
    }
    // After a switch the pet stands at the left end of the zone of its last activity, and the
    // change flag is back at 0.
    void expectPetInHouse(int32_t house) {
        EXPECT_EQ(game().window.house().fileName(), pictureName(house));
        EXPECT_EQ(game().window.width(), pictureWidth(house));
        EXPECT_EQ(state().petX, zoneOf(house, state().lastActivity).x1);
        EXPECT_EQ(state().petY, zoneOf(house, state().lastActivity).y);
        EXPECT_EQ(game().files.mapChanged(), 0);
    }

    // The menu window is built from the game's simulation and files, so world must be declared
    // before it.
    test::WindowsTestGame world;
    Tmenu window{game().sim, game().files};
    int64_t picturesLoaded = 0;
};

TEST_F(MenuWindowTest, ShowingMovesTheBarToTheCurrentHouseAndReopensIt) {
    start(3, 2);
    EXPECT_EQ(window.current().text().toStdString(), "current");
    window.show();

    EXPECT_EQ(window.current().text().toStdString(), "3");
    EXPECT_EQ(window.scrol().minimum(), 1);
    EXPECT_EQ(window.scrol().maximum(), 3);
    EXPECT_EQ(window.scrol().value(), 2);
    // Bringing the bar to house 2 counts as a change, although 2 is already the current house, so
    // showing the window loads that house again. With house 1 current, as in the last test, the
    // bar does not move and no switch is requested.
    EXPECT_EQ(game().files.mapChanged(), 1);
    EXPECT_TRUE(switchRequested());

    game().runFor(settleMs);
    EXPECT_FALSE(switchRequested());
    EXPECT_GT(game().window.house().loads(), picturesLoaded);
    expectPetInHouse(2);
    EXPECT_EQ(savedOnDisk().mapIndex, 2);
}

TEST_F(MenuWindowTest, ShowingAgainWithNothingChangedDoesNotSwitch) {
    start(3, 2);
    window.show();
    game().runFor(settleMs);
    window.close();
    EXPECT_FALSE(window.isVisible());
    const int64_t loads = game().window.house().loads();

    // The bar still stands at 2 from the first show, so its value does not change and no timer is
    // armed.
    window.show();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(switchRequested());
    EXPECT_EQ(game().files.mapChanged(), 0);
    game().runFor(settleMs);
    EXPECT_EQ(game().window.house().loads(), loads);
}

TEST_F(MenuWindowTest, ShowingAVisibleWindowLeavesItAsItIs) {
    start(1, 1);
    window.show();
    game().runFor(settleMs);
    // The state changes behind an open window; a repeated show must not refresh the label or the
    // range.
    state().mapsOpen = 3;
    state().mapIndex = 3;
    window.show();
    EXPECT_EQ(window.current().text().toStdString(), "1");
    EXPECT_EQ(window.scrol().maximum(), 1);
    EXPECT_FALSE(switchRequested());
}

TEST_F(MenuWindowTest, PlayerMovingTheBarSavesTheNewHouseThenLoadsIt) {
    start(3, 2, zone::eat);
    window.show();
    game().runFor(settleMs);

    QTest::keyClick(&window.scrol(), Qt::Key_Right);
    EXPECT_EQ(window.scrol().value(), 3);
    // The index follows the key at once, while the file and the pet change only after the timers
    // have run.
    EXPECT_EQ(state().mapIndex, 3);
    EXPECT_EQ(game().files.mapChanged(), 1);
    game().runFor(settleMs);
    EXPECT_EQ(savedOnDisk().mapIndex, 3);
    expectPetInHouse(3);
    for (int32_t z = 0; z < zone::count; ++z) EXPECT_EQ(game().sim.zones[z], zoneOf(3, z)) << z;
}

TEST_F(MenuWindowTest, MovingTheBarIsAnInputEventSoASleepingGameLooksAgain) {
    start(3, 2, zone::eat);
    window.show();
    game().runFor(settleMs);
    int inputs = 0;
    game().sim.schedule.setInputObserver([&inputs] { ++inputs; });
    QTest::keyClick(&window.scrol(), Qt::Key_Right);
    EXPECT_EQ(inputs, 1);
    // The key press happens at the current virtual time and the armed timer is due one millisecond
    // later, so a game that was waiting has to look at its schedule again.
    EXPECT_EQ(game().sim.schedule.nextDueMs(), std::optional<int64_t>(game().clock.nowMs() + 1));
}

TEST_F(MenuWindowTest, ArrowKeysStepTheBarTowardsTheirSide) {
    start(3, 2);
    window.show();
    game().runFor(settleMs);
    // From 2 the bar goes to 1, then to 2 and 3; the third step right has no effect at the
    // maximum. No time passes between the keys, so the index is seen to follow without the timers.
    QTest::keyClick(&window.scrol(), Qt::Key_Left);
    EXPECT_EQ(state().mapIndex, 1);
    QTest::keyClick(&window.scrol(), Qt::Key_Right);
    QTest::keyClick(&window.scrol(), Qt::Key_Right);
    QTest::keyClick(&window.scrol(), Qt::Key_Right);
    EXPECT_EQ(window.scrol().value(), 3);
    EXPECT_EQ(state().mapIndex, 3);
}

TEST_F(MenuWindowTest, FewerHousesOpenPullTheBarDownAndSwitchToTheLastOpenHouse) {
    start(3, 3);
    window.show();
    game().runFor(settleMs);
    ASSERT_EQ(window.scrol().value(), 3);
    window.hide();
    game().input([&] { game().sim.newgame1Click(); });  // one house open, the first

    // The bar was left at 3 while the window was hidden. The new range of 1 to 1 pulls it down to
    // 1, and this change has to request a switch just as a key would.
    window.show();
    EXPECT_EQ(window.scrol().maximum(), 1);
    EXPECT_EQ(window.scrol().value(), 1);
    EXPECT_EQ(state().mapIndex, 1);
    game().runFor(settleMs);
    expectPetInHouse(1);
}

TEST_F(MenuWindowTest, WithOneHouseTheBarCannotMove) {
    start(1, 1);
    window.show();
    game().runFor(settleMs);
    EXPECT_EQ(window.scrol().minimum(), 1);
    EXPECT_EQ(window.scrol().maximum(), 1);
    // With minimum and maximum equal the key cannot change the value, so no switch is requested.
    QTest::keyClick(&window.scrol(), Qt::Key_Right);
    EXPECT_EQ(window.scrol().value(), 1);
    EXPECT_FALSE(switchRequested());
}

TEST_F(MenuWindowTest, NoHouseOpenLeavesTheBarStillAtOneAndSwitchesNothing) {
    start(2, 2);
    window.show();
    game().runFor(settleMs);
    window.hide();
    // With no house open the range would be 1 to 0, so the maximum is held at 1 and the bar is
    // disabled. The bar moves from 2 to 1 on this show, yet that must not select house 1: the
    // index stays 0 and no timer is armed.
    state().mapsOpen = 0;
    state().mapIndex = 0;

    window.show();
    EXPECT_EQ(window.current().text().toStdString(), "0");
    EXPECT_EQ(window.scrol().minimum(), 1);
    EXPECT_EQ(window.scrol().maximum(), 1);
    EXPECT_FALSE(window.scrol().isEnabled());
    EXPECT_FALSE(switchRequested());
    EXPECT_EQ(state().mapIndex, 0);
}

TEST_F(MenuWindowTest, ShowsTheCountOfOpenHousesNotTheCurrentOne) {
    start(3, 1);
    window.show();
    EXPECT_EQ(window.current().text().toStdString(), "3");
    EXPECT_EQ(window.scrol().value(), 1);
    EXPECT_FALSE(switchRequested());
}

}  // namespace
}  // namespace zibbo
