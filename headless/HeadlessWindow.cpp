/*
 * Sets up the three picture holders from the layout constants and, in place of painting, counts
 * scenes and keeps only the latest pet position.
 */
#include "headless/HeadlessWindow.h"

#include "core/MainWindowLayout.h"

namespace zibbo {

namespace {
using Layout = MainWindowLayout;
// The house measures 0 by 0 until its first load.
constexpr PictureSize noPicture{0, 0};
constexpr PictureSize of(Layout::Size size) { return {size.width, size.height}; }
}  // namespace

HeadlessWindow::HeadlessWindow(PictureSizes& pictures, MediaPlayer& sound, MediaPlayer& music)
    : house_(pictures, Layout::house.left, Layout::house.top, noPicture),
      pet_(pictures, Layout::pet.left, Layout::pet.top, of(Layout::petPicture)),
      bubble_(pictures, Layout::bubble.left, Layout::bubble.top, of(Layout::bubblePicture)),
      sound_(sound),
      music_(music) {
    // The music player's name until a house names its music.
    music_.setFileName("1");
}

void HeadlessWindow::close() {
    if (closed_) return;
    // Set before the callback runs, so a callback that calls close() again returns at once.
    closed_ = true;
    if (onClose_) onClose_();
}

void HeadlessWindow::drawScene(int32_t petX, int32_t petY) {
    ++scenesDrawn_;
    lastDrawnX_ = petX;
    lastDrawnY_ = petY;
}

}  // namespace zibbo
