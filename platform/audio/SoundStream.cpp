/*
 * Turns an opened sound file into interleaved samples at the device's rate. Both ways of opening
 * meet in adopt, which checks the header before the constructor converts anything. From then on
 * samples go from libsndfile through readBlock into a sliding window of source frames, and from
 * the window through produce into the ring or the staged head of a new run. The mixer's side
 * shares only atomics and the ring with the read-ahead thread, while everything about decoding
 * stays under mutex_. A move of a longer sound must keep one hold from prepareRun to startRun,
 * drop it, and then call wakeReadAhead.
 */
#include "platform/audio/SoundStream.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/MediaPlayer.h"
#include "platform/audio/RateConverter.h"

namespace zibbo {

namespace {

// Keeps fixed-point positions within 64 bits.
constexpr int64_t maxFrames = std::numeric_limits<int32_t>::max();
// Far past full scale, yet any sum the converter makes of such samples stays a number.
constexpr float loudestSample = 64.0f;

int64_t framesOfMs(int64_t ms, int rateHz) { return ms * rateHz / 1000; }

// Worked out in 64 bits so the products cannot overflow. For a device at 48000 Hz it admits
// sources from 188 Hz (188 * 256 = 48128) up to 768000 Hz (48000 * 16).
bool ratesWithinReach(int sourceRateHz, int targetRateHz) {
    const int64_t source = sourceRateHz;
    const int64_t target = targetRateHz;
    return target > 0 && source <= target * SoundStream::maxDownRatio &&
           target <= source * SoundStream::maxRateRatio;
}

}  // namespace

// A sound file's bytes, read through libsndfile's virtual I/O.
struct SoundStream::MemoryFile {
    std::string bytes;
    sf_count_t at = 0;

    static MemoryFile& of(void* data) { return *static_cast<MemoryFile*>(data); }
    static sf_count_t length(void* data) { return static_cast<sf_count_t>(of(data).bytes.size()); }
    static sf_count_t seek(sf_count_t offset, int whence, void* data) {
        MemoryFile& file = of(data);
        const sf_count_t base = whence == SEEK_SET   ? 0
                                : whence == SEEK_CUR ? file.at
                                                     : static_cast<sf_count_t>(file.bytes.size());
        // Refuses a place before the first byte and a sum that would overflow, leaving the
        // position as it was. A place past the end is accepted, and read then returns 0 there.
        if (offset < -base || offset > std::numeric_limits<sf_count_t>::max() - base) return -1;
        file.at = base + offset;
        return file.at;
    }
    static sf_count_t read(void* out, sf_count_t count, void* data) {
        MemoryFile& file = of(data);
        const auto size = static_cast<sf_count_t>(file.bytes.size());
        if (count <= 0 || file.at >= size) return 0;
        const sf_count_t n = std::min(count, size - file.at);
        std::copy_n(file.bytes.data() + file.at, n, static_cast<char*>(out));
        file.at += n;
        return n;
    }
    // Only fills its slot in the I/O table: openBytes opens the sound for reading.
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* data) { return of(data).at; }
};

std::unique_ptr<SoundStream> SoundStream::open(const std::filesystem::path& path, int targetRateHz,
                                               std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // Without a handle, sf_strerror tells why the last open failed.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    return adopt(file, {info.frames, info.channels, info.samplerate}, nullptr, targetRateHz, error);
}

