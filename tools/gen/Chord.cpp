/*
 * Turns chord symbols into pitch classes and keys, and charts into timed chords. chart splits the
 * text into bars and words, settles each word's beats and hands its symbol to parse, which reads
 * the root with pitchClass and looks the rest up in qualities. voicing builds on the parsed result
 * through pitchClasses and keyAtOrAbove. Bad input ends in an exception, so no partial chart is
 * returned.
 */
#include "Chord.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace {

// Semitones above the root. The text after the root must match a row exactly, and the empty name
// is the plain major triad. Values above 11, such as 14, are tones beyond the octave, which
// pitchClasses folds back.
const std::vector<std::pair<std::string_view, std::vector<int>>>& qualities() {
    static const std::vector<std::pair<std::string_view, std::vector<int>>> table = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"9", {0, 4, 7, 10, 14}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
        {"5", {0, 7}},
        {"mmaj7", {0, 3, 7, 11}},
        {"69", {0, 4, 7, 9, 14}},
        {"11", {0, 7, 10, 14, 17}},
        {"m11", {0, 3, 7, 10, 14, 17}},
    };
    return table;
}

// Reads a letter and its accidentals and reports through `used` how many characters they took;
// `symbol` only serves the error text. "Bb" gives 11 - 1 = 10 with used = 2.
int pitchClass(std::string_view text, size_t& used, std::string_view symbol) {
    static constexpr int letters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G')
        throw std::invalid_argument("\"" + std::string(symbol) + "\" does not start with a note");
    int pc = letters[text[0] - 'A'];
    used = 1;
    while (used < text.size() && (text[used] == '#' || text[used] == 'b')) {
        pc += text[used] == '#' ? 1 : -1;
        ++used;
    }
    // The double modulo handles negative sums: Cb is -1 and becomes 11, B# is 12 and becomes 0.
    return ((pc % 12) + 12) % 12;
}

}  // namespace

// "Bbmaj7/D" splits at the slash into root 10, quality "maj7" and bass 2. Without a slash the bass
// is the root; a slash with nothing after it throws.
Chord Chord::parse(std::string_view symbol) {
    Chord c;
    c.symbol_ = std::string(symbol);
    std::string_view text = symbol;
    const size_t slash = text.find('/');
    std::string_view bassText;
    if (slash != std::string_view::npos) {
        bassText = text.substr(slash + 1);
        text = text.substr(0, slash);
    }
    size_t used = 0;
    c.root_ = pitchClass(text, used, symbol);
    const std::string_view quality = text.substr(used);
    const auto& table = qualities();
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const auto& row) { return row.first == quality; });
    if (found == table.end())
        throw std::invalid_argument("\"" + std::string(symbol) + "\": unknown chord quality");
    c.intervals_ = found->second;
    c.bass_ = c.root_;
    if (slash != std::string_view::npos) {
        size_t bassUsed = 0;
        c.bass_ = pitchClass(bassText, bassUsed, symbol);
        if (bassUsed != bassText.size())
            throw std::invalid_argument("\"" + std::string(symbol) + "\": the bass is one note");
    }
    return c;
}

std::vector<int> Chord::pitchClasses() const {
    std::vector<int> out;
    for (int i : intervals_) out.push_back((root_ + i) % 12);
    return out;
}

int Chord::keyAtOrAbove(int pitchClass, int floorKey) {
    // For pitch class 0 and floor 55, -55 % 12 is -7, made 5 by the wrap, so the key is 60.
    return floorKey + (((pitchClass - floorKey) % 12) + 12) % 12;
}

// All keys fall within the 12 from floorKey up, and a slash bass is not added. Cm9 above 55 gives
// 60, 63, 55, 58, 62, sorted to 55, 58, 60, 62, 63.
std::vector<int> Chord::voicing(int floorKey) const {
    std::vector<int> keys;
    for (int pc : pitchClasses()) {
        const int key = keyAtOrAbove(pc, floorKey);
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<Chord::Span> Chord::chart(std::string_view text, int beatsPerBar) {
    std::vector<Span> spans;
    std::vector<std::pair<std::string, double>> previous;
    double barStart = 0;
    size_t from = 0;
    // `<=` lets a trailing '|' produce one more, empty bar, which ends the loop below; an empty
    // chart also gets in once and throws.
    while (from <= text.size()) {
        const size_t bar = text.find('|', from);
        const std::string_view barText =
            text.substr(from, bar == std::string_view::npos ? bar : bar - from);
        std::vector<std::pair<std::string, double>> chords;  // symbol, beats (0 = share)
        size_t i = 0;
        while (i < barText.size()) {
            while (i < barText.size() && std::isspace(static_cast<unsigned char>(barText[i]))) ++i;
            const size_t start = i;
            while (i < barText.size() && !std::isspace(static_cast<unsigned char>(barText[i]))) ++i;
            if (i == start) break;
            const std::string_view word = barText.substr(start, i - start);
            const size_t colon = word.find(':');
            chords.emplace_back(std::string(word.substr(0, colon)),
                                colon == std::string_view::npos
                                    ? 0.0
                                    : std::stod(std::string(word.substr(colon + 1))));
        }
        // Copies the beats along with the symbols. In the first bar there is nothing to copy, so
        // '%' throws there.
        if (chords.size() == 1 && chords[0].first == "%") chords = previous;
        if (chords.empty()) {
            if (bar == std::string_view::npos && from > 0) break;  // a trailing '|'
            throw std::invalid_argument("an empty bar in the chart \"" + std::string(text) + "\"");
        }
        double given = 0;
        int shared = 0;
        for (const auto& c : chords) {
            given += c.second;
            if (c.second == 0) ++shared;
        }
        // In a bar of 4, "C:2 F G" leaves 2 beats for two chords, 1 each. A negative share means
        // the given beats overfill the bar.
        const double share = shared ? (beatsPerBar - given) / shared : 0;
        if (share < 0 || (shared == 0 && std::fabs(given - beatsPerBar) > 1e-9))
            throw std::invalid_argument("the chords of a bar in \"" + std::string(text) +
                                        "\" do not fill it");
        double beat = barStart;
        for (const auto& c : chords) {
            const double length = c.second > 0 ? c.second : share;
            spans.push_back({beat, length, parse(c.first)});
            beat += length;
        }
        previous = chords;
        barStart += beatsPerBar;
        if (bar == std::string_view::npos) break;
        from = bar + 1;
    }
    return spans;
}
