/*
 * Builds small folders on disk and asks GameFolder to resolve names in them, for reading and for
 * writing. The reading cases come from one table: a name goes in, and either a path inside the
 * fixture or nothing must come out, whichever slashes and capitals the name uses. The writing
 * tests check that a file or folder already on disk keeps its spelling there, while a new file
 * takes the spelling asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/FixtureFolder.h"
#include "files/GameFolder.h"

namespace zibbo {
namespace {

struct LookupCase {
    // Becomes part of the test's name, so it must be unique in the table and hold no spaces or
    // punctuation.
    const char* label;
    const char* name;
    const char* found;  // relative with '/', or null for none
};

class GameFolderLookup : public testing::TestWithParam<LookupCase> {
protected:
    // Runs anew for each case. The twins differ in capitals alone, so the cases need a file system
    // that tells case apart; elsewhere both writes would reach one file.
    GameFolderLookup() {
        fixture.write("anim/StandF1.bmp", "x");
        fixture.write("sound/empty.wav", "x");
        fixture.write("MCI32.dll", "x");
        fixture.write("twin.txt", "lower");
        fixture.write("TWIN.txt", "upper");
    }
    test::FixtureFolder fixture;
};

TEST_P(GameFolderLookup, FindsTheFileTheDataMeans) {
    const GameFolder folder(fixture.path());
    const auto found = folder.findForReading(GetParam().name);
    if (!GetParam().found) {
        EXPECT_EQ(found, std::nullopt) << GetParam().name;
        return;
    }
    ASSERT_TRUE(found.has_value()) << GetParam().name;
    EXPECT_EQ(*found, fixture / GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GameFolderLookup,
    testing::Values(LookupCase{"BackslashAndOtherCase", "anim\\standf1.bmp", "anim/StandF1.bmp"},
                    LookupCase{"AllCapitals", "ANIM/STANDF1.BMP", "anim/StandF1.bmp"},
                    LookupCase{"DoubleSlash", "sound//Empty.wav", "sound/empty.wav"},
                    LookupCase{"ThreeBackslashes", "sound\\\\\\empty.WAV", "sound/empty.wav"},
                    LookupCase{"LeadingBackslash", "\\sound\\empty.wav", "sound/empty.wav"},
                    LookupCase{"SaveFileInLowerCase", "mci32.dll", "MCI32.dll"},
                    LookupCase{"ExactLowerTwin", "twin.txt", "twin.txt"},
                    LookupCase{"ExactUpperTwin", "TWIN.txt", "TWIN.txt"},
                    // No exact match: the first by name.
                    LookupCase{"NoExactTwinTakesTheFirstByName", "Twin.TXT", "TWIN.txt"},
                    LookupCase{"MissingFile", "anim\\standf2.bmp", nullptr},
                    LookupCase{"MissingFolder", "nosuch\\empty.wav", nullptr},
                    LookupCase{"EmptyName", "", nullptr},
                    LookupCase{"SeparatorsOnly", "\\\\", nullptr}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.label); });

TEST(GameFolder, NameWithANulByteFindsNothing) {
    test::FixtureFolder fixture;
    fixture.write("config.cfg", "x");
    // The length 15 counts the 10 characters of config.cfg, the zero byte and the 4 after it.
    // Without it the string would end at the zero and name the existing file.
    EXPECT_EQ(GameFolder(fixture.path()).findForReading(std::string("config.cfg\0.bmp", 15)),
              std::nullopt);
}

TEST(GameFolder, WritingUsesAFileThatMatchesWithoutRegardToCase) {
    test::FixtureFolder fixture;
    fixture.write("mci32.dll", "x");
    fixture.write("Sound/x.wav", "x");
    const GameFolder folder(fixture.path());
    EXPECT_EQ(folder.pathForWriting("MCI32.dll"), fixture / "mci32.dll");
    EXPECT_EQ(folder.pathForWriting("sound\\X.WAV"), fixture / "Sound/x.wav");
}

TEST(GameFolder, WritingANewFileKeepsTheNameAsSpelled) {
    test::FixtureFolder fixture;
    fixture.makeFolder("Sound");
    const GameFolder folder(fixture.path());
    EXPECT_EQ(folder.pathForWriting("MCI32.dll"), fixture / "MCI32.dll");
    // The folder is found as Sound despite the small s, and the two backslashes count as one
    // separator.
    EXPECT_EQ(folder.pathForWriting("sound\\\\New.wav"), fixture / "Sound/New.wav");
}

}  // namespace
}  // namespace zibbo
