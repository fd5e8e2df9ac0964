/*
 * Damages copies of the game folder, one way at a time, and checks that FolderChecker reports the
 * right file, place and fault along with advice for mending it. The damage comes from a table of
 * Breakage entries that all run through one parameterised test. Separate tests cover folders that
 * must pass: the default one, one whose file names differ in case, and one with a fifth house. In
 * these tests the copy is edited before the GameFolder is built on it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <functional>
#include <string>

#include "CopiedGameFolder.h"
#include "FolderChecker.h"

namespace zibbo::check {
namespace {

using test::CopiedGameFolder;

// Encodes a plain picture in memory in the format asked for, whatever name the file later gets;
// that is how PNG bytes end up under a .bmp name. The fill matters because a new QImage's pixels
// are uninitialised.
std::string picture(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// Joins the problems one per line, so that a failed expectation shows what the checker really
// found.
std::string listed(const std::vector<Problem>& problems) {
    std::string text;
    for (const Problem& p : problems) text += p.text() + "\n";
    return text;
}

TEST(FolderChecker, DefaultFolderHasNoProblems) {
    CopiedGameFolder folder;
    const GameFolder game(folder.path());
    FolderChecker checker(game);
    const auto problems = checker.run();
    EXPECT_TRUE(problems.empty()) << listed(problems);
    // Asserted rather than expected: with no houses at all, the loop below would pass without
    // checking anything.
    ASSERT_EQ(checker.houses().size(), 4u);
    for (const CheckedHouse& house : checker.houses()) {
        EXPECT_TRUE(house.zones.has_value()) << house.files.mapFile;
        EXPECT_EQ(house.pictureWidth, 727) << house.files.picture;
    }
}

struct Breakage {
    // Becomes part of the GoogleTest test name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    std::function<void(const CopiedGameFolder&)> breakIt;
    const char* file;          // the problem names this file
    // Searched for within the problem's text, as is `what`, so a distinctive part is enough;
    // `file` must match exactly.
    const char* where;         // and this place in it
    const char* what;          // and says this
    // NarrowHousePicture turns this off, which allows problems about other files beside the
    // expected one.
    bool onlyThatFile = true;  // every problem found is about that file
};

// GoogleTest finds this through the argument's namespace and prints the entry's name in reports;
// without it, a Breakage would be shown as raw bytes.
void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

class BrokenFolder : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenFolder, IsReportedWithFilePlaceAndMend) {
    const Breakage& b = GetParam();
    CopiedGameFolder folder;
    b.breakIt(folder);
    const GameFolder game(folder.path());
    const auto problems = FolderChecker(game).run();

    bool found = false;
    for (const Problem& p : problems) {
        // One and the same problem has to match the file, the place and the fault and also offer a
        // mend; matches spread over several problems do not count.
        found = found || (p.file == b.file && p.where.find(b.where) != std::string::npos &&
                          p.what.find(b.what) != std::string::npos && !p.mend.empty());
        if (b.onlyThatFile) {
            EXPECT_EQ(p.file, b.file) << p.text();
        }
    }
    EXPECT_TRUE(found) << "expected " << b.file << ": " << b.where << ": " << b.what << "\ngot:\n"
                       << listed(problems);
}

// Builds a save file's text: 22 fixed numbers, then the counters from number 23 on. With "1 1 420
// 3", mapsOpen (23) is 1, mapIndex (24) is 1, number 25 is 420 and mapsTotal (26) is 3. For the
// four default houses a total of 3 fits, 4 goes past the list and 2 leaves a house shut: it must
// be one less than the number of houses.
const std::string saveWith(const std::string& counters) {
    return "50 50 50 50 50 50 50 50 50 50 1 1 1 1 1 1 1 1 1 1 330 335 " + counters;
}

// Each entry gives a name, the damage, and the file, place and fault to be reported. The lambdas
// receive a const folder, which is why CopiedGameFolder's editing methods are const. Edits use
// forward slashes to reach the disk, while expected names use backslashes. In
// ZoneBeyondThePicture, x2 = 700 is reported as covering up to 740, 40 pixels further, and so past
// the picture's 727.
INSTANTIATE_TEST_SUITE_P(
    Breakages, BrokenFolder,
    ::testing::Values(
        Breakage{"NarrowStairsColumn",
                 [](auto& f) { f.replace("maps/house1.map", "215 370 385", "215 370 374"); },
                 "maps\\house1.map", "line 1, number 12 (stairs x2)",
                 "4 pixels; the pet walks in 7-pixel steps"},
        Breakage{"NarrowToilet",
                 [](auto& f) { f.replace("maps/house1.map", "330 327 337", "330 327 333"); },
                 "maps\\house1.map", "number 27 (toilet x2)", "6 pixels"},
        Breakage{"MissingHousePicture", [](auto& f) { f.remove("maps/house2.bmp"); },
                 "maps\\house2.bmp", "", "picture is missing (house 2 of config.cfg, line 3"},
        Breakage{"PngNamedAsHousePicture",
                 [](auto& f) { f.write("maps/house3.bmp", picture(727, 417, "PNG")); },
                 "maps\\house3.bmp", "", "PNG picture, not a Windows bitmap"},
        Breakage{"NarrowHousePicture",
                 [](auto& f) { f.write("maps/house4.bmp", picture(560, 417, "BMP")); },
                 "maps\\house4.bmp", "", "560 pixels wide", false},
        Breakage{"ZoneBeyondThePicture",
                 [](auto& f) { f.replace("maps/house1.map", "450 595", "450 700"); },
                 "maps\\house1.map", "number 30 (garden x2)",
                 "covers up to x 740, the picture is 727 wide"},
        Breakage{
            "MapWith29Numbers",
            [](auto& f) {
                // Cuts the text at its last space, which drops number 30 and leaves 29. This
                // relies on a space standing before the last number and none after it.
                f.write("maps/house4.map",
                        f.read("maps/house4.map").substr(0, f.read("maps/house4.map").rfind(' ')));
            },
            "maps\\house4.map", "number 30 (garden x2)", "holds 29 numbers; the game needs 30"},
        Breakage{"MapWithALetter", [](auto& f) { f.replace("maps/house1.map", " 175 ", " 1x5 "); },
                 "maps\\house1.map", "number 9 (book x2)", "\"x5\" is not a whole number"},
        Breakage{"MapWith31Numbers",
                 [](auto& f) { f.write("maps/house2.map", f.read("maps/house2.map") + "\n7\n"); },
                 "maps\\house2.map", "after number 30", "goes on after its 30 numbers"},
        Breakage{"LevelListWithoutFlag",
                 [](auto& f) { f.write("config.cfg", f.read("config.cfg").substr(2)); },
                 "config.cfg", "line 1, first word", "sound flag is missing"},
        Breakage{"LevelListHouseShortOfAWord",
                 [](auto& f) {
                     f.write("config.cfg",
                             f.read("config.cfg") + "maps\\house1.map maps\\house1.bmp\n");
                 },
                 "config.cfg", "line 6, house 5", "only 2 of its three words"},
        Breakage{"MusicThatIsNotSound", [](auto& f) { f.write("music/house2.ogg", "la la la"); },
                 "music\\house2.ogg", "", "does not open"},
        Breakage{"MissingEffect", [](auto& f) { f.remove("sound/eat.wav"); }, "sound\\eat.wav", "",
                 "missing"},
        Breakage{"MissingPetPicture", [](auto& f) { f.remove("anim/son.bmp"); }, "anim\\son.bmp",
                 "", "a picture of the pet"},
        Breakage{"MissingBubble", [](auto& f) { f.remove("anim/mindtv.bmp"); }, "anim\\mindtv.bmp",
                 "", "thought bubble of zone 5 (TV)"},
        Breakage{"SavePastTheLevelList",
                 [](auto& f) { f.write("MCI32.dll", saveWith("5 5 420 3")); }, "MCI32.dll",
                 "number 24 (mapIndex)", "current house is 5, but config.cfg names 4 houses"},
        Breakage{"SaveWithFewerOpenThanCurrent",
                 [](auto& f) { f.write("MCI32.dll", saveWith("1 2 420 3")); }, "MCI32.dll",
                 "number 23 (mapsOpen)", "fewer than the current house's number 2"},
        Breakage{"SaveWhoseTotalPassesTheList",
                 [](auto& f) { f.write("MCI32.dll", saveWith("1 1 420 4")); }, "MCI32.dll",
                 "number 26 (mapsTotal)", "move on past the last house"},
        Breakage{"SaveWhoseTotalLeavesAHouseShut",
                 [](auto& f) { f.write("MCI32.dll", saveWith("1 1 420 2")); }, "MCI32.dll",
                 "number 26 (mapsTotal)", "would never open"},
        Breakage{"SaveWith25Numbers", [](auto& f) { f.write("MCI32.dll", saveWith("1 1 420")); },
                 "MCI32.dll", "number 26", "holds 25 numbers; the game needs 26"},
        Breakage{"MissingSave", [](auto& f) { f.remove("MCI32.dll"); }, "MCI32.dll", "",
                 "file is missing"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

TEST(FolderChecker, FileNamesMatchWithoutRegardToCase) {
    CopiedGameFolder folder;
    std::filesystem::rename(folder.path() / "maps" / "house2.bmp",
                            folder.path() / "maps" / "HOUSE2.BMP");
    // The save file is looked up under a fixed name, so it is tested apart from the picture, whose
    // name comes from the level list.
    std::filesystem::rename(folder.path() / "MCI32.dll", folder.path() / "mci32.DLL");
    const GameFolder game(folder.path());
    const auto problems = FolderChecker(game).run();
    EXPECT_TRUE(problems.empty()) << listed(problems);
}

TEST(FolderChecker, HouseAddedWithItsFilesAndTotalPasses) {
    CopiedGameFolder folder;
    for (const char* ext : {"map", "bmp"}) {
        std::filesystem::copy_file(folder.path() / "maps" / (std::string("house2.") + ext),
                                   folder.path() / "maps" / (std::string("attic.") + ext));
    }
    std::filesystem::copy_file(folder.path() / "music" / "house2.ogg",
                               folder.path() / "music" / "attic.ogg");
    // A house takes three words on its line: map, picture and music. The three files copied above
    // match them.
    folder.write("config.cfg",
                 folder.read("config.cfg") + "maps\\attic.map maps\\attic.bmp music\\attic.ogg\n");
    // Five houses need a total of 4; the 3 that fits the default folder would leave the new house
    // shut.
    folder.write("MCI32.dll", saveWith("1 1 420 4"));
    const GameFolder game(folder.path());
    FolderChecker checker(game);
    const auto problems = checker.run();
    EXPECT_TRUE(problems.empty()) << listed(problems);
    EXPECT_EQ(checker.houses().size(), 5u);
}

}  // namespace
}  // namespace zibbo::check
