#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "files/FixtureFolder.h"
#include "files/SaveFile.h"
#include "headless/HeadlessGame.h"

namespace zibbo {
namespace {

// How often the saving child is killed; a soak raises it with ZIBBO_SAVE_CRASH_RUNS.
constexpr int defaultKillCount = 200;
// Saves the child reports done before the kill window opens: 0 kills it in its first save.
constexpr int mostSavesBeforeKill = 2;
// The kill window spans this many saves, so kills land in every step of one.
constexpr int64_t killWindowInSaves = 2;
constexpr int calibrationSaves = 20;
// Each run writes its own range of state numbers; far more than fit in one kill window.
constexpr int64_t statesPerRun = 8000;
constexpr int maxKillCount = 10000;  // keeps every state number inside the 32-bit fields
constexpr int64_t settleMs = 20;     // the first load's one-shot timer runs within it

int killCount() {
    if (const char* env = std::getenv("ZIBBO_SAVE_CRASH_RUNS")) {
        const int n = std::atoi(env);
        if (n > 0) return std::min(n, maxKillCount);
    }
    return defaultKillCount;
}

// State number k: every saved field differs, and some are negative.
GameState stateNumber(int64_t k) {
    GameState s;
    for (size_t i = 0; i < SaveFile::fields.size(); ++i) {
        const auto value = static_cast<int32_t>(k * 26 + static_cast<int64_t>(i));
        s.*SaveFile::fields[i] = i % 3 == 0 ? -value : value;
    }
    return s;
}

// The state number the file holds, or -1 when it is not exactly some state's bytes.
int64_t stateInFile(const std::string& bytes) {
    const auto numbers = SaveFile::parse(bytes);
    if (numbers.size() != SaveFile::fields.size() || numbers[1] < 1) return -1;
    const int64_t k = (numbers[1] - 1) / 26;
    return SaveFile::format(stateNumber(k)) == bytes ? k : -1;
}

// The three ways the game writes its save: the `save` timer after the menu's save, the
// close-time save when the main window closes, and the save it writes on its own at each
// house-clock tick once the save has been read.
struct SavePath {
    const char* name;
    void (*save)(HeadlessGame& game);
    bool afterLoad = false;
};

// A house to load, so that the game has read its save before it saves on its own.
void loadAHouse(const test::FixtureFolder& fixture, HeadlessGame& game) {
    fixture.write("config.cfg", "0\nhouse.map house.bmp music.wav\n");
    fixture.write("house.map", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    fixture.writeBitmap("house.bmp", 600, 2);
    fixture.write("MCI32.dll", SaveFile::format(stateNumber(0)));
    game.sim.schedule.disable(TimerId::generator);
    game.sim.schedule.disable(TimerId::anime);
    game.sim.FormCreate();
    game.runFor(settleMs);
}

class SaveCrash : public testing::TestWithParam<SavePath> {};

TEST_P(SaveCrash, SaveFileAlwaysHoldsOneWholeWrittenStateWhenKilledAtAnyMoment) {
    const auto save = GetParam().save;
    test::FixtureFolder fixture;
    HeadlessGame::Options options;
    options.folder = fixture.path();
    HeadlessGame game(options);
    if (GetParam().afterLoad) {
        loadAHouse(fixture, game);
        ASSERT_FALSE(game.sim.schedule.isEnabled(TimerId::load));
        ASSERT_FALSE(game.window.isClosed());
    }

    // How long one save takes here, to aim the kills inside saves.
    const auto calibrationStart = std::chrono::steady_clock::now();
    for (int i = 0; i < calibrationSaves; ++i) {
        game.sim.state = stateNumber(0);
        save(game);
    }
    const auto saveUs = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::steady_clock::now() - calibrationStart)
                            .count() /
                        calibrationSaves;
    ASSERT_EQ(stateInFile(fixture.read("MCI32.dll")), 0);

    const int runs = killCount();
    const auto seed = std::random_device{}();
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> savesBeforeKill(0, mostSavesBeforeKill);
    std::uniform_int_distribution<int64_t> delayUs(
        0, killWindowInSaves * std::max<int64_t>(saveUs, 1));
    int badFiles = 0;
    int killsInFirstSave = 0;
    int64_t lastState = 0;

    for (int run = 1; run <= runs; ++run) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const int64_t first = run * statesPerRun;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            for (int64_t k = first;; ++k) {
                game.sim.state = stateNumber(k);
                save(game);
                const char saved = 1;
                if (::write(done[1], &saved, 1) != 1) ::_exit(1);
            }
        }
        ::close(done[1]);
        const int acknowledged = savesBeforeKill(random);
        for (int i = 0; i < acknowledged; ++i) {
            char saved = 0;
            ASSERT_EQ(::read(done[0], &saved, 1), 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(done[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

        const int64_t k = stateInFile(fixture.read("MCI32.dll"));
        // A save reported done is never lost; a later one may or may not have landed.
        const bool fromThisRun =
            k >= first + std::max(acknowledged - 1, 0) && k < first + statesPerRun;
        const bool olderKept = acknowledged == 0 && k == lastState;
        if (k < 0 || !(fromThisRun || olderKept)) {
            ++badFiles;
            ADD_FAILURE() << "run " << run << ": the save file holds no whole state written since "
                          << "the last reported save (seed " << seed << ")";
            continue;
        }
        if (olderKept) ++killsInFirstSave;
        lastState = k;
    }

    std::cout << "save crash test (" << GetParam().name << "): " << runs << " kills, " << badFiles
              << " bad files; " << killsInFirstSave
              << " kills left the previous save in place; one save takes " << saveUs << " us\n";
    EXPECT_EQ(badFiles, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SaveCrash,
    testing::Values(SavePath{"MenuSave", [](HeadlessGame& game) { game.files.saveTimer(); }},
                    SavePath{"CloseTimeSave", [](HeadlessGame& game) { game.files.FormClose(); }},
                    SavePath{"SaveOnItsOwn",
                             [](HeadlessGame& game) {
                                 if (!game.files.autosave()) std::abort();
                             },
                             true}),
    [](const testing::TestParamInfo<SavePath>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zibbo
