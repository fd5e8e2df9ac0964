/*
 * Decodes a sound file through libsndfile into one buffer allocated at opening, with ready_
 * marking how many frames may be read. open() decodes the head itself, then either closes the file
 * or leaves it to decodeRest() on a thread, the only writer from then on. The release store of
 * ready_ after each chunk pairs with the acquire load in framesReady(), so a reader staying below
 * that count sees finished samples.
 */
#include "platform/audio/DecodedSound.h"

#include <sndfile.h>

#include <algorithm>
#include <limits>

namespace zibbo {

namespace {

// Keeps fixed-point positions within 64 bits.
constexpr int64_t maxFrames = std::numeric_limits<int32_t>::max();
constexpr int maxChannels = 64;

}  // namespace

std::unique_ptr<DecodedSound> DecodedSound::open(const std::filesystem::path& path,
                                                 std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    const char* problem = nullptr;
    if (info.samplerate <= 0) {
        problem = "the file has no sample rate";
    } else if (info.channels <= 0 || info.channels > maxChannels) {
        problem = "the file has an unsupported number of channels";
    } else if (info.frames < 0 || info.frames > maxFrames) {
        problem = "the file's length is unknown or too long";
    }
    if (problem) {
        sf_close(file);
        error = problem;
        return nullptr;
    }
    std::unique_ptr<DecodedSound> sound(
        new DecodedSound(file, info.frames, info.channels, info.samplerate));
    // At 44100 Hz the limit is 220500 frames; a longer sound gets a head of 22050.
    const int64_t wholeLimit = wholeDecodeLimitMs * info.samplerate / 1000;
    const int64_t head =
        info.frames <= wholeLimit ? info.frames : headDecodeMs * info.samplerate / 1000;
    if (!sound->decodeUntil(head)) {
        sound->finishEarly();
    } else if (sound->framesReady() == sound->frames()) {
        sound->closeFile();
    } else {
        // The raw pointer stays valid: returning the unique_ptr does not move the object, and the
        // destructor joins the thread before the members go.
        sound->decoder_ = std::thread([s = sound.get()] { s->decodeRest(); });
    }
    error.clear();
    return sound;
}

DecodedSound::DecodedSound(sf_private_tag* file, int64_t frames, int channels, int rateHz)
    : file_(file),
      frames_(frames),
      channels_(channels),
      rateHz_(rateHz),
      // Left uninitialised: zero-filling a long piece of music would cost the caller time.
      samples_(std::make_unique_for_overwrite<float[]>(static_cast<size_t>(frames * channels))) {}

DecodedSound::~DecodedSound() {
    // The flag stops decodeUntil() before its next chunk, so the join need not wait for the whole
    // file; only after it may the file close.
    cancelled_.store(true);
    if (decoder_.joinable()) decoder_.join();
    closeFile();
}

bool DecodedSound::decodeUntil(int64_t until) {
    int64_t ready = ready_.load(std::memory_order_relaxed);
    while (ready < until) {
        // Cancelling counts as success, so decodeRest() does not fill the remainder with silence.
        if (cancelled_.load(std::memory_order_relaxed)) return true;
        const int64_t want = std::min(chunkFrames, until - ready);
        const sf_count_t got = sf_readf_float(file_, samples_.get() + ready * channels_, want);
        if (got <= 0) return false;
        ready += got;
        ready_.store(ready, std::memory_order_release);
    }
    return true;
}

// A file that yields fewer frames than it announced: the rest is silence, so the length
// stays what open reported.
void DecodedSound::finishEarly() {
    const int64_t ready = ready_.load(std::memory_order_relaxed);
    std::fill(samples_.get() + ready * channels_, samples_.get() + frames_ * channels_, 0.0f);
    // Published only after the fill, so readers never meet uninitialised samples.
    ready_.store(frames_, std::memory_order_release);
    closeFile();
}

void DecodedSound::decodeRest() {
    if (!decodeUntil(frames_)) {
        finishEarly();
        return;
    }
    if (framesReady() == frames_) closeFile();
}

void DecodedSound::waitUntilDecoded() {
    if (decoder_.joinable()) decoder_.join();
}

void DecodedSound::closeFile() {
    if (file_) sf_close(file_);
    // Cleared so that the destructor's call does not close the file twice.
    file_ = nullptr;
}

}  // namespace zibbo
