#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Problem.h"
#include "core/MainWindowLayout.h"
#include "core/ZoneTable.h"
#include "files/GameFolder.h"
#include "files/LevelList.h"

namespace zibbo::check {

// One house as the checker found it: its level-list words, its zones when the map file
// held all 30 numbers, and its picture's size when the picture loads.
struct CheckedHouse {
    int32_t number = 0;  // 1-based, as the save file counts
    int32_t line = 0;    // of the level list
    HouseFiles files;
    std::optional<ZoneTable> zones;
    std::optional<std::string> picturePath;
    int32_t pictureWidth = 0;
    int32_t pictureHeight = 0;
};

// Checks a game folder with the game's own readers and its own simulation: the level list,
// every house's picture, map file and music, the pictures and sounds the game names, and
// the save file.
class FolderChecker {
public:
    static constexpr int32_t petWidth = MainWindowLayout::petPicture.width;
    static constexpr int32_t petHeight = MainWindowLayout::petPicture.height;
    static constexpr int32_t pictureTop = MainWindowLayout::sceneTop;
    // The top row of the main window (praise, scold, countdown, alarm) ends here.
    static constexpr int32_t minimumPictureWidth = 600;
    static constexpr int32_t minimumTargetWidth = 8;  // x2 - x1, so a 7-pixel step lands inside
    static constexpr int32_t minimumStairsWidth = 6;  // x2 - x1, so the climb is not stepped over
    static constexpr size_t longestMapName = 19;      // characters, as the level list allows
    static constexpr size_t longestPictureName = 19;
    static constexpr size_t longestMusicName = 38;

    explicit FolderChecker(const GameFolder& folder) : folder_(folder) {}

    // Runs every check; the problems found, in the order met.
    std::vector<Problem> run();
    // The houses the level list names, as far as they could be read (after run()).
    const std::vector<CheckedHouse>& houses() const { return houses_; }

private:
    void checkLevelList();
    void checkHouse(CheckedHouse& house);
    void checkPicture(CheckedHouse& house);
    void checkMap(CheckedHouse& house);
    // numberLines: the line of each of the map's 30 numbers.
    void checkZones(const CheckedHouse& house, const std::vector<int32_t>& numberLines);
    void checkMusic(const CheckedHouse& house);
    void checkNamedPictures();
    void checkNamedSounds();
    void checkOtherFiles();
    void checkSave();
    // The file's bytes, or none after reporting that it is missing.
    std::optional<std::string> readNamed(const std::string& name, const std::string& namedBy);
    void report(std::string file, std::string where, std::string what, std::string mend);

    const GameFolder& folder_;
    std::vector<Problem> problems_;
    std::vector<CheckedHouse> houses_;
    bool levelListRead_ = false;
};

}  // namespace zibbo::check
