#pragma once

#include <QLockFile>
#include <QString>
#include <filesystem>

class QWidget;

namespace zibbo {

// One game at a time in a game folder: two copies on one folder would each save over the
// other's progress. The lock is a file in the folder that names its holder, so a lock left by a
// game that crashed or was killed is seen to be stale and taken over.
class GameFolderLock {
public:
    static constexpr const char* fileName = ".zibbo-nuffi.lock";

    enum class State {
        held,           // this game holds the folder
        heldElsewhere,  // another running game holds it
        unavailable,    // no lock file can be made here (a folder we cannot write): play unlocked
    };

    // Takes the lock at once or not at all. Touches the folder only when it is free.
    explicit GameFolderLock(const std::filesystem::path& folder);
    GameFolderLock(const GameFolderLock&) = delete;
    GameFolderLock& operator=(const GameFolderLock&) = delete;

    State state() const { return state_; }
    std::filesystem::path path() const;

    // What the player is told when the folder is held elsewhere.
    static QString heldElsewhereText();
    // Shows that as a message box until the player closes it or the session ends.
    static void tellHeldElsewhere(QWidget* parent = nullptr);

private:
    QLockFile lock_;
    State state_;
};

}  // namespace zibbo
