/*
 * Plays sounds as arithmetic on a clock instead of through a device. While playing, the position
 * is positionMs_ plus the clock time since playStartedAt_; while stopped, it is positionMs_ alone.
 * Code that restarts or moves a playing sound must therefore update both fields together. A sound
 * has to be opened first, since a closed player does no more than record the call and run the play
 * callback.
 */
#include "headless/HeadlessMediaPlayer.h"

#include <sndfile.h>

#include <algorithm>

#include "core/Clock.h"
#include "files/GameFolder.h"

namespace zibbo {

bool HeadlessMediaPlayer::open() {
    close();
    record("open");
    if (missing_.count(fileName())) {
        error_ = "no such file";
        return false;
    }
    // A known length, or a player without a folder, opens without touching a file. Names marked
    // missing were refused above, so that mark wins over a given length.
    if (const auto known = lengths_.find(fileName()); known != lengths_.end() || !folder_) {
        lengthMs_ = known != lengths_.end() ? known->second : unnamedLengthMs;
        positionMs_ = 0;
        open_ = true;
        error_.clear();
        return true;
    }
    const auto path = folder_->findForReading(fileName());
    if (!path) {
        error_ = "no such file";
        return false;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path->c_str(), SFM_READ, &info);
    if (!file) {
        error_ = sf_strerror(nullptr);
        return false;
    }
    sf_close(file);
    if (info.samplerate <= 0) {
        error_ = "no sample rate";
        return false;
    }
    // The limits the game's own player keeps, checked without overflowing on any header.
    if (info.channels <= 0 || info.channels > maxChannels) {
        error_ = "the file has an unsupported number of channels";
        return false;
    }
    // The first division rejects a huge frame count before frames * 1000 is evaluated, so the
    // product cannot overflow.
    if (info.frames < 0 || info.frames / info.samplerate > maxLengthMs / 1000 ||
        info.frames * 1000 / info.samplerate > maxLengthMs) {
        error_ = "the sound is longer than an hour";
        return false;
    }
    // 66150 frames at 44100 a second give 1500 ms; fractions are dropped.
    lengthMs_ = info.frames * 1000 / info.samplerate;
    if (rememberLengths_) lengths_.emplace(fileName(), lengthMs_);
    positionMs_ = 0;
    open_ = true;
    error_.clear();
    return true;
}

void HeadlessMediaPlayer::close() {
    record("close");
    open_ = false;
    playing_ = false;
    positionMs_ = 0;
    lengthMs_ = 0;
}

void HeadlessMediaPlayer::play() {
    record("play");
    if (onPlay_) onPlay_();
    if (!open_) return;
    // Banks the time already run before the start time is replaced: started from 0 at clock 1000,
    // a second play at 1300 continues from 300.
    if (playing_) positionMs_ = positionMs();
    if (positionMs_ >= lengthMs_) positionMs_ = 0;
    playing_ = true;
    playStartedAt_ = clock_.nowMs();
    if (recording_) starts_.push_back({fileName(), positionMs_});
}

void HeadlessMediaPlayer::stop() {
    record("stop");
    if (!open_) return;
    // Taken before playing_ is cleared, because positionMs() adds the running time only while that
    // flag is set.
    positionMs_ = positionMs();
    playing_ = false;
}

void HeadlessMediaPlayer::seek(int64_t positionMs) {
    record("seek " + std::to_string(positionMs));
    if (!open_) return;
    positionMs_ = std::clamp<int64_t>(positionMs, 0, lengthMs_);
    playStartedAt_ = clock_.nowMs();
}

int64_t HeadlessMediaPlayer::positionMs() const {
    if (!open_) return 0;
    if (!playing_) return positionMs_;
    // Nothing clears playing_ when a sound runs out; the minimum holds the position at the length.
    return std::min(lengthMs_, positionMs_ + (clock_.nowMs() - playStartedAt_));
}

}  // namespace zibbo
