#pragma once

#include <string>
#include <string_view>
#include <vector>

// A chord written as a lead sheet writes it: root, quality and an optional bass after '/', such
// as "F", "Dm7", "Bbmaj7/D", "C7sus4", "F#m7b5". A chart is bars separated by '|', each holding
// one or more chords that share the bar evenly unless given beats after ':' ("C:3 G7:1"); '%'
// repeats the bar before.
class Chord {
public:
    struct Span;

    // Throws std::invalid_argument for a symbol it does not know.
    static Chord parse(std::string_view symbol);
    static std::vector<Span> chart(std::string_view text, int beatsPerBar);

    int root() const { return root_; }  // pitch class, 0 = C
    int bass() const { return bass_; }  // pitch class of the lowest note
    // Pitch classes above the root in stacking order: root, third, fifth, then the colours.
    const std::vector<int>& intervals() const { return intervals_; }
    std::vector<int> pitchClasses() const;
    // The chord's tones as the lowest keys at or above `floorKey`, ascending: a close voicing
    // that moves little from one chord to the next, as a player's hand stays in one place.
    std::vector<int> voicing(int floorKey) const;
    // The lowest key at or above `floorKey` with pitch class `pitchClass`.
    static int keyAtOrAbove(int pitchClass, int floorKey);
    const std::string& symbol() const { return symbol_; }

private:
    std::string symbol_;
    int root_ = 0;
    int bass_ = 0;
    std::vector<int> intervals_;
};

struct Chord::Span {
    double beat;  // from the start of the chart
    double length;
    Chord chord;
};
