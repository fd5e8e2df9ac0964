#pragma once

#include <cstdint>
#include <filesystem>

namespace zibbo {

// A sine tone written as a sound file: our own test sounds, for the audio tests and benches.
// Channel c sounds at (c + 1) times the frequency, so the channels can be told apart.
struct ToneFile {
    enum class Format { wav16, wavFloat, flac, oggVorbis, mp3 };

    int rateHz = 44100;
    int channels = 1;
    int64_t frames = 44100;
    double frequencyHz = 440.0;
    double amplitude = 0.5;  // of full scale
    Format format = Format::wav16;

    static int64_t framesFor(int rateHz, int64_t ms) { return rateHz * ms / 1000; }

    // Throws std::runtime_error when the file cannot be written.
    void write(const std::filesystem::path& path) const;
    // The value written for a frame and channel, before any encoding loss.
    float sampleAt(int64_t frame, int channel) const;
};

}  // namespace zibbo
