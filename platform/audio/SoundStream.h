#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sf_private_tag;

namespace zibbo {

class RateConverter;

// A sound file made ready to play at the device's rate. A short sound is converted whole while
// it opens. A longer one is read ahead a little at a time by a thread of its own into a ring,
// which the mixer reads without ever waiting: only its head is converted while it opens. The
// frame count is known exactly from the moment it opens.
//
// The sound plays in runs: a run starts at a source frame (0 once opened, any after a move) and
// goes on to the sound's end; its output frames, at the device's rate, count from 0. A move
// inside a whole sound only picks another output frame of the one run it has.
class SoundStream {
public:
    // Sounds up to this long are converted whole; they cost memory, not reading.
    static constexpr int64_t wholeLimitMs = 5000;
    // How far a longer sound is read ahead; the thread wakes when half of it has played.
    static constexpr int64_t readAheadMs = 2000;
    // Converted before open or a move returns, so that playing starts at once.
    static constexpr int64_t headMs = 250;
    // Source frames decoded at a time.
    static constexpr int64_t blockFrames = 4096;
    // Rates further apart than this are not converted.
    static constexpr int maxRateRatio = 256;
    // Nor is a file faster than this many times the device: going down in rate each output
    // frame weighs that many times more source frames, and at 256 times a sound of 4 s took a
    // minute to open.
    static constexpr int maxDownRatio = 16;
    // Of the file's channels the first ones are kept, as many as the device plays.
    static constexpr int maxKeptChannels = 2;

    // Null on failure, with `error` saying why. A sound longer than MediaPlayer::maxLengthMs
    // or with more than MediaPlayer::maxChannels channels is refused.
    static std::unique_ptr<SoundStream> open(const std::filesystem::path& path, int targetRateHz,
                                             std::string& error);
    // The same from a sound file's bytes, read through libsndfile's virtual I/O.
    static std::unique_ptr<SoundStream> openBytes(std::string bytes, int targetRateHz,
                                                  std::string& error);

    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    int64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    int rateHz() const { return rateHz_; }
    int64_t lengthMs() const { return frames_ * 1000 / rateHz_; }
    int keptChannels() const { return kept_; }
    int targetRateHz() const { return targetRateHz_; }
    // Source frames per output frame, in 32.32 fixed point.
    uint64_t step() const { return step_; }
    bool isWhole() const { return whole_; }
    // Output frames held in memory at most.
    int64_t capacity() const { return capacity_; }

    // The mixer's side: it never waits and never allocates. Output frame i of the current run
    // sits in ring() at (i mod capacity()) * keptChannels(), once i < framesReady().
    int64_t runFrames() const { return runFrames_; }
    int64_t framesReady() const { return ready_.load(std::memory_order_acquire); }
    const float* ring() const { return ring_.get(); }
    // The mixer no longer needs the frames of the run before `index`: their place may be
    // filled again.
    void release(int64_t index);

    // The player's side, from one thread. A move of a longer sound prepares the head of the
    // new run while the mixer goes on with the old one, then starts it with the mixer held
    // off, so the mixer is held only for a copy.
    using ReadAheadHold = std::unique_lock<std::mutex>;
    ReadAheadHold holdReadAhead() { return ReadAheadHold(mutex_); }
    void prepareRun(int64_t sourceFrame, const ReadAheadHold& hold);
    // The mixer must not read the sound meanwhile. Returns the output frame at which the
    // source frame plays.
    int64_t startRun(int64_t sourceFrame, const ReadAheadHold& hold);
    // Lets the read-ahead go on after a move; call without holding it.
    void wakeReadAhead();

    // Waits until the read-ahead has nothing more to do for now: for tests and figures.
    void waitUntilSettled();

private:
    struct MemoryFile;
    struct Header {
        int64_t frames;
        int channels;
        int rateHz;
    };
    // Takes the file (and the bytes it reads from, if any) once libsndfile has opened it.
    static std::unique_ptr<SoundStream> adopt(sf_private_tag* file, const Header& header,
                                              std::unique_ptr<MemoryFile> memory, int targetRateHz,
                                              std::string& error);
    SoundStream(sf_private_tag* file, int64_t frames, int channels, int rateHz, int targetRateHz);
    void startSourceAt(int64_t sourceFrame);
    // Reads the next block into the window, first dropping the frames before `keepFrom`.
    void readBlock(int64_t keepFrom);
    // Converts up to `count` output frames of the run into `out`; fewer only at its end.
    int64_t produce(float* out, int64_t count);
    // Fills one piece of the ring; false when there is nothing to do.
    bool fillSome();
    void readAhead();
    void closeFile();

    sf_private_tag* file_;
    std::unique_ptr<MemoryFile> memory_;  // what a sound opened from bytes reads
    int64_t frames_;
    int channels_;
    int kept_;
    int rateHz_;
    int targetRateHz_;
    std::unique_ptr<RateConverter> converter_;
    uint64_t step_;
    bool whole_;
    int64_t capacity_ = 0;
    std::unique_ptr<float[]> ring_;
    // Changed only while both the mixer and the read-ahead are held off.
    int64_t runFrames_ = 0;

    // The decoding side, guarded by mutex_.
    std::mutex mutex_;
    std::vector<float> decoded_;  // a block as the file has it, when it has more channels
    // The kept channels of the source frames [windowStart_, windowEnd_), read from the file:
    // what the converter reaches on either side of the next output frame.
    int64_t windowCapacity_;
    std::vector<float> window_;
    int64_t windowStart_ = 0;
    int64_t windowEnd_ = 0;
    bool sourceEnded_ = false;  // the file has no more frames for the window
    uint64_t runPosition_ = 0;  // source frame of the run's next output frame, 32.32
    int64_t made_ = 0;          // output frames of the run in the ring
    std::vector<float> staged_;
    int64_t stagedFrames_ = 0;
    int64_t stagedSourceFrame_ = -1;
    bool closing_ = false;
    bool resting_ = false;
    std::condition_variable settled_;

    std::atomic<int64_t> ready_{0};
    std::atomic<int64_t> consumed_{0};
    std::atomic<uint32_t> doorbell_{0};
    std::thread readAhead_;
};

}  // namespace zibbo
