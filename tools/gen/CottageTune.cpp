/*
 * Builds a 220-bar piece in four-beat bars from short text strings: chord charts, tunes and
 * accompaniment patterns. Voices are registered on the Score first, then an Arranger working on
 * that Score places each string at an absolute bar, counted from 0, section by section. Most
 * strings are used several times with other instruments, octaves or patterns. The strings and the
 * section start bars are written separately, so a tune, the chart under it and the room up to the
 * next section have to be kept in step by hand.
 */
#include "CottageTune.h"

#include "Arranger.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// MIDI channels counted from 0. The list runs from 0 to 7 and the choir then jumps to 10, clear of
// channel 9, which General MIDI keeps for drums. The calls in write() name an instrument by this
// value.
enum Channel { flute, clarinet, accordion, guitar, bass, glockenspiel, strings, cello, choir = 10 };

// bars of each section, in order: the tune, then the rest of the evening round the fire (the
// band on its own, the B part and the bridge in another groove, a hush, other players), and the
// tune's coda to lead back to its start
constexpr int intro = 0, themeA = 4, themeA2 = 12, themeB = 20, themeA3 = 28, bridge = 36,
              themeB2 = 44, themeA4 = 52, band = 60, halfTime = 96, hush = 136, fireside = 156,
              coda = 212, totalBars = 220;

// In a chart `|` stands between bars and not at the ends, so four bars have three of them; barsIn
// below relies on that. A bar may hold two chords, such as `C7sus4 C7`.
constexpr const char* chartIntro = "F | Bbmaj7/F | F | C7sus4";
// Eight bars, like chartB, chartBridge and chartCoda; chartIntro has four and must be given twice
// to fill an eight-bar stretch.
constexpr const char* chartA = "F | C/E | Dm7 | Bbmaj7 C7 | F | Bb | Gm7 C7 | F";
constexpr const char* chartB = "Dm | Am | Bb | F | Gm | Dm | Bb | C7sus4 C7";
constexpr const char* chartBridge = "Dm | Bb | Gm | A7 | Dm | Bb | Gm7 | C7sus4 C7";
// Ends on C7sus4, the dominant of F, which pulls back to the F chord that opens the piece.
constexpr const char* chartCoda = "Bb | F/A | Gm7 | C7 | Bb | F/A | Gm7 | C7sus4";

// A note is a pitch and a length in beats, and one without a length keeps the last one given:
// `a4:1.5 g4:0.5 f4:1 c5` is 1.5 + 0.5 + 1 + 1 = 4 beats. Each bar has to come to 4.
constexpr const char* tuneA =
    "a4:1.5 g4:0.5 f4:1 c5 | bb4:1.5 a4:0.5 g4:2 | f4:1 a4 d5:1.5 c5:0.5 | d5:1 bb4 c5:1.5 g4:0.5 |"
    "a4:1.5 g4:0.5 f4:1 c5 | d5:1.5 c5:0.5 bb4:1 d5 | c5:1.5 a4:0.5 g4:1 e4 | f4:3 r:1";
// the same tune a third under, for two instruments together
constexpr const char* tuneAThirds =
    "f4:1.5 e4:0.5 c4:1 a4 | g4:1.5 f4:0.5 e4:2 | d4:1 f4 a4:2 | bb4:1 f4 g4:1.5 e4:0.5 |"
    "f4:1.5 e4:0.5 c4:1 a4 | bb4:1.5 a4:0.5 f4:1 bb4 | bb4:1.5 f4:0.5 e4:1 c4 | a3:3 r:1";
// the flute's answers while the clarinet has the tune
constexpr const char* counterA =
    "r:2 c6:1 a5 | g5:3 r:1 | r:2 f5:1 a5 | d6:2 c6 | r:2 c6:1 a5 | f5:2 d5:1 f5 |"
    "bb5:2 g5:1 e5 | f5:3 r:1";
