#pragma once

#include "Chord.h"
#include "Prng.h"
#include "Score.h"

#include <string_view>
#include <vector>

// Writes lines into a Score the way players would play them: tunes from NoteText, accompaniment
// figures laid over a chord chart, drum grooves from hit strings, and the small unevenness of
// real hands (a few milliseconds early or late, a touch louder or softer), drawn from a seeded
// generator so the piece is the same every time.
//
// An accompaniment figure is a NoteText of chord symbols, one bar long (or a whole number of
// bars), repeated over the chart; each symbol takes its note from the chord sounding then:
//   1..9 the chord's tones in a close voicing from the floor key up (past the last, an octave up),
//   * every tone of the voicing,
//   R the bass note (the root, or the note after '/') in the octave under the floor, F its fifth,
//   O its octave, T the chord's third above it, A a half step leading into the next bass note.
class Arranger {
public:
    // One drum sound and its hits over one bar: 'X' accent, 'x' hit, 'o' soft, '.' nothing. The
    // string's length sets the grid: 16 characters in a bar of four beats are sixteenths.
    struct DrumLine {
        int key;
        std::string_view hits;
    };

    Arranger(Score& score, std::uint64_t seed);

    // A tune line starting `pickupBeats` before bar `bar` (0-based), transposed by `transpose`
    // semitones.
    void play(int channel, int bar, std::string_view notes, int velocity,
              Score::Role role = Score::Role::melody, int transpose = 0, double pickupBeats = 0);
    // Declares `notes`, a tune line, as the piece's main theme (see Score::mainThemeStatements).
    void declareTheme(std::string_view notes);
    // A figure repeated over every chord of `chart`, from bar `bar`; the chord tones start at
    // `floorKey`.
    void accompany(int channel, int bar, std::string_view chart, std::string_view figure,
                   int floorKey, int velocity, Score::Role role = Score::Role::harmony);
    // A drum groove repeated for `bars` bars from bar `bar`.
    void drums(int bar, int bars, const std::vector<DrumLine>& lines, int velocity);
    // A one-off drum hit (a crash at the top of a section, a fill's last stroke).
    void hit(int bar, double beat, int key, int velocity);
    // A controller held from a bar on, or moved smoothly between two bars.
    void control(int channel, int bar, int number, int value);
    void ramp(int channel, int fromBar, int toBar, int number, int from, int to);
    // The sustain pedal pressed at every chord change of the chart and lifted just before the
    // next, as a pianist pedals.
    void pedal(int channel, int bar, std::string_view chart);

    // How much the hands may be off, in seconds and velocity steps.
    static constexpr double timingSpread = 0.006;
    static constexpr int velocitySpread = 4;
    static constexpr int accentBoost = 14;
    // Share of its written length a note sounds: plain, short and held.
    static constexpr double plainShare = 0.92;
    static constexpr double staccatoShare = 0.45;
    static constexpr double legatoShare = 1.0;

private:
    double beatOf(int bar) const { return double(bar) * score_.beatsPerBar(); }
    // Velocity with the bar's own stresses (the downbeat leans, the off-beats give) and the
    // hand's unevenness.
    int shapedVelocity(double beat, int velocity, bool accent);
    // Adds a note that sounds `share` of its written length, a few milliseconds off the grid.
    void addNote(int channel, double beat, double length, double share, int key, int velocity,
                 Score::Role role);

    Score& score_;
    Prng rng_;
};
