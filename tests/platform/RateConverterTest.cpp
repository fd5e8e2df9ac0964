/*
 * Checks sample-rate conversion as heard through an opened sound, against two references.
 * ConversionTest writes a sine tone, opens it at a target rate, renders it and compares length,
 * loudness at the end and samples with the formula of the sine. StreamedTest reads its file again
 * with libsndfile, runs the converter directly over all the samples and demands the same values
 * from a voice that plays the sound in blocks, with or without a move. In both, positions in the
 * source are 32.32 fixed-point numbers that grow by the converter's step for each output frame.
 */
#include "platform/audio/RateConverter.h"

#include <gtest/gtest.h>

#include <sndfile.h>
#include <cmath>
#include <numbers>

#include "platform/AudioTestSupport.h"
#include "support/ToneFile.h"

namespace zibbo {
namespace {

using audiotest::renderWhole;
using audiotest::TempFolder;

struct Conversion {
    int sourceRateHz;
    int targetRateHz;
    int channels;
    int64_t ms;  // longer than the sounds kept whole: converted as it is read ahead
};

void PrintTo(const Conversion& c, std::ostream* os) {
    *os << c.sourceRateHz << "->" << c.targetRateHz << "x" << c.channels << " " << c.ms << " ms";
}

class ConversionTest : public ::testing::TestWithParam<Conversion> {
protected:
    ConversionTest() {
        tone.rateHz = GetParam().sourceRateHz;
        tone.channels = GetParam().channels;
        tone.frames = ToneFile::framesFor(tone.rateHz, GetParam().ms) + 7;  // not whole ms
        tone.frequencyHz = 1000.0;
        tone.format = ToneFile::Format::wavFloat;
        tone.write(folder.path() / "tone.wav");
        sound = audiotest::openSound(folder.path() / "tone.wav", GetParam().targetRateHz);
    }

