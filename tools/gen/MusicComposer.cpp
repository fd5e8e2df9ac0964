#include "MusicComposer.h"

#include "Prng.h"
#include "Reverb.h"
#include "Synth.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int beatsPerBar = 4;

const std::array<int, 7> majorScale = {0, 2, 4, 5, 7, 9, 11};
const std::array<int, 7> minorScale = {0, 2, 3, 5, 7, 8, 10};  // natural minor

struct Chord {
    int degree;  // 0-based scale degree of the root
    bool seventh;
};

// Turns scale degrees into MIDI notes in the mood's key; degrees past 6 climb octaves.
struct Key {
    int root;
    const std::array<int, 7>& scale;
    int note(int degree) const {
        const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        const int d = degree - octave * 7;
        return root + octave * 12 + scale[d];
    }
};

struct Band {
    Synth::Instrument lead, chords, bass;
    bool pluckedBass = false;
    bool pluckedChords = false;
    bool arpeggio = false;
    enum class Drums { brushes, pop, woodland, space } drums;
    double room = 0.25, roomSize = 0.75;
    double echoBeats = 0, echoFeedback = 0, echoWet = 0;
};

class Arranger {
public:
    Arranger(const MusicComposer::Mood& m, const Band& band, std::vector<Chord> verse,
             std::vector<Chord> bridge)
        : mood(m),
          b(band),
          key{m.root, m.minor ? minorScale : majorScale},
          verseChords(std::move(verse)),
          bridgeChords(std::move(bridge)),
          rng(static_cast<std::uint64_t>(m.seed)),
          bars(MusicComposer::barsFor(m.bpm)),
          beat(60.0 / m.bpm),
          out(MusicComposer::sampleRate, 2, bars * beatsPerBar * 60.0 / m.bpm) {}

    LoopBuffer play() {
        const std::vector<int> motifA = motif();
        const std::vector<int> motifB = motif();
        for (int bar = 0; bar < bars; ++bar) {
            // four-bar sections: verse, verse answered, bridge, verse again
            const int section = (bar / 4) % 4;
            const bool bridge = section == 2;
            const Chord chord = bridge ? bridgeChords[bar % 4] : verseChords[bar % 4];
            const double t = bar * beatsPerBar * beat;
            bassLine(t, chord, bar);
            comp(t, chord);
            drums(t, bar);
            if (section == 1 && bar % 4 == 3)
                melody(t, chord, motifB, 2);
            else
                melody(t, chord, bridge ? motifB : motifA, section == 3 ? 1 : 0);
        }
        if (b.echoWet > 0) Reverb::echo(out, b.echoBeats * beat, b.echoFeedback, b.echoWet);
        Reverb::room(out, b.room, b.roomSize);
        out.removeDc();
        out.normalize(MusicComposer::targetRms, MusicComposer::maxPeak);
        return out;
    }

private:
    const MusicComposer::Mood& mood;
    Band b;
    Key key;
    std::vector<Chord> verseChords, bridgeChords;
    Prng rng;
    int bars;
    double beat;
    LoopBuffer out;

    // Eighth-note time with swing on the off-beats.
    double eighth(int index) const {
        return index * beat / 2 + ((index % 2) ? mood.swing * beat / 2 : 0);
    }

    std::vector<int> chordNotes(const Chord& c, int octaveDegree) const {
        std::vector<int> notes;
        for (int i : {0, 2, 4}) notes.push_back(key.note(octaveDegree + c.degree + i));
        if (c.seventh) notes.push_back(key.note(octaveDegree + c.degree + 6));
        return notes;
    }

