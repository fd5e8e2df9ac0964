/*
 * Shows the end picture in a tool window at a fixed place, loading it when the window is shown.
 */
#include "ui/Unit4.h"

#include <QShowEvent>

#include "files/GameFiles.h"

namespace zibbo {

namespace {
constexpr QPoint windowPlace{491, 119};
}

Tgameover::Tgameover(const GameFolder& folder, ErrorReporter& errors, QWidget* parent)
    : PictureWindow(folder, errors, GameFiles::gameOverPictureName, parent) {
    setObjectName(QStringLiteral("gameover"));
    setWindowTitle(QStringLiteral("game over"));
    setAccessibleName(QString::fromUtf8("игра окончена"));
    move(windowPlace);
}

void Tgameover::FormShow() { loadPicture(); }

void Tgameover::showEvent(QShowEvent* event) {
    PictureWindow::showEvent(event);
    // A spontaneous show comes from the window system, as after minimising, and loads nothing
    // again.
    if (!event->spontaneous()) FormShow();
}

}  // namespace zibbo
