/*
 * Builds a looping score from short pieces of text: chord charts, tunes and accompaniment
 * patterns, with `|` between bars. write() sets up the score and its voices, hands the score to an
 * Arranger, and then lays the texts down section by section at bar numbers taken from one list of
 * constants. The same few tunes return on other instruments, in other octaves and over other
 * chords, so editing one text changes each section that uses it. The lengths of charts, tunes and
 * drum parts have to agree with the gaps between those constants; nothing here compares them.
 */
#include "SpaceStationTune.h"

#include "Arranger.h"

#include <string>

namespace {

// Channels count up from 0, so fmPiano is 8; hushPad jumps to 10 because 9 is Score::drumChannel.
// Each channel takes one voice, and a second one on it would throw.
enum Channel {
    sine,
    celesta,
    pad,
    choir,
    synthBass,
    arpeggio,
    glass,
    vibes,
    fmPiano,
    hushPad = 10
};

// The tune, then the rest of the watch: the machines' drift with no tune, the B part and the
// bridge over a slower beat, a hush, the crew's own songs; the tune's outro leads back to its
// start.
constexpr int intro = 0, themeA = 4, themeA2 = 12, themeB = 20, bridge = 28, themeA3 = 36,
              themeB2 = 44, drift = 52, slowPulse = 84, hush = 124, crewSongs = 140, outro = 180,
              totalBars = 188;

// Four bars, to fill the gap between intro and themeA; the A, B, bridge and outro charts have
// eight. Two chords between bar lines, as in `Am9 D`, share that bar.
constexpr const char* chartIntro = "Em9 | Cmaj7 | Em9 | Cmaj7";
constexpr const char* chartA = "Em9 | Cmaj7 | Am9 | Bm7 | Em9 | Cmaj7 | Am9 D | B7sus4 B7";
constexpr const char* chartB = "Cmaj7 | D | Bm7 | Em9 | Am9 | D | Gmaj7 | B7sus4 B7";
constexpr const char* chartBridge = "Gmaj7 | Cmaj7/G | Gmaj7 | Cmaj7/G | Am9 | Bm7 | Cmaj7 | D";
constexpr const char* chartOutro = "Em9 | Cmaj7 | Am9 | Bm7 | Em9 | Cmaj7 | Am9 | B7sus4";

// A note without a number keeps the length before it: `b4:2 e5:1 f#5` is 2 + 1 + 1 = 4 beats, a
// full bar. Inserting a note with a new length therefore also changes the unnumbered ones after
// it.
constexpr const char* tuneA =
    "b4:2 e5:1 f#5 | g5:3 e5:1 | c5:1.5 b4:0.5 a4:1 e5 | f#5:3 d5:1 |"
    "b5:2 a5:1 g5 | e5:2 g5:1 b5 | a5:2 f#5 | e5:2 d#5";
// Has to stay in step with tuneA bar for bar, as both sound together in the themeA3 section.
constexpr const char* tuneAVaried =
    "b4:1 e5:0.5 f#5 g5:1 f#5 | g5:2 b5:1 e5 | c5:0.5 e5 b4:1 a4 e5 | f#5:2 a5:1 d5 |"
    "b5:1.5 a5:0.5 g5:1 b5 | e6:2 d6:1 b5 | c6:1 a5 f#5 a5 | e5:2 d#5";
// long notes above the celesta's tune
constexpr const char* counterA = "g5:4 | e5:4 | e5:4 | f#5:4 | g5:4 | b5:4 | c6:2 a5 | b5:2 a5";
constexpr const char* tuneB =
    "e5:3 d5:1 | f#5:2 a5 | d5:2 b4 | f#5:4 | e5:2 g5:1 a5 | f#5:3 e5:1 | d5:2 b4:1 d5 | e5:2 d#5";
constexpr const char* bridgeTune =
    "d5:1 f#5 a5:2 | g5:2 e5 | b4:1 d5 f#5:2 | e5:4 | c5:1 e5 b5:2 | a5:2 f#5 | g5:1 e5 b4:2 |"
    "a4:4";
constexpr const char* introCelesta = "r:2 b5:1 g5 | e5:4 | r:2 b5:1 g5 | e6:4";
// Four bars of tune and four of rest, so the last half of the outro is accompaniment alone.
constexpr const char* outroSine = "b4:2 e5:1 f#5 | g5:4 | c5:2 b4 | f#4:4 | r:4 | r:4 | r:4 | r:4";

// the B part and the bridge over other chords
constexpr const char* chartBOther = "Cmaj9 | Dsus4 D | Bm9 | Em11 | Am9 | D9 | Gmaj9 | B7sus4 B7";
// Eight bars, like chartBridge, so that bridgeTune fits over either.
constexpr const char* chartBridgeOther = "Gmaj9 | Cmaj9 | Bm7 | Em9 | Cmaj7 | Am9 | Em9 | D6";
constexpr const char* chartHush = "Em9 | Cmaj7 | Em9 | Am9";
// the crew's own song: a new line over the tune's chords
constexpr const char* pianoSong =
    "g5:2 f#5:1 e5 | e5:3 b4:1 | c5:2 e5:1 a5 | f#5:3 d5:1 | b4:1 e5 g5 b5 | g5:3 e5:1 |"
    "e5:2 f#5:1 a5 | b5:2 a5";
// Only two notes in eight bars, in the second and the sixth.
constexpr const char* hushCelesta = "r:4 | b5:4 | r:4 | r:4 | r:4 | g5:4 | r:4 | r:4";

// Sixteen steps of 0.25 beat make one 4-beat bar; the other patterns here also add up to 4.
constexpr const char* shimmer = "1:0.25 2 3 4 5 4 3 2 1 2 3 4 5 4 3 2";
constexpr const char* held = "*:4_";
// 2.5 + 0.5 + 1 beats. The second note falls on beat 2.5, which is step 10 of 16, where softBeat
// and fullBeat both strike key 36.
constexpr const char* pulse = "R:2.5 R:0.5' O:1";
constexpr const char* longBass = "R:4_";
constexpr const char* bells = "*:2 r:2";

}  // namespace

