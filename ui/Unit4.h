#pragma once

#include "ui/PictureWindow.h"

namespace zibbo {

// The game-over window `gameover`: the end picture, loaded each time the window appears.
class Tgameover : public PictureWindow {
    Q_OBJECT

public:
    Tgameover(const GameFolder& folder, ErrorReporter& errors, QWidget* parent = nullptr);

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace zibbo