// the tune again, dressed up for its last time round
constexpr const char* tuneAVaried =
    "a4:0.5 c5 a4 g4 f4:1 c5 | bb4:0.5 c5 bb4 a4 g4:2 | f4:0.5 g4 a4:1 d5 e5:0.5 c5 |"
    "d5:1 bb4 c5 bb4:0.5 g4 | a4:0.5 c5 f5:1 e5:0.5 d5 c5:1 | d5:0.5 f5 d5 c5 bb4:1 d5 |"
    "c5:1 bb4:0.5 a4 g4:1 e4:0.5 g4 | f4:3 r:1";
// The last bar moves to e5 on beat three, the third of C7, so a chart under this tune should have
// left the suspended chord by then.
constexpr const char* tuneB =
    "d5:1 e5:0.5 f5 a5:2 | g5:1 f5:0.5 e5 c5:2 | d5:1 c5:0.5 bb4 f5:1.5 d5:0.5 | c5:3 r:1 |"
    "bb4:1 c5:0.5 d5 g5:2 | f5:1 e5:0.5 d5 a4:2 | bb4:1 d5 f5:1.5 e5:0.5 | g5:2 e5:1 c5";
// Written low for the cello; other instruments play it with an upward shift. The c#4 in bar four
// is the third of A7, so any chart under it needs A7 by beat three; chartBridgeOther has it as the
// second chord of that bar.
constexpr const char* bridgeTune =
    "d3:2 f3:1 a3 | bb3:3 a3:1 | g3:1.5 a3:0.5 bb3:1 d4 | e4:2 c#4:1 a3 |"
    "d4:3 c4:1 | bb3:2 a3:1 g3 | f3:1.5 g3:0.5 a3:1 bb3 | c4:2 e3:1 g3";
constexpr const char* introBells = "r:2 a5:1 c6 | bb5:2 a5 | r:2 c6:1 a5 | g5:4";
constexpr const char* codaFlute = "r:2 a5:1.5 g5:0.5 | f5:2 c5 | r:2 bb4:1.5 a4:0.5 | g4:4";
// Sounds in its first two bars only, and codaBells in its last two, so when both start together
// the clarinet hands over to the bells.
constexpr const char* codaClarinet = "r:2 a4:1.5 g4:0.5 | f4:2 c4 | r:4 | r:4";
constexpr const char* codaBells = "r:4 | r:4 | r:2 bb5:1 a5 | g5:2 r:2";

// the B part and the bridge heard again over other chords
constexpr const char* chartBOther =
    "Dm9 | Fmaj7/A | Bbmaj9 | F/C | Gm9 | Bbmaj7/D | Bb6 | C7sus4 C7";
constexpr const char* chartBridgeOther = "Dm9 | Bbmaj7 | Gm9 | A7sus4 A7 | Dm | Bb6 | Gm7 | C9";
// Four chords that all name F as their lowest note, which keeps a still bass under the hush, where
// the bass voice itself does not play.
constexpr const char* chartHush = "F | Bbmaj7/F | Dm/F | C7sus4/F";
// the cello's and the clarinet's own songs by the fire: new lines over the tune's chords
constexpr const char* celloSong =
    "c4:2 a3:1 f3 | e3:2 g3 | f3:1 a3 d4:2 | d4:1 c4 bb3:2 |"
    "a3:3 c4:1 | bb3:2 d4 | c4:1 bb3 a3 g3 | a3:4";
constexpr const char* clarinetSong =
    "f4:1 a4 c5:2 | e5:1.5 d5:0.5 c5:2 | bb4:1 d5 f5:2 | e5:4 |"
    "d5:1 c5 a4:2 | g4:1.5 a4:0.5 bb4:2 | a4:1 f4 g4 e4 | f4:4";
// Only bars two and six sound; the rest is silence around them.
constexpr const char* hushBells = "r:4 | c6:4 | r:4 | r:4 | r:4 | a5:4 | r:4 | r:4";

