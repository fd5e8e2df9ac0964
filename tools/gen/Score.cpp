/*
 * Collects the voices, notes, controller moves and sections of a piece, timed in beats or bars,
 * and answers questions about them. Input that does not fit is rejected with std::invalid_argument
 * before anything is stored. A channel's voice must be added before its notes and controller
 * moves.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Notes may end this close past the last bar line: rounding of beat fractions such as 1/3.
constexpr double beatTolerance = 1e-9;

}  // namespace

Score::Score(double beatsPerMinute, int beatsPerBar, int bars, double swing)
    : bpm_(beatsPerMinute), beatsPerBar_(beatsPerBar), bars_(bars), swing_(swing) {
    // A swing of 1 would squeeze the second half of a beat to no time at all.
    if (bpm_ <= 0 || beatsPerBar_ <= 0 || bars_ <= 0 || swing_ < 0 || swing_ >= 1)
        throw std::invalid_argument("a score needs a tempo, a metre, bars and a swing below 1");
}

void Score::addVoice(const Voice& voice) {
    if (voice.channel < 0 || voice.channel > 15 || voiceOn(voice.channel))
        throw std::invalid_argument("channel " + std::to_string(voice.channel) + " for " +
                                    voice.name + " is taken or out of range");
    voices_.push_back(voice);
}

void Score::addNote(double beat, double length, int channel, int key, int velocity, Role role) {
    if (!voiceOn(channel))
        throw std::invalid_argument("no voice on channel " + std::to_string(channel));
    // The tolerance only lets rounding errors through; the stored note is trimmed back inside the
    // piece below.
    if (beat < -beatTolerance || length <= 0 || beat + length > lengthBeats() + beatTolerance)
        throw std::invalid_argument("a note at beat " + std::to_string(beat) + " of length " +
                                    std::to_string(length) + " does not fit in " +
                                    std::to_string(bars_) + " bars");
    if (key < 0 || key > 127)
        throw std::invalid_argument("key " + std::to_string(key) + " is outside MIDI's range");
    // In 4 bars of 4 beats, a note at 15.5 that overshoots beat 16 by a rounding error is cut to
    // 0.5. Velocity starts at 1 because MIDI reads a note-on with velocity 0 as a note-off.
    notes_.push_back({std::max(0.0, beat), std::min(length, lengthBeats() - std::max(0.0, beat)),
                      channel, key, std::clamp(velocity, 1, 127), role});
}

void Score::addControl(double beat, int channel, int number, int value) {
    if (!voiceOn(channel))
        throw std::invalid_argument("no voice on channel " + std::to_string(channel));
    // The final bar line itself is allowed, unlike for a note, which needs room for its length.
    if (beat < 0 || beat > lengthBeats())
        throw std::invalid_argument("a controller move outside the piece");
    controls_.push_back({beat, channel, number, std::clamp(value, 0, 127)});
}

// Bars count from 0 and must strictly increase, so sections_ stays sorted without duplicates.
void Score::startSection(const std::string& name, int bar) {
    if (bar < 0 || bar >= bars_ || (!sections_.empty() && bar <= sections_.back().bar))
        throw std::invalid_argument("section " + name + " must start after the one before");
    sections_.push_back({name, bar});
}

void Score::setKey(int tonicPitchClass, bool minor) {
    // The second modulo brings negative input into 0 to 11: -1 becomes 11.
    tonic_ = ((tonicPitchClass % 12) + 12) % 12;
    minor_ = minor;
}

// Whole beats keep their place and only the inside of a beat is bent. With swing 0.2 at 120 beats
// per minute, beat 2.5 becomes 2.6, or 1.3 seconds.
double Score::secondsAt(double beat) const {
    const double whole = std::floor(beat);
    const double part = beat - whole;
    // the first eighth of every beat stretches by the swing, the second shrinks by as much
    const double swung =
        part <= 0.5 ? part * (1 + swing_) : 0.5 * (1 + swing_) + (part - 0.5) * (1 - swing_);
    return (whole + swung) * 60.0 / bpm_;
}

// Compares the intervals between notes, not the keys, so transposed statements count too; rhythm
// is ignored.
int Score::mainThemeStatements() const {
    if (mainTheme_.size() < 2) return 0;
    std::vector<int> steps;
    for (size_t i = 1; i < mainTheme_.size(); ++i)
        steps.push_back(mainTheme_[i] - mainTheme_[i - 1]);
    int count = 0;
    for (const Voice& v : voices_) {
        if (v.channel == drumChannel) continue;
        // the channel's top line: of the notes struck within a sixteenth of each other, the highest
        std::vector<const Note*> onChannel;
        for (const Note& n : notes_)
            if (n.channel == v.channel) onChannel.push_back(&n);
        std::stable_sort(onChannel.begin(), onChannel.end(),
                         [](const Note* x, const Note* y) { return x->beat < y->beat; });
        std::vector<int> line;
        double struck = -1;
        for (const Note* n : onChannel) {
            // Measured from the first note of the group, so close notes do not chain: of beats 0,
            // 0.2 and 0.3, the last starts a new group.
            if (!line.empty() && n->beat - struck < 0.25) {
                line.back() = std::max(line.back(), n->key);
                continue;
            }
            line.push_back(n->key);
            struck = n->beat;
        }
        // The bound keeps line[start + i + 1] in range, as a theme spans one note more than it has
        // steps.
        for (size_t start = 0; start + steps.size() < line.size();) {
            size_t i = 0;
            while (i < steps.size() && line[start + i + 1] - line[start + i] == steps[i]) ++i;
            if (i == steps.size()) {
                ++count;
                // Skips the whole statement, so two counted statements on a channel share no note.
                start += steps.size() + 1;
            } else {
                ++start;
            }
        }
    }
    return count;
}

// A null result means a free channel to addVoice and an error to addNote and addControl.
const Score::Voice* Score::voiceOn(int channel) const {
    for (const Voice& v : voices_)
        if (v.channel == channel) return &v;
    return nullptr;
}
