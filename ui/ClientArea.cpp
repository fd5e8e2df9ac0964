#include "ui/ClientArea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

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

void ClientArea::showScene(const QImage& scene) { showScene(scene, scene.rect()); }

void ClientArea::showScene(const QImage& scene, const QRect& changed) {
    const QRect before(QPoint(0, sceneTop), shownSize_);
    const bool same = scene_ == &scene && shownSize_ == scene.size();
    scene_ = &scene;
    shownSize_ = scene.size();
    if (same) {
        update(changed.intersected(scene.rect()).translated(0, sceneTop));
    } else {
        update(before.united(QRect(QPoint(0, sceneTop), shownSize_)));
    }
}

void ClientArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    QRect shown;
    if (scene_ && !scene_->isNull())
        shown = area.intersected(QRect(QPoint(0, sceneTop), scene_->size()));
    // Around the scene, the window's colour.
    for (const QRect& part : QRegion(area).subtracted(QRegion(shown)))
        painter.fillRect(part, palette().window());
    if (shown.isEmpty()) return;
    // The scene keeps the mouse's coordinates, so it is drawn at its logical size; on a dense
    // screen nearest-neighbour sampling scales each pixel to a crisp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(shown, *scene_, shown.translated(0, -sceneTop));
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

namespace zibbo {

void ClientArea::keyPressEvent(QKeyEvent* event) {
    if (!owner_.clientKey(*event)) QWidget::keyPressEvent(event);
}

}  // namespace zibbo
