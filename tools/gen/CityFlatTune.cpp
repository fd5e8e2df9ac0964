/*
 * Composes one 248-bar piece from short strings of chords, melodies and rhythms. write sets up the
 * score and its voices, then goes through the sections from first bar to last, where an Arranger
 * lays melodies, accompaniment and drums into the score. The section constants are absolute bar
 * numbers, and most material comes in blocks of eight bars, so moving one constant means checking
 * the lengths of its neighbours. The same strings return in several sections with other
 * instruments, so an edit to one is heard in each place that uses it.
 */
#include "CityFlatTune.h"

#include "Arranger.h"

#include <string>

namespace {

// The values 0 to 7 serve as channel numbers, both in the addVoice calls and in each part laid
// down later, so a part reaches its instrument only through the matching name here.
enum Channel { keys, sax, vibes, trumpet, bassGuitar, mutedGuitar, pad, cleanGuitar };

// the tune, then the rest of the night: the band on its own, the B part and the bridge in a
// bossa, a hush, the players' own songs; the tune's outro leads back to its start
constexpr int intro = 0, themeA = 8, themeB = 24, themeA2 = 32, bridge = 40, themeB2 = 48,
              themeA3 = 56, band = 72, bossa = 112, hush = 160, lateNight = 184, outro = 240,
              totalBars = 248;

// The charts follow the notation of Chord::chart: '|' separates bars, and two chords in a bar
// share its four beats, so "Dm7b5 G7" gives two beats to each. These five charts have eight bars
// each, the length of the blocks they are laid over.
constexpr const char* chartIntro = "Cm9 | F9 | Cm9 | F9 | Cm9 | F9 | Ebmaj7 | Dm7b5 G7";
constexpr const char* chartA = "Cm9 | F9 | Ebmaj7 | Abmaj7 | Dm7b5 | G7 | Cm9 | Dm7b5 G7";
constexpr const char* chartB = "Abmaj7 | Gm7 | Fm7 | Bb7 | Ebmaj7 | Abmaj7 | Dm7b5 | G7sus4 G7";
constexpr const char* chartBridge = "Fm9 | Bb9 | Ebmaj7 | Cm7 | Fm9 | Bb9 | Abmaj7 | G7sus4";
constexpr const char* chartOutro = "Cm9 | F9 | Cm9 | F9 | Abmaj7 | Gm7 | Fm7 | G7sus4 G7";

// the B part and the bridge over other chords
constexpr const char* chartBOther =
    "Abmaj9 | Gm9 | Fm9 | Bb9 | Ebmaj9 | Abmaj7 | Dm7b5 | G7sus4 G7";
// Differs from chartBridge in bars 1 and 3 to 5, where Ebmaj7 and Cm7, for example, give way to
// Gm7 and Cm9. The bar count and the last three bars stay the same, so bridgeTune can run over
// either chart.
constexpr const char* chartBridgeOther = "Fm11 | Bb9 | Gm7 | Cm9 | Abmaj9 | Bb9 | Abmaj7 | G7sus4";
// Four bars long; the hush joins six copies to fill its 24 bars.
constexpr const char* chartHush = "Cm9 | Abmaj7 | Cm9 | Fm9";
// the players' own songs late at night: new lines over the tune's chords
constexpr const char* saxSong =
    "g4:2 bb4:1 c5 | a4:2 c5:1 eb5 | d5:3 bb4:1 | c5:2 g4 | f4:1 ab4 c5 d5 | b4:2 d5 |"
    "eb5:1.5 d5:0.5 c5:1 g4 | ab4:2 b4";
constexpr const char* trumpetSong =
    "eb5:1 c5 g4:2 | bb4:1 d5 f5:2 | ab5:2 f5:1 c5 | d5:3 r:1 | g5:1 eb5 bb4 d5 | c5:3 eb5:1 |"
    "d5:1 c5 ab4 f4 | g4:4";
// Two long notes in eight bars, in the second and the sixth.
constexpr const char* hushGuitar = "r:4 | g5:4 | r:4 | r:4 | r:4 | eb5:4 | r:4 | r:4";

// the first six bars of the tune, and its two endings
constexpr const char* tuneAHead =
    "r:0.5 g4 bb4 c5:1 eb5:0.5 d5:1 | c5:1.5 a4:0.5 f4:1 r | r:0.5 bb4 d5 eb5 g5:1.5 f5:0.5 |"
    "eb5:2 c5:1 r | r:0.5 f5 eb5 d5 c5:1 ab4 | b4:1.5 d5:0.5 f5:1 ab5 | ";
// Each ending adds two bars to the six of tuneAHead, which closes with a '|' so that they can be
// appended directly. The open one comes to rest on g4, the closed one on c5, the key's own note.
constexpr const char* endingOpen = "g5:1.5 eb5:0.5 d5:1 c5 | d5:1 f4 g4:2";
constexpr const char* endingClosed = "g5:1 f5:0.5 eb5 d5:1 bb4 | c5:3 r:1";
// Eight full bars, ending included, so unlike tuneAHead it is played without endingOpen or
// endingClosed.
constexpr const char* tuneAVaried =
    "g4:0.25 a4 bb4:0.5 c5 d5 eb5:1 d5:0.5 c5 | a4:1 c5:0.5 eb5 d5:1 r |"
    "bb4:0.5 d5 eb5 f5 g5:1 bb5:0.5 g5 | f5:1 eb5 c5 r | ab5:0.5 g5 f5 eb5 d5:1 c5 |"
    "b4:0.5 d5 f5 ab5 g5:2 | eb5:1 d5:0.5 c5 bb4:1 g4 | ab4:1 f4 b4 d5";
constexpr const char* tuneB =
    "c5:1 eb5 g5:1.5 f5:0.5 | d5:2 bb4:1 g4 | ab4:1 c5 eb5:1.5 d5:0.5 | d5:1 c5:0.5 bb4 ab4:2 |"
    "g4:1 bb4 d5:1.5 eb5:0.5 | c5:3 r:1 | r:0.5 ab4 c5 d5 f5:1 eb5 | d5:2 b4";
// the sax's answers in the gaps while the vibraphone has the tune
constexpr const char* saxAnswers =
    "r:3 g4:0.5 bb4 | r:2 a4:0.5 c5 eb5:1 | r:4 | r:2 g4:0.5 ab4 c5:1 | r:4 |"
    "r:2 b4:0.5 d5 f5:1 | r:4 | r:2 b4:1 d5";
constexpr const char* bridgeTune =
    "c5:1.5 ab4:0.5 g4:2 | f4:1 ab4 c5:2 | bb4:1.5 g4:0.5 d5:2 | eb5:1 d5 c5 bb4 |"
    "ab4:1.5 c5:0.5 eb5:2 | d5:1 c5 ab4:2 | g4:1.5 eb4:0.5 c4:2 | d4:2 f4:1 g4";
constexpr const char* introVibes =
    "r:2 g5:1 eb5 | d5:2 c5 | r:2 g5:1 eb5 | f5:4 | r:4 | r:4 | r:4 | r:4";
constexpr const char* outroVibes =
    "r:2 g5:1 eb5 | d5:4 | r:2 g5:1 eb5 | c5:4 | r:4 | r:2 bb4:1 d5 | c5:2 ab4 | g4:2 b4";

// Rhythms of one bar each: the numbers after the colons add up to 4, as in 0.5 + 1 + 0.5 + 1 + 1
// here. Keep that sum when changing a figure. This one starts with a rest, which is why the intro
// needs an extra chord on its first beat.
constexpr const char* comping = "r:0.5 *:1 *:0.5' r:1 *:1_";
constexpr const char* compingHalf = "*:2_ r:1 *:1'";
constexpr const char* bassGroove = "R:1.5 R:0.5' F:1 O:0.5' A:0.5";
constexpr const char* bassHalf = "R:3 F:1";
constexpr const char* chops = "r:1 3+4:0.5' r:1.5 2+3:0.5' r:0.5";
constexpr const char* held = "*:4_";
constexpr const char* bossaBass = "R:1.5 F:0.5 F:1 R:1";
constexpr const char* bossaComp = "*:1.5 *:1' *:1.5'";

}  // namespace

