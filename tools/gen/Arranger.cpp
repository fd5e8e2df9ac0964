/*
 * Turns note text, chord charts and drum strings into timed notes and controller events in a
 * Score. Text is parsed into tokens, ties are joined, and symbols become keys, directly for tunes
 * and through the chord sounding at that beat for accompaniment. Notes of all kinds end in
 * addNote, which shifts their start slightly and keeps them inside the piece. The shifts and
 * velocity changes come from one shared generator, so adding, removing or reordering calls changes
 * the unevenness of what is written after them.
 */
#include "Arranger.h"

#include "NoteText.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double pedalGap = 0.06;  // beats the pedal is up around a chord change
constexpr double rampStep = 0.25;  // beats between controller steps of a ramp

// Staccato wins when a token is marked both ways.
double shareOf(const NoteText::Token& t) {
    return t.staccato ? Arranger::staccatoShare
           : t.legato ? Arranger::legatoShare
                      : Arranger::plainShare;
}

// Joins a token marked '~' to the tokens after it that sound the same symbols.
std::vector<NoteText::Token> joinTies(const std::vector<NoteText::Token>& tokens) {
    std::vector<NoteText::Token> out;
    for (const NoteText::Token& t : tokens) {
        // Lengths add up along a chain: C of 1 beat tied to C of 2, tied to C of 1, becomes one
        // note of 4 beats. The tie mark is taken from the newest token so that the chain can go
        // on, and so are staccato and legato, which shape the note's end. The accent stays that of
        // the first token. A tie to different symbols, or to a rest, joins nothing.
        if (!out.empty() && out.back().tie && !t.symbols.empty() &&
            out.back().symbols == t.symbols) {
            out.back().length += t.length;
            out.back().tie = t.tie;
            out.back().staccato = t.staccato;
            out.back().legato = t.legato;
            continue;
        }
        out.push_back(t);
    }
    return out;
}

// The small tolerance gives a beat that rounding left just short of a chord change to the new
// chord. A beat past the chart gets the last chord, so the chart must not be empty.
const Chord& chordAt(const std::vector<Chord::Span>& spans, double beat) {
    for (const Chord::Span& s : spans)
        if (beat < s.beat + s.length - 1e-9) return s.chord;
    return spans.back().chord;
}

const Chord& chordAfter(const std::vector<Chord::Span>& spans, double beat) {
    for (const Chord::Span& s : spans)
        if (s.beat > beat + 1e-9) return s.chord;
    return spans.front().chord;  // the chart comes round again
}

}  // namespace

Arranger::Arranger(Score& score, std::uint64_t seed) : score_(score), rng_(seed) {}

// In a bar of four, beat 0 gains 5, beat 2 gains 2, beats 1 and 3 stay, and anything between beats
// loses 3. A bar of three has no middle stress. An accented downbeat written at 80 comes to 99
// before the random spread. The result stays at 1 or above because MIDI reads a note-on with
// velocity 0 as a note-off.
int Arranger::shapedVelocity(double beat, int velocity, bool accent) {
    const int perBar = score_.beatsPerBar();
    const double inBar = std::fmod(beat, perBar);
    int stress = 0;
    if (std::fabs(inBar) < 1e-6)
        stress = 5;
    else if (perBar % 2 == 0 && std::fabs(inBar - perBar / 2) < 1e-6)
        stress = 2;
    else if (std::fabs(inBar - std::round(inBar)) > 1e-6)
        stress = -3;
    const int spread = rng_.below(2 * velocitySpread + 1) - velocitySpread;
    return std::clamp(velocity + stress + spread + (accent ? accentBoost : 0), 1, 127);
}

void Arranger::addNote(int channel, double beat, double length, double share, int key, int velocity,
                       Score::Role role) {
    // The spread is in seconds but the score counts beats: at 120 beats per minute, 0.006 seconds
    // is 0.012 beats.
    const double beatsPerSecond = score_.beatsPerMinute() / 60.0;
    const double offset = rng_.range(-timingSpread, timingSpread) * beatsPerSecond;
    const double start = std::clamp(beat + offset, 0.0, score_.lengthBeats());
    double sounding = length * share;
    // a note written to the end of the piece stops there: the loop starts again at once
    sounding = std::min(sounding, score_.lengthBeats() - start);
    // Nothing is left to sound at the end of the piece. The offset is drawn before this, so a
    // dropped note uses up its draw like any other.
    if (sounding <= 0) return;
    score_.addNote(start, sounding, channel, key, velocity, role);
}

