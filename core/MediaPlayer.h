#pragma once

#include <cstdint>
#include <string>

namespace zibbo {

// A media player as the game uses it: one sound at a time, opened by file name,
// with a length and a position in milliseconds. Playing goes on by itself.
class MediaPlayer {
public:
    // A sound beyond these fails to open, as a file that cannot be played: its header may
    // claim anything, and no house needs more.
    static constexpr int maxChannels = 8;
    static constexpr int64_t maxLengthMs = 60 * 60 * 1000;

    virtual ~MediaPlayer() = default;

    void setFileName(std::string fileName) { fileName_ = std::move(fileName); }
    const std::string& fileName() const { return fileName_; }

    // Only stored: a disabled player still opens and plays.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Closes first if open, then opens fileName() at position 0. On failure the player is
    // closed and errorText() says why.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual std::string errorText() const = 0;

    // Starts from the current position; a finished player plays from the start.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void seek(int64_t positionMs) = 0;
    virtual int64_t lengthMs() const = 0;
    virtual int64_t positionMs() const = 0;

private:
    std::string fileName_;
    bool enabled_ = true;
};

}  // namespace zibbo
