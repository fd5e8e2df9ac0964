/*
 * Gives a game under test a whole window in which everything but sound is faked: picture, control,
 * text and drawing calls pass straight to an inner fake window, while the two player calls return
 * the players handed in at construction.
 */
#pragma once

#include "core/GameWindow.h"
#include "fakes/FakeWindow.h"

namespace zibbo::audiotest {

// The fake main window, with real players in place of its recording ones.
class PlayersWindow final : public GameWindow {
public:
    PlayersWindow(MediaPlayer& sound, MediaPlayer& music) : sound_(sound), music_(music) {}

    PictureHolder& Image1() override { return fake_.Image1(); }
    PictureHolder& zibbo() override { return fake_.zibbo(); }
    PictureHolder& mind() override { return fake_.mind(); }
    Control& good() override { return fake_.good(); }
    Control& bad() override { return fake_.bad(); }
    Control& alarm() override { return fake_.alarm(); }
    void setTimesText(const std::string& text) override { fake_.setTimesText(text); }
    void setCaption(const std::string& text) override { fake_.setCaption(text); }
    void setWidth(int32_t width) override { fake_.setWidth(width); }
    void close() override { fake_.close(); }
    void showGameOver() override { fake_.showGameOver(); }
    void setPointerHidden(bool hidden) override { fake_.setPointerHidden(hidden); }
    void drawScene(int32_t x, int32_t y) override { fake_.drawScene(x, y); }
    MediaPlayer& sound() override { return sound_; }
    MediaPlayer& music() override { return music_; }

private:
    fakes::FakeWindow fake_;
    // Both players belong to the caller and are held by reference, so they must outlive this
    // window; the fake window is the part it owns.
    MediaPlayer& sound_;
    MediaPlayer& music_;
};

}  // namespace zibbo::audiotest
