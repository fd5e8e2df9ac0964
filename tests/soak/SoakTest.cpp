// Days of play on the virtual clock from the default game folder, with a restless player.
// ZIBBO_SOAK_DAYS sets how many days the long soak plays: a few in every test run, a week
// (ZIBBO_SOAK_DAYS=7) for a full soak.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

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

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
    // got that far and switches between them.
    Soak(uint32_t seed, bool everyHouseOpen)
        : folder_("soak"), game_(options(everyHouseOpen)), player_(game_, seed) {
        GameState& s = game_.sim.state;
        game_.sim.schedule.setTickObserver([this, &s](TimerId id) {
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