    // A one-bar rhythm: which of the eight eighths start a note (1) or hold (0) or rest (-1),
    // with a contour of scale steps the tune moves by.
    std::vector<int> motif() {
        static const std::vector<std::vector<int>> rhythms = {
            {1, 0, 1, 1, 1, 0, -1, -1}, {1, 1, 1, 0, 1, 0, 1, -1}, {1, 0, 0, 1, 1, 1, 1, 0},
            {-1, 1, 1, 1, 1, 0, 0, -1}, {1, 0, 1, 0, 1, 1, 1, 0},
        };
        std::vector<int> m = rhythms[static_cast<size_t>(rng.below(int(rhythms.size())))];
        for (int i = 0; i < 8; ++i) m.push_back(rng.below(5) - 2);  // step per note
        return m;
    }

    void melody(double t, const Chord& chord, const std::vector<int>& m, int variation) {
        // start each bar on a chord tone near the middle of the lead's range
        int degree = 7 + chord.degree + (variation == 1 ? 2 : 0);
        for (int e = 0; e < 8; ++e) {
            if (m[e] != 1) continue;
            int length = 1;
            while (e + length < 8 && m[e + length] == 0) ++length;
            degree += m[8 + e] * (variation == 2 ? -1 : 1);
            if (degree < 4) degree += 3;
            if (degree > 13) degree -= 3;
            // land strong beats on chord tones
            if (e % 4 == 0) {
                const int rel = ((degree - chord.degree) % 7 + 7) % 7;
                if (rel != 0 && rel != 2 && rel != 4) degree += rel == 6 ? 1 : -1;
            }
            const double start = t + eighth(e);
            const double held = eighth(e + length) - eighth(e) - 0.04;
            Synth::note(out, b.lead, start, held, Synth::midiToHz(key.note(degree)), 0.22, 0.15,
                        rng);
        }
    }

    void bassLine(double t, const Chord& chord, int bar) {
        const int rootNote = key.note(chord.degree) - 24;
        const int fifth = key.note(chord.degree + 4) - 24;
        const std::vector<std::pair<double, int>> pattern =
            b.drums == Band::Drums::pop ? std::vector<std::pair<double, int>>{{0, rootNote},
                                                                              {1.5, rootNote},
                                                                              {2, fifth},
                                                                              {3, rootNote + 12},
                                                                              {3.5, fifth}}
            : b.drums == Band::Drums::space
                ? std::vector<std::pair<double, int>>{{0, rootNote}, {2.5, fifth}}
                : std::vector<std::pair<double, int>>{{0, rootNote}, {2, fifth}};
        for (size_t i = 0; i < pattern.size(); ++i) {
            const double start = t + pattern[i].first * beat;
            const double next = i + 1 < pattern.size() ? pattern[i + 1].first : 4.0;
            const double held = (next - pattern[i].first) * beat * 0.85;
            const double f = Synth::midiToHz(pattern[i].second);
            if (b.pluckedBass)
                Synth::pluck(out, start, f, 0.5, -0.1, held + 0.3, 0.5, rng);
            else
                Synth::note(out, b.bass, start, held, f, 0.38, -0.1, rng);
        }
        (void)bar;
    }

    void comp(double t, const Chord& chord) {
        const std::vector<int> notes = chordNotes(chord, 0);
        if (b.arpeggio) {
            for (int s = 0; s < 16; ++s) {
                const int n =
                    notes[static_cast<size_t>((s % 2 ? s / 2 + 1 : s / 2) % int(notes.size()))] +
                    (s % 8 >= 4 ? 12 : 0);
                Synth::note(out, b.chords, t + s * beat / 4, beat / 4, Synth::midiToHz(n), 0.07,
                            s % 2 ? 0.5 : -0.5, rng);
            }
            // and a soft held pad under the arpeggio
            Synth::Instrument pad = b.lead;
            pad.wave = Synth::Wave::saw;
            pad.detune = 12;
            pad.cutoff = 900;
            pad.env = {0.8, 0.5, 0.8, 1.2};
            pad.vibratoDepth = 0;
            pad.bell = 0;
            for (int n : notes)
                Synth::note(out, pad, t, 4 * beat - 0.6, Synth::midiToHz(n - 12), 0.05, 0, rng);
            return;
        }
        // stabs on the off-beats of beats 1 to 4, or strummed plucks
        for (int beatIndex = 0; beatIndex < 4; ++beatIndex) {
            const double start = t + eighth(beatIndex * 2 + (b.pluckedChords ? 0 : 1));
            for (size_t i = 0; i < notes.size(); ++i) {
                const double pan = -0.4 + 0.8 * double(i) / notes.size();
                if (b.pluckedChords)
                    Synth::pluck(out, start + i * 0.012, Synth::midiToHz(notes[i]), 0.14, pan,
                                 beat * 0.9, 0.6, rng);
                else
                    Synth::note(out, b.chords, start, beat * 0.35, Synth::midiToHz(notes[i]), 0.075,
                                pan, rng);
            }
        }
    }

