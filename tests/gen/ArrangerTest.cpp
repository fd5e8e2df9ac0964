/*
 * Checks how written charts, figures, tunes and drum grids become timed notes and pedal moves.
 * Each test starts from a small empty score in four-beat bars, gives it to a seeded arranger,
 * writes a phrase or two and reads the result back from the score. The arranger plays with a
 * slightly uneven hand, so beats and lengths are compared within a slack, while keys must match
 * exactly. Tables of named cases drive the figure and articulation tests.
 */
#include "Arranger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// At 60 beats a minute a beat is a second, so the hand's few milliseconds are a few
// thousandths of a beat.
constexpr double handSlack = Arranger::timingSpread + 1e-9;

// Four beats to a bar put the start of bar n at beat 4n, which the expected beats in the tests
// rely on.
Score emptyPiece(int bars = 2) {
    Score s(60, 4, bars);
    s.addVoice({"piano", 0, 0});
    s.addVoice({"drums", Score::drumChannel, 0, Score::drumBank});
    return s;
}

std::vector<int> keysOf(const Score& s) {
    std::vector<int> keys;
    for (const Score::Note& n : s.notes()) keys.push_back(n.key);
    return keys;
}

}  // namespace

// One row of the table. The keys are the complete list in the score's own order, so a missing,
// extra or swapped note fails the case.
struct Figure {
    const char* name;
    const char* chart;
    const char* figure;
    std::vector<int> keys;
};

class Figures : public ::testing::TestWithParam<Figure> {};

// Floor key 60: chord tones from C4 up, bass notes in the octave under it.
TEST_P(Figures, TakeTheirNotesFromTheChordSoundingThen) {
    Score s = emptyPiece();
    Arranger a(s, 1);
    a.accompany(0, 0, GetParam().chart, GetParam().figure, 60, 80);
    EXPECT_EQ(keysOf(s), GetParam().keys);
}

// Over G7/B the bass is B: R gives 59, F seven semitones more, 66, and O the octave, 71, while 1
// is the lowest chord tone from 60 up, the D at 62. A lands a semitone from the bass it leads to:
// 52 before F at 53, and 49 at the end, next to the opening C at 48. A symbol without a length
// takes the one before it, so "R:1 F O 1" fills four beats.
INSTANTIATE_TEST_SUITE_P(
    Symbols, Figures,
    ::testing::Values(Figure{"RootFifthOctaveAndTheLowestTone",
                             "C | G7/B",
                             "R:1 F O 1",
                             {48, 55, 60, 60, 59, 66, 71, 62}},
                      Figure{"ThirdOfMajorAndMinor", "C | Am", "T:4", {52, 60}},
                      Figure{"ApproachLeadsIntoTheNextBass", "C | F", "R:3 A:1", {48, 52, 53, 49}},
                      Figure{"PastTheLastToneGoesAnOctaveUp", "C | C", "4:2 5", {72, 76, 72, 76}},
                      Figure{"EveryToneAtOnce", "Dm7 | C", "*:4", {60, 62, 65, 69, 60, 64, 67}},
                      Figure{"TwoChordsInABar", "F Bb | C", "R:2 R", {53, 58, 48, 48}}),
    [](const auto& info) { return std::string(info.param.name); });

// A rest takes up time but adds no note, so each bar sounds one and three beats after its start: 1
// and 3, then 4 + 1 and 4 + 3.
TEST(Arranger, FigureRestartsOnEveryBarAtItsBeats) {
    Score s = emptyPiece();
    Arranger a(s, 2);
    a.accompany(0, 0, "C | G", "r:1 1:1 r:1 1:1", 60, 80);
    ASSERT_EQ(s.notes().size(), 4u);
    const double beats[] = {1, 3, 5, 7};
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(s.notes()[i].beat, beats[i], handSlack) << i;
}

// R:3 leaves one beat of the bar empty; Q:4 has the right length but an unknown symbol. Either one
// alone must be refused.
TEST(Arranger, AFigureMustFillWholeBars) {
    Score s = emptyPiece();
    Arranger a(s, 3);
    EXPECT_THROW(a.accompany(0, 0, "C | G", "R:3", 60, 80), std::invalid_argument);
    EXPECT_THROW(a.accompany(0, 0, "C | G", "Q:4", 60, 80), std::invalid_argument);
}

struct Articulation {
    const char* name;
    const char* notes;
    double share;  // of the written length that sounds
};

class Articulations : public ::testing::TestWithParam<Articulation> {};

TEST_P(Articulations, SetHowLongANoteSounds) {
    Score s = emptyPiece();
    Arranger a(s, 4);
    a.play(0, 0, GetParam().notes, 80);
    ASSERT_EQ(s.notes().size(), 1u);
    // Every row writes two beats of sound, hence the factor 2 on the share.
    EXPECT_NEAR(s.notes()[0].length, 2 * GetParam().share, 2 * handSlack);
}

