#include "LoopFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int toneRate = 44100;

// A loop of whole cycles of a tone, so the tone itself joins without a step.
LoopBuffer loopedTone(double hz, int rateHz = toneRate, double seconds = 1.0) {
    LoopBuffer b(rateHz, 1, seconds);
    for (long f = 0; f < b.frames(); ++f)
        b.at(f, 0) = static_cast<float>(0.5 * std::sin(2 * M_PI * hz * f / rateHz));
    return b;
}

double rmsOf(const LoopBuffer& b) {
    double sum = 0;
    for (float v : b.samples()) sum += double(v) * v;
    return std::sqrt(sum / double(b.samples().size()));
}

double gainDb(const LoopBuffer& in, const LoopBuffer& out) {
    return 20 * std::log10(rmsOf(out) / rmsOf(in));
}

}  // namespace

struct Band {
    const char* name;
    double hz;
    double minDb;
    double maxDb;
};

class MusicBand : public ::testing::TestWithParam<Band> {};

// The music keeps 20 Hz to 16 kHz.
TEST_P(MusicBand, PassesOrStopsATone) {
    const LoopBuffer in = loopedTone(GetParam().hz);
    LoopBuffer out = in;
    LoopFilter::bandLimit(out, 20, 16000);
    const double g = gainDb(in, out);
    EXPECT_GE(g, GetParam().minDb);
    EXPECT_LE(g, GetParam().maxDb);
}

INSTANTIATE_TEST_SUITE_P(Tones, MusicBand,
                         ::testing::Values(Band{"InfrasoundIsStopped", 8, -100, -12},
                                           Band{"LowBassPasses", 50, -0.6, 0.1},
                                           Band{"MiddlePasses", 1000, -0.1, 0.1},
                                           Band{"HighTreblePasses", 12000, -0.3, 0.1},
                                           Band{"AboveTheBandIsStopped", 20000, -100, -15}),
                         [](const auto& info) { return std::string(info.param.name); });

// The filters run over the end first, so the start is filtered as what follows the end: the
// step across the joint is no bigger than the steps inside.
TEST(LoopFilter, TheJointStaysAsSmoothAsTheRest) {
    LoopBuffer b = loopedTone(200);
    LoopFilter::bandLimit(b, 20, 16000);
    double largestStep = 0;
    for (long f = 1; f < b.frames(); ++f)
        largestStep = std::max(largestStep, double(std::fabs(b.at(f, 0) - b.at(f - 1, 0))));
    EXPECT_LE(std::fabs(b.at(0, 0) - b.at(b.frames() - 1, 0)), largestStep * 1.01);
}

TEST(LoopFilter, HalfRateKeepsWhatFitsAndDropsWhatWouldFoldBack) {
    const LoopBuffer low = loopedTone(1000);
    const LoopBuffer high = loopedTone(15000);
    const LoopBuffer lowHalf = LoopFilter::halfRate(low);
    const LoopBuffer highHalf = LoopFilter::halfRate(high);
    EXPECT_EQ(lowHalf.sampleRate(), toneRate / 2);
    EXPECT_EQ(lowHalf.frames(), low.frames() / 2);
    EXPECT_NEAR(gainDb(low, lowHalf), 0.0, 0.2);
    // 15 kHz would come back as 7.05 kHz at the lower rate
    EXPECT_LT(gainDb(high, highHalf), -25.0);
}

namespace {

// Left/right correlation of frames [from, to) of a stereo buffer.
double correlation(const LoopBuffer& b, long from, long to) {
    double ll = 0, rr = 0, lr = 0;
    for (long f = from; f < to; ++f) {
        ll += double(b.at(f, 0)) * b.at(f, 0);
        rr += double(b.at(f, 1)) * b.at(f, 1);
        lr += double(b.at(f, 0)) * b.at(f, 1);
    }
    return lr / std::sqrt(ll * rr);
}

// Six seconds of a tone: in step with itself on both sides for the first three, then the
// right side turned over (as some sampled pads are) for the last three.
LoopBuffer halfOutOfPhase() {
    LoopBuffer b(toneRate, 2, 6.0);
    for (long f = 0; f < b.frames(); ++f) {
        const float v = static_cast<float>(0.3 * std::sin(2 * M_PI * 220 * f / toneRate));
        b.at(f, 0) = v;
        b.at(f, 1) = f < 3 * toneRate ? v : -0.8f * v;
    }
    return b;
}

}  // namespace

TEST(HoldTogether, LiftsEveryWindowToTheFloorAndLeavesTheRest) {
    LoopBuffer b = halfOutOfPhase();
    const LoopBuffer before = b;
    ASSERT_LT(correlation(b, 3 * toneRate, 6 * toneRate), -0.9);
    LoopFilter::holdTogether(b, 0.3, 3.0);
    for (long from = 0; from + 3 * toneRate <= b.frames(); from += 3 * toneRate / 2)
        EXPECT_GE(correlation(b, from, from + 3 * toneRate), 0.3 - 1e-6) << from;
    // what both sides share is kept: the in-phase half is untouched in its middle
    for (long f = toneRate; f < 2 * toneRate; f += 101) {
        EXPECT_FLOAT_EQ(b.at(f, 0), before.at(f, 0)) << f;
        EXPECT_FLOAT_EQ(b.at(f, 1), before.at(f, 1)) << f;
    }
}

TEST(HoldTogether, LeavesMonoAlone) {
    LoopBuffer b = loopedTone(440);
    const LoopBuffer before = b;
    LoopFilter::holdTogether(b, 0.3, 3.0);
    EXPECT_EQ(b.samples(), before.samples());
}

TEST(FadeEnds, StartsAndEndsAtSilenceAndKeepsTheMiddle) {
    LoopBuffer b(toneRate, 2, 1.0);
    for (long f = 0; f < b.frames(); ++f)
        for (int c = 0; c < 2; ++c) b.at(f, c) = 0.5f;
    b.fadeEnds(0.005);
    const long fade = std::lround(0.005 * toneRate);
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(b.at(0, c), 0.0f);
        EXPECT_EQ(b.at(b.frames() - 1, c), 0.0f);
        EXPECT_FLOAT_EQ(b.at(fade, c), 0.5f);
        EXPECT_FLOAT_EQ(b.at(b.frames() - 1 - fade, c), 0.5f);
        // rising without a step
        for (long f = 1; f < fade; ++f) {
            EXPECT_GE(b.at(f, c), b.at(f - 1, c));
            EXPECT_LE(b.at(f, c) - b.at(f - 1, c), 0.5f * M_PI / fade);
        }
    }
}
