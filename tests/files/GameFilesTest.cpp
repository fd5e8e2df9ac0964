/*
 * Drives a headless game over a folder of made-up files and checks how it loads houses, restores
 * and writes the save, sets up the sound players and reports files it cannot use. A test lays the
 * files first, then calls start(), because the first load reads them there; the game itself is
 * built on the first call of game(). Further loads and saves are one-shot timers, so a test asks
 * for them inside input() and then lets settleMs pass before looking. Pictures, zones and names
 * are all computed from the house number, so the window, the zones and the players show which
 * house was really opened. Results are read from the game's state, from the files on disk, from
 * the error log and from the diagnostics stream.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/HouseClock.h"
#include "files/FixtureFolder.h"
#include "files/GameFiles.h"
#include "files/SaveFile.h"
#include "headless/HeadlessGame.h"

namespace zibbo {
namespace {

// The number of houses whose files layHouses writes. The level list may name fewer, but the files
// of all four are there.
constexpr int32_t housesInList = 4;
constexpr int64_t settleMs = 20;  // long enough for the one-shot load and save to run

// Each house gets a width of its own, 610 for house 1 up to 640 for house 4, so the window's width
// alone tells whose picture it took.
int32_t pictureWidth(int32_t house) { return 600 + 10 * house; }
// The fields are y, x1 and x2. House 2, zone 3 gives y 203, x1 32 and x2 37, and because the house
// number goes into each value, zones left over from another house do not match.
Zone zoneOf(int32_t house, int32_t z) {
    return {100 * house + z, 10 * z + house, 10 * z + house + 5};
}
// The list's spelling, with backslashes and a small "house". layHouses writes the same picture as
// Houses/House1.bmp, so a load works only if names are matched across both kinds of slash and
// across letter case.
std::string pictureName(int32_t house) { return "houses\\house" + std::to_string(house) + ".bmp"; }
std::string musicName(int32_t house) { return "music\\House" + std::to_string(house) + ".wav"; }
std::string mapName(int32_t house) { return "maps\\house" + std::to_string(house) + ".txt"; }

// One zone a line in the order y, x1, x2, with Windows line ends. The first line for house 1 is
// "100 1 6".
std::string mapText(int32_t house) {
    std::string text;
    for (int32_t z = 0; z < zone::count; ++z) {
        const Zone zn = zoneOf(house, z);
        text += std::to_string(zn.y) + ' ' + std::to_string(zn.x1) + ' ' + std::to_string(zn.x2) +
                "\r\n";
    }
    return text;
}

// The sound flag comes first, then map, picture and music for each house. With oneLine, spaces
// take the place of the line ends, which checks that the reader goes by words and not by lines.
std::string levelList(int32_t flag, int32_t houses, bool oneLine = false) {
    std::string text = std::to_string(flag) + (oneLine ? " " : "\r\n");
    for (int32_t k = 1; k <= houses; ++k) {
        text += mapName(k) + ' ' + pictureName(k) + ' ' + musicName(k) + (oneLine ? " " : "\r\n");
    }
    return text;
}

// The ten needs become 50 to 59 and the ten habits 1 to 10, so two fields swapped in reading or
// writing show up as a mismatch. The first need is the one tests reach as slip, hence the 50 they
// expect there. lastActivity is left at its start value.
GameState savedState(int32_t mapIndex, int32_t mapsOpen) {
    GameState s;
    for (int i = 0; i < GameState::needCount; ++i) {
        s.need(i) = 50 + i;
        s.habit(i) = 1 + i;
    }
    s.petY = 330;
    s.petX = 335;
    s.mapsOpen = mapsOpen;
    s.mapIndex = mapIndex;
    s.houseCountdown = 419;
    s.mapsTotal = 3;
    return s;
}

class GameFilesTest : public testing::Test {
public:
    // The houses' files, spelled in the folder with other cases than the list uses.
    void layHouses(int32_t flag, int32_t houses = housesInList, bool oneLine = false) {
        // The loop goes over all the houses on purpose and not over the houses argument: a short
        // list then limits the game by what it names, not by files that are absent.
        for (int32_t k = 1; k <= housesInList; ++k) {
            fixture.writeBitmap("Houses/House" + std::to_string(k) + ".bmp", pictureWidth(k), 2);
            fixture.writeWave("music/house" + std::to_string(k) + ".wav", 500);
            fixture.write("maps/house" + std::to_string(k) + ".txt", mapText(k));
        }
        fixture.writeWave("sound/empty.wav", 100);
        fixture.write("config.cfg", levelList(flag, houses, oneLine));
    }
    void writeSave(const GameState& s) { fixture.write("MCI32.dll", SaveFile::format(s)); }

    // Builds the game on first use and returns the same one afterwards. A test that resets game_
    // gets a new game over the same folder at the next call, as if the program had been started
    // again; the diagnostics stream carries on from the earlier one.
    HeadlessGame& game() {
        if (!game_) {
            HeadlessGame::Options options;
            options.folder = fixture.path();
            options.diagnostics = &diagnostics;
            // Without this the tests of the sound flag would have no list of starts to look at.
            options.recordStarts = true;
            game_ = std::make_unique<HeadlessGame>(options);
            // The pet's own thinking and drawing are not under test and need pictures.
            game_->sim.schedule.disable(TimerId::generator);
            game_->sim.schedule.disable(TimerId::anime);
        }
        return *game_;
    }
    GameState& state() { return game().sim.state; }
    HeadlessWindow& window() { return game().window; }

    // FormCreate leaves the load to a one-shot timer, so the time that passes here is what makes
    // the load run. A load that fails also closes the window within this time.
    void start() {
        game().sim.FormCreate();
        game().runFor(settleMs);
    }
    // Both timers are switched on inside one input call, so both are pending before either of them
    // runs. That is what lets a test see in which order the game serves them.
    void request(TimerId first, TimerId second) {
        game().input([&] {
            game().sim.schedule.enable(first);
            game().sim.schedule.enable(second);
        });
        game().runFor(settleMs);
    }
    // With the countdown at 1, a single timeTimer call opens the next house. The house is opened
    // within that call, so callers check the result without letting time pass, and timeTimer by
    // itself does not write the save.
    void openNextHouseByClock() {
        state().houseCountdown = 1;
        game().input([&] { game().sim.timeTimer(); });
    }
    // A log that was never created reads as empty, so comparing with "" means that nothing was
    // logged.
    std::string errorLog() const {
        return fixture.exists("errorlog.log") ? fixture.read("errorlog.log") : "";
    }

    // Checks the three things a house brings: the picture by the name in the list, the window
    // width taken from that picture, and each zone of the map file. The music is left out because,
    // depending on the sound flag, it may belong to another house than the one shown.
    void expectHouse(int32_t house) {
        EXPECT_EQ(window().house().fileName(), pictureName(house));
        EXPECT_EQ(window().width(), pictureWidth(house));
        for (int32_t z = 0; z < zone::count; ++z)
            EXPECT_EQ(game().sim.zones[z], zoneOf(house, z)) << "zone " << z;
    }

    // The order of these members matters: they are destroyed from last to first, so the game goes
    // before the stream and the folder it was given.
    test::FixtureFolder fixture;
    std::ostringstream diagnostics;
    std::unique_ptr<HeadlessGame> game_;
};

// ---- the load

class LevelListOnOneLine : public GameFilesTest, public testing::WithParamInterface<bool> {};

// Runs once with a line for each house and once with the whole list on one line, and expects the
// same result from both.
TEST_P(LevelListOnOneLine, FirstLoadRestoresTheSaveAndOpensItsHouse) {
    layHouses(1, 3, GetParam());
    const GameState saved = savedState(2, 3);
    writeSave(saved);
    start();

    // SaveFile::fields holds pointers to members of GameState, so this compares each field that
    // the save carries, including any added to that table later.
    for (auto field : SaveFile::fields) EXPECT_EQ(state().*field, saved.*field);
    expectHouse(2);
    EXPECT_EQ(window().house().loads(), 2);  // house 1's picture, then house 2's
    EXPECT_EQ(state().soundOn, 1);
    ASSERT_TRUE(game().musicPlayer.isPlaying());
    EXPECT_EQ(game().musicPlayer.fileName(), musicName(2));
    EXPECT_EQ(state().lastActivity, 0);
    // Half of the saved countdown of 419, with the fraction dropped.
    EXPECT_EQ(window().timesText(), "209");
    EXPECT_FALSE(game().sim.schedule.isEnabled(TimerId::load));
    EXPECT_FALSE(window().isClosed());
    EXPECT_EQ(errorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Layouts, LevelListOnOneLine, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AllOnOneLine" : "HouseALine");
                         });

// An index past the end of the list shows the last house named there, but the index in the state
// is not pulled back: it stays 5 while house 4 is on the screen.
TEST_F(GameFilesTest, HouseFiveOfAListOfFourOpensHouseFour) {
    layHouses(1, 4);
    writeSave(savedState(5, 5));
    start();
    expectHouse(4);
    EXPECT_EQ(game().musicPlayer.fileName(), musicName(4));
    EXPECT_EQ(state().mapIndex, 5);
}

// The index 0 shows house 1 and stays 0 in the state. With mapsOpen also 0 the index is not beyond
// the houses opened, so the correction made for such saves at the first load does not apply.
TEST_F(GameFilesTest, HouseBelowOneOpensHouseOne) {
    layHouses(1);
    writeSave(savedState(0, 0));
    start();
    expectHouse(1);
    EXPECT_EQ(state().mapIndex, 0);
    EXPECT_EQ(state().mapsOpen, 0);
}

// This is the second load of the same game. The save names house 3 with only 2 opened, so no house
// is opened and house 1 stays on the screen, although the state takes over the 3. At the first
// load, where no house is in memory yet, the same kind of save leads to the last house opened.
TEST_F(GameFilesTest, SaveWithFewerHousesOpenThanItsIndexKeepsTheHouseInMemory) {
    layHouses(1);
    writeSave(savedState(1, 1));
    start();
    writeSave(savedState(3, 2));
    game().input([&] { game().sim.load1Click(); });
    game().runFor(settleMs);

    expectHouse(1);
    EXPECT_EQ(game().musicPlayer.fileName(), musicName(1));
    EXPECT_EQ(state().mapIndex, 3);
    EXPECT_FALSE(game().sim.schedule.isEnabled(TimerId::load));
}

// Reading stops at the x, so the 7 after it is not used. Zone 0 gets 1, 2 and 3, zone 1 gets only
// y and x1, and what was not reached keeps its built-in value; a short file does not close the
// game.
TEST_F(GameFilesTest, ShortMapFileFillsZonesUpToTheFirstBadNumber) {
    layHouses(0);
    fixture.write("maps/house1.txt", "1 2 3 4 -5 x 7");
    writeSave(savedState(1, 1));
    // A table as it is before any map has been read, to compare the untouched zones with.
    const ZoneTable builtIn;
    start();

    EXPECT_EQ(game().sim.zones[0], (Zone{1, 2, 3}));
    EXPECT_EQ(game().sim.zones[1].y, 4);
    EXPECT_EQ(game().sim.zones[1].x1, -5);
    EXPECT_EQ(game().sim.zones[1].x2, builtIn[1].x2);
    for (int32_t z = 2; z < zone::count; ++z) EXPECT_EQ(game().sim.zones[z], builtIn[z]);
}

// Missing music is mentioned on the diagnostics stream, under the list's spelling of the name, and
// the load goes on. A missing map file, by contrast, closes the game.
TEST_F(GameFilesTest, MusicThatCannotBeOpenedDoesNotStopTheHouse) {
    layHouses(1);
    fixture.remove("music/house1.wav");
    writeSave(savedState(1, 1));
    start();
    expectHouse(1);
    EXPECT_FALSE(game().musicPlayer.isOpen());
    EXPECT_NE(diagnostics.str().find("House1.wav"), std::string::npos);
    EXPECT_FALSE(window().isClosed());
}

// The first load turns the start value into 0. A later load in the same game must leave the value
// alone, or each load would forget what the pet did last.
TEST_F(GameFilesTest, LastActivityBecomesZeroOnTheFirstLoadOnly) {
    layHouses(0);
    writeSave(savedState(1, 1));
    start();
    EXPECT_EQ(state().lastActivity, 0);
    state().lastActivity = 5;
    game().input([&] { game().sim.load1Click(); });
    game().runFor(settleMs);
    EXPECT_EQ(state().lastActivity, 5);
}

TEST_F(GameFilesTest, AlarmCountIsNotSaved) {
    layHouses(0);
    writeSave(savedState(1, 1));
    start();
    state().alarmTicks = 7;
    request(TimerId::save, TimerId::load);
    EXPECT_EQ(state().alarmTicks, 7);
}

struct CountdownCase {
    const char* name;
    int32_t countdown;
    const char* label;
};

class CountdownLabel : public GameFilesTest, public testing::WithParamInterface<CountdownCase> {};

// The label is the countdown divided by 2 as C++ divides integers: 419 gives 209 and 1 gives 0,
// while -3 gives -1 and not -2. Shifting right or rounding down would break the negative odd case.
TEST_P(CountdownLabel, ShowsHalfTheCountdownTruncatedTowardZero) {
    layHouses(0);
    GameState s = savedState(1, 1);
    s.houseCountdown = GetParam().countdown;
    writeSave(s);
    start();
    EXPECT_EQ(window().timesText(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Values, CountdownLabel,
                         testing::Values(CountdownCase{"NewHouse", 420, "210"},
                                         CountdownCase{"OddRoundsDown", 419, "209"},
                                         CountdownCase{"NegativeOddRoundsUp", -3, "-1"},
                                         CountdownCase{"NegativeEven", -4, "-2"},
                                         CountdownCase{"One", 1, "0"}),
                         [](const testing::TestParamInfo<CountdownCase>& info) {
                             return std::string(info.param.name);
                         });

// A picked house differs from an ordinary load in three ways checked here: the pet moves to the
// left end and the height of the zone for its last activity, the pick is used up, and the choice
// reaches the save file.
TEST_F(GameFilesTest, PickedHouseIsOpenedWithThePetOnTheZoneOfItsLastActivity) {
    layHouses(1);
    writeSave(savedState(1, 3));
    start();
    state().lastActivity = zone::swim;
    // What the map selection window does when the player picks house 3.
    game().input([&] { game().files.chooseHouse(3); });
    game().runFor(settleMs);

    expectHouse(3);
    EXPECT_EQ(state().petX, zoneOf(3, zone::swim).x1);
    EXPECT_EQ(state().petY, zoneOf(3, zone::swim).y);
    // Back at 0, so the pick no longer counts when the next load comes.
    EXPECT_EQ(game().files.mapChanged(), 0);
    EXPECT_EQ(SaveFile::parse(fixture.read("MCI32.dll"))[23], 3);
}

// The counterpart to a picked house: with no pick the pet stays exactly where the save has it, and
// a negative coordinate is taken as it is.
TEST_F(GameFilesTest, LoadWithoutAPickKeepsTheSavedPosition) {
    layHouses(1);
    GameState s = savedState(2, 3);
    s.petX = 123;
    s.petY = -45;
    writeSave(s);
    start();
    EXPECT_EQ(state().petX, 123);
    EXPECT_EQ(state().petY, -45);
}

class SaveAndLoadTogether : public GameFilesTest, public testing::WithParamInterface<bool> {};

// Whichever is asked for first, the save has to run before the load. Were the load first, it would
// read the old file and put slip back to 50 and petX to 335, and the changes made here would be
// lost.
TEST_P(SaveAndLoadTogether, WritesTheFileBeforeReadingIt) {
    layHouses(0);
    writeSave(savedState(1, 1));
    start();
    game().input([&] {
        state().slip = 77;
        state().petX = -9;
        // Both clicks happen inside one input call, so that neither request has been served when
        // the other is made.
        if (GetParam()) {
            game().sim.load1Click();
            game().sim.save1Click();
        } else {
            game().sim.save1Click();
            game().sim.load1Click();
        }
    });
    game().runFor(settleMs);

    EXPECT_EQ(state().slip, 77);
    EXPECT_EQ(state().petX, -9);
    EXPECT_EQ(fixture.read("MCI32.dll"), SaveFile::format(state()));
    EXPECT_FALSE(game().sim.schedule.isEnabled(TimerId::load));
    EXPECT_FALSE(game().sim.schedule.isEnabled(TimerId::save));
}

INSTANTIATE_TEST_SUITE_P(Orders, SaveAndLoadTogether, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "LoadAskedFirst" : "SaveAskedFirst");
                         });

// ---- the sound flag

struct AtLoadCase {
    const char* name;
    // Not a plain yes or no: 0 switches the players off, 1 switches them on and uses them, and
    // other values such as 2 or -1 leave them enabled with nothing prepared or started.
    int32_t flag;
    bool playersEnabled;
    // Prepared means opened under GameFiles::loadEffectName without being started.
    bool effectPrepared;
    bool musicStarted;
};
class SoundFlagAtLoad : public GameFilesTest, public testing::WithParamInterface<AtLoadCase> {};

// Follows the flag from the first line of the list to both players. The picture and the zones of
// house 2 must come out the same for each flag, since sound has no say in them.
TEST_P(SoundFlagAtLoad, PreparesThePlayersAsTheFlagSays) {
    const AtLoadCase c = GetParam();
    layHouses(c.flag);
    writeSave(savedState(2, 2));
    start();

    EXPECT_EQ(state().soundOn, c.flag);
    EXPECT_EQ(game().effectPlayer.isEnabled(), c.playersEnabled);
    EXPECT_EQ(game().musicPlayer.isEnabled(), c.playersEnabled);
    EXPECT_EQ(game().effectPlayer.fileName(), c.effectPrepared ? GameFiles::loadEffectName : "");
    EXPECT_EQ(game().effectPlayer.isOpen(), c.effectPrepared);
    EXPECT_TRUE(game().effectPlayer.starts().empty());
    if (c.musicStarted) {
        // An ASSERT, because the next line reads the first element and must not be reached with an
        // empty list.
        ASSERT_EQ(game().musicPlayer.starts().size(), 1u);
        EXPECT_EQ(game().musicPlayer.starts()[0].fileName, musicName(2));
        EXPECT_TRUE(game().musicPlayer.isPlaying());
    } else {
        EXPECT_TRUE(game().musicPlayer.starts().empty());
        EXPECT_EQ(game().musicPlayer.fileName(), "1");
    }
    expectHouse(2);
}

INSTANTIATE_TEST_SUITE_P(Flags, SoundFlagAtLoad,
                         testing::Values(AtLoadCase{"Off", 0, false, false, false},
                                         AtLoadCase{"On", 1, true, true, true},
                                         AtLoadCase{"Two", 2, true, false, false},
                                         AtLoadCase{"MinusOne", -1, true, false, false}),
                         [](const testing::TestParamInfo<AtLoadCase>& info) {
                             return std::string(info.param.name);
                         });

struct NextHouseCase {
    const char* name;
    int32_t flag;
    // The house whose music should be playing after house 2 has been opened: 1 means that the old
    // music went on.
    int32_t musicOfHouse;
};
class SoundFlagForTheNextHouse : public GameFilesTest,
                                 public testing::WithParamInterface<NextHouseCase> {};

// The game starts with flag 1, then the list on disk gets another flag before the clock opens
// house 2. The list is read again for the next house, so the state takes the new flag, yet a flag
// of 0 neither stops the music nor disables a player here, unlike at the load.
TEST_P(SoundFlagForTheNextHouse, ChangesOnlyTheMusicAndOnlyWithFlagOne) {
    layHouses(1);
    writeSave(savedState(1, 1));
    start();
    // Noted before the next house, since the effect player must come through the change as it was.
    const bool effectOpen = game().effectPlayer.isOpen();
    fixture.write("config.cfg", levelList(GetParam().flag, housesInList));

    openNextHouseByClock();

    EXPECT_EQ(state().mapIndex, 2);
    EXPECT_EQ(state().soundOn, GetParam().flag);
    expectHouse(2);
    EXPECT_EQ(game().musicPlayer.fileName(), musicName(GetParam().musicOfHouse));
    EXPECT_TRUE(game().musicPlayer.isPlaying());
    EXPECT_TRUE(game().musicPlayer.isEnabled());
    EXPECT_TRUE(game().effectPlayer.isEnabled());
    EXPECT_EQ(game().effectPlayer.fileName(), GameFiles::loadEffectName);
    EXPECT_EQ(game().effectPlayer.isOpen(), effectOpen);
    // A house opened by the clock puts the pet at its sadoogorod zone, whatever position it had
    // before.
    EXPECT_EQ(state().petX, zoneOf(2, zone::sadoogorod).x1);
}

INSTANTIATE_TEST_SUITE_P(Flags, SoundFlagForTheNextHouse,
                         testing::Values(NextHouseCase{"OffKeepsTheMusic", 0, 1},
                                         NextHouseCase{"OnPlaysTheNewHouses", 1, 2},
                                         NextHouseCase{"TwoKeepsTheMusic", 2, 1}),
                         [](const testing::TestParamInfo<NextHouseCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- failures

TEST_F(GameFilesTest, StartWithoutASaveLogsClosesAndWritesTheStateInMemory) {
    layHouses(1);
    start();

    // Each message begins with its line break and has none at the end, so the log starts with an
    // empty line.
    EXPECT_EQ(errorLog(), "\n save is not open");
    EXPECT_TRUE(window().isClosed());
    EXPECT_EQ(state().mapIndex, 0);
    // Closing still writes a save, and with nothing read that save holds the start values. This is
    // why a missing save exists on the next start.
    EXPECT_EQ(fixture.read("MCI32.dll"), SaveFile::format(state()));
    EXPECT_FALSE(game().effectPlayer.isOpen());
    EXPECT_NE(diagnostics.str().find("zibbo-nuffi: save is not open\n"), std::string::npos);
}

// A folder under the save's name makes writing impossible. The save that was asked for fails and
// closes the window, and closing tries to save once more, which gives the second message.
TEST_F(GameFilesTest, SaveThatCannotBeWrittenIsReportedTwiceAndWritesNothing) {
    layHouses(1);
    writeSave(savedState(1, 1));
    start();
    fixture.remove("MCI32.dll");
    fixture.makeFolder("MCI32.dll");
    game().input([&] { game().sim.save1Click(); });
    game().runFor(settleMs);

    EXPECT_EQ(errorLog(), "\n save is not open\n save is not open");
    EXPECT_TRUE(window().isClosed());
    EXPECT_TRUE(std::filesystem::is_directory(fixture / "MCI32.dll"));
    EXPECT_FALSE(fixture.exists("MCI32.dll.tmp"));
}

// New contents go to MCI32.dll.tmp before they take the save's place. With a folder under that
// name the write fails at its first step, so the player's old save keeps its bytes.
TEST_F(GameFilesTest, FailedSaveLeavesTheOldFileAsItWas) {
    layHouses(1);
    const GameState saved = savedState(1, 1);
    writeSave(saved);
    const std::string before = fixture.read("MCI32.dll");
    start();
    fixture.makeFolder("MCI32.dll.tmp");  // nowhere to write the new contents first
    state().slip = 3;
    game().input([&] { game().sim.save1Click(); });
    game().runFor(settleMs);

    EXPECT_EQ(errorLog(), "\n save is not open\n save is not open");
    EXPECT_EQ(fixture.read("MCI32.dll"), before);
}

// Here the window is closed directly, so there is just the one attempt that closing makes, and one
// message instead of two.
TEST_F(GameFilesTest, CloseTimeSaveThatCannotBeWrittenIsReportedOnce) {
    layHouses(1);
    writeSave(savedState(1, 1));
    start();
    fixture.remove("MCI32.dll");
    fixture.makeFolder("MCI32.dll");
    window().close();
    EXPECT_EQ(errorLog(), "\n save is not open");
}

// komp is changed right before closing, so a match with the file shows that the state was written
// at the close and not earlier. The music player is left playing; only the effect player is
// closed.
TEST_F(GameFilesTest, ClosingSavesTheStateAndClosesTheEffectPlayerOnly) {
    layHouses(1);
    writeSave(savedState(1, 1));
    start();
    ASSERT_TRUE(game().effectPlayer.isOpen());
    state().komp = -12;
    window().close();
    EXPECT_EQ(fixture.read("MCI32.dll"), SaveFile::format(state()));
    EXPECT_FALSE(game().effectPlayer.isOpen());
    EXPECT_TRUE(game().musicPlayer.isPlaying());
    EXPECT_FALSE(fixture.exists("MCI32.dll.tmp"));
    EXPECT_EQ(errorLog(), "");
}

// No level list is laid here. The save is read before the list is looked for, so slip already
// holds 50 when the load stops, and closing writes those numbers back in the game's own layout.
// The odd spacing and mixed line ends show that the save is read number by number.
TEST_F(GameFilesTest, MissingLevelListEndsTheLoadAndSavesWhatWasRead) {
    fixture.write("MCI32.dll",
                  "  50\n51 52 53 54 55 56 57 58 59\r\n1 2 3 4 5 6 7 8 9 10 330 335 1 1 419 3\n");
    start();

    EXPECT_EQ(errorLog(), "\n config is not open");
    EXPECT_TRUE(window().isClosed());
    EXPECT_EQ(state().slip, 50);
    EXPECT_EQ(state().lastActivity, noActivityYet);  // the load stopped before its later steps
    EXPECT_EQ(fixture.read("MCI32.dll"), SaveFile::format(state()));
}

// The list has a flag but only two of the three names a house needs. Without one complete house it
// is treated like a list that is not there, and no picture is loaded.
TEST_F(GameFilesTest, LevelListNamingNoHouseCountsAsMissing) {
    layHouses(1);
    fixture.write("config.cfg", "1\nmaps\\house1.txt houses\\house1.bmp\n");
    writeSave(savedState(1, 1));
    start();
    EXPECT_EQ(errorLog(), "\n config is not open");
    EXPECT_TRUE(window().isClosed());
    EXPECT_EQ(window().house().loads(), 0);
}

// Nothing writes the level list, so a write-protected one (a shared or system-wide folder)
// opens at load as well as for the next house.
TEST_F(GameFilesTest, WriteProtectedLevelListOpensAtLoadAndForTheNextHouse) {
    layHouses(1);
    writeSave(savedState(2, 2));
    // Must come before start(), so that the first load already meets the protected file.
    if (!test::writeProtect(fixture / "config.cfg"))
        GTEST_SKIP() << "this file system cannot write-protect";
    start();
    EXPECT_FALSE(window().isClosed());
    expectHouse(2);

    openNextHouseByClock();
    expectHouse(3);
    // The clock opened house 3 without saving, so the file still names house 2 and this load goes
    // back to it.
    game().input([&] { game().sim.load1Click(); });
    game().runFor(settleMs);
    EXPECT_FALSE(window().isClosed());
    expectHouse(2);
    EXPECT_EQ(errorLog(), "");
    EXPECT_FALSE(game().files.fileStop());
}

// Which file closed the game, where it was looked for and what went wrong with it: what the
// player is told. The error log's message stays the Part's own.
struct FileStopCase {
    const char* name;
    // Runs before start(). It gets the test for its helpers and the folder for removing or
    // blocking single files.
    std::function<void(GameFilesTest&, test::FixtureFolder&)> arrange;
    const char* logged;
    std::string file;  // relative to the folder, as the folder spells it
    GameFiles::FileStop::Problem problem;
};

class FileStops : public GameFilesTest, public testing::WithParamInterface<FileStopCase> {};

// A file that cannot be read closes the game during start(). A save that cannot be written shows
// up only when one is asked for, so that case needs the extra click.
TEST_P(FileStops, NameTheFileItsFolderAndWhatWentWrong) {
    GetParam().arrange(*this, fixture);
    start();
    if (GetParam().problem == GameFiles::FileStop::Problem::cannotWrite) {
        game().input([&] { game().sim.save1Click(); });
        game().runFor(settleMs);
    }
    ASSERT_TRUE(window().isClosed());
    // Only the beginning is compared, because closing the window can add a second message after
    // the first, as it does for a save that cannot be written.
    EXPECT_EQ(errorLog().substr(0, std::string(GetParam().logged).size()), GetParam().logged);
    const auto& stop = game().files.fileStop();
    ASSERT_TRUE(stop);
    // The path is spelled as the folder has it: the list says maps\house2.txt, and the player is
    // told maps/house2.txt inside the game's folder.
    EXPECT_EQ(stop->file, fixture.path() / GetParam().file);
    EXPECT_EQ(stop->problem, GetParam().problem);
    EXPECT_FALSE(game().files.errorLogFailed());
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileStops,
    testing::Values(FileStopCase{"MissingSave", [](auto& t, auto&) { t.layHouses(1); },
                                 GameFiles::saveNotOpen, "MCI32.dll",
                                 GameFiles::FileStop::Problem::cannotRead},
                    FileStopCase{"MissingLevelList",
                                 [](auto& t, auto&) { t.writeSave(savedState(1, 1)); },
                                 GameFiles::configNotOpen, "config.cfg",
                                 GameFiles::FileStop::Problem::cannotRead},
                    FileStopCase{"MissingMapFile",
                                 [](auto& t, auto& f) {
                                     t.layHouses(1);
                                     f.remove("maps/house2.txt");
                                     t.writeSave(savedState(2, 2));
                                 },
                                 GameFiles::mapNotOpen, "maps/house2.txt",
                                 GameFiles::FileStop::Problem::cannotRead},
                    FileStopCase{"UnwritableSave",
                                 [](auto& t, auto& f) {
                                     t.layHouses(1);
                                     t.writeSave(savedState(1, 1));
                                     // Blocks writing alone. MCI32.dll itself stays readable, so
                                     // the start succeeds and the later save fails.
                                     f.makeFolder("MCI32.dll.tmp");
                                 },
                                 GameFiles::saveNotOpen, "MCI32.dll",
                                 GameFiles::FileStop::Problem::cannotWrite}),
    [](const testing::TestParamInfo<FileStopCase>& info) { return std::string(info.param.name); });

// A close by the player must not leave a reason behind, or the player would be told of a file
// problem that did not happen.
TEST_F(GameFilesTest, PlayerClosingTheGameIsNoFileStop) {
    layHouses(1);
    writeSave(savedState(1, 1));
    start();
    window().close();
    EXPECT_FALSE(game().files.fileStop());
    EXPECT_FALSE(game().files.closeSaveFailed());
}

// Shows the order of the steps within a load: picture, flag and music are taken over before the
// map file is opened, while the window's width is set only after it. A missing map therefore
// leaves house 2's picture and music together with the built-in zones and the layout's own width.
TEST_F(GameFilesTest, MissingMapFileLeavesPictureFlagAndMusicOfTheHouseInEffect) {
    layHouses(1);
    fixture.remove("maps/house2.txt");
    writeSave(savedState(2, 2));
    const ZoneTable builtIn;
    start();

    EXPECT_EQ(errorLog(), "\n map config is not open");
    EXPECT_TRUE(window().isClosed());
    EXPECT_EQ(window().house().fileName(), pictureName(2));
    EXPECT_EQ(state().soundOn, 1);
    EXPECT_EQ(game().musicPlayer.fileName(), musicName(2));
    EXPECT_EQ(game().sim.zones, builtIn);
    EXPECT_EQ(window().width(), MainWindowLayout::client.width);
}

// The load timer has to be off after the failure, or the same message would come again and again.
// The extra second gives a retry time to show itself. Neither the error log nor the window is
// touched, and the load ends before the step that sets lastActivity to 0.
TEST_F(GameFilesTest, HousePictureThatCannotBeLoadedIsReportedOnceAndNotRetried) {
    layHouses(1);
    fixture.remove("Houses/House2.bmp");
    writeSave(savedState(2, 2));
    start();
    game().runFor(1000);

    ASSERT_EQ(game().errors.errors().size(), 1u);
    EXPECT_NE(game().errors.errors()[0].find("house2.bmp"), std::string::npos);
    EXPECT_FALSE(game().sim.schedule.isEnabled(TimerId::load));
    EXPECT_FALSE(window().isClosed());
    EXPECT_EQ(state().lastActivity, noActivityYet);
    EXPECT_EQ(errorLog(), "");
}

// There is no save, so the start fails and wants to log it, but a folder stands where the log
// should be. The message then goes to the diagnostics stream with the reason added, and closing
// still writes the save.
TEST_F(GameFilesTest, ErrorLogThatCannotBeOpenedReportsOnStandardError) {
    layHouses(1);
    fixture.makeFolder("errorlog.log");
    start();
    EXPECT_TRUE(window().isClosed());
    EXPECT_NE(diagnostics.str().find(
                  "zibbo-nuffi: save is not open (the error log errorlog.log cannot be written)"),
              std::string::npos);
    EXPECT_TRUE(fixture.exists("MCI32.dll"));
    EXPECT_TRUE(game().files.errorLogFailed());
}

// logError is called directly, without any load. What was in the log stays in front, and two equal
// messages are both kept.
TEST_F(GameFilesTest, ErrorLogIsAppendedNeverTruncated) {
    fixture.write("errorlog.log", "\n earlier");
    game().files.logError(GameFiles::mapNotOpen);
    game().files.logError(GameFiles::mapNotOpen);
    EXPECT_EQ(errorLog(), "\n earlier\n map config is not open\n map config is not open");
}

// ---- the one save file under two spellings

TEST_F(GameFilesTest, LowerCaseSaveFileIsReadAndWrittenInPlace) {
    layHouses(0);
    // Only the small-letter spelling exists. The game must go on using that very file; a second
    // one named MCI32.dll would take precedence at the next load.
    fixture.write("mci32.dll", SaveFile::format(savedState(2, 2)));
    start();
    EXPECT_EQ(state().mapIndex, 2);
    state().tv = -1;
    window().close();
    EXPECT_EQ(fixture.read("mci32.dll"), SaveFile::format(state()));
    EXPECT_FALSE(fixture.exists("MCI32.dll"));
}

// Different houses in the two files, 1 and 3, show which one was read. Saving and loading must
// agree on MCI32.dll, and the other file must keep its bytes.
TEST_F(GameFilesTest, WithBothSpellingsPresentTheSavesAndTheLoadUseMCI32) {
    layHouses(0);
    fixture.write("mci32.dll", SaveFile::format(savedState(1, 1)));
    writeSave(savedState(3, 3));
    start();
    EXPECT_EQ(state().mapIndex, 3);
    state().tv = -1;
    request(TimerId::save, TimerId::load);
    EXPECT_EQ(fixture.read("MCI32.dll"), SaveFile::format(state()));
    EXPECT_EQ(fixture.read("mci32.dll"), SaveFile::format(savedState(1, 1)));
}

// ---- the save the game writes on its own

constexpr int64_t houseClockMs = HouseClock::intervalMs;

// runUntil counts from the game's start, so the time already spent in start() does not move the
// ticks. One millisecond before a tick the file is still the old one, and at the tick it holds the
// state after that tick's decay.
TEST_F(GameFilesTest, EachHouseClockTickSavesExactlyWhatTheCloseWouldSave) {
    layHouses(0);
    writeSave(savedState(1, 1));
    const std::string before = fixture.read("MCI32.dll");
    start();

    game().runUntil(houseClockMs - 1);
    EXPECT_EQ(fixture.read("MCI32.dll"), before);
    game().runUntil(houseClockMs);
    const std::string saved = fixture.read("MCI32.dll");
    EXPECT_EQ(saved, SaveFile::format(state()));
    EXPECT_EQ(state().slip, 50 - 2);  // the tick's decay is in it

    state().komp = -12;  // changed between ticks: only the next tick or the close saves it
    game().runUntil(2 * houseClockMs - 1);
    EXPECT_EQ(fixture.read("MCI32.dll"), saved);
    game().runUntil(2 * houseClockMs);
    const std::string second = fixture.read("MCI32.dll");
    window().close();
    // Nothing changed since the second tick, so the save made by closing has the same bytes.
    EXPECT_EQ(fixture.read("MCI32.dll"), second);
    EXPECT_FALSE(fixture.exists("MCI32.dll.tmp"));
    EXPECT_EQ(errorLog(), "");
    EXPECT_EQ(diagnostics.str(), "");
}

struct PendingCase {
    const char* name;
    bool loadPending;
    bool savePending;
};

class SaveOnItsOwnWaits : public GameFilesTest, public testing::WithParamInterface<PendingCase> {};

// The save that goes with the house clock holds back while a load or a save has been asked for and
// not yet served. The clock's own work is not put off: slip still goes from 3 to 1.
TEST_P(SaveOnItsOwnWaits, WhileALoadOrASaveIsPending) {
    layHouses(0);
    writeSave(savedState(1, 1));
    const std::string before = fixture.read("MCI32.dll");
    start();
    state().slip = 3;
    game().input([&] {
        if (GetParam().loadPending) game().sim.schedule.enable(TimerId::load);
        if (GetParam().savePending) game().sim.schedule.enable(TimerId::save);
        game().sim.timeTimerThenSave();
    });
    // Read straight after the input call, with no time passing, so a pending save has not had its
    // turn and cannot be what is seen here.
    EXPECT_EQ(fixture.read("MCI32.dll"), before);
    EXPECT_EQ(state().slip, 3 - 2);  // the house clock itself ticked
}

INSTANTIATE_TEST_SUITE_P(Requests, SaveOnItsOwnWaits,
                         testing::Values(PendingCase{"LoadPending", true, false},
                                         PendingCase{"SavePending", false, true},
                                         PendingCase{"Both", true, true}),
                         [](const testing::TestParamInfo<PendingCase>& info) {
                             return std::string(info.param.name);
                         });

// Until a load has read the save, memory holds start values. Writing those over the file would
// wipe out the player's pet, so autosave() returns false and leaves the file alone.
TEST_F(GameFilesTest, NothingIsSavedOnItsOwnBeforeTheSaveHasBeenRead) {
    layHouses(0);
    writeSave(savedState(1, 1));
    const std::string before = fixture.read("MCI32.dll");
    game().input(
        [&] { game().sim.timeTimerThenSave(); });  // no load has run: start values in memory
    EXPECT_FALSE(game().files.autosave());
    EXPECT_EQ(fixture.read("MCI32.dll"), before);
}

// A failed save that nobody asked for neither closes the game nor goes to the error log. Three
// ticks fail, but the message comes once, and after the obstacle is gone the fourth tick writes
// the file again.
TEST_F(GameFilesTest, SaveOnItsOwnThatFailsIsSaidOnceAndTheGameGoesOn) {
    layHouses(0);
    writeSave(savedState(1, 1));
    start();
    fixture.remove("MCI32.dll");
    fixture.makeFolder("MCI32.dll");
    game().runUntil(3 * houseClockMs);

    EXPECT_FALSE(window().isClosed());
    EXPECT_EQ(errorLog(), "");
    const std::string said = diagnostics.str();
    const std::string line = "zibbo-nuffi: the game cannot save itself to MCI32.dll now";
    ASSERT_NE(said.find(line), std::string::npos) << said;
    // The first and the last place where the line occurs are the same, so it occurs once.
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;

    fixture.remove("MCI32.dll");
    game().runUntil(4 * houseClockMs);
    EXPECT_EQ(fixture.read("MCI32.dll"), SaveFile::format(state()));
}

// ---- a save that did not read whole

struct UnreadableCase {
    const char* name;
    std::string bytes;
    // How many numbers are read before the first thing that is not a number; the message to the
    // player repeats this count.
    size_t numbersRead;
};

// The 26 numbers of savedState(1, 1): ten needs, ten habits, the pet's y and x, 1 and 1, the
// countdown and the 3.
const std::string wholeRecord =
    "50 51 52 53 54 55 56 57 58 59 1 2 3 4 5 6 7 8 9 10 330 335 1 1 419 3";

class UnreadableSave : public GameFilesTest, public testing::WithParamInterface<UnreadableCase> {
protected:
    // The name of the first copy. When it is taken by other contents, the next copy gets ".2"
    // after it.
    std::string copyName() const {
        return "MCI32.dll" + std::string(GameFiles::unreadableCopySuffix);
    }
};

// A save read only in part does not stop the start, and the load writes nothing. The copy is made
// at the first save, before the file is replaced, and has to match the old file byte for byte.
TEST_P(UnreadableSave, IsKeptBesideItBeforeTheFirstWriteOverIt) {
    layHouses(0);
    fixture.write("MCI32.dll", GetParam().bytes);
    start();
    ASSERT_FALSE(window().isClosed());
    EXPECT_FALSE(fixture.exists(copyName()));  // nothing written yet, nothing to keep
    EXPECT_EQ(diagnostics.str(), "");

    game().input([&] { game().sim.save1Click(); });
    game().runFor(settleMs);

    EXPECT_EQ(fixture.read(copyName()), GetParam().bytes);
    EXPECT_EQ(fixture.read("MCI32.dll"), SaveFile::format(state()));
    EXPECT_EQ(errorLog(), "");
    EXPECT_NE(diagnostics.str().find(
                  "zibbo-nuffi: MCI32.dll held " + std::to_string(GetParam().numbersRead) +
                  " of its 26 numbers; the file as it was is kept in " + copyName() + "\n"),
              std::string::npos)
        << diagnostics.str();

    // Kept once: later saves write only the save.
    window().close();
    EXPECT_FALSE(fixture.exists(copyName() + ".2"));
    EXPECT_EQ(fixture.read(copyName()), GetParam().bytes);
}

// One byte-order mark is skipped, but a second counts as a stray character and gives 0 numbers. In
// "1 1,419 3" the comma ends the reading after 24. The mark and the digits stand in separate
// literals because a hex escape would take in the digits that follow, and the foreign file needs
// its length of 8 because it contains zero bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSave,
    testing::Values(UnreadableCase{"ByteOrderMarkThenCutShort",
                                   "\xEF\xBB\xBF"
                                   "50 51 52",
                                   3},
                    UnreadableCase{"TwoByteOrderMarks", "\xEF\xBB\xBF\xEF\xBB\xBF" + wholeRecord,
                                   0},
                    UnreadableCase{"StrayCharacter",
                                   "50 51 52 53 54 55 56 57 58 59 1 2 3 4 5 6 7 "
                                   "8 9 10 330 335 1 1,419 3",
                                   24},
                    UnreadableCase{"CutShort", "50 51 52", 3},
                    UnreadableCase{"ForeignFile", std::string("MZ\x90\0\x03\0\0\0", 8), 0},
                    UnreadableCase{"WordsInstead", "hello pet\n", 0}),
    [](const testing::TestParamInfo<UnreadableCase>& info) {
        return std::string(info.param.name);
    });

struct HeardNotice {
    std::filesystem::path save;
    size_t numbersRead;
    std::filesystem::path copy;
    // Lets a whole list of notices be compared in one EXPECT_EQ.
    bool operator==(const HeardNotice&) const = default;
};
// Keeps what saveReadInPart was told, in the order of the calls, and ignores the two notices about
// saving.
struct RecordingNotices : FileNotices {
    void saveReadInPart(const std::filesystem::path& save, size_t numbersRead,
                        const std::filesystem::path& copy) override {
        heard.push_back({save, numbersRead, copy});
    }
    void savingFailed(const std::filesystem::path&) override {}
    void savingWorksAgain() override {}
    std::vector<HeardNotice> heard;
};

// The player hears of a save read in part when the load has done, with the name its copy will
// have; the load itself writes nothing.
TEST_F(GameFilesTest, ASaveReadInPartIsToldWithWhereItsCopyWillBe) {
    layHouses(0);
    fixture.write("MCI32.dll", "50 51 52");
    // The first name is taken by other contents, so the copy has to go to the name ending in ".2",
    // and the notice must already say so.
    fixture.write("MCI32.dll.unreadable", "an older bad file");
    RecordingNotices notices;
    // Set before start(), since the notice comes out of the first load.
    game().files.setNotices(&notices);
    start();

    const std::vector<HeardNotice> expected{
        {fixture.path() / "MCI32.dll", 3, fixture.path() / "MCI32.dll.unreadable.2"}};
    EXPECT_EQ(notices.heard, expected);
    EXPECT_FALSE(fixture.exists("MCI32.dll.unreadable.2"));
    game().input([&] { game().sim.save1Click(); });
    game().runFor(settleMs);
    EXPECT_EQ(fixture.read("MCI32.dll.unreadable.2"), "50 51 52");

    // Read whole now: nothing more to say.
    game().input([&] { game().sim.load1Click(); });
    // The save was written whole in between, so this load adds nothing to the list of notices.
    game().runFor(settleMs);
    EXPECT_EQ(notices.heard, expected);
}

TEST_F(GameFilesTest, ASaveReadWholeIsNotTold) {
    layHouses(0);
    writeSave(savedState(1, 1));
    RecordingNotices notices;
    game().files.setNotices(&notices);
    start();
    EXPECT_TRUE(notices.heard.empty());
}

// The save on the house clock keeps the copy first, too; the protection does not depend on the
// player asking for a save.
TEST_F(GameFilesTest, UnreadableSaveIsKeptBeforeTheHouseClockSavesOverIt) {
    layHouses(0);
    fixture.write("MCI32.dll", "50 51 52");
    start();
    game().runUntil(houseClockMs);
    EXPECT_EQ(fixture.read("MCI32.dll.unreadable"), "50 51 52");
    EXPECT_EQ(fixture.read("MCI32.dll"), SaveFile::format(state()));
}

// Copies are told apart by their contents. The third round brings back the bytes of the first,
// which are found in the first copy although a newer one exists, so no third file appears.
TEST_F(GameFilesTest, EachUnreadableSaveGetsOneCopyOfItsOwn) {
    layHouses(0);
    auto playOnce = [&](const std::string& bytes) {
        fixture.write("MCI32.dll", bytes);
        // Drops the finished game, so that start() builds a new one that reads the bytes just
        // written.
        game_.reset();
        start();
        window().close();
    };
    playOnce("first bad file");
    playOnce("second bad file");
    playOnce("first bad file");  // the same bytes again: already kept

    EXPECT_EQ(fixture.read("MCI32.dll.unreadable"), "first bad file");
    EXPECT_EQ(fixture.read("MCI32.dll.unreadable.2"), "second bad file");
    EXPECT_FALSE(fixture.exists("MCI32.dll.unreadable.3"));
}

// A save, a level list and a map file from a Windows editor, each with a byte-order mark:
// read as without it, and the save written back as the game writes it, without the mark.
TEST_F(GameFilesTest, ByteOrderMarksBeforeSaveListAndMapAreSkipped) {
    layHouses(1);
    const std::string mark = "\xEF\xBB\xBF";
    fixture.write("config.cfg", mark + levelList(1, housesInList));
    fixture.write("maps/house2.txt", mark + mapText(2));
    const GameState saved = savedState(2, 2);
    fixture.write("MCI32.dll", mark + SaveFile::format(saved));
    start();

    ASSERT_FALSE(window().isClosed());
    expectHouse(2);
    // The whole save must match, because a mark taken for a stray character would end the reading
    // before the first number.
    for (const auto field : SaveFile::fields)
        EXPECT_EQ(state().*field, saved.*field) << "field " << SaveFile::numberOf(field);
    window().close();
    EXPECT_EQ(fixture.read("MCI32.dll"), SaveFile::format(state()));
    EXPECT_FALSE(fixture.exists("MCI32.dll.unreadable"));
    EXPECT_EQ(diagnostics.str(), "");
}

struct WholeCase {
    const char* name;
    std::string bytes;
};

class SaveReadWhole : public GameFilesTest, public testing::WithParamInterface<WholeCase> {};

// The counterpart of the unreadable saves: when nothing of the 26 numbers was cut off, closing
// writes over the file without a copy and without a message.
TEST_P(SaveReadWhole, IsSavedOverWithoutACopy) {
    layHouses(0);
    fixture.write("MCI32.dll", GetParam().bytes);
    start();
    window().close();
    EXPECT_FALSE(fixture.exists("MCI32.dll.unreadable"));
    EXPECT_EQ(fixture.read("MCI32.dll"), SaveFile::format(state()));
    EXPECT_EQ(diagnostics.str(), "");
}

// Line breaks in place of spaces make no difference, and text after the 26th number does not make
// a save unreadable. An empty file goes here as well, since it has no contents worth keeping.
INSTANTIATE_TEST_SUITE_P(
    Files, SaveReadWhole,
    testing::Values(WholeCase{"OneLine", wholeRecord},
                    WholeCase{"OneNumberALine",
                              [] {
                                  std::string text;
                                  for (const char c : wholeRecord) text += c == ' ' ? '\n' : c;
                                  return text + "\n";
                              }()},
                    WholeCase{"MoreAfterTheLastNumber", wholeRecord + " 99 and more"},
                    WholeCase{"ByteOrderMarkFirst", "\xEF\xBB\xBF" + wholeRecord},
                    WholeCase{"Empty", ""}),
    [](const testing::TestParamInfo<WholeCase>& info) { return std::string(info.param.name); });

// A folder under the copy's temporary name keeps the copy from being written, and then the save
// must not be replaced either. The click and the close each fail and log a message, but the
// explanation on the diagnostics stream is given once.
TEST_F(GameFilesTest, UnreadableSaveThatCannotBeKeptIsNotSavedOver) {
    layHouses(0);
    fixture.write("MCI32.dll", "50 51 52");
    fixture.makeFolder("MCI32.dll.unreadable.tmp");  // the copy cannot be written
    start();
    game().input([&] { game().sim.save1Click(); });
    game().runFor(settleMs);

    EXPECT_EQ(fixture.read("MCI32.dll"), "50 51 52");
    EXPECT_TRUE(window().isClosed());
    EXPECT_EQ(errorLog(), "\n save is not open\n save is not open");
    const std::string said = diagnostics.str();
    const std::string line =
        "zibbo-nuffi: MCI32.dll held 3 of its 26 numbers and no copy of it "
        "can be kept beside it, so the game does not save over it\n";
    ASSERT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;
}

// ---- a save naming a house beyond those opened, at the first load

struct FewerOpenCase {
    // The house expected is mapsOpen, but at least 1: 2 opened gives house 2, while 0 and -5 both
    // give house 1.
    const char* name;
    int32_t mapIndex;
    int32_t mapsOpen;
    int32_t houseShown;
};

class FirstLoadOfAHouseNotOpened : public GameFilesTest,
                                   public testing::WithParamInterface<FewerOpenCase> {};

// At the first load there is no earlier house to stay in, so the index is brought down to the last
// house opened, and mapsOpen is raised to 1 where it was lower. The saved position belongs to
// another house, so the pet goes to the sadoogorod zone of the house shown instead of 335, 330.
TEST_P(FirstLoadOfAHouseNotOpened, ShowsTheLastHouseOpenedWithThePetAtItsGarden) {
    const FewerOpenCase c = GetParam();
    layHouses(1);
    writeSave(savedState(c.mapIndex, c.mapsOpen));
    start();

    ASSERT_FALSE(window().isClosed());
    expectHouse(c.houseShown);
    EXPECT_EQ(game().musicPlayer.fileName(), musicName(c.houseShown));
    EXPECT_EQ(state().mapIndex, c.houseShown);
    EXPECT_EQ(state().mapsOpen, c.houseShown);
    EXPECT_EQ(state().petX, zoneOf(c.houseShown, zone::sadoogorod).x1);
    EXPECT_EQ(state().petY, zoneOf(c.houseShown, zone::sadoogorod).y);
    EXPECT_EQ(state().houseCountdown, 419);  // the rest of the save as it was
    EXPECT_EQ(window().timesText(), "209");
    EXPECT_EQ(errorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Saves, FirstLoadOfAHouseNotOpened,
    testing::Values(FewerOpenCase{"OneBeyond", 3, 2, 2}, FewerOpenCase{"FarBeyond", 4, 1, 1},
                    FewerOpenCase{"NoneOpened", 2, 0, 1}, FewerOpenCase{"BelowZero", 1, -5, 1}),
    [](const testing::TestParamInfo<FewerOpenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zibbo
