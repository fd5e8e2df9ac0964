#pragma once

#include "ui/PictureWindow.h"

namespace zibbo {

// The title window `newgame`: the title picture; a click on it leads to the main window.
// The game itself never shows it.
class Tnewgame : public PictureWindow {
    Q_OBJECT

public:
    Tnewgame(const GameFolder& folder, ErrorReporter& errors, QWidget* mainWindow,
             QWidget* parent = nullptr);

    void FormShow();
    // Hides the title and shows the main window.
    void Image1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* mainWindow_;
    bool pressedOnImage_ = false;
};

}  // namespace zibbo
