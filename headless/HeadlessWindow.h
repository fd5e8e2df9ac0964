#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/GameTitle.h"
#include "core/GameWindow.h"
#include "core/MainWindowLayout.h"
#include "headless/PictureSizes.h"

namespace zibbo {

// A picture holder that keeps the file name and size of the picture it holds.
class HeadlessPictureHolder final : public PictureHolder {
public:
    HeadlessPictureHolder(PictureSizes& sizes, int32_t left, int32_t top, PictureSize builtIn)
        : PictureHolder(left, top), sizes_(sizes), size_(builtIn) {}

    void load(const std::string& fileName) override {
        size_ = sizes_.sizeOf(fileName);
        fileName_ = fileName;
        ++loads_;
        if (recording_) loaded_.push_back(fileName);
    }
    int32_t width() const override { return size_.width; }
    int32_t height() const override { return size_.height; }

    const std::string& fileName() const { return fileName_; }  // empty: the built-in picture
    int64_t loads() const { return loads_; }

    // Keeps the name of every picture loaded from now on. Off by default: the pet's pictures
    // change every few ticks for as long as the game runs.
    void setRecording(bool record) { recording_ = record; }
    const std::vector<std::string>& loaded() const { return loaded_; }
    void clearLoaded() { loaded_.clear(); }

private:
    PictureSizes& sizes_;
    PictureSize size_;
    std::string fileName_;
    int64_t loads_ = 0;
    bool recording_ = false;
    std::vector<std::string> loaded_;
};

class HeadlessControl final : public Control {
public:
    explicit HeadlessControl(bool visible) : visible_(visible) {}
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }

private:
    bool visible_;
};

// The main window without a window system: plain values that record what was asked. Its two
// media players are given to it, as to the game's own window, so a run may play through any.
class HeadlessWindow final : public GameWindow {
public:
    HeadlessWindow(PictureSizes& pictures, MediaPlayer& sound, MediaPlayer& music);

    PictureHolder& Image1() override { return house_; }
    PictureHolder& zibbo() override { return pet_; }
    PictureHolder& mind() override { return bubble_; }
    Control& good() override { return good_; }
    Control& bad() override { return bad_; }
    Control& alarm() override { return alarm_; }
    void setTimesText(const std::string& text) override { timesText_ = text; }
    void setCaption(const std::string& caption) override { caption_ = caption; }
    void setWidth(int32_t width) override { width_ = width; }
    void close() override;
    void showGameOver() override { ++gameOverShown_; }
    void setPointerHidden(bool hidden) override { pointerHidden_ = hidden; }
    void drawScene(int32_t petX, int32_t petY) override;
    MediaPlayer& sound() override { return sound_; }
    MediaPlayer& music() override { return music_; }

    // Runs once when the window closes (the close-time save).
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    HeadlessPictureHolder& house() { return house_; }
    HeadlessPictureHolder& pet() { return pet_; }
    HeadlessPictureHolder& bubble() { return bubble_; }
    const HeadlessPictureHolder& house() const { return house_; }
    const HeadlessPictureHolder& pet() const { return pet_; }
    const HeadlessPictureHolder& bubble() const { return bubble_; }
    const std::string& timesText() const { return timesText_; }
    const std::string& caption() const { return caption_; }
    int32_t width() const { return width_; }
    bool isClosed() const { return closed_; }
    int32_t gameOverShown() const { return gameOverShown_; }
    bool pointerHidden() const { return pointerHidden_; }
    int64_t scenesDrawn() const { return scenesDrawn_; }
    int32_t lastDrawnX() const { return lastDrawnX_; }
    int32_t lastDrawnY() const { return lastDrawnY_; }

private:
    HeadlessPictureHolder house_;
    HeadlessPictureHolder pet_;
    HeadlessPictureHolder bubble_;
    HeadlessControl good_{false};
    HeadlessControl bad_{false};
    HeadlessControl alarm_{false};
    std::string timesText_ = "0";
    std::string caption_ = gameTitle;
    int32_t width_ = MainWindowLayout::client.width;
    bool closed_ = false;
    int32_t gameOverShown_ = 0;
    bool pointerHidden_ = false;
    int64_t scenesDrawn_ = 0;
    int32_t lastDrawnX_ = 0;
    int32_t lastDrawnY_ = 0;
    MediaPlayer& sound_;
    MediaPlayer& music_;
    std::function<void()> onClose_;
};

}  // namespace zibbo
