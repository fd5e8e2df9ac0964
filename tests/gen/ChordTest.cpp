/*
 * Checks that chord symbols are read into pitch classes and a bass, that voicings keep to their
 * range, and that chord charts are laid out in beats. Bad symbols and bars that do not add up must
 * throw std::invalid_argument.
 */
#include "Chord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Pitch classes count semitones from C as 0 and wrap at 12, so stacking order need not be rising:
// F is 5, 9, 0. A slash changes only the bass: Bbmaj7/D still lists 10 first, with 2 as its bass.
struct Symbol {
    const char* name;
    const char* symbol;
    std::vector<int> pitchClasses;  // in stacking order
    int bass;
};

}  // namespace

class ChordSymbols : public ::testing::TestWithParam<Symbol> {};

TEST_P(ChordSymbols, SpellTheirTones) {
    const Chord c = Chord::parse(GetParam().symbol);
    EXPECT_EQ(c.pitchClasses(), GetParam().pitchClasses);
    EXPECT_EQ(c.bass(), GetParam().bass);
}

INSTANTIATE_TEST_SUITE_P(
    LeadSheet, ChordSymbols,
    ::testing::Values(Symbol{"MajorTriad", "F", {5, 9, 0}, 5},
                      Symbol{"MinorSeventh", "Dm7", {2, 5, 9, 0}, 2},
                      Symbol{"MajorSeventhOverItsThird", "Bbmaj7/D", {10, 2, 5, 9}, 2},
                      Symbol{"SuspendedDominant", "C7sus4", {0, 5, 7, 10}, 0},
                      Symbol{"HalfDiminished", "F#m7b5", {6, 9, 0, 4}, 6},
                      Symbol{"MinorNinth", "Cm9", {0, 3, 7, 10, 2}, 0},
                      Symbol{"DominantNinth", "Bb9", {10, 2, 5, 8, 0}, 10},
                      Symbol{"SlashBass", "G/D", {7, 11, 2}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Chord, UnknownSymbolsAreRejected) {
    // An unknown root, an unknown ending, a lower-case root, a slash with nothing or a bad note
    // after it, and empty text.
    for (const char* bad : {"H", "Cmaj13", "c", "C/", "C/Xb", ""})
        EXPECT_THROW(Chord::parse(bad), std::invalid_argument) << bad;
}

// Twelve keys from the floor hold each pitch class once, so the root need not be lowest: the G of
// Am9 fits at 55, under its A at 57.
TEST(Chord, VoicingStaysWithinAnOctaveAboveTheFloor) {
    for (const char* symbol : {"F", "Bbmaj7", "Am9", "E7sus4", "C#dim7"}) {
        const std::vector<int> keys = Chord::parse(symbol).voicing(55);
        ASSERT_FALSE(keys.empty()) << symbol;
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << symbol;
        EXPECT_GE(keys.front(), 55) << symbol;
        EXPECT_LT(keys.back(), 55 + 12) << symbol;
    }
}

TEST(Chord, ChartSharesBarsAndRepeatsWithPercent) {
    // Chords without lengths split the bar evenly, so Bb and C7 get two beats each, and the
    // percent sign repeats both at beats 8 and 10. That makes span 4 the repeated C7.
    const auto spans = Chord::chart("F | Bb C7 | % | G:3 D7:1", 4);
    ASSERT_EQ(spans.size(), 7u);
    const std::vector<std::pair<double, double>> expected = {{0, 4},  {4, 2},  {6, 2}, {8, 2},
                                                             {10, 2}, {12, 3}, {15, 1}};
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_DOUBLE_EQ(spans[i].beat, expected[i].first) << i;
        EXPECT_DOUBLE_EQ(spans[i].length, expected[i].second) << i;
    }
    EXPECT_EQ(spans[4].chord.symbol(), "C7");
    EXPECT_EQ(spans[6].chord.symbol(), "D7");
}

TEST(Chord, ChartBarsMustAddUp) {
    // Three and three beats overfill a bar of four, and an empty bar between two lines is an
    // error, but a closing bar line adds no bar.
    EXPECT_THROW(Chord::chart("F | G:3 D7:3", 4), std::invalid_argument);
    EXPECT_THROW(Chord::chart("F | | G", 4), std::invalid_argument);
    EXPECT_NO_THROW(Chord::chart("F | G |", 4));
}
