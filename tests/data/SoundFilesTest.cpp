#include "GameFolder.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>

namespace {

const double maxPeak = std::pow(10.0, -1.0 / 20.0);  // -1 dBFS
constexpr double maxDc = 0.002;
constexpr double maxEffectJump = 0.03;  // full scale = 1
constexpr double maxMusicJump = 0.06;   // lossy coding blurs the joint a little
constexpr double levelSpreadDb = 6.0;

double peakOf(const GameFolder::Sound& s) {
    double p = 0;
    for (float v : s.samples) p = std::max(p, double(std::fabs(v)));
    return p;
}

double dcOf(const GameFolder::Sound& s, int channel) {
    double sum = 0;
    for (long f = 0; f < s.frames(); ++f) sum += s.samples[size_t(f * s.channels + channel)];
    return s.frames() ? sum / s.frames() : 0;
}

// The largest step between the last frame and the first, over all channels.
double loopJump(const GameFolder::Sound& s) {
    double jump = 0;
    for (int c = 0; c < s.channels; ++c)
        jump =
            std::max(jump, double(std::fabs(s.samples[size_t(c)] -
                                            s.samples[size_t((s.frames() - 1) * s.channels + c)])));
    return jump;
}

// Loudness while the sound is heard: RMS over the 50 ms windows carrying at least a tenth of
// the loudest window's RMS.
double activeLevelDb(const GameFolder::Sound& s) {
    const long window = s.sampleRate / 20;
    std::vector<double> power;
    for (long start = 0; start + window <= s.frames(); start += window) {
        double sum = 0;
        for (long i = start * s.channels; i < (start + window) * s.channels; ++i)
            sum += double(s.samples[size_t(i)]) * s.samples[size_t(i)];
        power.push_back(sum / double(window * s.channels));
    }
    const double loudest = *std::max_element(power.begin(), power.end());
    double sum = 0;
    int n = 0;
    for (double p : power)
        if (p >= loudest / 100) {
            sum += p;
            ++n;
        }
    return 10 * std::log10(sum / n);
}

GameFolder::Sound effect(const std::string& name) {
    return GameFolder::readSound(
        GameFolder::path("sound\\" + QString::fromStdString(name) + ".wav"));
}

}  // namespace

class Effect : public ::testing::TestWithParam<std::string> {};

TEST_P(Effect, IsSixteenBitPcmWave) {
    const GameFolder::Sound s = effect(GetParam());
    ASSERT_TRUE(s.opened);
    EXPECT_EQ(s.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
    EXPECT_EQ(s.format & SF_FORMAT_SUBMASK, SF_FORMAT_PCM_16);
    EXPECT_EQ(s.channels, 1);
    EXPECT_TRUE(s.sampleRate == 22050 || s.sampleRate == 44100) << s.sampleRate;
    EXPECT_GT(s.frames(), 0);
}

TEST_P(Effect, PeaksBelowOneDecibelWithoutOffset) {
    const GameFolder::Sound s = effect(GetParam());
    ASSERT_TRUE(s.opened);
    EXPECT_LE(peakOf(s), maxPeak);
    EXPECT_LE(std::fabs(dcOf(s, 0)), maxDc);
}

// Effects repeat while their activity runs: the end must meet the start.
TEST_P(Effect, LoopsWithoutAJump) {
    const GameFolder::Sound s = effect(GetParam());
    ASSERT_TRUE(s.opened);
    ASSERT_GT(s.frames(), 1);
    EXPECT_LE(loopJump(s), maxEffectJump);
}

INSTANTIATE_TEST_SUITE_P(Activity, Effect,
                         ::testing::Values("comp", "run", "read", "sleep", "tv", "eat", "swim",
                                           "empty"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name[0] = static_cast<char>(std::toupper(name[0]));
                             return name;
                         });

TEST(Effects, AreEvenlyLoud) {
    std::map<std::string, double> levels;
    for (const char* name : {"comp", "run", "read", "sleep", "tv", "eat", "swim"}) {
        const GameFolder::Sound s = effect(name);
        ASSERT_TRUE(s.opened) << name;
        levels[name] = activeLevelDb(s);
    }
    auto [lo, hi] = std::minmax_element(levels.begin(), levels.end(),
                                        [](auto a, auto b) { return a.second < b.second; });
    EXPECT_LE(hi->second - lo->second, levelSpreadDb)
        << lo->first << " " << lo->second << " dB, " << hi->first << " " << hi->second << " dB";
    EXPECT_GT(lo->second, -30.0) << lo->first << " is too quiet to hear";
}

TEST(Effects, TvLastsPastTheFurthestRandomStart) {
    const GameFolder::Sound s = effect("tv");
    ASSERT_TRUE(s.opened);
    EXPECT_GE(s.seconds(), 33.0);
}

TEST(Effects, EmptyIsShortSilence) {
    const GameFolder::Sound s = effect("empty");
    ASSERT_TRUE(s.opened);
    EXPECT_EQ(peakOf(s), 0.0);
    EXPECT_LE(s.seconds(), 0.5);
}

class Music : public ::testing::TestWithParam<int> {};

TEST_P(Music, IsALongLoopThatMeetsItsStart) {
    const GameFolder::Sound s =
        GameFolder::readSound(GameFolder::path(QString("music\\house%1.ogg").arg(GetParam())));
    ASSERT_TRUE(s.opened);
    EXPECT_GE(s.seconds(), 40.0);
    EXPECT_LE(peakOf(s), maxPeak);
    for (int c = 0; c < s.channels; ++c) EXPECT_LE(std::fabs(dcOf(s, c)), maxDc);
    EXPECT_LE(loopJump(s), maxMusicJump);
    EXPECT_GT(activeLevelDb(s), -30.0);
}

INSTANTIATE_TEST_SUITE_P(House, Music, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "House" + std::to_string(info.param);
                         });