void Arranger::play(int channel, int bar, std::string_view notes, int velocity, Score::Role role,
                    int transpose, double pickupBeats) {
    // With four beats to the bar, bar 4 and a pickup of 1, the line starts at beat 15 and its
    // first full bar falls on beat 16.
    const double origin = beatOf(bar) - pickupBeats;
    int octave = 4;
    for (const NoteText::Token& t :
         joinTies(NoteText::parse(notes, score_.beatsPerBar(), pickupBeats))) {
        const double beat = origin + t.beat;
        for (const std::string& name : t.symbols) {
            const int key = NoteText::key(name, octave) + transpose;
            // Notes of a chord in a tune draw their own timing and velocity, unlike accompany(),
            // which shares one velocity across a token.
            addNote(channel, beat, t.length, shareOf(t), key,
                    shapedVelocity(beat, velocity, t.accent), role);
        }
    }
}

void Arranger::declareTheme(std::string_view notes) {
    std::vector<int> keys;
    int octave = 4;
    // Rests are left out and a chord counts by its first symbol. Joining ties first makes a held
    // note count once, as it sounds.
    for (const NoteText::Token& t : joinTies(NoteText::parse(notes, score_.beatsPerBar())))
        if (!t.symbols.empty()) keys.push_back(NoteText::key(t.symbols.front(), octave));
    score_.setMainTheme(std::move(keys));
}

void Arranger::accompany(int channel, int bar, std::string_view chart, std::string_view figure,
                         int floorKey, int velocity, Score::Role role) {
    const std::vector<Chord::Span> spans = Chord::chart(chart, score_.beatsPerBar());
    const std::vector<NoteText::Token> tokens =
        joinTies(NoteText::parse(figure, score_.beatsPerBar()));
    const double figureLength = NoteText::length(tokens);
    const double chartLength = spans.back().beat + spans.back().length;
    // Whole bars keep each repeat starting on a bar line: with four beats to the bar, 8 beats pass
    // and 6 are refused.
    if (figureLength <= 0 || std::fmod(figureLength, score_.beatsPerBar()) > 1e-6)
        throw std::invalid_argument("an accompaniment figure must fill whole bars");
    const double origin = beatOf(bar);
    for (double cycle = 0; cycle < chartLength - 1e-9; cycle += figureLength) {
        for (const NoteText::Token& t : tokens) {
            const double at = cycle + t.beat;
            // The last repeat is cut where the chart ends. A figure of 8 beats over a chart of 12
            // starts again at 8 and loses its tokens from beat 4 on; a token that starts in time
            // but runs over is shortened below.
            if (at >= chartLength - 1e-9) break;
            const Chord& chord = chordAt(spans, at);
            // The bass lies in the octave under the floor: with floorKey 48, a C bass is key 36
            // and a B bass is key 47.
            const int bassKey = Chord::keyAtOrAbove(chord.bass(), floorKey - 12);
            const std::vector<int> voicing = chord.voicing(floorKey);
            const double length = std::min(t.length, chartLength - at);
            std::vector<int> keys;
            for (const std::string& symbol : t.symbols) {
                if (symbol == "R") {
                    keys.push_back(bassKey);
                } else if (symbol == "F") {
                    keys.push_back(bassKey + 7);
                } else if (symbol == "O") {
                    keys.push_back(bassKey + 12);
                } else if (symbol == "T") {
                    // The chord's second interval serves as its third; a chord with a single tone
                    // gets a major third, 4 semitones.
                    const int third = chord.intervals().size() > 1 ? chord.intervals()[1] : 4;
                    keys.push_back(Chord::keyAtOrAbove((chord.root() + third) % 12, bassKey));
                } else if (symbol == "A") {
                    const Chord& next = chordAfter(spans, at);
                    const int target = Chord::keyAtOrAbove(next.bass(), floorKey - 12);
                    // The half step comes from the side the line is moving from: bass 36 going to
                    // 41 plays 40, and 43 going to 36 plays 37. When the bass stays the same, it
                    // comes from above.
                    keys.push_back(target > bassKey ? target - 1 : target + 1);
                } else if (symbol == "*") {
                    keys.insert(keys.end(), voicing.begin(), voicing.end());
                } else if (symbol.size() == 1 && symbol[0] >= '1' && symbol[0] <= '9') {
                    // Past the last tone the voicing repeats an octave higher: with three tones,
                    // '5' has index 4 and gives the second tone plus 12.
                    const int index = symbol[0] - '1';
                    const int size = int(voicing.size());
                    keys.push_back(voicing[size_t(index % size)] + 12 * (index / size));
                } else {
                    throw std::invalid_argument("\"" + symbol + "\" is not a figure symbol");
                }
            }
            const int v = shapedVelocity(origin + at, velocity, t.accent);
            for (int key : keys) addNote(channel, origin + at, length, shareOf(t), key, v, role);
        }
    }
}

