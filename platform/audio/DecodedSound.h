#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

struct sf_private_tag;

namespace zibbo {

// A sound file decoded to interleaved float samples at its own rate and channel count.
// Opening decodes only the head of a long file; a decoder thread fills in the rest while
// the sound may already be playing, so opening a long piece of music does not stall the
// caller. The frame count is known exactly from the moment it opens.
class DecodedSound {
public:
    // Sounds up to this long are decoded whole while opening.
    static constexpr int64_t wholeDecodeLimitMs = 5000;
    // Of a longer sound, this much is decoded while opening; the thread does the rest.
    static constexpr int64_t headDecodeMs = 500;
    static constexpr int64_t chunkFrames = 8192;

    // Null on failure, with `error` saying why.
    static std::unique_ptr<DecodedSound> open(const std::filesystem::path& path,
                                              std::string& error);

    ~DecodedSound();
    DecodedSound(const DecodedSound&) = delete;
    DecodedSound& operator=(const DecodedSound&) = delete;

    int64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    int rateHz() const { return rateHz_; }
    int64_t lengthMs() const { return frames_ * 1000 / rateHz_; }
    const float* samples() const { return samples_.get(); }
    // Frames from the start that hold their final values; safe from any thread.
    int64_t framesReady() const { return ready_.load(std::memory_order_acquire); }
    // Blocks until the whole sound is decoded.
    void waitUntilDecoded();

private:
    DecodedSound(sf_private_tag* file, int64_t frames, int channels, int rateHz);
    // Decodes up to `until` frames; false when the file ended or failed early.
    bool decodeUntil(int64_t until);
    void finishEarly();
    void decodeRest();
    void closeFile();

    sf_private_tag* file_;
    int64_t frames_;
    int channels_;
    int rateHz_;
    std::unique_ptr<float[]> samples_;
    std::atomic<int64_t> ready_{0};
    std::atomic<bool> cancelled_{false};
    std::thread decoder_;
};

}  // namespace zibbo
