#pragma once

#include <cstdint>
#include <string>

#include "core/MediaPlayer.h"

namespace zibbo {

// A picture holder of the main window: the house, the pet or the thought bubble.
// It takes the size of the picture it holds and remembers where it was last placed.
class PictureHolder {
public:
    // A larger picture fails to load: a header can claim any size, and no screen shows more.
    static constexpr int32_t maxSidePixels = 16384;

    PictureHolder(int32_t left, int32_t top) : left_(left), top_(top) {}
    virtual ~PictureHolder() = default;

    // Loads a picture file named as the game's data names it ("anim\son.bmp").
    // Throws PictureError when it cannot be loaded; the held picture is then unchanged.
    virtual void load(const std::string& fileName) = 0;
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;

    void place(int32_t left, int32_t top) {
        left_ = left;
        top_ = top;
    }
    int32_t left() const { return left_; }
    int32_t top() const { return top_; }

private:
    int32_t left_;
    int32_t top_;
};

// A button or label that can be shown or hidden.
class Control {
public:
    virtual ~Control() = default;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
};

// Everything the simulation needs of the main window, and nothing more. The Qt window
// implements it for play; the headless window implements it with plain values.
class GameWindow {
public:
    virtual ~GameWindow() = default;

    virtual PictureHolder& Image1() = 0;  // the house
    virtual PictureHolder& zibbo() = 0;   // the pet
    virtual PictureHolder& mind() = 0;    // the thought bubble

    virtual Control& good() = 0;                             // praise button
    virtual Control& bad() = 0;                              // scold button
    virtual Control& alarm() = 0;                            // the red alarm label
    virtual void setTimesText(const std::string& text) = 0;  // the countdown label
    virtual void setCaption(const std::string& caption) = 0;

    virtual void setWidth(int32_t width) = 0;
    // Closes the main window; closing runs the close-time save and ends the game.
    virtual void close() = 0;
    virtual void showGameOver() = 0;
    virtual void setPointerHidden(bool hidden) = 0;
    // Composes house, pet and bubble and shows them in one step.
    virtual void drawScene(int32_t petX, int32_t petY) = 0;

    virtual MediaPlayer& sound() = 0;  // effects
    virtual MediaPlayer& music() = 0;  // the house's music
};

}  // namespace zibbo
