/*
 * Shows the title picture and gives way to the main window when the picture is clicked. The
 * program's own show loads the picture; the event filter on the picture's widget joins a press and
 * a release into one click, which hides this window and raises the other.
 */
#include "ui/Unit5.h"

#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>

#include "files/GameFiles.h"

namespace zibbo {

namespace {
constexpr QPoint windowPlace{192, 114};
}

Tnewgame::Tnewgame(const GameFolder& folder, ErrorReporter& errors, QWidget* mainWindow,
                   QWidget* parent)
    : PictureWindow(folder, errors, GameFiles::titlePictureName, parent), mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("newgame"));
    setWindowTitle(QStringLiteral("start game"));
    setAccessibleName(QString::fromUtf8("начало игры"));
    move(windowPlace);
    Image1().installEventFilter(this);
}

void Tnewgame::FormShow() { loadPicture(); }

void Tnewgame::Image1Click() {
    hide();
    // Without a main window the click just hides the title.
    if (mainWindow_) {
        mainWindow_->show();
        mainWindow_->raise();
    }
}

void Tnewgame::showEvent(QShowEvent* event) {
    PictureWindow::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

// A click is a press and a release of the left button, both on the picture.
bool Tnewgame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &Image1()) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Another button's press clears the flag: left down, right down, left up is no click.
            pressedOnImage_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Qt sends the release to the widget that was pressed even when the pointer has left
            // it, so the position is tested too.
            const bool click = pressedOnImage_ && mouse->button() == Qt::LeftButton &&
                               Image1().rect().contains(mouse->position().toPoint());
            pressedOnImage_ = false;
            if (click) Image1Click();
            return true;
        }
    }
    return PictureWindow::eventFilter(watched, event);
}

}  // namespace zibbo
