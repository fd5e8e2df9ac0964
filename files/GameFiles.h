#pragma once

#include <cstdint>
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
    // Read by the other windows.
    static constexpr const char* titlePictureName = "anim/title.jpg";
    static constexpr const char* gameOverPictureName = "anim/end.jpg";
    static constexpr const char* helpFileName = "help.txt";
    // The effect prepared when a house opens at load with sound on.
    static constexpr const char* loadEffectName = "sound//Empty.wav";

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

    // The map selection window's choice of an open house: the game is saved with it as the
    // current house and loaded again, and the load puts the pet on the zone of its last
    // activity there.
    void chooseHouse(int32_t house);
    // 1 from a choice until the load that follows it.
    int32_t mapChanged() const { return mapChanged_; }

private:
    std::optional<std::string> readNamed(const std::string& name, bool forUpdate) const;
    bool writeSave();
    // Logs the message and closes the main window; the close-time save runs from there.
    void failAndClose(const char* message);

    Simulation& sim_;
    GameWindow& window_;
    const GameFolder& folder_;
    std::ostream& diagnostics_;
    int32_t mapChanged_ = 0;
};

}  // namespace zibbo
