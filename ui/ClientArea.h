#pragma once

#include <QImage>
#include <QWidget>

namespace zibbo {

class Tgamepole;

// The main window's client area: shows the composed scene below the top row and passes the
// mouse to the main window's handlers.
class ClientArea final : public QWidget {
    Q_OBJECT
public:
    ClientArea(Tgamepole& owner, QWidget* parent);
    // Shows the main window's off-screen bitmap as it now stands. The picture is read when the
    // area is painted, not copied, so composing the next scene never duplicates the bitmap.
    void showScene(const QImage& scene);
    // The same when only `changed` (in the bitmap's coordinates) differs from the scene shown
    // last: only that part is painted again, unless the bitmap is another one or another size.
    void showScene(const QImage& scene, const QRect& changed);

signals:
    // A scene has reached the screen.
    void scenePainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double-click is no click: the game's clicks are single ones.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // The keys that stand for the mouse go to the main window's handlers.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Tgamepole& owner_;
    const QImage* scene_ = nullptr;
    QSize shownSize_;
    bool pressed_ = false;
};

}  // namespace zibbo
