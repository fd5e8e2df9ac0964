/*
 * Checks how a save is replaced and how the start of a file is read, using real files in a
 * temporary folder. The link tests expect a write to reach the file at the end of a symbolic link
 * while the link itself stays. The closed-folder tests run the write where no new file can be
 * made, so that the existing file has to be rewritten in place, and they skip themselves where
 * such a folder cannot be arranged. Most cases also look at what is left on disk, since the
 * returned value alone would not show a damaged link or a stray temporary file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/FileIo.h"
#include "files/FixtureFolder.h"

namespace zibbo {
namespace {

namespace fs = std::filesystem;

// At 67 characters this is much longer than "1 2 3", so exchanging the two tests both growing and
// shrinking a file.
const std::string oldSave = "50 50 50 50 50 50 50 50 50 50 1 1 1 1 1 1 1 1 1 1 330 335 1 1 420 3";

// Searches subfolders too, because a temporary file may lie beside a link's target and not beside
// the link. The extension is the last part only, so "pet.sav.tmp" is found.
bool leftTemporaryFiles(const fs::path& folder) {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".tmp") return true;
    return false;
}

// ---- a save that is a symbolic link

struct LinkCase {
    const char* name;
    // Lays out the link "MCI32.dll" and what it leads to; gives the file finally written.
    std::function<fs::path(const test::FixtureFolder&)> lay;
};

// Each case lays out its own links, and one test body then checks them all in the same way.
class SaveThroughLink : public testing::TestWithParam<LinkCase> {};

TEST_P(SaveThroughLink, WritesTheFileTheLinkNamesAndKeepsTheLink) {
    test::FixtureFolder fixture;
    const fs::path target = GetParam().lay(fixture);
    const fs::path link = fixture / "MCI32.dll";
    // Taken before the write, so the later comparison shows that the link still holds the same
    // text, relative or absolute, and was not made anew.
    const fs::path linkText = fs::read_symlink(link);

    ASSERT_TRUE(replaceFileDurably(link, "7 7 7"));

    ASSERT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), linkText);
    // symlink_status does not follow links, so this fails if the final target has itself become a
    // link.
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(fixture.read(fs::relative(target, fixture.path()).string()), "7 7 7");
    EXPECT_FALSE(leftTemporaryFiles(fixture.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Links, SaveThroughLink,
    testing::Values(LinkCase{"RelativeLinkIntoAnotherFolder",
                             [](const test::FixtureFolder& f) {
                                 f.write("saves/pet.sav", oldSave);
                                 // A relative link is resolved from the folder that holds the
                                 // link, here the fixture's root, and not from the working
                                 // directory.
                                 fs::create_symlink("saves/pet.sav", f / "MCI32.dll");
                                 return f / "saves/pet.sav";
                             }},
                    LinkCase{"AbsoluteLink",
                             [](const test::FixtureFolder& f) {
                                 f.write("elsewhere/pet.sav", oldSave);
                                 fs::create_symlink(f / "elsewhere/pet.sav", f / "MCI32.dll");
                                 return f / "elsewhere/pet.sav";
                             }},
                    LinkCase{"LinkToALink",
                             [](const test::FixtureFolder& f) {
                                 f.write("saves/pet.sav", oldSave);
                                 // This link lies in "saves", so its text "pet.sav" means
                                 // "saves/pet.sav". The full chain is MCI32.dll, then
                                 // saves/current, then saves/pet.sav.
                                 fs::create_symlink("pet.sav", f / "saves/current");
                                 fs::create_symlink("saves/current", f / "MCI32.dll");
                                 return f / "saves/pet.sav";
                             }},
                    LinkCase{"LinkToAFileNotMadeYet",
                             [](const test::FixtureFolder& f) {
                                 // Only the folder is made, so the link dangles until the write
                                 // creates its target.
                                 f.makeFolder("saves");
                                 fs::create_symlink("saves/pet.sav", f / "MCI32.dll");
                                 return f / "saves/pet.sav";
                             }}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// A rename works only within one file system, so a temporary file beside the link could not always
// be moved onto a target elsewhere. The parameterised cases run under the name
// "Links/SaveThroughLink", which lets this plain test share the suite name without a fixture.
TEST(SaveThroughLink, TemporaryFileIsMadeBesideTheTarget) {
    test::FixtureFolder fixture;
    fixture.write("saves/pet.sav", oldSave);
    fs::create_symlink("saves/pet.sav", fixture / "MCI32.dll");
    EXPECT_EQ(temporaryFileFor(fixture / "MCI32.dll"), fixture / "saves/pet.sav.tmp");
}

// The two links name each other, so there is no final file to write. The call must report failure
// and not break the loop by replacing a link with a file.
TEST(SaveThroughLink, LinkLoopFailsAndLeavesTheLinks) {
    test::FixtureFolder fixture;
    fs::create_symlink("other.dll", fixture / "MCI32.dll");
    fs::create_symlink("MCI32.dll", fixture / "other.dll");
    EXPECT_FALSE(replaceFileDurably(fixture / "MCI32.dll", "7 7 7"));
    EXPECT_TRUE(fs::is_symlink(fixture / "MCI32.dll"));
    EXPECT_TRUE(fs::is_symlink(fixture / "other.dll"));
}

// ---- a writable save in a folder that takes no new file

struct ClosedFolderCase {
    const char* name;
    std::string before;
    std::string after;
};

class SaveInClosedFolder : public testing::TestWithParam<ClosedFolderCase> {};

TEST_P(SaveInClosedFolder, RewritesTheWritableFileInPlace) {
    test::FixtureFolder fixture;
    fixture.write("MCI32.dll", GetParam().before);
    const fs::path save = fixture / "MCI32.dll";
    // When the tests run as root the step is carried out as nobody, who has only the permissions
    // given to others, so the file must be writable for everyone.
    ASSERT_EQ(::chmod(save.c_str(), 0666), 0);

    const auto written = test::inFolderClosedToNewFiles(
        fixture.path(), [&] { return replaceFileDurably(save, GetParam().after); });
    // An empty optional means the step's result is not known, which differs from a step that
    // returned false. It must be ruled out before the value is read.
    if (!written) GTEST_SKIP() << "no folder closed to new files can be arranged here";

    EXPECT_TRUE(*written);
    EXPECT_EQ(fixture.read("MCI32.dll"), GetParam().after);
    // A file put in place of the old one could carry other permissions, so the unchanged mode
    // supports that the same file was rewritten.
    EXPECT_EQ(fs::status(save).permissions(), fs::perms(0666));
    EXPECT_FALSE(leftTemporaryFiles(fixture.path()));
}

// The shorter text is the case that shows a missing truncation: 5 characters written over 67 would
// otherwise leave 62 old ones behind.
INSTANTIATE_TEST_SUITE_P(Sizes, SaveInClosedFolder,
                         testing::Values(ClosedFolderCase{"LongerThanBefore", "1 2 3", oldSave},
                                         ClosedFolderCase{"ShorterThanBefore", oldSave, "1 2 3"},
                                         ClosedFolderCase{"EmptyBefore", "", oldSave}),
                         [](const testing::TestParamInfo<ClosedFolderCase>& info) {
                             return std::string(info.param.name);
                         });

// The leftover is writable for everyone, so permissions would not prevent its use. Its text must
// still be "half" after the save has been written directly.
TEST(SaveInClosedFolder, TemporaryFileLeftThereIsNotUsedAndTheSaveStillWritten) {
    test::FixtureFolder fixture;
    fixture.write("MCI32.dll", oldSave);
    fixture.write("MCI32.dll.tmp", "half");
    ASSERT_EQ(::chmod((fixture / "MCI32.dll").c_str(), 0666), 0);
    ASSERT_EQ(::chmod((fixture / "MCI32.dll.tmp").c_str(), 0666), 0);

    const auto written = test::inFolderClosedToNewFiles(
        fixture.path(), [&] { return replaceFileDurably(fixture / "MCI32.dll", "1 2 3"); });
    if (!written) GTEST_SKIP() << "no folder closed to new files can be arranged here";

    EXPECT_TRUE(*written);
    EXPECT_EQ(fixture.read("MCI32.dll"), "1 2 3");
    EXPECT_EQ(fixture.read("MCI32.dll.tmp"), "half");
}

// With no existing file to rewrite and no right to add one, neither way of saving is open, so the
// call has to fail without leaving anything.
TEST(SaveInClosedFolder, NoFileToRewriteFails) {
    test::FixtureFolder fixture;
    const auto written = test::inFolderClosedToNewFiles(
        fixture.path(), [&] { return replaceFileDurably(fixture / "MCI32.dll", "1 2 3"); });
    if (!written) GTEST_SKIP() << "no folder closed to new files can be arranged here";
    EXPECT_FALSE(*written);
    EXPECT_FALSE(fixture.exists("MCI32.dll"));
}

// Both ways are closed here as well, this time by the file's own mode. The old text must survive
// whole, so nothing may be truncated before the failure is known.
TEST(SaveInClosedFolder, FileClosedToWritingFailsAndStaysAsItWas) {
    test::FixtureFolder fixture;
    fixture.write("MCI32.dll", oldSave);
    // Root's own file, not writable by others; for anyone else, not even by its owner.
    const mode_t closed = ::geteuid() == 0 ? 0644 : 0444;
    ASSERT_EQ(::chmod((fixture / "MCI32.dll").c_str(), closed), 0);

    const auto written = test::inFolderClosedToNewFiles(
        fixture.path(), [&] { return replaceFileDurably(fixture / "MCI32.dll", "1 2 3"); });
    if (!written) GTEST_SKIP() << "no folder closed to new files can be arranged here";
    EXPECT_FALSE(*written);
    EXPECT_EQ(fixture.read("MCI32.dll"), oldSave);
}

// ---- reading the start of a file

TEST(ReadFileStart, StopsAtTheLimit) {
    test::FixtureFolder fixture;
    fixture.write("help.txt", "0123456789");
    // The limit counts bytes: 4 cuts the ten characters to "0123", while 40 is beyond the end and
    // gives them all without an error.
    EXPECT_EQ(readFileStart(fixture / "help.txt", 4), "0123");
    EXPECT_EQ(readFileStart(fixture / "help.txt", 40), "0123456789");
}

// On Linux a folder can be opened for reading like a file, so a successful open is not enough to
// tell them apart. Both cases must give no value, as distinct from an empty text.
TEST(ReadFileStart, FolderOrMissingFileGivesNothing) {
    test::FixtureFolder fixture;
    fixture.makeFolder("help.txt");
    EXPECT_EQ(readFileStart(fixture / "help.txt", 10), std::nullopt);
    EXPECT_EQ(readFileStart(fixture / "nothing.txt", 10), std::nullopt);
}

}  // namespace
}  // namespace zibbo