// The patterns below are one bar long and come to four beats: here eight halves, in twoFeel 2 + 2,
// in halfWalk 2 + 1 + 1. They name no pitches, so one pattern serves any of the charts.
constexpr const char* picking = "R:1/2 2 3 2 F 2 3 2";
constexpr const char* strumming = "R+*:1 *:1/2' *' R+*:1 *:1/2' *'";
constexpr const char* twoFeel = "R:2 F";
constexpr const char* walking = "R:1 T F A";
constexpr const char* oomPah = "r:1 *:1' r:1 *:1'";
constexpr const char* held = "*:4_";
constexpr const char* halfWalk = "R:2 F:1 A";
constexpr const char* waltzLean = "R:1 *:1' *:1' *:1'";

}  // namespace

// Sections are written in playing order, but each part carries its own start bar, so moving a
// section means changing the constants at the top and not the order of the calls.
Score CottageTune::write() {
    Score score(86, 4, totalBars, 0.12);
    score.setKey(5, false);  // F major
    score.setRoom({0.55, 0.35, 0.9, 0.7});
    // Designated initializers must follow the order in which the members are declared, so bank
    // goes before volume and pan before reverb. Members left out keep their defaults.
    score.addVoice({.name = "flute",
                    .channel = flute,
                    .program = 73,
                    .volume = 96,
                    .pan = 76,
                    .reverb = 60,
                    .chorus = 10});
    score.addVoice({.name = "clarinet",
                    .channel = clarinet,
                    .program = 71,
                    .volume = 96,
                    .pan = 52,
                    .reverb = 55});
    score.addVoice({.name = "accordion",
                    .channel = accordion,
                    .program = 21,
                    .bank = 8,
                    .volume = 104,
                    .pan = 70,
                    .reverb = 50,
                    .chorus = 20});
    score.addVoice({.name = "nylon guitar",
                    .channel = guitar,
                    .program = 24,
                    .volume = 92,
                    .pan = 44,
                    .reverb = 45});
    score.addVoice(
        {.name = "double bass", .channel = bass, .program = 32, .volume = 104, .reverb = 30});
    score.addVoice({.name = "glockenspiel",
                    .channel = glockenspiel,
                    .program = 9,
                    .volume = 70,
                    .pan = 88,
                    .reverb = 70});
    score.addVoice(
        {.name = "strings", .channel = strings, .program = 49, .volume = 78, .reverb = 70});
    score.addVoice(
        {.name = "cello", .channel = cello, .program = 42, .volume = 96, .pan = 58, .reverb = 60});
    score.addVoice({.name = "hummed choir",
                    .channel = choir,
                    .program = 52,
                    .volume = 60,
                    .reverb = 90,
                    .chorus = 20});
    score.addVoice({.name = "brushes",
                    .channel = Score::drumChannel,
                    .program = 40,
                    .bank = Score::drumBank,
                    .volume = 80,
                    .reverb = 35});

    Arranger a(score, 0xC0771A6E);
    a.declareTheme(tuneA);
    // Sixteen characters to a bar, so four to a beat: position 4 is beat two and position 12 is
    // beat four.
    const std::vector<Arranger::DrumLine> brushesSoft = {
        {36, "x.......o......."}, {38, "....o.......o..."}, {44, "..o...o...o...o."}};
    const std::vector<Arranger::DrumLine> brushesFull = {
        {36, "x.....o.x......."}, {38, "....x.......x..o"}, {51, "x.o.x.o.x.o.x.o."}};

    score.startSection("intro", intro);
    a.accompany(guitar, intro, chartIntro, picking, 55, 78);
    // Enters two bars late, with the last two chords of chartIntro written out again. If that
    // chart changes, this string has to change with it.
    a.accompany(bass, intro + 2, "F | C7sus4", "R:4", 48, 62, Score::Role::bass);
    a.play(glockenspiel, intro, introBells, 72);

    score.startSection("A: flute", themeA);
    a.play(flute, themeA, tuneA, 78);
    a.accompany(guitar, themeA, chartA, picking, 55, 64);
    a.accompany(bass, themeA, chartA, twoFeel, 48, 78, Score::Role::bass);
    a.drums(themeA, 8, brushesSoft, 58);

    score.startSection("A: clarinet, flute answers", themeA2);
    a.play(clarinet, themeA2, tuneA, 80);
    // The answers mostly rest for the first two beats of a bar and come in while the clarinet is
    // under way, and they are played softer, 66 against 80.
    a.play(flute, themeA2, counterA, 66, Score::Role::counterMelody);
    a.accompany(guitar, themeA2, chartA, picking, 55, 64);
    a.accompany(bass, themeA2, chartA, twoFeel, 48, 80, Score::Role::bass);
    a.drums(themeA2, 8, brushesSoft, 62);

    score.startSection("B: accordion", themeB);
    a.play(accordion, themeB, tuneB, 90);
    a.accompany(guitar, themeB, chartB, strumming, 55, 66);
    a.accompany(bass, themeB, chartB, walking, 48, 84, Score::Role::bass);
    a.drums(themeB, 8, brushesFull, 64);
    a.hit(themeB, 0, 57, 70);

    score.startSection("A: flute and clarinet in thirds", themeA3);
    // Both lines get the same shift of 12, an octave, so the written distance between them stays:
    // a5 over f5 at the start. It is not a strict third throughout; the last notes are f5 over a4,
    // a sixth.
    a.play(flute, themeA3, tuneA, 76, Score::Role::melody, 12);
    a.play(clarinet, themeA3, tuneAThirds, 68, Score::Role::counterMelody, 12);
    a.accompany(accordion, themeA3, chartA, oomPah, 60, 44);
    a.accompany(guitar, themeA3, chartA, picking, 55, 62);
    a.accompany(bass, themeA3, chartA, walking, 48, 86, Score::Role::bass);
    a.drums(themeA3, 8, brushesFull, 66);

    score.startSection("bridge: cello in D minor", bridge);
    a.play(cello, bridge, bridgeTune, 82);
    a.accompany(strings, bridge, chartBridge, held, 57, 64);
    a.accompany(guitar, bridge, chartBridge, picking, 55, 54);
    a.accompany(bass, bridge, chartBridge, "R:4", 48, 70, Score::Role::bass);
    // The swell rises over the first four bars and falls over the last four. The second ramp
    // starts at 115, where the first one ends, so there is no jump in the middle.
    a.ramp(strings, bridge, bridge + 4, 11, 70, 115);
    a.ramp(strings, bridge + 4, bridge + 8, 11, 115, 80);

    score.startSection("B: accordion and flute", themeB2);
    a.play(accordion, themeB2, tuneB, 80);
    // Four bars only, placed over the second half of the tune, so it has to fit bars five to eight
    // of chartB.
    a.play(flute, themeB2 + 4, "r:2 a5:1 g5 | f5:4 | r:2 d6:1 c6 | bb5:2 g5:2", 64,
           Score::Role::counterMelody);
    a.accompany(guitar, themeB2, chartB, strumming, 55, 66);
    a.accompany(strings, themeB2, chartB, held, 57, 50);
    a.accompany(bass, themeB2, chartB, walking, 48, 84, Score::Role::bass);
    a.drums(themeB2, 8, brushesFull, 66);

    score.startSection("A: the tune dressed up, glockenspiel", themeA4);
    a.play(flute, themeA4, tuneAVaried, 80, Score::Role::melody, 12);
    // The plain tune rings under the flute's varied one, in the same octave but much softer, 50
    // against 80. The two share chartA, so a change to either has to suit the other.
    a.play(glockenspiel, themeA4, tuneA, 50, Score::Role::counterMelody, 12);
    a.accompany(accordion, themeA4, chartA, oomPah, 60, 46);
    a.accompany(guitar, themeA4, chartA, picking, 55, 64);
    a.accompany(bass, themeA4, chartA, walking, 48, 88, Score::Role::bass);
    a.drums(themeA4, 8, brushesFull, 68);
    a.hit(themeA4, 0, 57, 72);

    // Counts the separators and adds one: chartIntro has three and gives 4. An empty chart would
    // still count as one bar.
    const auto barsIn = [](std::string_view chart) {
        return int(std::count(chart.begin(), chart.end(), '|')) + 1;
    };

    score.startSection("no lead: the band plays the tune's chords", band);
    {
        // The lengths add up to 8 + 8 + 8 + 8 + 4 = 36 bars, which takes `bar` from 60 to 96,
        // exactly where halfTime starts. Adding or dropping a chart means moving all the later
        // sections.
        const char* charts[] = {chartA, chartB, chartA, chartB, chartIntro};
        int bar = band;
        for (int i = 0; i < 5; ++i) {
            const char* chart = charts[i];
            // Even rounds strum over a short-chord accordion, and odd rounds pick over held
            // chords. The fifth round also drops to the two-note bass and soft brushes, to wind
            // the section down.
            a.accompany(guitar, bar, chart, i % 2 ? picking : strumming, 55, 62);
            a.accompany(accordion, bar, chart, i % 2 ? held : oomPah, 60, i % 2 ? 40 : 48);
            a.accompany(bass, bar, chart, i < 4 ? walking : twoFeel, 48, 82, Score::Role::bass);
            if (i == 2) a.accompany(strings, bar, chart, held, 57, 44);
            a.drums(bar, barsIn(chart), i < 4 ? brushesFull : brushesSoft, 60);
            bar += barsIn(chart);
        }
    }

    score.startSection("half time: B and the bridge over other chords", halfTime);
    // Key 38 falls once, on beat three (position 8), where the other patterns have it on beats two
    // and four. That is what makes the same tempo feel half as fast.
    const std::vector<Arranger::DrumLine> brushesHalf = {
        {36, "x..............."}, {38, "........x......."}, {44, "....o.......o..."}};
    // The four leads take eight bars each: tuneB, the bridge, tuneB, the bridge. Shifts of 12, -12
    // and 24 move a line by whole octaves into another instrument's range; the flute's first note
    // goes from d3 to d5.
    a.play(clarinet, halfTime, tuneB, 80);
    a.play(accordion, halfTime + 8, bridgeTune, 78, Score::Role::melody, 12);
    a.play(cello, halfTime + 16, tuneB, 82, Score::Role::melody, -12);
    a.play(flute, halfTime + 24, bridgeTune, 74, Score::Role::melody, 24);
    // Two rounds of sixteen bars, at 96 and 112. In each, the B chords come first and the bridge
    // chords eight bars later, matching the order of the leads above.
    for (int half : {halfTime, halfTime + 16}) {
        a.accompany(guitar, half, chartBOther, waltzLean, 55, 58);
        a.accompany(strings, half, chartBOther, held, 57, 48);
        a.accompany(bass, half, chartBOther, halfWalk, 48, 80, Score::Role::bass);
        a.accompany(guitar, half + 8, chartBridgeOther, picking, 55, 56);
        a.accompany(bass, half + 8, chartBridgeOther, halfWalk, 48, 78, Score::Role::bass);
        a.drums(half, 16, brushesHalf, 56);
    }
    // The cello backs the accordion in bars 104 to 111 and takes the lead at 112, so the two parts
    // on its channel follow each other without overlapping.
    a.accompany(cello, halfTime + 8, chartBridgeOther, "R:4_", 48, 56, Score::Role::harmony);
    // The last eight bars, 128 to 135, have no lead and no drums. The bell chords cover just the
    // first four, leaving guitar and bass alone before the hush.
    a.accompany(glockenspiel, halfTime + 32, chartIntro, "r:2 3:2", 72, 50);
    // The std::string in the middle is needed, as two plain character pointers can't be joined
    // with +. The joined text is a temporary that lives only until the end of this statement.
    a.accompany(guitar, halfTime + 32, chartIntro + std::string(" | ") + chartIntro, picking, 55,
                54);
    a.accompany(bass, halfTime + 32, chartIntro + std::string(" | ") + chartIntro, "R:4", 48, 66,
                Score::Role::bass);

    // a hush: the choir humming on its own, a bell now and then
    score.startSection("hush: the choir hums", hush);
    // Five times the four-bar chart fills the 20 bars up to fireside.
    a.accompany(choir, hush,
                chartHush + std::string(" | ") + chartHush + " | " + chartHush + " | " + chartHush +
                    " | " + chartHush,
                held, 53, 80);
    a.play(glockenspiel, hush + 4, hushBells, 50, Score::Role::counterMelody);
    // The shift of -5 brings the bells back a fourth lower: c6 in bar 141 and a5 in bar 145 return
    // as g5 in bar 149 and e5 in bar 153.
    a.play(glockenspiel, hush + 12, hushBells, 46, Score::Role::counterMelody, -5);
    a.ramp(choir, hush, hush + 2, 11, 60, 110);
    // Falls over the last two bars and ends exactly where the fireside section begins.
    a.ramp(choir, hush + 18, hush + 20, 11, 110, 70);

    score.startSection("by the fire: the cello and the clarinet sing their own songs", fireside);
    // Leads enter every eight bars, in step with the seven parts of the loop below. Part three
    // uses chartB because the accordion has tuneB there; the songs and counterA lie over chartA.
    a.play(cello, fireside, celloSong, 84);
    a.play(clarinet, fireside + 8, clarinetSong, 80);
    a.play(flute, fireside + 16, counterA, 70);
    // The cello's song an octave up, now as a second voice to the flute.
    a.play(clarinet, fireside + 16, celloSong, 66, Score::Role::counterMelody, 12);
    a.play(accordion, fireside + 24, tuneB, 84);
    a.play(flute, fireside + 32, clarinetSong, 74, Score::Role::melody, 12);
    a.play(cello, fireside + 32, celloSong, 70, Score::Role::counterMelody);
    // introBells is four bars long, so it is played twice to fill part five, the second time an
    // octave lower.
    a.play(glockenspiel, fireside + 40, introBells, 62);
    a.play(glockenspiel, fireside + 44, introBells, 56, Score::Role::melody, -12);
    a.play(clarinet, fireside + 48, codaClarinet, 70);
    // Seven parts of eight bars take up the 56 bars from fireside to coda.
    for (int part = 0; part < 7; ++part) {
        const int bar = fireside + 8 * part;
        const char* chart = part == 3   ? chartB
                            : part == 5 ? chartIntro
                            : part == 6 ? chartCoda
                                        : chartA;
        a.accompany(guitar, bar, chart, part % 2 ? strumming : picking, 55, 60);
        a.accompany(bass, bar, chart, part % 2 ? walking : twoFeel, 48, 80, Score::Role::bass);
        // chartIntro covers only half of this part, so guitar and bass get it again four bars
        // later, in the calmer patterns.
        if (part == 5) {
            a.accompany(guitar, bar + 4, chartIntro, picking, 55, 56);
            a.accompany(bass, bar + 4, chartIntro, twoFeel, 48, 76, Score::Role::bass);
        }
        // Drums wait until the third part and stay out of the one with the bells; only part three,
        // under the accordion, gets the full pattern.
        if (part >= 2 && part != 5) a.drums(bar, 8, part % 2 ? brushesFull : brushesSoft, 58);
    }
    a.accompany(strings, fireside + 40, chartIntro + std::string(" | ") + chartIntro, held, 57, 44);

    score.startSection("coda", coda);
    // The flute has the first four bars. Clarinet and bells both start at bar 216, but the
    // clarinet sounds in 216 and 217 and the bells in 218 and 219.
    a.play(flute, coda, codaFlute, 70);
    a.play(clarinet, coda + 4, codaClarinet, 70);
    a.play(glockenspiel, coda + 4, codaBells, 56, Score::Role::counterMelody);
    a.accompany(guitar, coda, chartCoda, picking, 55, 58);
    a.accompany(strings, coda, chartCoda, held, 57, 46);
    a.accompany(bass, coda, chartCoda, twoFeel, 48, 74, Score::Role::bass);
    // Four bars only, so the brushes stop halfway and the coda thins out before the piece returns
    // to its start.
    a.drums(coda, 4, brushesSoft, 54);
    return score;
}
