// Days of play on the virtual clock from the default game folder, with a restless player.
// ZIBBO_SOAK_DAYS sets how many days the long soak plays: a few in every test run, a week
// (ZIBBO_SOAK_DAYS=7) for a full soak.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "core/HouseClock.h"
#include "files/GameFiles.h"
#include "files/SaveFile.h"
#include "headless/HeadlessGame.h"
#include "soak/GameFolderCopy.h"
#include "soak/RestlessPlayer.h"

namespace zibbo::test {
namespace {

constexpr int32_t testRunDays = 2;
constexpr int32_t repeatDays = 1;  // each of the two runs compared for repeatability
constexpr uint32_t soakSeed = 20261216;

int32_t soakDays() {
    const char* days = std::getenv("ZIBBO_SOAK_DAYS");
    return days ? std::max(1, std::atoi(days)) : testRunDays;
}

// The game saves itself at every house-clock tick, thousands of flushed saves in days of play.
// The soak tests the game, not the disk (the save crash test does): on a memory file system,
// where there is one, the flushes cost nothing.
std::filesystem::path soakFolderPlace() {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code ec;
    if (std::filesystem::is_directory(memory, ec) && ::access(memory.c_str(), W_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

// What the soak saw besides the player's own actions.
struct Watch {
    std::array<int64_t, zone::count> activityStarts{};
    int64_t clamps = 0;
    int64_t outOfRange = 0;
    int64_t savesWritten = 0;
    int64_t badSaves = 0;
    int64_t gameOvers = 0;
    int64_t recoveries = 0;  // game overs the player brought the pet back from
    int32_t mostHousesOpen = 0;
    std::set<std::string> housesShown;  // the house pictures the window has shown
    bool gameOverNow = false;
};

// A record of 26 whole numbers, one blank between, nothing else.
const std::regex exactRecord("-?[0-9]+( -?[0-9]+){25}");

class Soak {
public:
    // everyHouseOpen: the default folder's save with all its houses opened, for a player who has
    // got that far and switches between them. saveOnItsOwn false: the house clock alone, without
    // the save the game writes on its own at each of its ticks, as a yardstick.
    Soak(uint32_t seed, bool everyHouseOpen, bool saveOnItsOwn = true)
        : folder_("soak", soakFolderPlace()), game_(options(everyHouseOpen)), player_(game_, seed) {
        GameState& s = game_.sim.state;
        if (!saveOnItsOwn)
            game_.sim.schedule.setHandler(TimerId::time, [this] { game_.sim.timeTimer(); });
        lastWrite_ = {0, readFile(savePath())};
        game_.sim.schedule.setTickObserver([this, &s](TimerId id) {
            // Which timer ticked when, folded into one number: two runs that tick alike agree.
            tickTrace_ = (tickTrace_ ^ static_cast<uint64_t>(id)) * 1099511628211ULL;
            tickTrace_ =
                (tickTrace_ ^ static_cast<uint64_t>(game_.clock.nowMs())) * 1099511628211ULL;
            if (id == TimerId::time || id == TimerId::save) noteWrite();
            switch (id) {
                case TimerId::anime:
                    ++watch_.clamps;
                    for (int i = 0; i < GameState::needCount; ++i)
                        if (s.need(i) < 0 || s.need(i) > GameState::needMax || s.habit(i) < 0 ||
                            s.habit(i) > GameState::habitMax)
                            ++watch_.outOfRange;
                    break;
                case TimerId::walk:
                    if (s.targetZone == zone::none && zone::isZone(s.lastActivity))
                        ++watch_.activityStarts[static_cast<size_t>(s.lastActivity)];
                    break;
                case TimerId::save:
                    if (!game_.sim.schedule.isEnabled(TimerId::save)) {
                        ++watch_.savesWritten;
                        checkSave();
                    }
                    break;
                case TimerId::time:
                    if (s.isGameOver() && !watch_.gameOverNow) ++watch_.gameOvers;
                    if (!s.isGameOver() && watch_.gameOverNow) ++watch_.recoveries;
                    watch_.gameOverNow = s.isGameOver();
                    watch_.mostHousesOpen = std::max(watch_.mostHousesOpen, s.mapsOpen);
                    break;
                case TimerId::load:
                    watch_.housesShown.insert(game_.window.house().fileName());
                    break;
                default:
                    break;
            }
        });
        game_.sim.FormCreate();
    }

    void playUntil(int64_t timeMs) { player_.playUntil(timeMs); }

    // How far behind the game the save on disk is at this moment, where a kill -9 could land:
    // the time since the game last wrote its state whole; none when the disk holds anything
    // else.
    std::optional<int64_t> diskLagMs() const {
        if (readFile(savePath()) != lastWrite_.bytes) return std::nullopt;
        return game_.clock.nowMs() - lastWrite_.atMs;
    }
    uint64_t tickTrace() const { return tickTrace_; }

    void playDays(int32_t days) {
        player_.playUntil(days * RestlessPlayer::dayMs);
        closedEarly_ = game_.window.isClosed();
        game_.window.close();
        checkSave();
    }

    // Every value the game keeps, as one text to compare.
    std::string endState() const {
        const GameState& s = game_.sim.state;
        const auto& f = player_.figures();
        std::ostringstream out;
        out << SaveFile::format(s) << " | pose " << static_cast<int>(s.pose) << " frame " << s.frame
            << " last " << s.lastActivity << " target " << s.targetZone << " carried " << s.carried
            << " sound " << s.soundOn << " alarm " << s.alarmTicks << " thought " << s.thought
            << " rolls " << s.roll1 << ' ' << s.roll2 << " | house "
            << game_.window.house().fileName() << " pet " << game_.window.pet().fileName()
            << " caption " << game_.window.caption() << " times " << game_.window.timesText()
            << " | player " << f.pickUps << ' ' << f.dropsOnZone << ' ' << f.dropsElsewhere << ' '
            << f.praises << ' ' << f.scolds << ' ' << f.newGames << ' ' << f.saves << ' ' << f.loads
            << ' ' << f.houseSwitches << ' ' << f.starvations << " | game overs "
            << watch_.gameOvers << " saves " << watch_.savesWritten;
        return out.str();
    }

    void print(std::ostream& out) const {
        const auto& f = player_.figures();
        out << "player: " << f.pickUps << " pick-ups, " << f.dropsOnZone << " drops on a zone, "
            << f.dropsElsewhere << " elsewhere, " << f.strayClicks << " stray clicks, " << f.praises
            << " praises, " << f.scolds << " scolds, " << f.newGames << " new games, " << f.saves
            << " saves, " << f.loads << " loads, " << f.houseSwitches << " house switches, "
            << f.starvations << " starvations\n";
        out << "game: " << watch_.gameOvers << " game overs (" << watch_.recoveries
            << " recovered), most houses open " << watch_.mostHousesOpen << ", "
            << watch_.housesShown.size() << " houses shown, " << watch_.savesWritten
            << " saves written, " << watch_.clamps << " clamps checked\nactivities started:";
        for (int32_t z = 0; z < zone::count; ++z)
            out << ' ' << z << ':' << watch_.activityStarts[static_cast<size_t>(z)];
        out << '\n';
    }

    const Watch& watch() const { return watch_; }
    const RestlessPlayer::Figures& figures() const { return player_.figures(); }
    const HeadlessGame& game() const { return game_; }
    HeadlessGame& game() { return game_; }
    bool closedEarly() const { return closedEarly_; }
    bool errorLogWritten() const {
        return std::filesystem::exists(folder_.path() / GameFiles::errorLogName);
    }
    std::string diagnosticsText() const { return diagnostics_.str(); }

private:
    HeadlessGame::Options options(bool everyHouseOpen) {
        if (everyHouseOpen) folder_.openEveryHouse();
        HeadlessGame::Options o;
        o.folder = folder_.path();
        o.cachePictureSizes = true;
        o.diagnostics = &diagnostics_;
        return o;
    }

    std::filesystem::path savePath() const { return folder_.path() / GameFiles::saveFileName; }

    // A tick that may have written the save: when the disk now holds the state exactly, it did.
    void noteWrite() {
        std::string bytes = readFile(savePath());
        if (bytes != lastWrite_.bytes && bytes == SaveFile::format(game_.sim.state))
            lastWrite_ = {game_.clock.nowMs(), std::move(bytes)};
        else if (bytes == SaveFile::format(game_.sim.state))
            lastWrite_.atMs = game_.clock.nowMs();
    }

    void checkSave() {
        const std::string text = readFile(folder_.path() / GameFiles::saveFileName);
        if (!std::regex_match(text, exactRecord) || text != SaveFile::format(game_.sim.state))
            ++watch_.badSaves;
    }

    GameFolderCopy folder_;
    std::ostringstream diagnostics_;
    HeadlessGame game_;
    RestlessPlayer player_;
    Watch watch_;
    bool closedEarly_ = false;
    struct Written {
        int64_t atMs;
        std::string bytes;
    } lastWrite_;
    uint64_t tickTrace_ = 14695981039346656037ULL;
};

struct Start {
    const char* name;
    bool everyHouseOpen;
};

class SoakFrom : public testing::TestWithParam<Start> {};

TEST_P(SoakFrom, DaysWithARestlessPlayerKeepTheGameWholeAndEverySaveExact) {
    const int32_t days = soakDays();
    Soak soak(soakSeed, GetParam().everyHouseOpen);
    soak.playDays(days);
    std::cout << days << " days from " << GetParam().name << "\n";
    soak.print(std::cout);

    EXPECT_FALSE(soak.closedEarly());
    EXPECT_TRUE(soak.game().errors.errors().empty()) << soak.game().errors.errors().front();
    EXPECT_EQ(soak.diagnosticsText(), "");
    EXPECT_FALSE(soak.errorLogWritten());
    EXPECT_GT(soak.watch().clamps, 0);
    EXPECT_EQ(soak.watch().outOfRange, 0);
    EXPECT_GT(soak.watch().savesWritten, 0);
    EXPECT_EQ(soak.watch().badSaves, 0);
    // The player's whole repertoire was played, the pet starved and came back.
    const auto& f = soak.figures();
    EXPECT_GT(f.pickUps, 0);
    EXPECT_GT(f.dropsOnZone, 0);
    EXPECT_GT(f.dropsElsewhere, 0);
    EXPECT_GT(f.praises, 0);
    EXPECT_GT(f.scolds, 0);
    EXPECT_GT(f.loads, 0);
    EXPECT_GT(f.houseSwitches, 0);
    EXPECT_GT(f.starvations, 0);
    EXPECT_GE(soak.watch().gameOvers, f.starvations);
    EXPECT_GT(soak.watch().recoveries, 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, SoakFrom,
                         testing::Values(Start{"TheDefaultSave", false},
                                         Start{"EveryHouseOpen", true}),
                         [](const testing::TestParamInfo<Start>& info) {
                             return std::string(info.param.name);
                         });

constexpr int64_t houseClockMs = HouseClock::intervalMs;

// Killed at any moment of a day of play, the game has the state of its last house-clock tick or
// later on disk, written whole. The same play without the save on its own is the yardstick: its
// save falls hours behind.
TEST(Soak, KilledAtAnyMomentTheSaveIsAtMostOneHouseClockTickBehind) {
    constexpr int64_t mostBetweenMoments = 10 * 60'000;
    struct Run {
        int64_t worstLagMs = 0;
        int64_t moments = 0;
        int64_t strangeFiles = 0;
    };
    auto play = [&](bool saveOnItsOwn) {
        Run run;
        Soak soak(soakSeed + 2, true, saveOnItsOwn);
        std::mt19937_64 moments(soakSeed + 3);
        std::uniform_int_distribution<int64_t> gap(1, mostBetweenMoments);
        for (int64_t at = gap(moments); at < repeatDays * RestlessPlayer::dayMs;
             at += gap(moments)) {
            soak.playUntil(at);
            ++run.moments;
            if (const auto lag = soak.diskLagMs())
                run.worstLagMs = std::max(run.worstLagMs, *lag);
            else
                ++run.strangeFiles;
        }
        return run;
    };
    const Run saving = play(true);
    const Run yardstick = play(false);
    std::cout << "at " << saving.moments << " random moments the save on disk was at most "
              << saving.worstLagMs / 1000.0 << " s behind the game; without saving on its own, "
              << yardstick.worstLagMs / 1000.0 << " s\n";

    EXPECT_GT(saving.moments, 100);
    EXPECT_EQ(saving.strangeFiles, 0);
    EXPECT_LE(saving.worstLagMs, houseClockMs);
    EXPECT_GT(yardstick.worstLagMs, houseClockMs);  // the measurement can see a late save
}

// A day of a caretaker who drops the pet where its lowest need is met and praises what it does,
// with and without the save on its own: the same ticks at the same moments and the same game.
// (A player who loads the save would of course get back what was last saved.)
TEST(Soak, SavingOnItsOwnChangesNothingTheGameDoes) {
    constexpr int64_t careEveryMs = 10'000;
    constexpr int32_t careBelow = 45;
    constexpr std::array<int32_t, GameState::needCount> zoneForNeed{
        zone::son, zone::tel,    zone::kompa,      zone::eat,  zone::swim,
        zone::run, zone::pispis, zone::sadoogorod, zone::read, zone::sadoogorod};
    auto play = [&](bool saveOnItsOwn) {
        Soak soak(soakSeed + 4, false, saveOnItsOwn);
        HeadlessGame& game = soak.game();
        GameState& s = game.sim.state;
        for (int64_t at = careEveryMs; at <= repeatDays * RestlessPlayer::dayMs;
             at += careEveryMs) {
            game.runUntil(at);
            if (game.window.good().isVisible()) game.input([&] { game.sim.goodClick(); });
            int lowest = 0;
            for (int i = 1; i < GameState::needCount; ++i)
                if (s.need(i) < s.need(lowest)) lowest = i;
            const int32_t target = zoneForNeed[static_cast<size_t>(lowest)];
            if (s.need(lowest) >= careBelow || s.isGameOver() ||
                game.sim.schedule.isEnabled(activityTimer(target)))
                continue;
            const Zone& z = game.sim.zones[target];
            game.input([&] { game.sim.FormMouseMove(s.petX + 5, s.petY + 5); });
            game.input([&] { game.sim.FormClick(); });
            game.input([&] { game.sim.FormMouseMove(z.x1 + (z.x2 - z.x1) / 2, z.y); });
            game.input([&] { game.sim.FormClick(); });
        }
        return std::tuple{soak.tickTrace(), soak.endState(), soak.watch().mostHousesOpen};
    };
    const auto [savingTrace, savingEnd, housesOpened] = play(true);
    const auto [yardstickTrace, yardstickEnd, yardstickHouses] = play(false);
    EXPECT_EQ(savingTrace, yardstickTrace);
    EXPECT_EQ(savingEnd, yardstickEnd);
    EXPECT_EQ(housesOpened, yardstickHouses);
    EXPECT_GT(housesOpened, 1) << "the day should see the house clock open a house";
}

TEST(Soak, TheSameSeedGivesTheSameEndState) {
    auto play = [](uint32_t seed) {
        Soak soak(seed, true);
        soak.playDays(repeatDays);
        return soak.endState();
    };
    const std::string first = play(soakSeed + 1);
    EXPECT_EQ(first, play(soakSeed + 1));
    std::cout << first << '\n';
}

}  // namespace
}  // namespace zibbo::test
