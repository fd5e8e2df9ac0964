#include "ui/ClientArea.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/MainWindowLayout.h"
#include "ui/Unit1.h"

namespace zibbo {

namespace {
constexpr int sceneTop = MainWindowLayout::sceneTop;
}  // namespace

ClientArea::ClientArea(Tgamepole& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void ClientArea::showScene(const QImage& scene) {
    const QRect before(QPoint(0, sceneTop), shownSize_);
    scene_ = &scene;
    shownSize_ = scene.size();
    update(before.united(QRect(QPoint(0, sceneTop), shownSize_)));
}

void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    if (!scene_ || scene_->isNull()) return;
    // The scene keeps the mouse's coordinates, so it is drawn at its logical size; on a dense
    // screen nearest-neighbour sampling scales each pixel to a crisp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, sceneTop), *scene_);
    emit scenePainted();
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    owner_.clientMouseMove(at.x(), at.y());
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) owner_.clientClick();
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt would pass it on as a press, so that its release would pick the pet up again or drop
    // it: a new player's double-click on the pet must stay one click.
    event->accept();
}

}  // namespace zibbo
