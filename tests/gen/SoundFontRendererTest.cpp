#include "SoundFontRenderer.h"
#include "SoundWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int renderRate = 44100;

// Two bars at 120 beats a minute with one low piano note in the last beat, ringing on.
Score lastBeatNote(int program = 0, int bank = 0) {
    Score s(120, 4, 2);
    s.addVoice({"test piano", 0, program, bank});
    s.addNote(7, 0.9, 0, 48, 100, Score::Role::melody);
    return s;
}

double peakOf(const LoopBuffer& b) {
    double p = 0;
    for (float v : b.samples()) p = std::max(p, double(std::fabs(v)));
    return p;
}

double rmsOf(const LoopBuffer& b, long from, long to) {
    double sum = 0;
    for (long f = from; f < to; ++f)
        for (int c = 0; c < b.channels(); ++c) sum += double(b.at(f, c)) * b.at(f, c);
    return std::sqrt(sum / double((to - from) * b.channels()));
}

// Correlation of the left and right channels.
double leftRightCorrelation(const LoopBuffer& b) {
    double ll = 0, rr = 0, lr = 0;
    for (long f = 0; f < b.frames(); ++f) {
        ll += double(b.at(f, 0)) * b.at(f, 0);
        rr += double(b.at(f, 1)) * b.at(f, 1);
        lr += double(b.at(f, 0)) * b.at(f, 1);
    }
    return lr / std::sqrt(ll * rr);
}

}  // namespace

class SoundFontRendererTest : public ::testing::Test {
protected:
    SoundFontRenderer renderer{SoundWriter::defaultSoundFont()};
};

// Nothing is struck in the first bar, so whatever sounds there came round from the end.
TEST_F(SoundFontRendererTest, TheLastNoteRingsOnIntoTheStart) {
    std::string error;
    const LoopBuffer out = renderer.render(lastBeatNote(), renderRate, 2, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(out.frames(), 4 * renderRate);
    const double peak = peakOf(out);
    ASSERT_GT(peak, 0.01);
    EXPECT_GT(rmsOf(out, 0, renderRate / 10), 0.01 * peak);
    for (int c = 0; c < 2; ++c)
        EXPECT_LT(std::fabs(out.at(0, c) - out.at(out.frames() - 1, c)), 0.05 * peak) << c;
}

TEST_F(SoundFontRendererTest, TheSameScorePlaysTheSameSamples) {
    std::string error;
    const LoopBuffer first = renderer.render(lastBeatNote(), renderRate, 2, error);
    const LoopBuffer again = renderer.render(lastBeatNote(), renderRate, 2, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(first.samples(), again.samples());
}

TEST_F(SoundFontRendererTest, MonoIsBothSidesTogether) {
    std::string error;
    const LoopBuffer stereo = renderer.render(lastBeatNote(), renderRate, 2, error);
    const LoopBuffer mono = renderer.render(lastBeatNote(), renderRate, 1, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(mono.channels(), 1);
    for (long f = 0; f < mono.frames(); f += 997)
        EXPECT_NEAR(mono.at(f, 0), 0.5f * (stereo.at(f, 0) + stereo.at(f, 1)), 1e-6) << f;
}

// A held organ note struck again a little before its written end: the second note sounds for
// its whole length instead of being silenced by the first one's end.
TEST_F(SoundFontRendererTest, ANoteStruckAgainBeforeItEndsSoundsOn) {
    Score s(120, 4, 2);
    s.addVoice({"organ", 0, 16});
    s.addNote(0, 2, 0, 60, 100, Score::Role::melody);
    s.addNote(1.9, 2, 0, 60, 100, Score::Role::melody);
    std::string error;
    const LoopBuffer out = renderer.render(s, renderRate, 2, error);
    ASSERT_TRUE(error.empty()) << error;
    const long beat = renderRate / 2;
    const double held = rmsOf(out, long(0.5 * beat), long(1.5 * beat));
    EXPECT_GT(rmsOf(out, long(2.5 * beat), long(3.5 * beat)), 0.5 * held);
}

// A centred note in the widest, wettest room: the reverb spreads it over both speakers without
// turning one against the other, and the reverb stays under the note itself.
TEST_F(SoundFontRendererTest, TheWidestRoomKeepsTheSpeakersTogether) {
    Score s(120, 4, 4);
    s.setRoom({0.9, 0.2, 1.0, 1.0});
    s.addVoice({"test piano", 0, 0, 0, 100, 64, 127, 0});
    s.addNote(0, 1, 0, 60, 100, Score::Role::melody);
    std::string error;
    const LoopBuffer wet = renderer.render(s, renderRate, 2, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_GT(leftRightCorrelation(wet), 0.1);
    Score dryScore = s;
    dryScore.setRoom({0.9, 0.2, 1.0, 0.0});
    const LoopBuffer dry = renderer.render(dryScore, renderRate, 2, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_LT(rmsOf(wet, 0, wet.frames()), 2 * rmsOf(dry, 0, dry.frames()));
}

TEST_F(SoundFontRendererTest, AnInstrumentTheSoundFontLacksIsNamed) {
    std::string error;
    renderer.render(lastBeatNote(3, 77), renderRate, 2, error);
    EXPECT_NE(error.find("test piano"), std::string::npos) << error;
}

TEST(SoundFontRenderer, AMissingSoundFontIsAnError) {
    const SoundFontRenderer missing("/nonexistent/none.sf2");
    std::string error;
    missing.render(lastBeatNote(), renderRate, 2, error);
    EXPECT_NE(error.find("/nonexistent/none.sf2"), std::string::npos) << error;
}
