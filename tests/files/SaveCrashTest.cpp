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
// Kills land anywhere in this window after the child starts saving, which spans several saves.
constexpr int64_t longestKillDelayUs = 4000;
// Each run writes its own range of state numbers; far more than fit in one kill window.
constexpr int64_t statesPerRun = 8000;
constexpr int maxKillCount = 10000;  // keeps every state number inside the 32-bit fields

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

TEST(SaveCrash, SaveFileAlwaysHoldsOneWholeWrittenStateWhenKilledAtAnyMoment) {
    test::FixtureFolder fixture;
    HeadlessGame::Options options;
    options.folder = fixture.path();
    HeadlessGame game(options);
    game.sim.state = stateNumber(0);
    game.files.saveTimer();
    ASSERT_EQ(stateInFile(fixture.read("MCI32.dll")), 0);

    const int runs = killCount();
    std::mt19937_64 random(std::random_device{}());
    std::uniform_int_distribution<int64_t> delayUs(0, longestKillDelayUs);
    int badFiles = 0;
    int runsThatSaved = 0;
    int64_t lastState = 0;

    for (int run = 1; run <= runs; ++run) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            const char go = 1;
            if (::write(ready[1], &go, 1) != 1) ::_exit(1);
            for (int64_t k = run * statesPerRun;; ++k) {
                game.sim.state = stateNumber(k);
                game.files.saveTimer();
            }
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

        const int64_t k = stateInFile(fixture.read("MCI32.dll"));
        // Either the last state of an earlier run, or one this run wrote: never older.
        const bool fromThisRun = k >= run * statesPerRun && k < (run + 1) * statesPerRun;
        if (k < 0 || (k != lastState && !fromThisRun)) {
            ++badFiles;
            ADD_FAILURE() << "run " << run << ": the save file holds no whole written state";
            continue;
        }
        if (k != lastState) ++runsThatSaved;
        lastState = k;
    }

    std::cout << "save crash test: " << runs << " kills, " << badFiles << " bad files, "
              << runsThatSaved << " runs completed at least one save\n";
    EXPECT_EQ(badFiles, 0);
    EXPECT_GT(runsThatSaved, 0);
}

}  // namespace
}  // namespace zibbo
