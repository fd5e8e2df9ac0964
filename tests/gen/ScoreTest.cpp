#include "Score.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

Score oneVoice(double bpm = 120, int bars = 2, double swing = 0) {
    Score s(bpm, 4, bars, swing);
    s.addVoice({"piano", 0, 0});
    return s;
}

}  // namespace

// The piece loops: a note still sounding at the last bar line would be cut off at the joint.
TEST(Score, ANoteRingingPastTheLastBarLineIsRejected) {
    Score s = oneVoice();
    EXPECT_NO_THROW(s.addNote(6, 2, 0, 60, 80, Score::Role::melody));
    EXPECT_THROW(s.addNote(7, 2, 0, 60, 80, Score::Role::melody), std::invalid_argument);
    EXPECT_THROW(s.addNote(-1, 1, 0, 60, 80, Score::Role::melody), std::invalid_argument);
    EXPECT_EQ(s.notes().size(), 1u);
}

TEST(Score, NotesNeedAVoiceOnTheirChannelAndAMidiKey) {
    Score s = oneVoice();
    EXPECT_THROW(s.addNote(0, 1, 3, 60, 80, Score::Role::melody), std::invalid_argument);
    EXPECT_THROW(s.addNote(0, 1, 0, 128, 80, Score::Role::melody), std::invalid_argument);
    EXPECT_THROW(s.addVoice({"second piano", 0, 1}), std::invalid_argument);
    EXPECT_THROW(s.addControl(0, 5, 11, 100), std::invalid_argument);
}

TEST(Score, VelocitiesAreKeptInMidiRange) {
    Score s = oneVoice();
    s.addNote(0, 1, 0, 60, 200, Score::Role::melody);
    s.addNote(1, 1, 0, 60, -5, Score::Role::melody);
    EXPECT_EQ(s.notes()[0].velocity, 127);
    EXPECT_EQ(s.notes()[1].velocity, 1);
}

struct SwungBeat {
    const char* name;
    double beat;
    double seconds;
};

class Swing : public ::testing::TestWithParam<SwungBeat> {};

// At 60 beats a minute with a swing of 0.2 the off-beat eighth comes 0.1 s late.
TEST_P(Swing, MovesOffBeatsAndLeavesBeatsAlone) {
    const Score s = oneVoice(60, 2, 0.2);
    EXPECT_NEAR(s.secondsAt(GetParam().beat), GetParam().seconds, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Beats, Swing,
    ::testing::Values(SwungBeat{"Downbeat", 0, 0}, SwungBeat{"SecondBeat", 1, 1},
                      SwungBeat{"OffBeat", 0.5, 0.6}, SwungBeat{"LaterOffBeat", 3.5, 3.6},
                      SwungBeat{"FirstSixteenth", 0.25, 0.3}, SwungBeat{"LastSixteenth", 0.75, 0.8},
                      SwungBeat{"End", 8, 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Score, SectionsFollowEachOtherInsideThePiece) {
    Score s = oneVoice(120, 8);
    s.startSection("A", 0);
    s.startSection("B", 4);
    EXPECT_THROW(s.startSection("again A", 4), std::invalid_argument);
    EXPECT_THROW(s.startSection("after the end", 8), std::invalid_argument);
    ASSERT_EQ(s.sections().size(), 2u);
    EXPECT_EQ(s.sections()[1].bar, 4);
}

TEST(Score, LengthIsWholeBarsAtTheTempo) {
    const Score s = oneVoice(90, 12);
    EXPECT_DOUBLE_EQ(s.lengthBeats(), 48);
    EXPECT_DOUBLE_EQ(s.seconds(), 32);
}

// The main theme counts where a line plays it whole, in any octave, on top of chords too; a
// statement that is cut short, or bent by one note, is not the theme.
TEST(Score, CountsWholeStatementsOfTheMainTheme) {
    Score s(120, 4, 16);
    s.addVoice({"flute", 0, 73});
    s.addVoice({"piano", 1, 0});
    s.addVoice({"drums", Score::drumChannel, 0, Score::drumBank});
    const std::vector<int> theme = {60, 64, 67, 65, 64, 62, 60, 59};
    s.setMainTheme(theme);
    const auto line = [&](int channel, double from, int transpose, int bentAt, size_t length) {
        for (size_t i = 0; i < length; ++i) {
            const int key = theme[i] + transpose + (int(i) == bentAt ? 1 : 0);
            s.addNote(from + double(i), 0.9, channel, key, 80, Score::Role::melody);
            // drum hits on the same beats are no part of any line
            s.addNote(from + double(i), 0.2, Score::drumChannel, 36, 80, Score::Role::drums);
        }
    };
    line(0, 0, 0, -1, theme.size());    // whole
    line(0, 8, 12, -1, theme.size());   // whole, an octave up
    line(0, 16, 0, 3, theme.size());    // one note bent
    line(0, 24, 0, -1, 6);              // cut short
    line(1, 32, -5, -1, theme.size());  // whole, in another key, under chords' lower notes
    for (int i = 0; i < 8; ++i)
        s.addNote(32 + i, 0.9, 1, theme[size_t(i)] - 5 - 12, 60, Score::Role::harmony);
    EXPECT_EQ(s.mainThemeStatements(), 3);
    s.setMainTheme({});
    EXPECT_EQ(s.mainThemeStatements(), 0);
}