std::unique_ptr<SoundStream> SoundStream::openBytes(std::string bytes, int targetRateHz,
                                                    std::string& error) {
    // Kept on the heap because libsndfile holds its address as user data: handing the unique_ptr
    // on changes the owner, not the address.
    auto memory = std::make_unique<MemoryFile>(MemoryFile{std::move(bytes)});
    SF_VIRTUAL_IO io{&MemoryFile::length, &MemoryFile::seek, &MemoryFile::read, &MemoryFile::write,
                     &MemoryFile::tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, memory.get());
    if (!file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    return adopt(file, {info.frames, info.channels, info.samplerate}, std::move(memory),
                 targetRateHz, error);
}

// Owns the file from here on, so every way out either closes it or leaves it to the SoundStream.
// The order of the checks matters: the rate is known to be positive before the length is divided
// by it, and the frame count is bounded before it is multiplied by 1000.
std::unique_ptr<SoundStream> SoundStream::adopt(sf_private_tag* file, const Header& header,
                                                std::unique_ptr<MemoryFile> memory,
                                                int targetRateHz, std::string& error) {
    const char* problem = nullptr;
    if (header.rateHz <= 0) {
        problem = "the file has no sample rate";
    } else if (!ratesWithinReach(header.rateHz, targetRateHz)) {
        problem = "the file's sample rate cannot be played";
    } else if (header.channels <= 0 || header.channels > MediaPlayer::maxChannels) {
        problem = "the file has an unsupported number of channels";
    } else if (header.frames < 0 || header.frames > maxFrames) {
        problem = "the file's length is unknown or too long";
    } else if (header.frames * 1000 / header.rateHz > MediaPlayer::maxLengthMs) {
        problem = "the sound is longer than an hour";
    }
    if (problem) {
        sf_close(file);
        error = problem;
        return nullptr;
    }
    try {
        std::unique_ptr<SoundStream> sound(
            new SoundStream(file, header.frames, header.channels, header.rateHz, targetRateHz));
        sound->memory_ = std::move(memory);
        error.clear();
        return sound;
    } catch (const std::exception& e) {
        // The constructor threw, so the destructor will not run and the file is still open. It is
        // closed while the bytes it may read from are still alive.
        sf_close(file);
        error = e.what();
        return nullptr;
    }
}

SoundStream::SoundStream(sf_private_tag* file, int64_t frames, int channels, int rateHz,
                         int targetRateHz)
    : file_(file),
      frames_(frames),
      channels_(channels),
      kept_(std::min(channels, maxKeptChannels)),
      rateHz_(rateHz),
      targetRateHz_(targetRateHz),
      converter_(std::make_unique<RateConverter>(rateHz, targetRateHz)),
      step_(converter_->step()),
      whole_(converter_->targetFrames(frames) <= framesOfMs(wholeLimitMs, targetRateHz)),
      runFrames_(converter_->targetFrames(frames)),
      decoded_(channels == kept_ ? 0 : static_cast<size_t>(blockFrames * channels)),
      windowCapacity_(blockFrames + 2 * converter_->reach()),
      window_(static_cast<size_t>(windowCapacity_ * kept_)) {
    // No lock is needed for decoding here, since the thread that shares this state starts only as
    // the constructor's last step. Starting it last also means that nothing after it can throw and
    // leave a thread unjoined.
    startSourceAt(0);
    capacity_ = whole_ ? runFrames_ : framesOfMs(readAheadMs, targetRateHz);
    // Left uninitialised: every frame is written before the mixer may read it.
    ring_ = std::make_unique_for_overwrite<float[]>(static_cast<size_t>(capacity_ * kept_));
    made_ = produce(ring_.get(), whole_ ? capacity_ : framesOfMs(headMs, targetRateHz));
    ready_.store(made_, std::memory_order_release);
    if (whole_) {
        // Every output frame is in memory now, so neither the file nor a thread is needed again.
        closeFile();
        return;
    }
    staged_.resize(static_cast<size_t>(framesOfMs(headMs, targetRateHz) * kept_));
    readAhead_ = std::thread([this] { readAhead(); });
}

SoundStream::~SoundStream() {
    if (readAhead_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        // Changing the value is what ends the thread's wait; a notification alone would leave it
        // waiting. The file is closed only after the join, as the thread may be in the middle of a
        // read.
        doorbell_.fetch_add(1, std::memory_order_release);
        doorbell_.notify_all();
        readAhead_.join();
    }
    closeFile();
}

void SoundStream::closeFile() {
    if (file_) sf_close(file_);
    file_ = nullptr;
}

void SoundStream::release(int64_t index) {
    const int64_t before = consumed_.load(std::memory_order_relaxed);
    // Pairs with the acquire in fillSome: the mixer's reads of the old frames are over before the
    // thread writes over them.
    consumed_.store(index, std::memory_order_release);
    if (whole_) return;
    // Rung once per half ring played, so the thread wakes twice per ring and fills half of it.
    const int64_t half = std::max<int64_t>(capacity_ / 2, 1);
    // With a ring of 96000 frames half is 48000, so going from 47900 to 48100 changes the quotient
    // from 0 to 1 and rings, while going on to 48600 does not.
    if (index / half != before / half) {
        doorbell_.fetch_add(1, std::memory_order_release);
        doorbell_.notify_one();
    }
}

void SoundStream::startSourceAt(int64_t sourceFrame) {
    const int64_t frame = std::clamp<int64_t>(sourceFrame, 0, frames_);
    runPosition_ = static_cast<uint64_t>(frame) << 32;
    // The converter reaches back before the first frame it plays.
    windowStart_ = windowEnd_ = std::max<int64_t>(frame - converter_->reach() + 1, 0);
    // A file that cannot seek plays silence to its end rather than the wrong frames.
    sourceEnded_ = windowStart_ >= frames_ ||
                   sf_seek(file_, static_cast<sf_count_t>(windowStart_), SEEK_SET) < 0;
}

void SoundStream::readBlock(int64_t keepFrom) {
    // The clamp covers both ends: near the start of the sound the converter asks for frames before
    // 0, and when going down in rate the next position may lie past all that is held, which
    // empties the window.
    const int64_t from = std::clamp(keepFrom, windowStart_, windowEnd_);
    std::copy(window_.begin() + (from - windowStart_) * kept_,
              window_.begin() + (windowEnd_ - windowStart_) * kept_, window_.begin());
    windowStart_ = from;
    const int64_t held = windowEnd_ - windowStart_;
    // Called from produce, at most 2 * reach - 1 frames are still held, so the window has room for
    // a full block behind them.
    const int64_t want = std::min({blockFrames, windowCapacity_ - held, frames_ - windowEnd_});
    float* end = window_.data() + held * kept_;
    // With no channels to drop, decoded_ is empty and the file is decoded straight into the
    // window.
    float* target = decoded_.empty() ? end : decoded_.data();
    const sf_count_t got = want > 0 ? sf_readf_float(file_, target, want) : 0;
    if (got <= 0) {
        // A file that yields fewer frames than it announced: the rest is silence, so the
        // length stays what open reported.
        sourceEnded_ = true;
        return;
    }
    if (!decoded_.empty()) {
        for (sf_count_t k = 0; k < got; ++k)
            std::copy_n(&decoded_[static_cast<size_t>(k * channels_)], kept_, end + k * kept_);
    }
    // A file of floating-point samples may hold values that are no number or no sound at all:
    // they are silence or the loudest sample, so the converter and the mixer only ever meet
    // numbers (the mixer clamps what it adds up to full scale).
    for (float* sample = end; sample < end + got * kept_; ++sample) {
        // Negated so that a NaN, for which every comparison is false, is caught too. Minus
        // infinity becomes -64.
        if (!(std::abs(*sample) <= loudestSample))
            *sample = std::isnan(*sample) ? 0.0f : std::copysign(loudestSample, *sample);
    }
    windowEnd_ += got;
    if (windowEnd_ >= frames_) sourceEnded_ = true;
}

// Goes on from runPosition_, so successive calls join without a seam. Once the source has ended,
// the converter finds silence beyond the window and the loop still makes the full count; callers
// therefore limit count to what the run has left.
int64_t SoundStream::produce(float* out, int64_t count) {
    const int reach = converter_->reach();
    int64_t made = 0;
    while (made < count) {
        const auto frame = static_cast<int64_t>(runPosition_ >> 32);
        if (frame + reach >= windowEnd_ && !sourceEnded_) {
            readBlock(frame - reach + 1);
            continue;
        }
        // Output frames the window holds every frame for: those short of its end by the reach.
        int64_t n = count - made;
        if (!sourceEnded_) {
            const uint64_t limit = static_cast<uint64_t>(windowEnd_ - reach) << 32;
            // Rounds up to count the positions below the limit. With windowEnd_ 4096, a reach of
            // 16 and a step of half a frame from position 0, the limit is 4080 and n is 8160: the
            // last position, 4079.5, reaches frame 4095, the last one held.
            n = std::min<int64_t>(n,
                                  static_cast<int64_t>((limit - runPosition_ + step_ - 1) / step_));
        }
        float* target = out + made * kept_;
        // addFrame adds to what is there, so the target must start from zero.
        std::fill(target, target + n * kept_, 0.0f);
        const int64_t held = windowEnd_ - windowStart_;
        for (int64_t k = 0; k < n; ++k) {
            converter_->addFrame(window_.data(), held, kept_,
                                 static_cast<int64_t>(runPosition_ >> 32) - windowStart_,
                                 static_cast<uint32_t>(runPosition_ & 0xffffffffu),
                                 target + k * kept_, kept_);
            runPosition_ += step_;
        }
        made += n;
    }
    return made;
}

// Moves the decoder to the new run but leaves the ring, made_ and ready_ to the old one, which the
// mixer may still be playing. If the hold were dropped before startRun, the read-ahead would
// append samples of the new run to the old.
void SoundStream::prepareRun(int64_t sourceFrame, const ReadAheadHold& hold) {
    if (whole_) return;
    if (!hold.owns_lock()) throw std::logic_error("a run is prepared with the read-ahead held");
    startSourceAt(sourceFrame);
    const int64_t run = converter_->targetFrames(frames_ - (runPosition_ >> 32));
    stagedFrames_ =
        produce(staged_.data(), std::min<int64_t>(run, framesOfMs(headMs, targetRateHz_)));
    stagedSourceFrame_ = sourceFrame;
}

int64_t SoundStream::startRun(int64_t sourceFrame, const ReadAheadHold& hold) {
    const int64_t frame = std::clamp<int64_t>(sourceFrame, 0, frames_);
    // The one run of a whole sound stays as it is; the answer is where in it the source frame
    // falls.
    if (whole_) return converter_->targetFrames(frame);
    if (!hold.owns_lock()) throw std::logic_error("a run starts with the read-ahead held");
    if (stagedSourceFrame_ != sourceFrame) prepareRun(sourceFrame, hold);
    std::copy_n(staged_.data(), stagedFrames_ * kept_, ring_.get());
    runFrames_ = converter_->targetFrames(frames_ - frame);
    made_ = stagedFrames_;
    // The staged head is used up: the decoder is about to move past it, so another start at the
    // same frame has to prepare again.
    stagedSourceFrame_ = -1;
    // Relaxed is enough, as the mixer is held off and the thread reads this under the mutex.
    consumed_.store(0, std::memory_order_relaxed);
    ready_.store(made_, std::memory_order_release);
    return 0;
}

void SoundStream::wakeReadAhead() {
    if (whole_) return;
    {
        std::lock_guard lock(mutex_);
        // Cleared so that waitUntilSettled waits for the new run's filling instead of returning on
        // the rest before the move.
        resting_ = false;
    }
    doorbell_.fetch_add(1, std::memory_order_release);
    doorbell_.notify_one();
}

void SoundStream::waitUntilSettled() {
    if (whole_) return;
    std::unique_lock lock(mutex_);
    settled_.wait(lock, [this] { return resting_ || closing_; });
}

// Needs mutex_ held. With a ring of 96000 frames, 95000 made and 48000 consumed, there is room for
// 49000, but only 1000 fit before the ring's end; the next call goes on at slot 0.
bool SoundStream::fillSome() {
    // Output frames converted per hold of the lock, so that a move never waits long for it.
    constexpr int64_t pieceFrames = blockFrames;
    if (made_ >= runFrames_) return false;
    const int64_t room = consumed_.load(std::memory_order_acquire) + capacity_ - made_;
    if (room <= 0) return false;
    const int64_t slot = made_ % capacity_;
    const int64_t count = std::min({room, capacity_ - slot, runFrames_ - made_, pieceFrames});
    made_ += produce(ring_.get() + slot * kept_, count);
    // Published only after the samples are written, so a mixer that sees the new count also sees
    // the frames.
    ready_.store(made_, std::memory_order_release);
    return true;
}

void SoundStream::readAhead() {
    std::unique_lock lock(mutex_);
    while (!closing_) {
        // Read before looking for work: a ring from the mixer after this wakes the wait below.
        const uint32_t bell = doorbell_.load(std::memory_order_acquire);
        while (!closing_ && fillSome()) {
            // Gives a move waiting in holdReadAhead a chance to take the mutex between two pieces.
            lock.unlock();
            lock.lock();
        }
        if (closing_) break;
        resting_ = true;
        settled_.notify_all();
        lock.unlock();
        // Waits without the mutex, so a move can take it while the thread rests. If the doorbell
        // has changed since bell was read, this returns at once.
        doorbell_.wait(bell, std::memory_order_acquire);
        lock.lock();
    }
}

}  // namespace zibbo
