#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/HouseOpener.h"

namespace zibbo {

class GameFolder;
class GameWindow;
class Simulation;

// The game's files in play: the load and save sequences, the close-time save, opening a house
// from the level list and its map file, and the error log. All names go through the game
// folder, so "mci32.dll" and "MCI32.dll" are one file.
class GameFiles final : public HouseOpener {
public:
    static constexpr const char* saveFileName = "MCI32.dll";
    static constexpr const char* levelListName = "config.cfg";
    static constexpr const char* errorLogName = "errorlog.log";
    // The effect prepared when a house opens at load with sound on.
    static constexpr const char* loadEffectName = "sound//Empty.wav";

    static constexpr const char* saveNotOpen = "\n save is not open";
    static constexpr const char* configNotOpen = "\n config is not open";
    static constexpr const char* mapNotOpen = "\n map config is not open";

    // Takes over the `load` and `save` timers and becomes the simulation's house opener.
    // The window's close must be wired to FormClose by whoever owns the window.
    // Error-log messages are echoed to diagnostics, so a player at a terminal sees them.
    GameFiles(Simulation& sim, const GameFolder& folder, std::ostream& diagnostics);
    GameFiles(const GameFiles&) = delete;
    GameFiles& operator=(const GameFiles&) = delete;

    bool openHouse(int32_t n, bool atLoad) override;
    void loadTimer();
    void saveTimer();
    void FormClose();
    void logError(const std::string& message);

    // Set to 1 by the map selection window when the player picks a house: the next load puts
    // the pet on the zone of its last activity there, and clears it.
    int32_t mapChanged = 0;

private:
    std::optional<std::string> readNamed(const std::string& name, bool forUpdate) const;
    bool writeSave();
    // Logs the message and closes the main window; the close-time save runs from there.
    void failAndClose(const char* message);

    Simulation& sim_;
    GameWindow& window_;
    const GameFolder& folder_;
    std::ostream& diagnostics_;
};

}  // namespace zibbo
