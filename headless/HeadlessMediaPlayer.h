#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/MediaPlayer.h"

namespace zibbo {

class Clock;
class GameFolder;

// A media player without a sound device: it opens real sound files to learn their length,
// and its position runs with the game's clock while it plays.
class HeadlessMediaPlayer final : public MediaPlayer {
public:
    struct Start {
        std::string fileName;
        int64_t fromMs;
    };

    HeadlessMediaPlayer(const GameFolder& folder, const Clock& clock)
        : folder_(folder), clock_(clock) {}

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    std::string errorText() const override { return error_; }
    void play() override;
    void stop() override;
    void seek(int64_t positionMs) override;
    int64_t lengthMs() const override { return open_ ? lengthMs_ : 0; }
    int64_t positionMs() const override;

    // Remembers each file's length after its first successful open: for long headless runs
    // where the sound files do not change. A file that fails to open is tried again each time.
    void setRememberLengths(bool remember) { rememberLengths_ = remember; }

    bool isPlaying() const { return playing_; }
    // Keeps a record of every play from now on. Off by default: a game that runs for days
    // restarts its effects and music hundreds of thousands of times.
    void setRecordStarts(bool record) { recordStarts_ = record; }
    // Every play while recording, with the file and the position it started from.
    const std::vector<Start>& starts() const { return starts_; }

private:
    const GameFolder& folder_;
    const Clock& clock_;
    bool open_ = false;
    bool playing_ = false;
    int64_t lengthMs_ = 0;
    int64_t positionMs_ = 0;     // while stopped
    int64_t playStartedAt_ = 0;  // clock time of the last play
    std::string error_;
    std::vector<Start> starts_;
    bool rememberLengths_ = false;
    bool recordStarts_ = false;
    std::unordered_map<std::string, int64_t> lengths_;  // by file name, when remembered
};

}  // namespace zibbo