void Arranger::drums(int bar, int bars, const std::vector<DrumLine>& lines, int velocity) {
    const double perBar = score_.beatsPerBar();
    for (int b = 0; b < bars; ++b) {
        for (const DrumLine& line : lines) {
            const double step = perBar / double(line.hits.size());
            for (size_t i = 0; i < line.hits.size(); ++i) {
                const char c = line.hits[i];
                if (c == '.') continue;
                if (c != 'x' && c != 'X' && c != 'o')
                    throw std::invalid_argument(std::string("'") + c + "' is not a drum hit");
                // The result may leave the velocity range here, because hit() clamps it after
                // adding its own spread.
                const int v = c == 'X' ? velocity + 20 : c == 'o' ? velocity - 30 : velocity;
                hit(bar + b, double(i) * step, line.key, v);
            }
        }
    }
}

void Arranger::hit(int bar, double beat, int key, int velocity) {
    const double at = beatOf(bar) + beat;
    // A hit at or past the end of the piece gets a length of zero or less, which addNote drops.
    // Drum hits skip shapedVelocity, so their accents come from the groove string alone and not
    // from the place in the bar.
    const double length = std::min(0.25, score_.lengthBeats() - at);
    const int spread = rng_.below(2 * velocitySpread + 1) - velocitySpread;
    addNote(Score::drumChannel, at, length, 1.0, key, std::clamp(velocity + spread, 1, 127),
            Score::Role::drums);
}

void Arranger::control(int channel, int bar, int number, int value) {
    score_.addControl(beatOf(bar), channel, number, value);
}

void Arranger::ramp(int channel, int fromBar, int toBar, int number, int from, int to) {
    const double start = beatOf(fromBar), end = beatOf(toBar);
    // Both ends are written, so the ramp lands exactly on `to`. From 0 to 100 over one bar of four
    // beats it writes 17 events, with 25 at beat 1. Equal bars give a single event with the value
    // `to`, and a toBar before fromBar writes nothing.
    for (double beat = start; beat <= end + 1e-9; beat += rampStep) {
        const double x = end > start ? (beat - start) / (end - start) : 1.0;
        score_.addControl(std::min(beat, score_.lengthBeats()), channel, number,
                          int(std::lround(from + (to - from) * x)));
    }
}

void Arranger::pedal(int channel, int bar, std::string_view chart) {
    constexpr int sustain = 64;
    const double origin = beatOf(bar);
    for (const Chord::Span& s : Chord::chart(chart, score_.beatsPerBar())) {
        // A chord at beat 4 lasting 4 beats has the pedal down from 4.06 to 7.94. The gap on both
        // sides of a change lets the old chord's strings stop before the new one is caught, and
        // the last chord's lift keeps the pedal from staying down after the chart.
        score_.addControl(origin + s.beat + pedalGap, channel, sustain, 127);
        score_.addControl(std::min(origin + s.beat + s.length - pedalGap, score_.lengthBeats()),
                          channel, sustain, 0);
    }
}
