#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/MediaPlayer.h"

namespace zibbo {

class Clock;
class GameFolder;

// A media player without a sound device: its position runs with the game's clock while it
// plays. It learns a sound's length from the sound's file in a game folder, or, made without a
// folder, from lengths given by name (any other sound is a second long).
class HeadlessMediaPlayer final : public MediaPlayer {
public:
    struct Start {
        std::string fileName;
        int64_t fromMs;
    };

    // The length a sound has when a player without a folder was told none.
    static constexpr int64_t unnamedLengthMs = 1000;

    HeadlessMediaPlayer(const GameFolder& folder, const Clock& clock)
        : folder_(&folder), clock_(clock) {}
    explicit HeadlessMediaPlayer(const Clock& clock) : clock_(clock) {}

    bool open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    std::string errorText() const override { return error_; }
    void play() override;
    void stop() override;
    void seek(int64_t positionMs) override;
    int64_t lengthMs() const override { return open_ ? lengthMs_ : 0; }
    int64_t positionMs() const override;

    // A length given by name stands for the file's; a sound marked missing fails to open as a
    // file that is not there.
    void setLength(const std::string& fileName, int64_t ms) { lengths_[fileName] = ms; }
    void setMissing(const std::string& fileName) { missing_.insert(fileName); }
    // Remembers each file's length after its first successful open: for long headless runs
    // where the sound files do not change. A file that fails to open is tried again each time.
    void setRememberLengths(bool remember) { rememberLengths_ = remember; }

    bool isPlaying() const { return playing_; }

    // Keeps a record of every call from now on. Off by default: a game that runs for days
    // restarts its effects and music hundreds of thousands of times.
    void setRecording(bool record) { recording_ = record; }
    // Every call while recording, as text: "close", "open", "seek 120", "play", "stop".
    const std::vector<std::string>& ops() const { return ops_; }
    void clearOps() { ops_.clear(); }
    // Every play that started a sound while recording, with its file and starting position.
    const std::vector<Start>& starts() const { return starts_; }
    // Runs at every play, before the player moves: what had the game done by then.
    void setOnPlay(std::function<void()> onPlay) { onPlay_ = std::move(onPlay); }

private:
    void record(std::string op) {
        if (recording_) ops_.push_back(std::move(op));
    }

    const GameFolder* folder_ = nullptr;
    const Clock& clock_;
    bool open_ = false;
    bool playing_ = false;
    int64_t lengthMs_ = 0;
    int64_t positionMs_ = 0;     // while stopped
    int64_t playStartedAt_ = 0;  // clock time of the last play
    std::string error_;
    bool rememberLengths_ = false;
    std::unordered_map<std::string, int64_t> lengths_;  // by file name: given or remembered
    std::unordered_set<std::string> missing_;
    bool recording_ = false;
    std::vector<std::string> ops_;
    std::vector<Start> starts_;
    std::function<void()> onPlay_;
};

}  // namespace zibbo
