// Every file of the default game folder removed in turn from a copy of it, under a session that
// visits every house and activity.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "faults/GameSession.h"
#include "files/GameFiles.h"
#include "files/LevelList.h"
#include "files/SaveFile.h"
#include "soak/GameFolderCopy.h"

namespace zibbo::test {
namespace {

namespace fs = std::filesystem;

// Every file of the default folder, relative, as the folder spells it.
std::vector<std::string> defaultFolderFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(ZIBBO_GAME_DIR))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), ZIBBO_GAME_DIR).generic_string());
    // Directory iteration has no fixed order, so sorting keeps the order of the test cases the
    // same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What the session asks for with every file there.
struct Baseline {
    // All three sets hold folderSpelling() results, which can be compared directly with the
    // lower-case path of a removed file.
    std::set<std::string> pictures;  // folder spellings
    std::set<std::string> sounds;
    std::set<std::string> maps;
};

const Baseline& baseline() {
    // The static is filled on first use, so the full session is played once per process however
    // many cases ask for it. The expectations inside are reported under whichever test came first.
    static const Baseline b = [] {
        GameFolderCopy folder("faults-baseline");
        openEveryHouse(folder.path());
        GameSession session(folder.path());
        session.play();
        Baseline result;
        for (const auto& name : session.picturesAsked())
            result.pictures.insert(folderSpelling(name));
        for (const auto& name : session.soundsPlayed()) result.sounds.insert(folderSpelling(name));
        // Maps are taken from the level list and not from the session, which records only pictures
        // and sounds.
        const LevelList list =
            LevelList::parse(readFile(folder.path() / GameFiles::levelListName), 4);
        for (const auto& house : list.houses) result.maps.insert(folderSpelling(house.mapFile));
        EXPECT_FALSE(session.game().window.isClosed());
        EXPECT_TRUE(session.game().errors.errors().empty());
        return result;
    }();
    return b;
}

// Guards the other tests against passing for nothing: if the session stopped asking for pictures
// or sounds, the removed files would no longer be matched to any expectation.
TEST(MissingFiles, TheFullFolderPlaysCleanAndAsksForEveryKindOfFile) {
    const Baseline& b = baseline();
    EXPECT_TRUE(b.pictures.count("anim/standf0.bmp"));
    EXPECT_TRUE(b.pictures.count("anim/mindeat.bmp"));
    EXPECT_EQ(b.maps.size(), 4u);
    // The lower-case name is looked up in the real folder, so on a case-sensitive file system the
    // map files must be lower case there.
    for (const auto& map : b.maps) EXPECT_TRUE(fs::exists(fs::path(ZIBBO_GAME_DIR) / map)) << map;
    EXPECT_FALSE(b.sounds.empty());
    const auto& pictures = b.pictures;
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                            [](const auto& p) { return p.find("house4") != std::string::npos; }));
}

class MissingFile : public testing::TestWithParam<std::string> {};

TEST_P(MissingFile, GameGoesOnOrStopsWithItsOwnMessage) {
    const std::string removed = GetParam();
    // The file is deleted under its real spelling but compared in lower case, since the game's
    // spelling may differ in case from the folder's.
    const std::string spelled = lower(removed);
    const Baseline& b = baseline();

    GameFolderCopy folder("faults");
    // The save is rewritten before the file is removed. The other way round, the case that removes
    // the save would have it created again by the output stream.
    openEveryHouse(folder.path());
    fs::remove(folder.path() / removed);
    GameSession session(folder.path());
    session.play();
    HeadlessGame& game = session.game();
    const auto& errors = game.errors.errors();
    const fs::path log = folder.path() / GameFiles::errorLogName;

    // Null means the game is expected to play on. Only the save, the level list and the maps are
    // files whose loss stops it.
    const char* stopMessage = nullptr;
    if (spelled == lower(GameFiles::saveFileName))
        stopMessage = GameFiles::saveNotOpen;
    else if (spelled == lower(GameFiles::levelListName))
        stopMessage = GameFiles::configNotOpen;
    else if (b.maps.count(spelled))
        stopMessage = GameFiles::mapNotOpen;

    if (stopMessage) {
        EXPECT_TRUE(game.window.isClosed());
        EXPECT_EQ(readFile(log), stopMessage);
        // The streamed text is evaluated only when the check fails, so front() is not reached on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The close-time save still leaves a whole record behind.
        EXPECT_EQ(readFile(folder.path() / GameFiles::saveFileName),
                  SaveFile::format(game.sim.state));
        return;
    }

    EXPECT_FALSE(game.window.isClosed());
    EXPECT_FALSE(fs::exists(log)) << readFile(log);
    if (b.pictures.count(spelled)) {
        // Reported on every failing load, always as the one text naming the picture; the
        // window's reporter shows each text once.
        ASSERT_FALSE(errors.empty());
        const std::set<std::string> distinct(errors.begin(), errors.end());
        EXPECT_EQ(distinct.size(), 1u);
        // The whole message is folded like a file name, so a text containing "anim\Son.bmp"
        // matches "anim/son.bmp".
        EXPECT_NE(folderSpelling(errors.front()).find(spelled), std::string::npos)
            << errors.front();
    } else {
        // This also covers files the session never asks for, whose loss must go unnoticed, and
        // sounds, which are reported through the diagnostics instead.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
    // A sound that cannot be played is mentioned once under each name the game gives it.
    std::istringstream diagnostics(session.diagnostics());
    std::set<std::string> lines;
    bool namesTheSound = false;
    for (std::string line; std::getline(diagnostics, line);) {
        // insert() gives false in second for a line already seen, which is how a repeat is caught.
        EXPECT_TRUE(lines.insert(line).second) << "repeated: " << line;
        namesTheSound = namesTheSound || folderSpelling(line).find(spelled) != std::string::npos;
    }
    if (b.sounds.count(spelled)) {
        EXPECT_TRUE(namesTheSound) << session.diagnostics();
    }
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores here, so "anim/son.bmp" becomes
    // "anim_son_bmp". Names must also be unique, so two paths differing only in punctuation would
    // clash.
    for (const char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(DefaultFolder, MissingFile, testing::ValuesIn(defaultFolderFiles()),
                         testName);

}  // namespace
}  // namespace zibbo::test
