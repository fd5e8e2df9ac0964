/*
 * Checks the parser that turns a written line of notes into tokens with a start beat, a length,
 * symbols and marks, and the reader that turns one pitch name into a MIDI key. Tables of good
 * texts fix the expected values, and a table of bad ones expects std::invalid_argument with a
 * message that points to the fault. The key reader takes the octave by reference, so calls made in
 * a row share it and their order matters.
 */
#include "NoteText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The three lists run in parallel, one entry for each expected token. Only the size of beats is
// compared with the parser's result, so the other two must be just as long.
struct Written {
    const char* name;
    const char* text;
    // Beats before the first bar line: with 1, bar lines of a four-beat bar belong at beats 1 and
    // 5.
    double pickup;
    std::vector<double> beats;
    std::vector<double> lengths;
    std::vector<std::string> firstSymbols;  // "r" for a rest
};

// A rest is a token without symbols, so the "r" here is made up for the comparison.
std::string firstSymbol(const NoteText::Token& t) { return t.symbols.empty() ? "r" : t.symbols[0]; }

}  // namespace

class WrittenNotes : public ::testing::TestWithParam<Written> {};

TEST_P(WrittenNotes, StandWhereTheyAreWritten) {
    const Written& w = GetParam();
    const std::vector<NoteText::Token> tokens = NoteText::parse(w.text, 4, w.pickup);
    // Fatal, because the loop below indexes the expected lists by token number.
    ASSERT_EQ(tokens.size(), w.beats.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_DOUBLE_EQ(tokens[i].beat, w.beats[i]) << "token " << i;
        EXPECT_DOUBLE_EQ(tokens[i].length, w.lengths[i]) << "token " << i;
        EXPECT_EQ(firstSymbol(tokens[i]), w.firstSymbols[i]) << "token " << i;
    }
}

// In the first text d takes over the 2 of c5 and starts at beat 2; e starts at 4 and sets 0.5,
// which f keeps at 4.5.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrittenNotes,
    ::testing::Values(
        Written{"LengthCarriesOnUntilChanged",
                "c5:2 d e:0.5 f",
                0,
                {0, 2, 4, 4.5},
                {2, 2, 0.5, 0.5},
                {"c5", "d", "e", "f"}},
        Written{"FractionsAndRests",
                "g4:1/3 a b r:1 c5:3/2",
                0,
                {0, 1.0 / 3, 2.0 / 3, 1, 2},
                {1.0 / 3, 1.0 / 3, 1.0 / 3, 1, 1.5},
                {"g4", "a", "b", "r", "c5"}},
        Written{"BarLinesNeedNoBlanks",
                "c5:4|d5:2 e5|f5:4",
                0,
                {0, 4, 6, 8},
                {4, 2, 2, 4},
                {"c5", "d5", "e5", "f5"}},
        Written{"PickupMovesTheBarLines", "g4:1 | c5:4 |", 1, {0, 1}, {1, 4}, {"g4", "c5"}},
        Written{"MarksAreNotPartOfTheNote",
                "c5:1! d' e_ f~",
                0,
                {0, 1, 2, 3},
                {1, 1, 1, 1},
                {"c5", "d", "e", "f"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NoteText, MarksAreRead) {
    const auto t = NoteText::parse("c5:1! d' e_ f~", 4);
    EXPECT_TRUE(t[0].accent);
    EXPECT_TRUE(t[1].staccato);
    EXPECT_TRUE(t[2].legato);
    EXPECT_TRUE(t[3].tie);
    EXPECT_FALSE(t[0].staccato || t[0].legato || t[0].tie);
}

// The length after the last symbol holds for the whole chord, and the second token inherits it, so
// the line lasts 3 + 3 = 6 beats. Symbols are kept as written: "3" is no pitch name, yet parsing
// accepts it.
TEST(NoteText, NotesJoinedByPlusSoundTogether) {
    const auto t = NoteText::parse("a4+c5+e:3 R+3", 4);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].symbols, (std::vector<std::string>{"a4", "c5", "e"}));
    EXPECT_EQ(t[1].symbols, (std::vector<std::string>{"R", "3"}));
    EXPECT_DOUBLE_EQ(NoteText::length(t), 6);
}

