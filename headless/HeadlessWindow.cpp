#include "headless/HeadlessWindow.h"

namespace zibbo {

namespace {
// The main window's picture holders as created: place and built-in picture.
constexpr PictureSize noPicture{0, 0};
constexpr PictureSize builtInPet{40, 41};
constexpr PictureSize builtInBubble{53, 40};
}  // namespace

HeadlessWindow::HeadlessWindow(PictureSizes& pictures, MediaPlayer& sound, MediaPlayer& music)
    : house_(pictures, 0, 24, noPicture),
      pet_(pictures, 519, 42, builtInPet),
      bubble_(pictures, 536, 288, builtInBubble),
      sound_(sound),
      music_(music) {
    // The music player's name until a house names its music.
    music_.setFileName("1");
}

void HeadlessWindow::close() {
    if (closed_) return;
    closed_ = true;
    if (onClose_) onClose_();
}

void HeadlessWindow::drawScene(int32_t petX, int32_t petY) {
    ++scenesDrawn_;
    lastDrawnX_ = petX;
    lastDrawnY_ = petY;
}

}  // namespace zibbo