// The tie merges two one-beat notes into one of two beats, so the count stays at one and the plain
// share applies to the joined length.
INSTANTIATE_TEST_SUITE_P(
    Marks, Articulations,
    ::testing::Values(Articulation{"Plain", "c5:2 r", Arranger::plainShare},
                      Articulation{"Staccato", "c5:2' r", Arranger::staccatoShare},
                      Articulation{"Legato", "c5:2_ r", Arranger::legatoShare},
                      Articulation{"TiedHalves", "c5:1~ c5:1 r:2", Arranger::plainShare}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Arranger, TunesStartWhereWrittenTransposedAndWithPickups) {
    Score s = emptyPiece(3);
    Arranger a(s, 5);
    // Bar 1 starts at beat 4 and the one-beat pickup goes before it, so the notes fall on 3 and 4.
    // Twelve semitones up take g4 from 67 to 79 and c5 from 72 to 84.
    a.play(0, 1, "g4:1 | c5:4", 80, Score::Role::melody, 12, 1);
    ASSERT_EQ(s.notes().size(), 2u);
    EXPECT_NEAR(s.notes()[0].beat, 3, handSlack);
    EXPECT_NEAR(s.notes()[1].beat, 4, handSlack);
    EXPECT_EQ(s.notes()[0].key, 79);
    EXPECT_EQ(s.notes()[1].key, 84);
}

TEST(Arranger, AccentsAreLouderThanTheSameNoteUnaccented) {
    Score s = emptyPiece(2);
    Arranger a(s, 6);
    a.play(0, 0, "c5:1 c5:1! c5:1 c5:1! | c5:1 c5:1! c5:1 c5:1!", 70);
    const auto& n = s.notes();
    ASSERT_EQ(n.size(), 8u);
    // the accent outweighs both the bar's own stresses and the hand's unevenness
    for (size_t i = 1; i < n.size(); i += 2) EXPECT_GT(n[i].velocity, n[i - 1].velocity) << i;
}

TEST(Arranger, DrumHitsFallOnTheirGridAndKeepTheirWeight) {
    Score s = emptyPiece(1);
    Arranger a(s, 7);
    // Eight marks share a four-beat bar, half a beat each, so marks 0, 2 and 4 fall on beats 0, 1
    // and 2.
    a.drums(0, 1, {{36, "X.x.o..."}}, 80);
    const auto& n = s.notes();
    ASSERT_EQ(n.size(), 3u);
    EXPECT_NEAR(n[0].beat, 0, handSlack);
    EXPECT_NEAR(n[1].beat, 1, handSlack);
    EXPECT_NEAR(n[2].beat, 2, handSlack);
    EXPECT_GT(n[0].velocity, n[1].velocity);
    EXPECT_GT(n[1].velocity, n[2].velocity);
    EXPECT_TRUE(std::all_of(n.begin(), n.end(), [](const Score::Note& x) {
        return x.channel == Score::drumChannel && x.key == 36;
    }));
    EXPECT_THROW(a.drums(0, 1, {{36, "x-x-"}}, 80), std::invalid_argument);
}

TEST(Arranger, TheSameSeedPlaysTheSameAndAnotherSeedPlaysDifferently) {
    // The notes are returned by value, because the score they come from ends with the call.
    const auto played = [](std::uint64_t seed) {
        Score s = emptyPiece(2);
        Arranger a(s, seed);
        a.play(0, 0, "c5:1 d e f | g a b c6", 80);
        return s.notes();
    };
    const auto first = played(9), again = played(9), other = played(10);
    ASSERT_EQ(first.size(), again.size());
    bool anyDifferent = false;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].beat, again[i].beat);
        EXPECT_EQ(first[i].velocity, again[i].velocity);
        anyDifferent = anyDifferent || first[i].beat != other[i].beat;
    }
    EXPECT_TRUE(anyDifferent);
}

TEST(Arranger, PedalIsUpAtEveryChordChange) {
    Score s = emptyPiece(2);
    Arranger a(s, 11);
    // Three chords give three presses, each followed by a release. The first release must come
    // before the change at beat 4 and the next press after it, or the two chords would blur
    // together.
    a.pedal(0, 0, "C | F G");
    std::vector<std::pair<double, int>> moves;
    for (const Score::Control& c : s.controls())
        if (c.number == 64) moves.emplace_back(c.beat, c.value);
    std::sort(moves.begin(), moves.end());
    ASSERT_EQ(moves.size(), 6u);
    for (size_t i = 0; i < moves.size(); ++i) EXPECT_EQ(moves[i].second, i % 2 ? 0 : 127) << i;
    EXPECT_LT(moves[1].first, 4.0);
    EXPECT_GT(moves[2].first, 4.0);
}
