#include "platform/audio/RateConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/AudioTestSupport.h"
#include "platform/audio/ToneFile.h"

namespace zibbo {
namespace {

using audiotest::renderWhole;
using audiotest::TempFolder;

struct Conversion {
    int sourceRateHz;
    int targetRateHz;
    int channels;
};

void PrintTo(const Conversion& c, std::ostream* os) {
    *os << c.sourceRateHz << "->" << c.targetRateHz << "x" << c.channels;
}

class ConversionTest : public ::testing::TestWithParam<Conversion> {
protected:
    ConversionTest() {
        tone.rateHz = GetParam().sourceRateHz;
        tone.channels = GetParam().channels;
        tone.frames = ToneFile::framesFor(tone.rateHz, 250) + 7;  // not a whole number of ms
        tone.frequencyHz = 1000.0;
        tone.format = ToneFile::Format::wavFloat;
        tone.write(folder.path() / "tone.wav");
        std::string error;
        sound = DecodedSound::open(folder.path() / "tone.wav", error);
    }

    TempFolder folder;
    ToneFile tone;
    std::unique_ptr<DecodedSound> sound;
    static constexpr int outputChannels = 2;
};

TEST_P(ConversionTest, ConvertedSoundKeepsItsFullLength) {
    ASSERT_TRUE(sound);
    const RateConverter converter(tone.rateHz, GetParam().targetRateHz);
    const auto output = renderWhole(*sound, converter, outputChannels);
    const auto frames = static_cast<int64_t>(output.size() / outputChannels);
    const int64_t exact = (tone.frames * GetParam().targetRateHz + tone.rateHz - 1) / tone.rateHz;
    EXPECT_GE(frames, exact);
    EXPECT_LE(frames, exact + 1);
    EXPECT_EQ(frames, converter.targetFrames(tone.frames));

    // The tone goes on to the very end: the last 5 ms are as loud as the rest.
    const int64_t tail = GetParam().targetRateHz / 200;
    for (int j = 0; j < outputChannels; ++j) {
        double sum = 0.0;
        for (int64_t k = frames - tail; k < frames; ++k) {
            const float v = output[static_cast<size_t>(k * outputChannels + j)];
            sum += v * v;
        }
        EXPECT_GT(std::sqrt(sum / static_cast<double>(tail)), 0.3) << "channel " << j;
    }
}

TEST_P(ConversionTest, ConvertedToneIsTheSameToneAtTheNewRate) {
    ASSERT_TRUE(sound);
    const RateConverter converter(tone.rateHz, GetParam().targetRateHz);
    const auto output = renderWhole(*sound, converter, outputChannels);
    const auto frames = static_cast<int64_t>(output.size() / outputChannels);
    // Near either end the filter sees the silence around the sound.
    const int64_t margin =
        converter.reach() * static_cast<int64_t>(GetParam().targetRateHz) / tone.rateHz + 2;
    double worst = 0.0;
    for (int64_t k = margin; k < frames - margin; ++k) {
        const double sourceFrame =
            static_cast<double>(k) * static_cast<double>(converter.step()) / 4294967296.0;
        for (int j = 0; j < outputChannels; ++j) {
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

INSTANTIATE_TEST_SUITE_P(RatePairs, ConversionTest,
                         ::testing::Values(Conversion{22050, 48000, 1}, Conversion{44100, 48000, 2},
                                           Conversion{96000, 48000, 2}, Conversion{8000, 44100, 1},
                                           Conversion{11025, 44100, 2}, Conversion{48000, 44100, 1},
                                           Conversion{48000, 48000, 2}),
                         [](const ::testing::TestParamInfo<Conversion>& info) {
                             const Conversion& c = info.param;
                             return "From" + std::to_string(c.sourceRateHz) + "To" +
                                    std::to_string(c.targetRateHz) +
                                    (c.channels == 1 ? "Mono" : "Stereo");
                         });

class VoiceTest : public ::testing::Test {
protected:
    VoiceTest() {
        tone.rateHz = 22050;
        tone.frames = 4000;
        tone.format = ToneFile::Format::wavFloat;
        tone.write(folder.path() / "tone.wav");
        std::string error;
        sound = DecodedSound::open(folder.path() / "tone.wav", error);
    }

    TempFolder folder;
    ToneFile tone;
    std::unique_ptr<DecodedSound> sound;
    RateConverter converter{22050, 48000};
};

TEST_F(VoiceTest, StoppedVoiceResumesWithoutLosingAFrame) {
    ASSERT_TRUE(sound);
    const auto whole = renderWhole(*sound, converter, 2, 300);

    Voice voice;
    voice.setSound(sound.get(), &converter);
    voice.play();
    std::vector<float> pieces(whole.size() + 2000, 0.0f);
    int done = voice.mixInto(pieces.data(), 1000, 2);
    voice.stop();
    EXPECT_EQ(voice.mixInto(pieces.data() + done * 2, 1000, 2), 0);
    voice.play();
    while (voice.isPlaying()) done += voice.mixInto(pieces.data() + done * 2, 777, 2);
    ASSERT_EQ(static_cast<size_t>(done * 2), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(pieces[i], whole[i]) << "sample " << i;
    EXPECT_EQ(voice.frame(), tone.frames);
}

TEST_F(VoiceTest, SeekIsClampedToTheSoundAndAFinishedVoiceAddsNothing) {
    ASSERT_TRUE(sound);
    Voice voice;
    voice.setSound(sound.get(), &converter);
    voice.seekFrame(-5);
    EXPECT_EQ(voice.frame(), 0);
    voice.seekFrame(tone.frames + 100);
    EXPECT_EQ(voice.frame(), tone.frames);
    voice.play();
    std::vector<float> block(1024, 0.0f);
    EXPECT_EQ(voice.mixInto(block.data(), 512, 2), 0);
    EXPECT_FALSE(voice.isPlaying());
    for (float v : block) ASSERT_EQ(v, 0.0f);
}

TEST_F(VoiceTest, VoiceAddsToWhatIsAlreadyInTheBuffer) {
    ASSERT_TRUE(sound);
    const RateConverter same(22050, 22050);
    Voice voice;
    voice.setSound(sound.get(), &same);
    voice.play();
    std::vector<float> block(200, 0.25f);
    ASSERT_EQ(voice.mixInto(block.data(), 100, 2), 100);
    for (int k = 0; k < 100; ++k) {
        EXPECT_FLOAT_EQ(block[static_cast<size_t>(2 * k)], 0.25f + sound->samples()[k]);
        EXPECT_FLOAT_EQ(block[static_cast<size_t>(2 * k + 1)], 0.25f + sound->samples()[k]);
    }
}

}  // namespace
}  // namespace zibbo