    static constexpr int outputChannels = 2;
    TempFolder folder;
    ToneFile tone;
    std::unique_ptr<SoundStream> sound;
};

TEST_P(ConversionTest, ConvertedSoundKeepsItsFullLength) {
    ASSERT_TRUE(sound);
    const auto output = renderWhole(*sound, outputChannels);
    const auto frames = static_cast<int64_t>(output.size() / outputChannels);
    // Rounds the exact frame count up: 10 frames from 22050 to 48000 Hz would be 21.77, and
    // (480000 + 22049) / 22050 gives 22. One more is accepted below, as the step has 32 fractional
    // bits and its rounding can admit another frame.
    const int64_t exact = (tone.frames * GetParam().targetRateHz + tone.rateHz - 1) / tone.rateHz;
    EXPECT_GE(frames, exact);
    EXPECT_LE(frames, exact + 1);
    const RateConverter converter(tone.rateHz, GetParam().targetRateHz);
    EXPECT_EQ(frames, converter.targetFrames(tone.frames));

    // The tone goes on to the very end: the last 5 ms are as loud as the rest.
    const int64_t tail = GetParam().targetRateHz / 200;
    for (int j = 0; j < outputChannels; ++j) {
        double sum = 0.0;
        for (int64_t k = frames - tail; k < frames; ++k) {
            const float v = output[static_cast<size_t>(k * outputChannels + j)];
            sum += v * v;
        }
        // A steady sine has an rms of its amplitude over the square root of two; a tail padded
        // with silence pulls it down.
        EXPECT_GT(std::sqrt(sum / static_cast<double>(tail)), 0.3) << "channel " << j;
    }
}

TEST_P(ConversionTest, ConvertedToneIsTheSameToneAtTheNewRate) {
    ASSERT_TRUE(sound);
    const auto output = renderWhole(*sound, outputChannels);
    const auto frames = static_cast<int64_t>(output.size() / outputChannels);
    // Near either end the filter sees the silence around the sound.
    const RateConverter converter(tone.rateHz, GetParam().targetRateHz);
    // The filter's reach counts source frames, so it is scaled to output frames; the 2 covers what
    // the division drops.
    const int64_t margin =
        converter.reach() * static_cast<int64_t>(GetParam().targetRateHz) / tone.rateHz + 2;
    double worst = 0.0;
    for (int64_t k = margin; k < frames - margin; ++k) {
        // Dividing by 2^32 turns the step into source frames: from 22050 to 44100 Hz it is 0.5, so
        // output frame 10 is compared with the tone at source frame 5.
        const double sourceFrame =
            static_cast<double>(k) * static_cast<double>(sound->step()) / 4294967296.0;
        for (int j = 0; j < outputChannels; ++j) {
            // A mono sound must come out alike on both outputs, so output 1 is compared with
            // channel 0. In a stereo file channel 1 has twice the frequency, which exposes swapped
            // channels.
            const int c = std::min(j, tone.channels - 1);
            const double expected =
                tone.amplitude * std::sin(2.0 * std::numbers::pi * tone.frequencyHz * (c + 1) *
                                          sourceFrame / tone.rateHz);
            worst = std::max(
                worst, std::abs(output[static_cast<size_t>(k * outputChannels + j)] - expected));
        }
    }
    EXPECT_LT(worst, 2e-4);  // below -68 dB of the tone
}

INSTANTIATE_TEST_SUITE_P(
    RatePairs, ConversionTest,
    ::testing::Values(Conversion{22050, 48000, 1, 250}, Conversion{44100, 48000, 2, 250},
                      Conversion{96000, 48000, 2, 250}, Conversion{8000, 44100, 1, 250},
                      Conversion{11025, 44100, 2, 250}, Conversion{48000, 44100, 1, 250},
                      Conversion{48000, 48000, 2, 250}, Conversion{22050, 44100, 1, 7000},
                      Conversion{48000, 44100, 2, 6000}),
    [](const auto& info) {
        const Conversion& c = info.param;
        return "From" + std::to_string(c.sourceRateHz) + "To" + std::to_string(c.targetRateHz) +
               (c.channels == 1 ? "Mono" : "Stereo") + std::to_string(c.ms) + "ms";
    });

struct Streamed {
    const char* name;
    int sourceRateHz;
    int targetRateHz;
    int channels;
    int64_t moveTo;  // a source frame the voice moves to after a while, or -1
};

void PrintTo(const Streamed& s, std::ostream* os) { *os << s.name; }

class StreamedTest : public ::testing::TestWithParam<Streamed> {};

// A long sound is converted as it is read, a block at a time, and from anywhere after a move;
// every frame must be what converting the whole sound at once gives.
TEST_P(StreamedTest, StreamedConversionGivesTheFramesOfTheWholeSound) {
    const Streamed& p = GetParam();
    TempFolder folder;
    ToneFile tone;
    tone.rateHz = p.sourceRateHz;
    tone.channels = p.channels;
    tone.frames = ToneFile::framesFor(tone.rateHz, 7000) + 11;
    tone.frequencyHz = 3000.0;
    tone.format = ToneFile::Format::wavFloat;
    tone.write(folder.path() / "tone.wav");
    const auto sound = audiotest::openSound(folder.path() / "tone.wav", p.targetRateHz);
    ASSERT_TRUE(sound);
    ASSERT_FALSE(sound->isWhole());

    // The whole sound at once, as the file holds it.
    SF_INFO info{};
    SNDFILE* file = sf_open((folder.path() / "tone.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    std::vector<float> source(static_cast<size_t>(tone.frames * tone.channels));
    ASSERT_EQ(sf_readf_float(file, source.data(), tone.frames), tone.frames);
    sf_close(file);
    const RateConverter converter(p.sourceRateHz, p.targetRateHz);
    // Gives the reference for output frame k after a start: the start fills the upper 32 bits, k
    // steps are added, and the sum splits into a whole frame and a fraction. With a step of one
    // half, k = 3 from frame 1000 gives frame 1001 and fraction 0x80000000.
    auto expected = [&](int64_t sourceFrame, int64_t k, int channel) {
        float frame[2] = {0.0f, 0.0f};
        const uint64_t position = (static_cast<uint64_t>(sourceFrame) << 32) +
                                  static_cast<uint64_t>(k) * converter.step();
        converter.addFrame(source.data(), tone.frames, tone.channels,
                           static_cast<int64_t>(position >> 32),
                           static_cast<uint32_t>(position & 0xffffffffu), frame, tone.channels);
        return frame[channel];
    };

    Voice voice;
    voice.setSound(sound.get());
    int64_t start = 0;
    if (p.moveTo >= 0) {
        std::vector<float> played(static_cast<size_t>(30000 * tone.channels));
        // The read-ahead has to settle first, or the mix below could run dry and return fewer than
        // 30000 frames.
        sound->waitUntilSettled();
        voice.play();
        ASSERT_EQ(voice.mixInto(played.data(), 30000, tone.channels), 30000);
        audiotest::moveVoice(voice, *sound, p.moveTo);
        start = p.moveTo;
    }
    const auto output = audiotest::renderRest(voice, tone.channels, 1009);
    const auto frames = static_cast<int64_t>(output.size()) / tone.channels;
    // A move restarts the count with a zero fraction, so the length follows from the frames left
    // after the start.
    ASSERT_EQ(frames, converter.targetFrames(tone.frames - start));
    for (int64_t k = 0; k < frames; ++k) {
        for (int c = 0; c < tone.channels; ++c) {
            // Compared without a tolerance: neither the edge of a block nor the place where
            // reading resumed may change a value.
            ASSERT_EQ(output[static_cast<size_t>(k * tone.channels + c)], expected(start, k, c))
                << "output frame " << k << ", channel " << c;
        }
    }
}

// The moves go both ways: 30000 output frames cover about 27562 source frames from 44100 to 48000
// Hz, so 132307 lies ahead, and about 65306 from 96000 to 44100 Hz, so 1000 lies behind.
INSTANTIATE_TEST_SUITE_P(Sounds, StreamedTest,
                         ::testing::Values(Streamed{"UpMono", 22050, 44100, 1, -1},
                                           Streamed{"UpStereoMovedIntoTheMiddle", 44100, 48000, 2,
                                                    3 * 44100 + 7},
                                           Streamed{"DownStereo", 48000, 44100, 2, -1},
                                           Streamed{"DownMonoMovedBack", 96000, 44100, 1, 1000},
                                           Streamed{"SameRate", 44100, 44100, 2, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zibbo
