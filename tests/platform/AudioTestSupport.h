#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundStream.h"
#include "platform/audio/Voice.h"

namespace zibbo::audiotest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        static int count = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("zibbo-audio-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(path_ / "sound");
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Polls a condition that real-time playing will make true; generous, for a busy machine.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Opens a sound for a device at `targetRateHz`; fails the test when it cannot.
inline std::unique_ptr<SoundStream> openSound(const std::filesystem::path& path, int targetRateHz) {
    std::string error;
    auto sound = SoundStream::open(path, targetRateHz, error);
    EXPECT_TRUE(sound) << error;
    return sound;
}

// Moves a voice to a source frame as the player does, the mixer being this thread.
inline void moveVoice(Voice& voice, SoundStream& sound, int64_t frame) {
    auto hold = sound.holdReadAhead();
    sound.prepareRun(frame, hold);
    voice.moveTo(frame, sound.startRun(frame, hold));
    hold.unlock();
    sound.wakeReadAhead();
}

// Plays a voice to its end, as the device's callback would, block by block.
inline std::vector<float> renderRest(Voice& voice, int outputChannels, int blockFrames = 512) {
    voice.play();
    std::vector<float> output;
    std::vector<float> block(static_cast<size_t>(blockFrames * outputChannels));
    while (voice.isPlaying()) {
        std::fill(block.begin(), block.end(), 0.0f);
        const int frames = voice.mixInto(block.data(), blockFrames, outputChannels);
        output.insert(output.end(), block.begin(), block.begin() + frames * outputChannels);
        if (frames == 0 && voice.isPlaying()) std::this_thread::yield();  // read-ahead behind
    }
    return output;
}

// Plays a whole sound through a voice, block by block.
inline std::vector<float> renderWhole(SoundStream& sound, int outputChannels,
                                      int blockFrames = 512) {
    Voice voice;
    voice.setSound(&sound);
    return renderRest(voice, outputChannels, blockFrames);
}

// Records what the device plays, from its mixing callback: the left channel of every buffer.
// Room for a minute is kept from the start, so the callback never allocates; what comes after
// is dropped and said so.
class OutputRecorder : public AudioDevice::OutputTap {
public:
    static constexpr size_t roomFrames = 60 * 48000;

    explicit OutputRecorder(AudioDevice& device) : device_(device) {
        left_.reserve(roomFrames);
        device_.setOutputTap(this);
    }
    ~OutputRecorder() override { device_.setOutputTap(nullptr); }
    OutputRecorder(const OutputRecorder&) = delete;
    OutputRecorder& operator=(const OutputRecorder&) = delete;

    void take(const float* samples, int frames, int channels) override {
        for (int k = 0; k < frames; ++k) {
            if (left_.size() == roomFrames) {
                full_ = true;
                return;
            }
            left_.push_back(samples[k * channels]);
        }
    }

    size_t frames() const {
        AudioDevice::Lock lock(device_);
        return left_.size();
    }
    // What was played so far; fails the test if some of it was dropped.
    std::vector<float> left() const {
        AudioDevice::Lock lock(device_);
        EXPECT_FALSE(full_) << "the recording overflowed";
        return left_;
    }

private:
    AudioDevice& device_;
    std::vector<float> left_;
    bool full_ = false;
};

}  // namespace zibbo::audiotest
