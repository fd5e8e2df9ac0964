#pragma once

#include <string>

#include <QWidget>

class QLabel;

namespace zibbo {

class ErrorReporter;
class GameFolder;

// A tool window that shows one JPEG picture of the game folder in its image `Image1` at 0, 0
// and takes the picture's size. A picture that cannot be loaded is reported; the window then
// shows what it held before.
class PictureWindow : public QWidget {
    Q_OBJECT

public:
    PictureWindow(const GameFolder& folder, ErrorReporter& errors, std::string pictureName,
                  QWidget* parent);

    QLabel& Image1() const { return *image_; }

protected:
    // Loads the picture again; false when it could not be loaded (already reported).
    bool loadPicture();

private:
    const GameFolder& folder_;
    ErrorReporter& errors_;
    std::string pictureName_;
    QLabel* image_;
};

}  // namespace zibbo
