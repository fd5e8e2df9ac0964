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

// What the game's files have to tell the player while the game goes on.
class FileNotices {
public:
    virtual ~FileNotices() = default;
    // A load read the save only up to its numbersRead-th number and goes on with those; the
    // file as it is will be kept as copy beside it before the game first writes over it.
    virtual void saveReadInPart(const std::filesystem::path& save, size_t numbersRead,
                                const std::filesystem::path& copy) = 0;
    // A save the game writes on its own could not be written (a full disk): the game goes on
    // and tries again at the next house-clock tick.
    virtual void savingFailed(const std::filesystem::path& save) = 0;
    // After that, a save went through again.
    virtual void savingWorksAgain() = 0;
};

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
    // The close-time save's write alone, tried before the window goes: true when it wrote.
    bool trySave();
    // Where the saves go.
    std::filesystem::path savePath() const;

    // Who hears what the player should know; none by default.
    void setNotices(FileNotices* notices) { notices_ = notices; }

    // A file of the game that closed the main window: which one, where the game looked for it,
    // and whether it could not be read or not be written. The player is told this.
    struct FileStop {
        enum class Problem { cannotRead, cannotWrite };
        std::filesystem::path file;
        Problem problem = Problem::cannotRead;
    };
    // The first file failure that closed the main window in this run, if any.
    const std::optional<FileStop>& fileStop() const { return fileStop_; }
    // A message could not be added to the error log in this run.
    bool errorLogFailed() const { return errorLogFailed_; }
    // The last close-time save could not be written.
    bool closeSaveFailed() const { return closeSaveFailed_; }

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

    std::optional<std::string> readNamed(const std::string& name) const;
    bool writeSave();
    // Before the first write over a save that did not read whole: its bytes in a file of
    // their own beside it. False when they cannot be kept, and the save must not go on.
    bool keepUnreadSave(const std::filesystem::path& save);
    // Where the unread bytes are kept: a copy beside the save that holds them already, else the
    // first free name. None when every name is taken.
    std::optional<std::filesystem::path> unreadCopyFor(const std::filesystem::path& save) const;
    // With no house on screen yet, a save naming a house beyond those opened shows the last
    // one opened, with the pet at its garden, rather than an empty scene.
    void openLastHouseInstead();
    // A save went through: if the last one the game wrote on its own had failed, the player
    // hears that saving works again.
    void savedAgain();
    // Logs the message and closes the main window; the close-time save runs from there.
    void failAndClose(const char* message, const std::string& file, FileStop::Problem problem);

    Simulation& sim_;
    GameWindow& window_;
    const GameFolder& folder_;
    std::ostream& diagnostics_;
    std::optional<UnreadSave> unreadSave_;
    std::optional<FileStop> fileStop_;
    FileNotices* notices_ = nullptr;
    bool errorLogFailed_ = false;
    bool closeSaveFailed_ = false;
    bool saveRead_ = false;        // a load has read the save file in this run
    bool houseShown_ = false;      // a house has been opened in this run
    bool autosaveFailed_ = false;  // said once on diagnostics until a save succeeds again
    int32_t mapChanged_ = 0;
};

}  // namespace zibbo
