/*
 * Reads the short note notation into timed tokens. parse cuts the text into words, checks each bar
 * line against a running beat count, and takes every other word apart from its end: marks first,
 * then the length, then the symbols of the head. length reads the total off the last token, and
 * key turns one pitch name into a MIDI number with an octave that the caller carries from note to
 * note. Malformed text ends in an exception that quotes the word, with its beat when parse throws
 * it.
 */
#include "NoteText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

// In beats. Lengths such as 1/3 add up with small rounding errors, so bar positions can't be
// compared exactly.
constexpr double beatTolerance = 1e-6;

// Blank-separated words; a bar line is a word of its own even without blanks round it.
std::vector<std::string_view> words(std::string_view text) {
    // The cast matters: isspace is undefined for a negative char, which a non-ASCII byte can be.
    const auto isBreak = [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || c == '|';
    };
    // The words are views into the text, so the text must outlive them.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i < text.size() && text[i] == '|') {
            out.push_back(text.substr(i++, 1));
            continue;
        }
        const size_t from = i;
        while (i < text.size() && !isBreak(text[i])) ++i;
        if (i > from) out.push_back(text.substr(from, i - from));
    }
    return out;
}

[[noreturn]] void fail(std::string_view word, double beat, const std::string& why) {
    throw std::invalid_argument("\"" + std::string(word) + "\" at beat " + std::to_string(beat) +
                                ": " + why);
}

// Reads a plain number or a fraction: "3/2" gives 1.5. The word and the beat are passed along just
// for the error message.
double number(std::string_view text, std::string_view word, double beat) {
    const auto plain = [&](std::string_view digits) {
        const std::string copy(digits);
        char* end = nullptr;
        const double value = std::strtod(copy.c_str(), &end);
        // strtod stops at the first character it can't use, so an end short of the full length
        // means trailing text, as in "1x" or the "2/3" left from "1/2/3".
        if (copy.empty() || end != copy.c_str() + copy.size())
            fail(word, beat, "the length is not a number");
        return value;
    };
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return plain(text);
    const double bottom = plain(text.substr(slash + 1));
    if (bottom <= 0) fail(word, beat, "a length needs a positive divisor");
    return plain(text.substr(0, slash)) / bottom;
}

}  // namespace

std::vector<NoteText::Token> NoteText::parse(std::string_view text, int beatsPerBar,
                                             double pickupBeats) {
    std::vector<Token> tokens;
    // length lives outside the loop so that it carries over: in "c5:1/2 d" both notes last half a
    // beat.
    double beat = 0, length = 1;
    for (std::string_view word : words(text)) {
        if (word == "|") {
            // fmod keeps the sign of its first argument and may land just short of a full bar,
            // hence the three checks around 0, +bar and -bar. With 4 beats to the bar and a pickup
            // of 1, bar lines pass at beats 1 and 5, but one at beat 3 gives 2 and fails.
            const double inBar = std::fmod(beat - pickupBeats, beatsPerBar);
            if (std::fabs(inBar) > beatTolerance &&
                std::fabs(inBar - beatsPerBar) > beatTolerance &&
                std::fabs(inBar + beatsPerBar) > beatTolerance)
                fail(word, beat,
                     "the bar line falls " + std::to_string(inBar) + " beats into a bar");
            continue;
        }
        Token token{beat, length, {}};
        std::string_view rest = word;
        // Marks come off the end in any order, before the length is read, so "e:3!" leaves "e:3"
        // and the number parser never sees the '!'.
        while (!rest.empty()) {
            const char mark = rest.back();
            if (mark == '!')
                token.accent = true;
            else if (mark == '\'')
                token.staccato = true;
            else if (mark == '_')
                token.legato = true;
            else if (mark == '~')
                token.tie = true;
            else
                break;
            rest.remove_suffix(1);
        }
        const size_t colon = rest.find(':');
        if (colon != std::string_view::npos) {
            length = number(rest.substr(colon + 1), word, beat);
            if (length <= 0) fail(word, beat, "a length must be positive");
            token.length = length;
            rest = rest.substr(0, colon);
        }
        if (rest.empty()) fail(word, beat, "a token needs a note, a rest or a symbol");
        if (rest != "r") {
            size_t from = 0;
            // The <= lets a trailing '+' reach the empty-symbol check: for "a+" the second round
            // starts at 2, which is the size.
            while (from <= rest.size()) {
                const size_t plus = rest.find('+', from);
                const std::string_view symbol =
                    rest.substr(from, plus == std::string_view::npos ? plus : plus - from);
                if (symbol.empty()) fail(word, beat, "an empty symbol between '+'");
                token.symbols.emplace_back(symbol);
                if (plus == std::string_view::npos) break;
                from = plus + 1;
            }
        }
        tokens.push_back(token);
        beat += token.length;
    }
    return tokens;
}

// Tokens follow each other without gaps, so the end of the last one is the total.
double NoteText::length(const std::vector<Token>& tokens) {
    return tokens.empty() ? 0 : tokens.back().beat + tokens.back().length;
}

int NoteText::key(std::string_view name, int& octave) {
    // Semitones above c, where the octave number changes; that is why a and b hold the largest
    // values.
    static constexpr int letterSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.empty() || name[0] < 'a' || name[0] > 'g')
        throw std::invalid_argument("\"" + std::string(name) + "\" is not a pitch name");
    int semitone = letterSemitones[name[0] - 'a'];
    size_t i = 1;
    // The first character is already taken as the letter, so "bb3" is b with one flat: 11 - 1 =
    // 10, and in octave 3 that makes 4 * 12 + 10 = 58.
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i)
        semitone += name[i] == '#' ? 1 : -1;
    if (i < name.size()) {
        // Anything but digits is refused before stoi, which would otherwise accept a sign or
        // ignore trailing text.
        const std::string digits(name.substr(i));
        for (char c : digits)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                throw std::invalid_argument("\"" + std::string(name) + "\" is not a pitch name");
        octave = std::stoi(digits);
    }
    const int midi = (octave + 1) * 12 + semitone;
    // The highest key is g9, 10 * 12 + 7 = 127; g#9 is refused.
    if (midi < 0 || midi > 127)
        throw std::invalid_argument("\"" + std::string(name) + "\" is outside MIDI's range");
    return midi;
}