struct Miswritten {
    const char* name;
    const char* text;
    const char* named;  // the message names this
};

class MiswrittenNotes : public ::testing::TestWithParam<Miswritten> {};

// An exception of another type is not caught here and fails the test as well.
TEST_P(MiswrittenNotes, AreRejectedNamingTheToken) {
    try {
        NoteText::parse(GetParam().text, 4);
        FAIL() << "accepted " << GetParam().text;
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().named), std::string::npos) << e.what();
    }
}

// In the first text the three one-beat notes end at beat 3, but a bar has four beats, so the
// message gives the place and not a token.
INSTANTIATE_TEST_SUITE_P(Texts, MiswrittenNotes,
                         ::testing::Values(Miswritten{"BarLineInsideABar", "c5:1 d e | f:1",
                                                      "beat 3"},
                                           Miswritten{"LengthNotANumber", "c5:x", "c5:x"},
                                           Miswritten{"ZeroLength", "c5:0", "c5:0"},
                                           Miswritten{"ZeroDivisor", "c5:1/0", "c5:1/0"},
                                           Miswritten{"EmptySymbolInAChord", "c5++e5", "c5++e5"},
                                           Miswritten{"MarksWithoutANote", "!", "!"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PitchName {
    const char* name;
    // Octave in force before the name is read. It counts only for names without a digit: "f#"
    // after 5 is 72 + 6 = 78.
    int octaveBefore;
    int key;
};

class PitchNames : public ::testing::TestWithParam<PitchName> {};

TEST_P(PitchNames, AreMidiKeys) {
    int octave = GetParam().octaveBefore;
    EXPECT_EQ(NoteText::key(GetParam().name, octave), GetParam().key) << GetParam().name;
}

// Accidentals may cross the octave: cb5 is one below c5 (72), so 71, the same key as b4.
INSTANTIATE_TEST_SUITE_P(Names, PitchNames,
                         ::testing::Values(PitchName{"c4", 0, 60}, PitchName{"a4", 0, 69},
                                           PitchName{"bb3", 0, 58}, PitchName{"b4", 0, 71},
                                           PitchName{"f#", 5, 78}, PitchName{"cb5", 0, 71},
                                           PitchName{"e#2", 0, 41}, PitchName{"g", 3, 55}),
                         [](const auto& info) {
                             // "f#" after octave 5 reads as FSharpAfterOctave5.
                             const std::string text = info.param.name;
                             // GoogleTest allows no '#' in a test name. The first letter is
                             // handled apart from the rest, so that the pitch b is not spelled as
                             // a flat: "bb3" becomes BFlat3.
                             std::string name(1, static_cast<char>(std::toupper(text[0])));
                             for (char c : text.substr(1)) {
                                 if (c == '#')
                                     name += "Sharp";
                                 else if (c == 'b')
                                     name += "Flat";
                                 else
                                     name += c;
                             }
                             if (info.param.octaveBefore != 0)
                                 name += "AfterOctave" + std::to_string(info.param.octaveBefore);
                             return name;
                         });

// d6 leaves 6 in octave, so e is 84 + 4 = 88; with the starting 4 it would be 64.
TEST(NoteText, AnOctaveDigitCarriesToTheNextName) {
    int octave = 4;
    EXPECT_EQ(NoteText::key("d6", octave), 86);
    EXPECT_EQ(NoteText::key("e", octave), 88);
}

TEST(NoteText, AnythingButAPitchNameIsRejected) {
    for (const char* bad : {"h4", "C4", "c4x", "", "c99"}) {
        // Set afresh for each name, so that one call cannot affect the next.
        int octave = 4;
        EXPECT_THROW(NoteText::key(bad, octave), std::invalid_argument) << bad;
    }
}