    void drums(double t, int bar) {
        switch (b.drums) {
            case Band::Drums::brushes:
                for (int e = 0; e < 8; ++e) {
                    Synth::shaker(out, t + eighth(e), e % 2 ? 0.09 : 0.14, 0.3, rng);
                    if (e == 2 || e == 6)
                        Synth::noiseBurst(out, t + eighth(e), 0.18, 2200, 1500, 0.6, 0.16, -0.2,
                                          0.1, rng);
                }
                Synth::kick(out, t, 0.3, rng);
                Synth::kick(out, t + 2 * beat, 0.22, rng);
                break;
            case Band::Drums::pop:
                for (int s = 0; s < 16; ++s)
                    Synth::hat(out, t + s * beat / 4, s % 2 ? 0.05 : 0.09, 0.35, 0.035, rng);
                Synth::kick(out, t, 0.55, rng);
                Synth::kick(out, t + 1.5 * beat, 0.4, rng);
                Synth::kick(out, t + 2.5 * beat, 0.45, rng);
                Synth::snare(out, t + beat, 0.28, -0.1, rng);
                Synth::snare(out, t + 3 * beat, 0.28, -0.1, rng);
                if (bar % 4 == 3) Synth::snare(out, t + 3.75 * beat, 0.15, 0.1, rng);
                break;
            case Band::Drums::woodland:
                for (int e = 0; e < 8; ++e)
                    Synth::shaker(out, t + eighth(e), e % 2 ? 0.15 : 0.22, -0.3, rng);
                Synth::woodblock(out, t, 700, 0.22, 0.4);
                Synth::woodblock(out, t + eighth(3), 950, 0.16, 0.4);
                Synth::woodblock(out, t + 2 * beat, 700, 0.2, 0.4);
                Synth::woodblock(out, t + eighth(7), 1100, 0.14, 0.4);
                Synth::kick(out, t, 0.3, rng);
                Synth::kick(out, t + 2 * beat, 0.25, rng);
                break;
            case Band::Drums::space:
                Synth::kick(out, t, 0.35, rng);
                Synth::kick(out, t + 2 * beat, 0.25, rng);
                for (int e = 1; e < 8; e += 2)
                    Synth::hat(out, t + eighth(e), 0.05, e % 4 == 1 ? 0.6 : -0.6, 0.18, rng);
                break;
        }
    }
};

}  // namespace

int MusicComposer::barsFor(double bpm) {
    const double barSeconds = beatsPerBar * 60.0 / bpm;
    int bars = static_cast<int>(std::ceil(minSeconds / barSeconds));
    return (bars + 3) / 4 * 4;  // whole four-bar phrases
}

MusicComposer::Mood MusicComposer::moodFor(int house) {
    switch (house) {
        case 1:
            return {"cosy: F major, flute and soft keys, brushes", 96, 65, false, 0.18, 11};
        case 2:
            return {"city: A minor, square lead and synth bass, pop beat", 112, 69, true, 0.0, 22};
        case 3:
            return {"woodland: G major, marimba and plucked strings, wood percussion",
                    104,
                    67,
                    false,
                    0.22,
                    33};
        default:
            return {"space: D minor, bells and pads, slow pulse", 78, 62, true, 0.0, 44};
    }
}

