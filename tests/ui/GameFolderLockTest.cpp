/*
 * Takes real locks on real temporary folders and checks what a second GameFolderLock sees, through
 * state() and the lock file on disk. A lock lives exactly as long as its object, so each test
 * arranges its case by scope: two objects alive together, one gone before the next, or one whose
 * destructor never runs. The fixture is declared before the locks, so the locks are destroyed
 * while their folder still exists.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "files/FixtureFolder.h"
#include "ui/GameFolderLock.h"

namespace zibbo {
namespace {

namespace fs = std::filesystem;
using State = GameFolderLock::State;

TEST(GameFolderLock, ASecondGameOnTheFolderSeesTheFirstAndLeavesTheLockAlone) {
    test::FixtureFolder fixture;
    const GameFolderLock first(fixture.path());
    ASSERT_EQ(first.state(), State::held);
    const std::string lockBytes = fixture.read(GameFolderLock::fileName);
    // The time is kept as well as the bytes, since rewriting the file with the same content would
    // leave the bytes equal.
    const auto lockTime = fs::last_write_time(first.path());

    // Both objects live in one process, and the second must still report heldElsewhere.
    const GameFolderLock second(fixture.path());
    EXPECT_EQ(second.state(), State::heldElsewhere);
    EXPECT_EQ(fixture.read(GameFolderLock::fileName), lockBytes);
    EXPECT_EQ(fs::last_write_time(first.path()), lockTime);
}

TEST(GameFolderLock, TwoFoldersAreHeldSideBySide) {
    test::FixtureFolder one;
    test::FixtureFolder two;
    const GameFolderLock first(one.path());
    const GameFolderLock second(two.path());
    EXPECT_EQ(first.state(), State::held);
    EXPECT_EQ(second.state(), State::held);
}

TEST(GameFolderLock, TheFolderIsFreeAgainWhenTheGameEnds) {
    // The inner block ends the first lock's life here, and its destructor has to remove the file.
    test::FixtureFolder fixture;
    { const GameFolderLock first(fixture.path()); }
    EXPECT_FALSE(fixture.exists(GameFolderLock::fileName));
    const GameFolderLock next(fixture.path());
    EXPECT_EQ(next.state(), State::held);
}

TEST(GameFolderLock, ALockLeftByAGameThatDiedIsTakenOver) {
    test::FixtureFolder fixture;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Dies holding the lock, as a killed game would: no destructor runs.
        const auto* lock = new GameFolderLock(fixture.path());
        ::_exit(lock->state() == State::held ? 0 : 1);
    }
    int status = 0;
    // The child must be gone before the folder is tried again, or the parent would race a holder
    // that is still alive.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit code 0 means the child really held the lock; WIFEXITED rules out a death by signal.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Without a leftover file this would be no more than locking a fresh folder.
    ASSERT_TRUE(fixture.exists(GameFolderLock::fileName));

    const GameFolderLock next(fixture.path());
    EXPECT_EQ(next.state(), State::held);
}

TEST(GameFolderLock, AGameThatHasRunForHoursStillHoldsItsFolder) {
    test::FixtureFolder fixture;
    const GameFolderLock first(fixture.path());
    ASSERT_EQ(first.state(), State::held);
    const auto hoursAgo = std::chrono::system_clock::now() - std::chrono::hours(5);
    utimbuf times{};
    times.actime = times.modtime = std::chrono::system_clock::to_time_t(hoursAgo);
    // Only the file's times move five hours back while the first lock stays alive, so age alone
    // must not free the folder.
    ASSERT_EQ(::utime(first.path().c_str(), &times), 0);

    const GameFolderLock second(fixture.path());
    EXPECT_EQ(second.state(), State::heldElsewhere);
}

TEST(GameFolderLock, AFolderThatTakesNoNewFileIsPlayedUnlocked) {
    test::FixtureFolder fixture;
    const auto unavailable = test::inFolderClosedToNewFiles(fixture.path(), [&] {
        const GameFolderLock lock(fixture.path());
        return lock.state() == State::unavailable;
    });
    // An empty result means the lambda's answer is not available, which is different from an
    // answer of false.
    if (!unavailable) GTEST_SKIP() << "no folder closed to new files can be arranged here";
    EXPECT_TRUE(*unavailable);
    EXPECT_FALSE(fixture.exists(GameFolderLock::fileName));
}

}  // namespace
}  // namespace zibbo
