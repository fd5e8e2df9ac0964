#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ErrorReporter.h"
#include "core/GameWindow.h"

namespace zibbo::fakes {

// Pictures known by name: any name loads as a 40 x 41 picture unless given another size or
// marked missing.
struct FakePictures {
    std::map<std::string, std::pair<int32_t, int32_t>> sizes;
    std::set<std::string> missing;
};

class FakePictureHolder final : public PictureHolder {
public:
    FakePictureHolder(FakePictures& pictures, int32_t left, int32_t top, int32_t width,
                      int32_t height)
        : PictureHolder(left, top), pictures_(pictures), width_(width), height_(height) {}

    void load(const std::string& fileName) override {
        if (pictures_.missing.count(fileName)) throw PictureError("cannot load " + fileName);
        const auto it = pictures_.sizes.find(fileName);
        width_ = it == pictures_.sizes.end() ? 40 : it->second.first;
        height_ = it == pictures_.sizes.end() ? 41 : it->second.second;
        current_ = fileName;
        ++loadCount;
        if (recording) loads.push_back(fileName);
    }
    int32_t width() const override { return width_; }
    int32_t height() const override { return height_; }
    const std::string& current() const { return current_; }

    std::vector<std::string> loads;
    bool recording = true;  // long runs switch the list off
    int64_t loadCount = 0;

private:
    FakePictures& pictures_;
    int32_t width_;
    int32_t height_;
    std::string current_;
};

class FakeControl final : public Control {
public:
    void setVisible(bool visible) override { visible_ = visible; }
    bool isVisible() const override { return visible_; }

private:
    bool visible_ = false;
};

// Records every operation as text: "close", "file sound\\eat.wav", "open", "seek 120", "play",
// "stop". Time passes only when a test says so (elapse); otherwise it keeps the contract every
// player of the game keeps.
class FakeMediaPlayer final : public MediaPlayer {
public:
    bool open() override {
        close();
        ops.push_back("open");
        if (missing.count(fileName())) return false;
        const auto it = lengths.find(fileName());
        length = it == lengths.end() ? 1000 : it->second;
        isOpen_ = true;
        position = 0;
        return true;
    }
    void close() override {
        ops.push_back("close");
        isOpen_ = false;
        playing_ = false;
    }
    bool isOpen() const override { return isOpen_; }
    std::string errorText() const override { return "no such file"; }
    void play() override {
        ops.push_back("play");
        if (onPlay) onPlay();
        if (!isOpen_) return;
        if (position == length) position = 0;
        playing_ = true;
    }
    void stop() override {
        ops.push_back("stop");
        playing_ = false;
    }
    void seek(int64_t ms) override {
        ops.push_back("seek " + std::to_string(ms));
        if (isOpen_) position = std::clamp<int64_t>(ms, 0, length);
    }
    int64_t lengthMs() const override { return isOpen_ ? length : 0; }
    int64_t positionMs() const override { return isOpen_ ? position : 0; }

    // Lets time pass: a playing sound moves on and stops at its end.
    void elapse(int64_t ms) {
        if (isOpen_ && playing_) position = std::min(length, position + ms);
    }
    bool isPlaying() const { return playing_ && position < length; }

    std::vector<std::string> ops;
    std::function<void()> onPlay;  // called at every play: what had the game done by then
    std::map<std::string, int64_t> lengths;
    std::set<std::string> missing;
    int64_t length = 0;
    int64_t position = 0;

private:
    bool isOpen_ = false;
    bool playing_ = false;
};

// The main window as plain values, recording what the game asked of it.
class FakeWindow final : public GameWindow {
public:
    PictureHolder& Image1() override { return house; }
    PictureHolder& zibbo() override { return pet; }
    PictureHolder& mind() override { return bubble; }
    Control& good() override { return goodButton; }
    Control& bad() override { return badButton; }
    Control& alarm() override { return alarmLabel; }
    void setTimesText(const std::string& text) override { times = text; }
    void setCaption(const std::string& text) override { caption = text; }
    void setWidth(int32_t w) override { width = w; }
    void close() override { ++closes; }
    void showGameOver() override { ++gameOverShown; }
    void setPointerHidden(bool hidden) override { pointerHidden = hidden; }
    void drawScene(int32_t, int32_t) override { ++scenes; }
    MediaPlayer& sound() override { return effects; }
    MediaPlayer& music() override { return tunes; }

    FakePictures pictures;
    FakePictureHolder house{pictures, 0, 24, 0, 0};
    FakePictureHolder pet{pictures, 519, 42, 40, 41};
    FakePictureHolder bubble{pictures, 536, 288, 53, 40};
    FakeControl goodButton;
    FakeControl badButton;
    FakeControl alarmLabel;
    FakeMediaPlayer effects;
    FakeMediaPlayer tunes;
    std::string times = "0";
    std::string caption = "ZIBBO NUFFI";
    int32_t width = 727;
    int closes = 0;
    int gameOverShown = 0;
    bool pointerHidden = false;
    int scenes = 0;
};

// Keeps every error a handler let escape.
class RecordingErrors final : public ErrorReporter {
public:
    void reportError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

}  // namespace zibbo::fakes
