#pragma once

#include <QString>

class QWidget;

#include "files/GameFiles.h"

namespace zibbo {

// What the player reads when a file of the game closes it: the file, its folder, what to do.
class FileStopMessage {
public:
    // saveFailed: the close-time save could not be written either; errorLogFailed: nor could
    // the error log take the message.
    static QString text(const GameFiles::FileStop& stop, bool saveFailed, bool errorLogFailed);
    // When a file closed the game: the message in a box over the window, until the player
    // closes it. False when there was nothing to tell.
    static bool tell(const GameFiles& files, QWidget* window);

    // The player closes the game and its save cannot be written: asks whether to keep playing
    // (false) or close without saving (true).
    static bool askCloseWithoutSaving(const GameFiles& files, QWidget* window);
    static QString unsavedCloseText(const std::filesystem::path& save);
    static constexpr const char* keepPlayingCaption = "Играть дальше";
    static constexpr const char* closeAnywayCaption = "Закрыть без сохранения";
};

}  // namespace zibbo
