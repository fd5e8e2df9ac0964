/*
 * Checks that DecodedSound knows a file's rate, channels and exact length as soon as it is opened,
 * ends up with the right samples, and refuses files that hold no sound. A ToneFile writes a tone
 * into a fresh folder, and its own sampleAt then serves as the reference for what was decoded.
 * Order matters: open gives the totals, but the samples are compared only after waitUntilDecoded,
 * when framesReady has reached the full length. Bad input must give a null result and a reason.
 */
#include "platform/audio/DecodedSound.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/AudioTestSupport.h"
#include "platform/audio/ToneFile.h"

namespace zibbo {
namespace {

using audiotest::TempFolder;
using Format = ToneFile::Format;

// The name doubles as the file name and, with its dot replaced, as the test's name, so it has to
// be unique in the table.
struct Encoding {
    const char* name;
    Format format;
    int rateHz;
    int channels;
    int64_t frames;
    bool lossless;
};

void PrintTo(const Encoding& e, std::ostream* os) { *os << e.name; }

class EncodingTest : public ::testing::TestWithParam<Encoding> {};

TEST_P(EncodingTest, OpensWithTheExactFrameCountAndDecodesTheTone) {
    const Encoding& e = GetParam();
    TempFolder folder;
    ToneFile tone;
    tone.rateHz = e.rateHz;
    tone.channels = e.channels;
    tone.frames = e.frames;
    tone.format = e.format;
    const auto path = folder.path() / e.name;
    tone.write(path);

    std::string error;
    const auto sound = DecodedSound::open(path, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->frames(), e.frames);
    EXPECT_EQ(sound->rateHz(), e.rateHz);
    EXPECT_EQ(sound->channels(), e.channels);
    sound->waitUntilDecoded();
    ASSERT_EQ(sound->framesReady(), e.frames);

    for (int c = 0; c < e.channels; ++c) {
        double worst = 0.0;
        double sum = 0.0;
        // Lossy codecs smear the edges: judge them by their middle half.
        const int64_t from = e.frames / 4;
        // For the 9601 frames of tone.ogg this judges frames 2400 to 7200, `to` itself being left
        // out.
        const int64_t to = e.frames - e.frames / 4;
        for (int64_t k = from; k < to; ++k) {
            const float v = sound->samples()[k * e.channels + c];
            worst = std::max(worst, static_cast<double>(std::abs(v - tone.sampleAt(k, c))));
            sum += v * v;
        }
        if (e.lossless) {
            // Leaves room for one step of a 16-bit sample.
            EXPECT_LE(worst, 1.0 / 32767) << "channel " << c;
        } else {
            // A lossy codec need not keep the waveform sample by sample, so only loudness is
            // compared: a sine's RMS is its amplitude divided by the square root of 2.
            const double rms = std::sqrt(sum / static_cast<double>(to - from));
            EXPECT_NEAR(rms, tone.amplitude / std::sqrt(2.0), 0.05) << "channel " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, EncodingTest,
    ::testing::Values(Encoding{"pcm16.wav", Format::wav16, 44100, 1, 6620, true},
                      Encoding{"float.wav", Format::wavFloat, 11025, 2, 1103, true},
                      Encoding{"tone.flac", Format::flac, 22050, 2, 4411, true},
                      Encoding{"tone.ogg", Format::oggVorbis, 48000, 2, 9601, false},
                      Encoding{"tone.mp3", Format::mp3, 44100, 2, 13230, false},
                      Encoding{"low.mp3", Format::mp3, 22050, 1, 4410, false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "pcm16.wav" becomes
        // "pcm16_wav".
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == '.') ch = '_';
        }
        return name;
    });

TEST(DecodedSoundTest, LongSoundDecodesInTheBackgroundToTheSameSamples) {
    TempFolder folder;
    ToneFile tone;
    tone.rateHz = 22050;
    tone.frames = 12 * 22050 + 5;
    tone.format = Format::wav16;
    tone.write(folder.path() / "long.wav");

    std::string error;
    const auto sound = DecodedSound::open(folder.path() / "long.wav", error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->frames(), tone.frames);
    // Checked before the wait: open itself must already have decoded the head of the sound.
    EXPECT_GE(sound->framesReady(), DecodedSound::headDecodeMs * tone.rateHz / 1000);
    sound->waitUntilDecoded();
    ASSERT_EQ(sound->framesReady(), tone.frames);
    for (int64_t k = 0; k < tone.frames; ++k) {
        ASSERT_NEAR(sound->samples()[k], tone.sampleAt(k, 0), 1.0 / 32767) << "frame " << k;
    }
}

struct BadFile {
    const char* name;
    // Not used for a directory. The truncated header passes its length, 16, because the zero bytes
    // inside would otherwise end the string early.
    std::string bytes;
    bool directory;
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, FileThatIsNoSoundFailsWithAReason) {
    TempFolder folder;
    const auto path = folder.path() / "sound" / "bad.wav";
    if (GetParam().directory) {
        std::filesystem::create_directories(path);
    } else {
        audiotest::writeBytes(path, GetParam().bytes);
    }
    std::string error;
    EXPECT_EQ(DecodedSound::open(path, error), nullptr);
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(BadFile{"Empty", "", false},
                      BadFile{"Text", "this is not a sound, only some words in a file\n", false},
                      BadFile{"TruncatedHeader", std::string("RIFF\x24\x08\0\0WAVEfmt ", 16),
                              false},
                      BadFile{"Directory", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zibbo