Score SpaceStationTune::write() {
    // 188 bars of 4 beats are 752 beats, about 610 seconds at 74 beats a minute. A note that
    // sounds past bar 188 throws, so a longer outro needs a larger totalBars.
    Score score(74, 4, totalBars);
    score.setKey(4, true);  // E minor
    // In the order of Score::Room: size, damping, width, level. The width is at the top of its
    // range; the renderer clamps anything above 1.
    score.setRoom({0.85, 0.2, 1.0, 0.7});
    // Voices come before any music, since a note on a channel without a voice throws. The bank and
    // program must exist in the SoundFont: if it lacks 8:80, for example, the renderer reports an
    // error and plays nothing of the piece.
    score.addVoice({.name = "sine lead",
                    .channel = sine,
                    .program = 80,
                    .bank = 8,
                    .volume = 104,
                    .reverb = 70,
                    .chorus = 30});
    score.addVoice({.name = "celesta",
                    .channel = celesta,
                    .program = 8,
                    .volume = 96,
                    .pan = 76,
                    .reverb = 80});
    score.addVoice({.name = "warm pad",
                    .channel = pad,
                    .program = 89,
                    .volume = 80,
                    .reverb = 80,
                    .chorus = 60});
    score.addVoice({.name = "space voice",
                    .channel = choir,
                    .program = 91,
                    .volume = 90,
                    .pan = 52,
                    .reverb = 90,
                    .chorus = 40});
    score.addVoice(
        {.name = "synth bass", .channel = synthBass, .program = 38, .volume = 96, .reverb = 30});
    score.addVoice({.name = "crystal arpeggio",
                    .channel = arpeggio,
                    .program = 98,
                    .volume = 62,
                    .pan = 90,
                    .reverb = 70});
    score.addVoice({.name = "bowed glass",
                    .channel = glass,
                    .program = 92,
                    .volume = 104,
                    .pan = 40,
                    .reverb = 90,
                    .chorus = 40});
    score.addVoice({.name = "vibraphone",
                    .channel = vibes,
                    .program = 11,
                    .volume = 112,
                    .pan = 80,
                    .reverb = 80,
                    .chorus = 20});
    score.addVoice({.name = "glassy electric piano",
                    .channel = fmPiano,
                    .program = 5,
                    .bank = 8,
                    .volume = 92,
                    .pan = 56,
                    .reverb = 70,
                    .chorus = 40});
    score.addVoice({.name = "hush pad",
                    .channel = hushPad,
                    .program = 88,
                    .volume = 70,
                    .reverb = 90,
                    .chorus = 40});
    score.addVoice({.name = "drum machine",
                    .channel = Score::drumChannel,
                    .program = 25,
                    .bank = Score::drumBank,
                    .volume = 76});

    Arranger a(score, 0x5DACE);
    // tuneA itself is played three times: by the sine in themeA, by the celesta in themeA2 and by
    // the sine again in themeA3. The dressed-up tuneAVaried has other notes and does not count as
    // a statement of the theme.
    a.declareTheme(tuneA);
    // Each line pairs a General MIDI drum key (36 bass drum, 42 closed hi-hat, 39 hand clap) with
    // 16 steps, four to a beat. The clap at step 8 thus falls on the third beat; in fullBeat,
    // steps 4 and 12 are the second and fourth.
    const std::vector<Arranger::DrumLine> softBeat = {
        {36, "x.........x....."}, {42, "..x...x...x...x."}, {39, "........x......."}};
    const std::vector<Arranger::DrumLine> fullBeat = {
        {36, "x.........x..x.."}, {42, "x.xox.x.x.xox.x."}, {39, "....x.......x..."}};

    score.startSection("intro", intro);
    a.accompany(pad, intro, chartIntro, held, 52, 64);
    // Arpeggio and bass enter halfway, so they get only the last two bars of chartIntro. If that
    // chart changes, these copies have to follow.
    a.accompany(arpeggio, intro + 2, "Em9 | Cmaj7", shimmer, 64, 68);
    a.play(celesta, intro, introCelesta, 90);
    a.accompany(synthBass, intro + 2, "Em9 | Cmaj7", longBass, 48, 60, Score::Role::bass);

    score.startSection("A: sine lead", themeA);
    a.play(sine, themeA, tuneA, 84);
    a.accompany(pad, themeA, chartA, held, 52, 62);
    a.accompany(arpeggio, themeA, chartA, shimmer, 64, 52);
    a.accompany(synthBass, themeA, chartA, longBass, 48, 70, Score::Role::bass);

    score.startSection("A: celesta, the sine above", themeA2);
    a.play(celesta, themeA2, tuneA, 80, Score::Role::melody, 12);
    a.play(sine, themeA2, counterA, 70, Score::Role::counterMelody);
    // The choir holds the chords here in place of the pad; in the next section it takes the tune
    // and the pad returns.
    a.accompany(choir, themeA2, chartA, held, 55, 56);
    a.accompany(arpeggio, themeA2, chartA, shimmer, 64, 54);
    a.accompany(synthBass, themeA2, chartA, pulse, 48, 76, Score::Role::bass);
    // The drums join for the second half only: bars 16 to 19, ending where B begins.
    a.drums(themeA2 + 4, 4, softBeat, 56);

    score.startSection("B: the choir sings", themeB);
    a.play(choir, themeB, tuneB, 82);
    a.accompany(pad, themeB, chartB, held, 52, 60);
    a.accompany(vibes, themeB, chartB, bells, 60, 58);
    a.accompany(arpeggio, themeB, chartB, shimmer, 64, 56);
    a.accompany(synthBass, themeB, chartB, pulse, 48, 80, Score::Role::bass);
    a.drums(themeB, 8, fullBeat, 54);

    score.startSection("bridge: vibraphone over bowed glass", bridge);
    a.play(vibes, bridge, bridgeTune, 94);
    a.accompany(glass, bridge, chartBridge, held, 55, 66);
    a.accompany(synthBass, bridge, chartBridge, longBass, 48, 62, Score::Role::bass);
    // Controller 11 is expression, which scales a channel on top of its volume. The two ramps meet
    // at 120 in mid-bridge, so the swell has no jump. A controller keeps its last value, so the
    // glass is still at the level reached here when it returns in the drift.
    a.ramp(glass, bridge, bridge + 4, 11, 70, 120);
    a.ramp(glass, bridge + 4, bridge + 8, 11, 120, 90);

    score.startSection("A: electric piano with the tune dressed up", themeA3);
    a.play(fmPiano, themeA3, tuneAVaried, 88);
    // The plain tune runs an octave down beneath the varied one, softer (60 against 88) and marked
    // as a counter-melody.
    a.play(sine, themeA3, tuneA, 60, Score::Role::counterMelody, -12);
    a.accompany(pad, themeA3, chartA, held, 52, 60);
    a.accompany(arpeggio, themeA3, chartA, shimmer, 64, 54);
    a.accompany(synthBass, themeA3, chartA, pulse, 48, 80, Score::Role::bass);
    a.drums(themeA3, 8, softBeat, 60);

    score.startSection("B: choir and celesta", themeB2);
    a.play(choir, themeB2, tuneB, 84);
    a.play(celesta, themeB2, tuneB, 66, Score::Role::counterMelody, 12);
    a.accompany(pad, themeB2, chartB, held, 52, 62);
    a.accompany(arpeggio, themeB2, chartB, shimmer, 64, 58);
    a.accompany(synthBass, themeB2, chartB, pulse, 48, 68, Score::Role::bass);
    a.drums(themeB2, 8, fullBeat, 56);

    // The joining ` | ` is needed: without it the last chord of one copy and the first of the next
    // would share a bar, giving 7 bars instead of 8.
    const std::string chartIntro2 = std::string(chartIntro) + " | " + chartIntro;

    score.startSection("drift: the machines hum the tune's chords, no tune", drift);
    {
        // Four blocks of 8 bars fill the 32 bars up to slowPulse. The last one, over the bridge
        // chords, is the calm one: glass for pad, long bass notes and no drums.
        const char* charts[] = {chartA, chartB, chartA, chartBridge};
        for (int i = 0; i < 4; ++i) {
            const int bar = drift + 8 * i;
            a.accompany(arpeggio, bar, charts[i], shimmer, 64, i == 3 ? 48 : 56);
            a.accompany(i == 3 ? glass : pad, bar, charts[i], held, i == 3 ? 55 : 52, 60);
            if (i == 1) a.accompany(vibes, bar, charts[i], bells, 60, 56);
            a.accompany(synthBass, bar, charts[i], i == 3 ? longBass : pulse, 48, 76,
                        Score::Role::bass);
            if (i < 3) a.drums(bar, 8, i == 1 ? fullBeat : softBeat, 54);
        }
    }

    score.startSection("slow pulse: B and the bridge over other chords", slowPulse);
    const std::vector<Arranger::DrumLine> halfBeat = {
        {36, "x..............."}, {39, "........x......."}, {42, "x...x...x...x..."}};
    a.play(fmPiano, slowPulse, tuneB, 86);
    a.play(celesta, slowPulse + 8, bridgeTune, 80, Score::Role::melody, 12);
    a.play(vibes, slowPulse + 16, tuneB, 92);
    a.play(sine, slowPulse + 24, bridgeTune, 78, Score::Role::melody, -12);
    // Each pass covers 16 bars, 8 of chartBOther and 8 of chartBridgeOther, matching the order of
    // tuneB and bridgeTune above. The two passes end at slowPulse + 32.
    for (int at : {slowPulse, slowPulse + 16}) {
        a.accompany(pad, at, chartBOther, held, 52, 58);
        a.accompany(synthBass, at, chartBOther, longBass, 48, 74, Score::Role::bass);
        a.accompany(choir, at + 8, chartBridgeOther, held, 55, 50);
        a.accompany(synthBass, at + 8, chartBridgeOther, longBass, 48, 70, Score::Role::bass);
        a.drums(at, 16, halfBeat, 56);
    }
    // The last 8 of the section's 40 bars have neither tune nor drums, which thins the sound
    // before the hush.
    a.accompany(arpeggio, slowPulse + 32, chartIntro2, shimmer, 64, 50);
    a.accompany(pad, slowPulse + 32, chartIntro2, held, 52, 56);
    a.accompany(synthBass, slowPulse + 32, chartIntro2, longBass, 48, 66, Score::Role::bass);

    // a hush: a pad on its own, a celesta note now and then
    score.startSection("hush: the pad alone", hush);
    // Four copies of the four-bar chart fill the 16 bars up to crewSongs.
    a.accompany(hushPad, hush,
                std::string(chartHush) + " | " + chartHush + " | " + chartHush + " | " + chartHush,
                held, 52, 46);
    a.play(celesta, hush + 2, hushCelesta, 42, Score::Role::counterMelody);
    // Starts while the first phrase still has two bars to run, but those are rests, so the two
    // never sound together. This one ends exactly at crewSongs.
    a.play(celesta, hush + 8, hushCelesta, 38, Score::Role::counterMelody, -3);

    score.startSection("the crew's own songs", crewSongs);
    a.play(fmPiano, crewSongs, pianoSong, 88);
    a.play(choir, crewSongs + 8, tuneB, 78, Score::Role::melody, -12);
    a.play(sine, crewSongs + 16, counterA, 76);
    a.play(vibes, crewSongs + 24, pianoSong, 90);
    a.play(celesta, crewSongs + 32, introCelesta, 84);
    a.play(celesta, crewSongs + 36, introCelesta, 76, Score::Role::melody, -12);
    // Five blocks of 8 bars, each under the melody placed above at the same offset. Part 1 takes
    // chartB because the choir sings tuneB there, and part 4 takes the doubled intro chart for the
    // two introCelesta phrases.
    for (int part = 0; part < 5; ++part) {
        const int bar = crewSongs + 8 * part;
        const std::string chart = part == 1 ? chartB : part == 4 ? chartIntro2 : chartA;
        a.accompany(part == 2 ? glass : pad, bar, chart, held, part == 2 ? 55 : 52, 58);
        a.accompany(arpeggio, bar, chart, shimmer, 64, 52);
        a.accompany(synthBass, bar, chart, part == 4 ? longBass : pulse, 48, 76, Score::Role::bass);
        if (part == 1 || part == 3) a.drums(bar, 8, part == 1 ? fullBeat : softBeat, 54);
    }

    score.startSection("outro", outro);
    a.play(sine, outro, outroSine, 82);
    a.accompany(pad, outro, chartOutro, held, 52, 60);
    a.accompany(arpeggio, outro, chartOutro, shimmer, 64, 50);
    a.accompany(synthBass, outro, chartOutro, longBass, 48, 64, Score::Role::bass);
    // Starts from 127, the default expression, so the fade begins without a step, and it ends at
    // the last bar line. The chart closes on B7sus4, which pulls back to the Em9 of the first bar
    // when the piece loops.
    a.ramp(pad, outro + 4, outro + 8, 11, 127, 100);
    return score;
}
