#include "LoudnessMeter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int meterRate = 48000;

// A 997 Hz tone, the frequency EBU R 128 is calibrated at, of peak `amplitude`.
LoopBuffer tone(int channels, double amplitude, double seconds = 4.0) {
    LoopBuffer b(meterRate, channels, seconds);
    for (long f = 0; f < b.frames(); ++f)
        for (int c = 0; c < channels; ++c)
            b.at(f, c) = static_cast<float>(amplitude * std::sin(2 * M_PI * 997.0 * f / meterRate));
    return b;
}

}  // namespace

// A full-scale 997 Hz tone reads -3.01 LUFS on one channel, so 0 LUFS on both; it scales with
// the level.
TEST(LoudnessMeter, ReadsAToneAsTheStandardSays) {
    const LoudnessMeter::Reading r = LoudnessMeter::measure(tone(2, 0.1));
    EXPECT_NEAR(r.integratedLufs, -20.0, 0.1);
    EXPECT_NEAR(r.truePeakDb, -20.0, 0.2);
}

TEST(LoudnessMeter, CountsAMonoSoundOnBothSpeakers) {
    EXPECT_NEAR(LoudnessMeter::measure(tone(1, 0.1)).integratedLufs,
                LoudnessMeter::measure(tone(2, 0.1)).integratedLufs, 0.05);
}

class LoudnessTargets : public ::testing::TestWithParam<double> {};

TEST_P(LoudnessTargets, AreReached) {
    LoopBuffer b = tone(2, 0.3);
    std::string reason;
    ASSERT_TRUE(LoudnessMeter::bringTo(b, GetParam(), -1.0, 0.5, reason)) << reason;
    EXPECT_NEAR(LoudnessMeter::measure(b).integratedLufs, GetParam(), 0.05);
}

INSTANTIATE_TEST_SUITE_P(Lufs, LoudnessTargets, ::testing::Values(-30.0, -20.0, -14.0),
                         [](const auto& info) {
                             return "Minus" + std::to_string(static_cast<int>(-info.param));
                         });

// A tone peaking at -26 dBFS with one click at -20 dBFS: 20 dB louder, the click would pass the
// -1 dBTP ceiling by about a decibel.
LoopBuffer spiky() {
    LoopBuffer b = tone(1, 0.05);
    b.at(1000, 0) = 0.1f;
    return b;
}

TEST(LoudnessMeter, HoldsASpikySoundUnderTheCeilingWithinItsGive) {
    LoopBuffer b = spiky();
    const double before = LoudnessMeter::measure(b).integratedLufs;
    std::string reason;
    const double target = before + 20;
    ASSERT_TRUE(LoudnessMeter::bringTo(b, target, -1.0, 2.0, reason)) << reason;
    const LoudnessMeter::Reading r = LoudnessMeter::measure(b);
    EXPECT_LE(r.truePeakDb, -1.0 + 0.01);
    EXPECT_GE(r.integratedLufs, target - 2.0 - 0.01);
    EXPECT_LT(r.integratedLufs, target - 0.1);
}

TEST(LoudnessMeter, RefusesWhatItCannotBringToItsLevel) {
    LoopBuffer b = spiky();
    const std::vector<float> before = b.samples();
    const double target = LoudnessMeter::measure(b).integratedLufs + 20;
    std::string reason;
    EXPECT_FALSE(LoudnessMeter::bringTo(b, target, -1.0, 0.2, reason));
    EXPECT_NE(reason.find("peaks"), std::string::npos) << reason;
    EXPECT_EQ(b.samples(), before);

    LoopBuffer silence(meterRate, 2, 2.0);
    EXPECT_FALSE(LoudnessMeter::bringTo(silence, -20, -1, 1, reason));
    EXPECT_EQ(reason, "is silent");
}