// Voices come first, then the parts, section by section. The lengths have to meet the constants:
// the band takes 5 blocks of 8 bars (72 to 112), the bossa 6 (112 to 160), the late night 7 (184
// to 240), and the outro's 8 bars end at totalBars.
Score CityFlatTune::write() {
    Score score(98, 4, totalBars, 0.18);
    score.setKey(0, true);  // C minor
    score.setRoom({0.35, 0.5, 0.7, 0.7});
    // Program numbers count from 0 in General MIDI order, so 4 is an electric piano and 65 an alto
    // sax. Fields that are left out keep the defaults of the voice's type.
    score.addVoice({.name = "electric piano",
                    .channel = keys,
                    .program = 4,
                    .volume = 92,
                    .pan = 56,
                    .chorus = 60});
    score.addVoice(
        {.name = "alto sax", .channel = sax, .program = 65, .volume = 94, .pan = 72, .reverb = 50});
    score.addVoice({.name = "vibraphone",
                    .channel = vibes,
                    .program = 11,
                    .volume = 92,
                    .pan = 82,
                    .reverb = 60,
                    .chorus = 20});
    score.addVoice({.name = "muted trumpet",
                    .channel = trumpet,
                    .program = 59,
                    .volume = 96,
                    .pan = 48,
                    .reverb = 50});
    score.addVoice(
        {.name = "bass guitar", .channel = bassGuitar, .program = 33, .volume = 104, .reverb = 20});
    score.addVoice({.name = "muted guitar",
                    .channel = mutedGuitar,
                    .program = 28,
                    .volume = 72,
                    .pan = 36,
                    .reverb = 35,
                    .chorus = 30});
    score.addVoice({.name = "warm pad",
                    .channel = pad,
                    .program = 89,
                    .volume = 76,
                    .reverb = 70,
                    .chorus = 40});
    score.addVoice({.name = "clean guitar",
                    .channel = cleanGuitar,
                    .program = 27,
                    .volume = 92,
                    .pan = 80,
                    .reverb = 55,
                    .chorus = 40});
    score.addVoice({.name = "drums",
                    .channel = Score::drumChannel,
                    .program = 8,
                    .bank = Score::drumBank,
                    .volume = 88,
                    .reverb = 30});

    Arranger a(score, 0xC17F1A7);
    // Only the six bars that both forms of the tune share are declared, without either ending.
    a.declareTheme(tuneAHead);
    const std::vector<Arranger::DrumLine> hatsOnly = {{42, "x.x.x.x.x.x.x.xo"}};
    const std::vector<Arranger::DrumLine> groove = {{36, "x......x..x....."},
                                                    {38, "....x.......x..."},
                                                    {37, ".o.......o....o."},
                                                    {42, "x.x.x.x.x.x.x.xo"}};
    // Like groove, but without the line for 37, and with the closed hi-hat (42) giving up its hit
    // on the fifteenth step to the open one (46), so the two do not sound together there.
    const std::vector<Arranger::DrumLine> grooveOpen = {{36, "x......x..x....."},
                                                        {38, "....x.......x..."},
                                                        {42, "x.x.x.x.x.x.x..."},
                                                        {46, "..............x."}};
    const std::vector<Arranger::DrumLine> halfTime = {
        {36, "x..........x...."}, {38, "........x......."}, {51, "x...x...x...x..."}};
    // Both strings have eight bars, so the pair fills the 16 bars of a full A part: first the open
    // ending, then the closed one.
    const std::string tuneAFirst = std::string(tuneAHead) + endingOpen;
    const std::string tuneASecond = std::string(tuneAHead) + endingClosed;

    score.startSection("intro", intro);
    a.accompany(keys, intro, chartIntro, comping, 55, 60);
    // a chord and a bass note on the first downbeat, so the joint does not fall into the
    // comping's first rest
    a.accompany(keys, intro, "Cm9", "*:0.5 r:3.5", 55, 58);
    a.accompany(bassGuitar, intro, "Cm9", "R:2 r:2", 48, 64, Score::Role::bass);
    a.play(vibes, intro, introVibes, 62);
    // The last four bars of chartIntro written out again, because the groove enters only at bar 4.
    // Change both together. introVibes rests in these same four bars, leaving them to the rhythm
    // section.
    a.accompany(bassGuitar, intro + 4, "Cm9 | F9 | Ebmaj7 | Dm7b5 G7", bassGroove, 48, 76,
                Score::Role::bass);
    a.drums(intro + 4, 4, hatsOnly, 56);

    score.startSection("A: alto sax", themeA);
    a.play(sax, themeA, tuneAFirst, 80);
    a.play(sax, themeA + 8, tuneASecond, 82);
    // chartA has eight bars and the section sixteen, so the backing is laid down twice. The muted
    // guitar stays outside the loop and joins only for the second half.
    for (int half : {themeA, themeA + 8}) {
        a.accompany(keys, half, chartA, comping, 55, 62);
        a.accompany(bassGuitar, half, chartA, bassGroove, 48, 82, Score::Role::bass);
        a.drums(half, 8, groove, 66);
    }
    a.accompany(mutedGuitar, themeA + 8, chartA, chops, 60, 62);
    a.hit(themeA, 0, 49, 70);

    score.startSection("B: muted trumpet", themeB);
    a.play(trumpet, themeB, tuneB, 82);
    a.accompany(keys, themeB, chartB, comping, 55, 64);
    a.accompany(mutedGuitar, themeB, chartB, chops, 60, 64);
    a.accompany(bassGuitar, themeB, chartB, bassGroove, 48, 84, Score::Role::bass);
    a.drums(themeB, 8, grooveOpen, 68);
    a.hit(themeB, 0, 49, 74);

    score.startSection("A: vibraphone, sax answers", themeA2);
    a.play(vibes, themeA2, tuneASecond, 78, Score::Role::melody, 12);
    // saxAnswers rests through the first three beats, then enters mostly where tuneASecond holds a
    // note or pauses, as at the end of its second bar. Changing the rhythm of either line can make
    // them collide.
    a.play(sax, themeA2, saxAnswers, 70, Score::Role::counterMelody);
    a.accompany(keys, themeA2, chartA, comping, 55, 60);
    a.accompany(bassGuitar, themeA2, chartA, bassGroove, 48, 80, Score::Role::bass);
    a.drums(themeA2, 8, groove, 64);

    score.startSection("bridge: clean guitar, half time", bridge);
    a.play(cleanGuitar, bridge, bridgeTune, 80);
    a.accompany(pad, bridge, chartBridge, held, 53, 62);
    a.accompany(keys, bridge, chartBridge, compingHalf, 55, 50);
    a.accompany(bassGuitar, bridge, chartBridge, bassHalf, 48, 76, Score::Role::bass);
    a.drums(bridge, 8, halfTime, 56);
    // Covers bars 40 to 48, the same eight bars as the pad's held chords in the bridge.
    a.ramp(pad, bridge, bridge + 8, 11, 90, 127);

    score.startSection("B: trumpet and sax", themeB2);
    a.play(trumpet, themeB2, tuneB, 84);
    // Takes the same string as the trumpet, so the two lines keep the same rhythm throughout.
    a.play(sax, themeB2, tuneB, 72, Score::Role::counterMelody, -12);
    a.accompany(keys, themeB2, chartB, comping, 55, 64);
    a.accompany(mutedGuitar, themeB2, chartB, chops, 60, 64);
    a.accompany(pad, themeB2, chartB, held, 53, 48);
    a.accompany(bassGuitar, themeB2, chartB, bassGroove, 48, 86, Score::Role::bass);
    a.drums(themeB2, 8, grooveOpen, 70);
    a.hit(themeB2, 0, 49, 76);

    score.startSection("A: the tune dressed up, then sax and vibraphone together", themeA3);
    a.play(sax, themeA3, tuneAVaried, 84);
    // The first eight bars had the varied tune; here the plain one returns, with the sax and the
    // vibraphone on the same line.
    a.play(sax, themeA3 + 8, tuneASecond, 82);
    a.play(vibes, themeA3 + 8, tuneASecond, 66, Score::Role::counterMelody, 12);
    for (int half : {themeA3, themeA3 + 8}) {
        a.accompany(keys, half, chartA, comping, 55, 64);
        a.accompany(bassGuitar, half, chartA, bassGroove, 48, 86, Score::Role::bass);
        a.drums(half, 8, groove, 70);
    }
    a.accompany(mutedGuitar, themeA3, chartA, chops, 60, 62);
    a.hit(themeA3, 0, 49, 76);

    score.startSection("no lead: the band plays the tune's chords", band);
    {
        // One chart for each eight-bar block, from bar 72 to bar 104. The pad joins from the third
        // block on. The fourth (i == 3, chartIntro) is the thin one: half-time chords and bass,
        // hi-hats alone and no muted guitar. The drums use groove for blocks 0, 2 and 4 and
        // grooveOpen for block 1.
        const char* charts[] = {chartA, chartB, chartA, chartIntro, chartB};
        for (int i = 0; i < 5; ++i) {
            const int bar = band + 8 * i;
            a.accompany(keys, bar, charts[i], i == 3 ? compingHalf : comping, 55, 62);
            if (i != 3) a.accompany(mutedGuitar, bar, charts[i], chops, 60, 60);
            if (i >= 2) a.accompany(pad, bar, charts[i], held, 53, 44);
            a.accompany(bassGuitar, bar, charts[i], i == 3 ? bassHalf : bassGroove, 48, 82,
                        Score::Role::bass);
            a.drums(bar, 8, i == 3 ? hatsOnly : i % 2 ? grooveOpen : groove, 64);
        }
    }

    score.startSection("bossa: B and the bridge over other chords", bossa);
    const std::vector<Arranger::DrumLine> bossaDrums = {
        {36, "x..x....x..x...."}, {37, "..x..x....x..x.."}, {62, "o.o.o.o.o.o.o.o."}};
    // The five leads fill the blocks at 112, 120, 128, 136 and 144; the sixth, at 152, has no
    // lead. They match the charts chosen in the loop below: tuneB over chartBOther, bridgeTune
    // over chartBridgeOther.
    a.play(trumpet, bossa, tuneB, 80);
    a.play(cleanGuitar, bossa + 8, bridgeTune, 78);
    a.play(sax, bossa + 16, tuneB, 78, Score::Role::melody, -12);
    a.play(vibes, bossa + 24, bridgeTune, 74, Score::Role::melody, 12);
    a.play(trumpet, bossa + 32, trumpetSong, 78);
    for (int part = 0; part < 6; ++part) {
        const int bar = bossa + 8 * part;
        // Part 5 is tested first because it is odd and would otherwise get the bridge chords.
        // Parts 0, 2 and 4 take the B chords, 1 and 3 the bridge.
        const char* chart = part == 5 ? chartIntro : part % 2 ? chartBridgeOther : chartBOther;
        // The clean guitar keeps this rhythm up through all six parts, including part 1, where it
        // also has bridgeTune.
        a.accompany(cleanGuitar, bar, chart, bossaComp, 55, part % 2 ? 48 : 56);
        a.accompany(bassGuitar, bar, chart, bossaBass, 48, 78, Score::Role::bass);
        if (part % 2) a.accompany(pad, bar, chart, held, 53, 40);
        a.drums(bar, 8, bossaDrums, part == 5 ? 50 : 58);
    }

    // a hush: the pad on its own, a guitar note now and then
    score.startSection("hush: the pad alone", hush);
    a.accompany(pad, hush,
                std::string(chartHush) + " | " + chartHush + " | " + chartHush + " | " + chartHush +
                    " | " + chartHush + " | " + chartHush,
                held, 53, 64);
    // Its notes fall in bars 165 and 169, both over Abmaj7, of which g and eb are chord tones.
    a.play(cleanGuitar, hush + 4, hushGuitar, 52, Score::Role::counterMelody);
    // Runs from bar 174 to 182, after the first pass has ended at 172 and before the hush ends at
    // 184.
    a.play(cleanGuitar, hush + 14, hushGuitar, 48, Score::Role::counterMelody, -2);

    score.startSection("late night: the players' own songs", lateNight);
    // The leads are placed by hand, eight bars apart, and have to agree with the charts chosen in
    // the loop below: bridgeTune at lateNight + 24 meets chartBridge in part 3, and introVibes at
    // + 40 meets chartIntro in part 5. Part 6 has no lead.
    a.play(sax, lateNight, saxSong, 80);
    a.play(trumpet, lateNight + 8, trumpetSong, 80);
    a.play(vibes, lateNight + 16, saxSong, 72, Score::Role::melody, 12);
    a.play(trumpet, lateNight + 16, saxAnswers, 64, Score::Role::counterMelody);
    a.play(cleanGuitar, lateNight + 24, bridgeTune, 78);
    a.play(sax, lateNight + 32, trumpetSong, 80, Score::Role::melody, -12);
    a.play(vibes, lateNight + 40, introVibes, 60);
    for (int part = 0; part < 7; ++part) {
        const int bar = lateNight + 8 * part;
        // The special parts are tested before the odd and even rule: parts 0 to 6 get A, B, A,
        // bridge, A, intro, A. Part 3 also changes to half-time chords, bass and drums, and part 5
        // keeps only the hi-hats of the drums.
        const char* chart = part == 3   ? chartBridge
                            : part == 5 ? chartIntro
                            : part == 6 ? chartA
                            : part % 2  ? chartB
                                        : chartA;
        a.accompany(keys, bar, chart, part == 3 ? compingHalf : comping, 55, 60);
        a.accompany(bassGuitar, bar, chart, part == 3 ? bassHalf : bassGroove, 48, 80,
                    Score::Role::bass);
        if (part == 3 || part == 6) a.accompany(pad, bar, chart, held, 53, 46);
        if (part == 6) a.accompany(mutedGuitar, bar, chart, chops, 60, 58);
        a.drums(bar, 8, part == 3 ? halfTime : part == 5 ? hatsOnly : groove, 62);
    }

    score.startSection("outro", outro);
    a.play(vibes, outro, outroVibes, 66);
    // chartOutro ends on G7, the dominant of C minor, and chartIntro opens on Cm9, so a repeat
    // resolves across the joint. Keep that last chord if the outro changes.
    a.accompany(keys, outro, chartOutro, comping, 55, 58);
    a.accompany(pad, outro, chartOutro, held, 53, 46);
    a.accompany(bassGuitar, outro, chartOutro, bassGroove, 48, 74, Score::Role::bass);
    a.drums(outro, 4, groove, 58);
    // The drums thin out to the hi-hats for the last four bars, the same pattern that brings them
    // in at the intro.
    a.drums(outro + 4, 4, hatsOnly, 52);
    return score;
}
