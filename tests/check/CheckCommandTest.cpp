/*
 * Runs the check program as a separate process and judges it by what a shell user would see: exit
 * code, printed text and overlay pictures. runCheck puts the program's path before the arguments,
 * and runShell runs the line and gathers the result. The tests expect 0 for a folder without
 * problems, 1 when problems are found and 2 when the folder does not exist.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "CopiedGameFolder.h"

namespace zibbo::check {
namespace {

using test::CopiedGameFolder;

struct CommandResult {
    // Stays -1 when the shell cannot be started, a value that none of the expected codes equals.
    int exitCode = -1;
    std::string output;
};

CommandResult runShell(const std::string& command) {
    CommandResult run;
    // In a command of the form `cd ... && program` the redirection belongs to the program alone,
    // so a complaint from cd itself is not captured.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    // Reads until the command closes its end; only then can pclose collect the status without
    // cutting off a command that is still writing.
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so the code has to be unpacked. A command
    // killed by a signal has none and gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

CommandResult runCheck(const std::string& arguments) {
    return runShell(std::string(ZIBBO_CHECK_EXE) + " " + arguments);
}

TEST(CheckCommand, DefaultFolderExitsWithZero) {
    CopiedGameFolder folder;
    const CommandResult run = runCheck("'" + folder.path().string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("4 houses, no problems found"), std::string::npos) << run.output;
}

TEST(CheckCommand, ChecksTheCurrentFolderWhenNoneIsGiven) {
    CopiedGameFolder folder;
    folder.remove("maps/house3.map");
    // The cd happens in the child shell, so the test process keeps its own current folder. The
    // program's path must therefore also hold from inside the copy.
    const CommandResult run = runShell("cd '" + folder.path().string() + "' && " + ZIBBO_CHECK_EXE);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("maps\\house3.map: the file is missing"), std::string::npos)
        << run.output;
}

TEST(CheckCommand, BrokenFolderExitsNonZeroAndSaysHowToMend) {
    CopiedGameFolder folder;
    // Leaves the stairs column 374 - 370 = 4 pixels wide; the advice expected below is 370 + 6 =
    // 376.
    folder.replace("maps/house1.map", "215 370 385", "215 370 374");
    const CommandResult run = runCheck("'" + folder.path().string() + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("maps\\house1.map: line 1, number 12 (stairs x2)"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("to mend: make x2 - x1 at least 6, e.g. x2 = 376"), std::string::npos)
        << run.output;
}

TEST(CheckCommand, MissingFolderIsAUsageError) {
    const CommandResult run = runCheck("/nonexistent/zibbo-folder");
    EXPECT_EQ(run.exitCode, 2) << run.output;
}

TEST(CheckCommand, OverlayDrawsOverEachHousePictureAtItsSize) {
    CopiedGameFolder folder;
    // Lies inside the copy, so the overlays are deleted together with it.
    const auto out = folder.path() / "overlays";
    const CommandResult run =
        runCheck("'" + folder.path().string() + "' --overlay '" + out.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (int n = 1; n <= 4; ++n) {
        const std::string stem = "house" + std::to_string(n);
        const QImage original(
            QString::fromStdString((folder.path() / "maps" / (stem + ".bmp")).string()));
        const QImage overlay(QString::fromStdString((out / (stem + "-" + stem + ".png")).string()));
        ASSERT_FALSE(overlay.isNull()) << stem;
        EXPECT_EQ(overlay.size(), original.size()) << stem;
        // Both are brought to one format first: QImage also compares formats, so a PNG and a BMP
        // could differ without anything having been drawn.
        EXPECT_NE(overlay.convertToFormat(QImage::Format_RGB32),
                  original.convertToFormat(QImage::Format_RGB32))
            << stem;
    }
    // The stairs column of the first house (x 370..385) is tinted from top to bottom, and
    // the sky far right of it is not.
    const QImage original(QString::fromStdString((folder.path() / "maps" / "house1.bmp").string()));
    const QImage overlay(QString::fromStdString((out / "house1-house1.png").string()));
    // Column 395 is 10 pixels to the right of x2 = 385 and must still be tinted.
    for (int row : {5, 200, 410})
        EXPECT_NE(overlay.pixel(395, row), original.pixel(395, row)) << "row " << row;
    EXPECT_EQ(overlay.pixel(700, 5), original.pixel(700, 5));
}

}  // namespace
}  // namespace zibbo::check
