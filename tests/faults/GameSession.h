#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "headless/HeadlessGame.h"

namespace zibbo::test {

// The default game folder's save with every house open, so that a session can visit them all.
void openEveryHouse(const std::filesystem::path& folder);

// A scripted session over a game folder: drops the pet on every zone of the first house after
// carrying it over all of them, letting each activity run a while, then opens every other
// house through the map window. Records every picture and sound the game asked for, in the game's
// spelling.
class GameSession {
public:
    explicit GameSession(const std::filesystem::path& folder);

    void play();

    HeadlessGame& game() { return *game_; }
    const std::set<std::string>& picturesAsked() const { return pictures_; }
    std::set<std::string> soundsPlayed() const;
    std::string diagnostics() const { return diagnostics_.str(); }

private:
    void notePictures();
    void moveTo(int32_t x, int32_t y);
    void click();
    void run(int64_t ms);

    std::ostringstream diagnostics_;
    std::unique_ptr<HeadlessGame> game_;
    std::set<std::string> pictures_;
};

// The game's spelling of a file name ("anim\\Son.bmp", "sound//Empty.wav") as a folder path
// relative to the game folder, lower case: "anim/son.bmp".
std::string folderSpelling(const std::string& gameName);

}  // namespace zibbo::test