LoopBuffer MusicComposer::compose(int house) {
    const Mood mood = moodFor(house);
    Band band;
    std::vector<Chord> verse, bridge;
    switch (house) {
        case 1:
            band.lead.wave = Synth::Wave::sine;
            band.lead.harmonic2 = 0.15;
            band.lead.env = {0.05, 0.3, 0.8, 0.12};
            band.lead.vibratoRate = 5;
            band.lead.vibratoDepth = 14;
            band.lead.breath = 0.12;
            band.lead.cutoff = 3000;
            band.chords.wave = Synth::Wave::sine;
            band.chords.bell = 1.2;
            band.chords.env = {0.004, 0.5, 0.2, 0.2};
            band.chords.cutoff = 0;
            band.pluckedBass = true;
            band.drums = Band::Drums::brushes;
            band.room = 0.3;
            verse = {{0, false}, {5, false}, {3, false}, {4, false}};
            bridge = {{3, true}, {4, false}, {2, false}, {5, true}};
            break;
        case 2:
            band.lead.wave = Synth::Wave::square;
            band.lead.cutoff = 2400;
            band.lead.cutoffDecay = 0.2;
            band.lead.env = {0.005, 0.15, 0.6, 0.06};
            band.lead.detune = 6;
            band.chords.wave = Synth::Wave::saw;
            band.chords.cutoff = 1600;
            band.chords.cutoffDecay = 0.08;
            band.chords.env = {0.003, 0.12, 0.3, 0.06};
            band.bass.wave = Synth::Wave::saw;
            band.bass.cutoff = 500;
            band.bass.cutoffDecay = 0.1;
            band.bass.env = {0.004, 0.2, 0.7, 0.05};
            band.drums = Band::Drums::pop;
            band.echoBeats = 0.75;
            band.echoFeedback = 0.35;
            band.echoWet = 0.3;
            band.room = 0.18;
            verse = {{0, true}, {3, true}, {5, true}, {6, false}};
            bridge = {{3, true}, {6, false}, {2, true}, {4, false}};
            break;
        case 3:
            band.lead.wave = Synth::Wave::sine;
            band.lead.harmonic2 = 0.0;
            band.lead.bell = 0.6;
            band.lead.env = {0.002, 0.25, 0.0, 0.1};
            band.lead.cutoff = 0;
            band.pluckedBass = true;
            band.pluckedChords = true;
            band.drums = Band::Drums::woodland;
            band.room = 0.28;
            verse = {{0, false}, {3, false}, {4, false}, {0, false}};
            bridge = {{5, false}, {3, false}, {0, false}, {4, false}};
            break;
        default:
            band.lead.wave = Synth::Wave::sine;
            band.lead.bell = 2.0;
            band.lead.env = {0.003, 0.8, 0.15, 0.5};
            band.lead.cutoff = 0;
            band.chords.wave = Synth::Wave::triangle;
            band.chords.bell = 0.8;
            band.chords.env = {0.003, 0.2, 0.1, 0.08};
            band.chords.cutoff = 0;
            band.arpeggio = true;
            band.bass.wave = Synth::Wave::sine;
            band.bass.env = {0.02, 0.5, 0.8, 0.3};
            band.bass.cutoff = 0;
            band.drums = Band::Drums::space;
            band.echoBeats = 1.5;
            band.echoFeedback = 0.45;
            band.echoWet = 0.4;
            band.room = 0.4;
            band.roomSize = 0.84;
            verse = {{0, false}, {5, false}, {2, false}, {6, false}};
            bridge = {{3, false}, {5, false}, {0, false}, {4, false}};
            break;
    }
    Arranger arranger(mood, band, verse, bridge);
    return arranger.play();
}
