#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/FileSequences.h"

namespace zibbo {

class GameFolder;
class GameWindow;
class Simulation;

// The game's files in play: the load and save sequences, the close-time save, opening a house
// from the level list and its map file, and the error log. All names go through the game
// folder, so "mci32.dll" and "MCI32.dll" are one file.
class GameFiles final : public FileSequences {
public:
    static constexpr const char* saveFileName = "MCI32.dll";
    static constexpr const char* levelListName = "config.cfg";
    static constexpr const char* errorLogName = "errorlog.log";
    static constexpr int32_t firstHouse = 1;  // houses are numbered from 1 in the level list
    // Read by the other windows.
    static constexpr const char* titlePictureName = "anim/title.jpg";
    static constexpr const char* gameOverPictureName = "anim/end.jpg";
    static constexpr const char* helpFileName = "help.txt";
    // The effect prepared when a house opens at load with sound on.
    static constexpr const char* loadEffectName = "sound//Empty.wav";

    // A save that did not read whole is kept under this name beside it before the game first
    // writes over it; a second such file, with other bytes, gets ".2" after it, and so on.
    static constexpr const char* unreadableCopySuffix = ".unreadable";
    static constexpr int mostUnreadableCopies = 99;

    static constexpr const char* saveNotOpen = "\n save is not open";
    static constexpr const char* configNotOpen = "\n config is not open";
    static constexpr const char* mapNotOpen = "\n map config is not open";

    // Attaches itself to the simulation, whose `load` and `save` timers then run its sequences
    // and whose house clock opens houses through it. The window's close must be wired to
    // FormClose by whoever owns the window.
    // Error-log messages are echoed to diagnostics, so a player at a terminal sees them.
    GameFiles(Simulation& sim, const GameFolder& folder, std::ostream& diagnostics);
    ~GameFiles() override;
    GameFiles(const GameFiles&) = delete;
    GameFiles& operator=(const GameFiles&) = delete;

    bool openHouse(int32_t n, bool atLoad) override;
    void loadTimer() override;
    void saveTimer() override;
    void FormClose();
    void logError(const std::string& message);

    // The save the game writes on its own after each house-clock tick: the same bytes the
    // close-time save would write, so a killed game or a power cut loses at most one tick.
    // Writes unless a load or a save is pending or nothing has been loaded yet; true when it
    // wrote the file.
    bool autosave() override;

    // The map selection window's choice of an open house: the game is saved with it as the
    // current house and loaded again, and the load puts the pet on the zone of its last
    // activity there.
    void chooseHouse(int32_t house);
    // 1 from a choice until the load that follows it.
    int32_t mapChanged() const { return mapChanged_; }

private:
    // What a load that could not read the whole save left to keep: the player's bytes.
    struct UnreadSave {
        std::string bytes;
        size_t numbersRead = 0;
        bool refusalSaid = false;  // that no copy could be kept, said once
    };

    std::optional<std::string> readNamed(const std::string& name, bool forUpdate) const;
    bool writeSave();
    // Before the first write over a save that did not read whole: its bytes in a file of
    // their own beside it. False when they cannot be kept, and the save must not go on.
    bool keepUnreadSave(const std::filesystem::path& save);
    // With no house on screen yet, a save naming a house beyond those opened shows the last
    // one opened, with the pet at its garden, rather than an empty scene.
    void openLastHouseInstead();
    // Logs the message and closes the main window; the close-time save runs from there.
    void failAndClose(const char* message);

    Simulation& sim_;
    GameWindow& window_;
    const GameFolder& folder_;
    std::ostream& diagnostics_;
    std::optional<UnreadSave> unreadSave_;
    bool saveRead_ = false;        // a load has read the save file in this run
    bool houseShown_ = false;      // a house has been opened in this run
    bool autosaveFailed_ = false;  // said once on diagnostics until a save succeeds again
    int32_t mapChanged_ = 0;
};

}  // namespace zibbo
