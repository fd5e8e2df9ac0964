/*
 * Computes a sine tone and has libsndfile encode it in the chosen format. The writer fills
 * interleaved blocks from the same pure sample function that callers can use to work out the
 * expected value of a frame.
 */
#include "support/ToneFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace zibbo {

namespace {

// libsndfile wants the container and the encoding joined in one number. 0 names neither.
int formatCode(ToneFile::Format format) {
    switch (format) {
        case ToneFile::Format::wav16:
            return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        case ToneFile::Format::wavFloat:
            return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        case ToneFile::Format::flac:
            return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        case ToneFile::Format::oggVorbis:
            return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        case ToneFile::Format::mp3:
            return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    return 0;
}

}  // namespace

// Starts at 0 for frame 0. With the defaults, frame 25 is almost a quarter turn in, so the value
// is close to 0.5.
float ToneFile::sampleAt(int64_t frame, int channel) const {
    const double phase =
        2.0 * std::numbers::pi * frequencyHz * (channel + 1) * static_cast<double>(frame) / rateHz;
    return static_cast<float>(amplitude * std::sin(phase));
}

void ToneFile::write(const std::filesystem::path& path) const {
    SF_INFO info{};
    info.samplerate = rateHz;
    info.channels = channels;
    info.format = formatCode(format);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        // No handle exists yet, so the error is asked for with null.
        throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    }
    // Small blocks: the Vorbis encoder fails on very large writes.
    constexpr int64_t block = 4096;
    std::vector<float> samples(static_cast<size_t>(block * channels));
    for (int64_t done = 0; done < frames; done += block) {
        // The last block may be short: 44100 frames make ten blocks of 4096 and one of 3140.
        const int64_t count = std::min(block, frames - done);
        for (int64_t i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                samples[static_cast<size_t>(i * channels + c)] = sampleAt(done + i, c);
            }
        }
        if (sf_writef_float(file, samples.data(), count) != count) {
            // Read before the close, which ends the handle's life.
            const std::string error = sf_strerror(file);
            sf_close(file);
            throw std::runtime_error("cannot write " + path.string() + ": " + error);
        }
    }
    sf_close(file);
}

}  // namespace zibbo
