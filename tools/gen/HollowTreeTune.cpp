#include "HollowTreeTune.h"

#include "Arranger.h"

#include <string>

namespace {

enum Channel { recorder, marimba, pizzicato, bassoon, harp, kalimba, basses, panFlute, strings };

// a beat is an eighth note: six to the bar. The tune, then the rest of the day in the wood: the
// band on its own, the B part and the bridge as a slow air, a hush, the players' own songs; the
// tune's coda leads back to its start
constexpr int intro = 0, themeA = 4, themeB = 20, themeA2 = 36, bridge = 52, themeB2 = 68,
              themeA3 = 76, band = 92, slowAir = 140, hush = 204, songs = 232, coda = 312,
              totalBars = 320;

constexpr const char* chartIntro = "D | G/D | D | A7sus4";
constexpr const char* chartAFirst = "D | G/D | D | A | D | G | Em:3 A7:3 | D";
constexpr const char* chartASecond = "D | Bm | G | A | D/F# | G | Em7:3 A7:3 | D";
constexpr const char* chartB = "G | D | C | D | G | D/F# | Em | A7sus4:3 A7:3";
constexpr const char* chartBridge =
    "Bm | G | D | A | Bm | Em | F#7 | Bm | G | D/F# | Em | Bm | G | A | F#7sus4 | F#7";
constexpr const char* chartCoda = "D | G/D | D | A | D | G/D | Em | A7sus4";

constexpr const char* tuneA =
    "a4:1 d5 f#5 a5:2 f#5:1 | g5:2 e5:1 d5:2 b4:1 | a4:1 d5 f#5 a5:2 d6:1 | c#6:2 b5:1 a5:3 |"
    "f#5:2 g5:1 a5:2 f#5:1 | g5:2 b5:1 d6:2 b5:1 | a5:2 g5:1 e5:2 c#5:1 | d5:3 r |"
    "d6:2 c#6:1 d6:2 a5:1 | b5:2 a5:1 f#5:3 | g5:2 f#5:1 e5:2 d5:1 | e5:3 a4 |"
    "f#5:1 e5 d5 f#5:2 a5:1 | b5:2 a5:1 g5:2 e5:1 | g5:2 e5:1 c#5:2 e5:1 | d5:3 r";
// the recorder's trills and skips over the bassoon's tune
constexpr const char* counterA =
    "r:3 f#6:1 e6 d6 | b5:3 r | r:3 f#6:1 a6 f#6 | e6:6 | r:3 d6:1 c#6 d6 | b5:3 d6 |"
    "c#6:3 e6 | d6:3 r | f#6:3 e6 | d6:3 r | b5:3 c#6 | c#6:6 | a5:3 d6 | d6:3 b5 |"
    "c#6:3 e6 | f#6:3 r";
constexpr const char* tuneB =
    "b4:1 c5 d5 g5:3 | f#5:1 e5 d5 a4:3 | g4:1 a4 c5 e5:2 d5:1 | d5:6 |"
    "b4:1 d5 g5 b5:2 a5:1 | a5:2 f#5:1 d5:3 | e5:1 f#5 g5 b5:2 g5:1 | a5:3 c#5";
constexpr const char* bassoonAnswers =
    "r:6 | r:3 d3:1 e3 f#3 | r:6 | r:3 a3:1 g3 f#3 | r:6 | r:3 f#3:1 g3 a3 | r:6 |"
    "r:3 e3:1 d3 c#3";
constexpr const char* bridgeTune =
    "b4:2 c#5:1 d5:2 f#5:1 | g5:3 f#5:2 e5:1 | f#5:2 e5:1 d5:3 | e5:3 c#5 |"
    "d5:2 e5:1 f#5:2 b5:1 | g5:3 e5 | a#4:2 c#5:1 e5:2 c#5:1 | b4:6 |"
    "d5:2 e5:1 g5:2 b5:1 | a5:3 f#5 | g5:2 f#5:1 e5:2 d5:1 | f#5:6 |"
    "b5:2 a5:1 g5:2 f#5:1 | e5:2 f#5:1 a5:3 | b5:3 c#6 | a#5:3 f#5";
constexpr const char* introMarimba = "r:6 | r:6 | r:3 a5:1 b5 c#6 | d6:3 r";
constexpr const char* codaRecorder =
    "a5:1 d6 f#6 a6:3 | g6:2 e6:1 d6:3 | r:6 | r:6 | a5:1 d6 f#6 a6:3 | g6:3 r | r:6 | r:6";
constexpr const char* codaKalimba =
    "r:6 | r:6 | a4:1 d5 f#5 a5:3 | c#6:3 a5 | r:6 | r:6 | g5:2 e5:1 b4:3 | a4:3 r";

// the B part and the bridge over other chords
constexpr const char* chartBOther = "Em7 | Bm7 | Cmaj7 | D | Em7 | Bm7/F# | Cmaj7 | A7sus4:3 A7:3";
constexpr const char* chartBridgeOther =
    "Bm9 | Gmaj7 | Dmaj7 | Asus4:3 A:3 | Bm7 | Em9 | F#7 | Bm | Gmaj9 | D/F# | Em7 | Bm7 | Gmaj7 |"
    "A6 | F#7sus4 | F#7";
constexpr const char* chartHush = "D | G/D | Bm/D | A7sus4/D";
// the players' own songs: new lines over the tune's chords
constexpr const char* recorderSong =
    "f#5:3 a5 | b5:2 a5:1 g5:3 | f#5:2 e5:1 d5:3 | e5:3 c#5 | d5:2 f#5:1 a5:3 | b5:2 d6:1 b5:3 |"
    "g5:3 e5:2 c#5:1 | d5:6";
constexpr const char* bassoonSong =
    "g3:3 b3 | a3:2 f#3:1 d3:3 | e3:2 g3:1 c4:3 | a3:6 | b3:2 d4:1 g4:3 | f#4:2 d4:1 a3:3 |"
    "g3:2 e3:1 b3:3 | a3:3 c#4";
constexpr const char* hushKalimba = "r:6 | a5:6 | r:6 | r:6 | r:6 | f#5:6 | r:6 | r:6";

constexpr const char* marimbaRoll = "R:1 2 3 F 2 3";
constexpr const char* plucks = "*:1' r:2 *:1' r:2";
constexpr const char* bassLine = "R:3' F:3'";
constexpr const char* harpRipple = "R:1 1 2 3 4 3";
constexpr const char* heldBar = "*:6_";
constexpr const char* slowBass = "R:6_";

}  // namespace

Score HollowTreeTune::write() {
    Score score(189, 6, totalBars);
    score.setKey(2, false);  // D major
    score.setRoom({0.6, 0.25, 1.0, 0.5});
    score.addVoice({.name = "recorder",
                    .channel = recorder,
                    .program = 74,
                    .volume = 92,
                    .pan = 70,
                    .reverb = 55});
    score.addVoice({.name = "marimba", .channel = marimba, .program = 12, .pan = 54, .reverb = 45});
    score.addVoice({.name = "pizzicato strings",
                    .channel = pizzicato,
                    .program = 45,
                    .volume = 84,
                    .pan = 80,
                    .reverb = 50});
    score.addVoice({.name = "bassoon",
                    .channel = bassoon,
                    .program = 70,
                    .volume = 98,
                    .pan = 48,
                    .reverb = 45});
    score.addVoice(
        {.name = "harp", .channel = harp, .program = 46, .volume = 90, .pan = 40, .reverb = 60});
    score.addVoice({.name = "kalimba",
                    .channel = kalimba,
                    .program = 108,
                    .volume = 124,
                    .pan = 76,
                    .reverb = 55});
    score.addVoice(
        {.name = "pizzicato basses", .channel = basses, .program = 45, .bank = 50, .reverb = 30});
    score.addVoice({.name = "pan flute",
                    .channel = panFlute,
                    .program = 75,
                    .volume = 92,
                    .pan = 66,
                    .reverb = 65});
    score.addVoice(
        {.name = "hushed strings", .channel = strings, .program = 48, .volume = 70, .reverb = 80});
    score.addVoice({.name = "wood percussion",
                    .channel = Score::drumChannel,
                    .program = 0,
                    .bank = Score::drumBank,
                    .volume = 80,
                    .reverb = 35});

    Arranger a(score, 0x7EE0A11);
    a.declareTheme(tuneA);
    const std::vector<Arranger::DrumLine> woods = {
        {77, "x.....x....."}, {76, "....x.....x."}, {70, "x.o.o.x.o.o."}};
    const std::string chartA = std::string(chartAFirst) + " | " + chartASecond;
    const std::vector<Arranger::DrumLine> woodsFull = {{77, "x.....x....."}, {76, "....x.....x."},
                                                       {70, "x.o.o.x.o.o."}, {61, "x.....x..x.."},
                                                       {60, "..x.x.....x."}, {54, "......x....."}};

    score.startSection("intro", intro);
    a.accompany(marimba, intro, chartIntro, marimbaRoll, 60, 76);
    a.play(marimba, intro, introMarimba, 74);
    a.drums(intro + 2, 2, woods, 54);

    score.startSection("A: recorder", themeA);
    a.play(recorder, themeA, tuneA, 80);
    a.accompany(marimba, themeA, chartA, marimbaRoll, 60, 64);
    a.accompany(basses, themeA, chartA, bassLine, 50, 80, Score::Role::bass);
    a.accompany(pizzicato, themeA + 8, chartASecond, plucks, 62, 60);
    a.drums(themeA, 16, woods, 60);

    score.startSection("B: marimba, the bassoon answers", themeB);
    a.play(marimba, themeB, tuneB, 86);
    a.play(marimba, themeB + 8, tuneB, 86);
    a.play(bassoon, themeB + 8, bassoonAnswers, 80, Score::Role::counterMelody);
    for (int half : {themeB, themeB + 8}) {
        a.accompany(pizzicato, half, chartB, plucks, 62, 64);
        a.accompany(basses, half, chartB, bassLine, 50, 82, Score::Role::bass);
        a.drums(half, 8, woodsFull, 62);
    }
    a.accompany(harp, themeB + 8, chartB, harpRipple, 55, 50);

    score.startSection("A: kalimba", themeA2);
    a.play(kalimba, themeA2, tuneA, 94);
    a.accompany(harp, themeA2, chartA, harpRipple, 55, 62);
    a.accompany(pizzicato, themeA2, chartA, plucks, 62, 58);
    a.accompany(basses, themeA2, chartA, bassLine, 50, 78, Score::Role::bass);
    a.drums(themeA2, 16, woods, 56);

    score.startSection("bridge: pan flute and harp in B minor", bridge);
    a.play(panFlute, bridge, bridgeTune, 80);
    a.accompany(harp, bridge, chartBridge, harpRipple, 55, 60);
    a.accompany(basses, bridge, chartBridge, "R:6", 50, 66, Score::Role::bass);

    score.startSection("B: marimba, pan flute answers", themeB2);
    a.play(marimba, themeB2, tuneB, 88);
    a.play(panFlute, themeB2, bassoonAnswers, 70, Score::Role::counterMelody, 24);
    a.accompany(pizzicato, themeB2, chartB, plucks, 62, 66);
    a.accompany(basses, themeB2, chartB, bassLine, 50, 84, Score::Role::bass);
    a.drums(themeB2, 8, woodsFull, 66);

    score.startSection("A: the bassoon has the tune, the recorder skips above", themeA3);
    a.play(bassoon, themeA3, tuneA, 78, Score::Role::melody, -24);
    a.play(recorder, themeA3, counterA, 62, Score::Role::counterMelody);
    a.accompany(marimba, themeA3, chartA, marimbaRoll, 60, 54);
    a.accompany(pizzicato, themeA3, chartA, plucks, 62, 60);
    a.accompany(basses, themeA3, chartA, bassLine, 50, 80, Score::Role::bass);
    a.drums(themeA3, 16, woodsFull, 54);

    const std::string chartB2 = std::string(chartB) + " | " + chartB;
    const std::string chartIntro2 = std::string(chartIntro) + " | " + chartIntro;

    score.startSection("no lead: the band plays the tune's chords", band);
    a.accompany(marimba, band, chartA, marimbaRoll, 60, 62);
    a.accompany(pizzicato, band + 16, chartB, plucks, 62, 62);
    a.accompany(harp, band + 16, chartB, harpRipple, 55, 58);
    a.accompany(pizzicato, band + 24, chartA, plucks, 62, 60);
    a.accompany(harp, band + 24, chartA, harpRipple, 55, 60);
    a.accompany(marimba, band + 40, chartB, marimbaRoll, 60, 60);
    a.accompany(basses, band, chartA + " | " + chartB + " | " + chartA + " | " + chartB, bassLine,
                50, 80, Score::Role::bass);
    a.drums(band, 16, woods, 58);
    a.drums(band + 16, 8, woodsFull, 60);
    a.drums(band + 24, 16, woods, 56);
    a.drums(band + 40, 8, woodsFull, 62);

    score.startSection("slow air: B and the bridge over other chords, the beat in half", slowAir);
    const std::vector<Arranger::DrumLine> woodsSlow = {{77, "x..........."}, {76, "......x....."}};
    a.play(panFlute, slowAir, tuneB, 78);
    a.play(recorder, slowAir + 8, bridgeTune, 74);
    a.play(bassoon, slowAir + 24, tuneB, 80, Score::Role::melody, -12);
    a.play(kalimba, slowAir + 32, bridgeTune, 88);
    for (int at : {slowAir, slowAir + 24}) {
        a.accompany(harp, at, chartBOther, harpRipple, 55, 54);
        a.accompany(strings, at, chartBOther, heldBar, 55, 46);
        a.accompany(basses, at, chartBOther, slowBass, 50, 72, Score::Role::bass);
        a.accompany(harp, at + 8, chartBridgeOther, harpRipple, 55, 52);
        a.accompany(basses, at + 8, chartBridgeOther, slowBass, 50, 70, Score::Role::bass);
        a.drums(at, 24, woodsSlow, 54);
    }
    a.accompany(strings, slowAir + 32, chartBridgeOther, heldBar, 55, 42);
    a.accompany(marimba, slowAir + 48, chartCoda, marimbaRoll, 60, 56);
    a.accompany(pizzicato, slowAir + 56, chartIntro2, plucks, 62, 54);
    a.accompany(basses, slowAir + 48, std::string(chartCoda) + " | " + chartIntro2, bassLine, 50,
                70, Score::Role::bass);
    a.drums(slowAir + 48, 16, woods, 50);

    // a hush: strings holding the chords, a kalimba note now and then
    score.startSection("hush: the strings alone", hush);
    a.accompany(strings, hush,
                std::string(chartHush) + " | " + chartHush + " | " + chartHush + " | " + chartHush +
                    " | " + chartHush + " | " + chartHush + " | " + chartHush,
                heldBar, 55, 42);
    a.play(kalimba, hush + 4, hushKalimba, 46, Score::Role::counterMelody);
    a.play(kalimba, hush + 16, hushKalimba, 42, Score::Role::counterMelody, -3);

    score.startSection("songs in the wood: the players' own tunes", songs);
    a.play(recorder, songs, recorderSong, 78);
    a.play(bassoon, songs + 8, bassoonSong, 80);
    a.play(panFlute, songs + 16, tuneB, 76);
    a.play(bassoon, songs + 16, bassoonAnswers, 70, Score::Role::counterMelody);
    a.play(recorder, songs + 24, counterA, 70);
    a.play(marimba, songs + 40, bassoonSong, 84, Score::Role::melody, 24);
    a.play(panFlute, songs + 48, recorderSong, 74);
    a.play(kalimba, songs + 72, codaKalimba, 80);
    const std::string chartSongs = std::string(chartAFirst) + " | " + chartB + " | " + chartB +
                                   " | " + chartA + " | " + chartB + " | " + chartAFirst + " | " +
                                   chartIntro2 + " | " + chartCoda + " | " + chartCoda;
    a.accompany(basses, songs, chartSongs, bassLine, 50, 78, Score::Role::bass);
    a.accompany(marimba, songs, chartAFirst, marimbaRoll, 60, 58);
    a.accompany(pizzicato, songs + 8, chartB2, plucks, 62, 60);
    a.accompany(harp, songs + 24, chartA, harpRipple, 55, 58);
    a.accompany(pizzicato, songs + 40, chartB, plucks, 62, 60);
    a.accompany(harp, songs + 48, chartAFirst, harpRipple, 55, 56);
    a.accompany(marimba, songs + 56, chartIntro2, marimbaRoll, 60, 56);
    a.accompany(marimba, songs + 64, chartCoda, marimbaRoll, 60, 54);
    a.accompany(harp, songs + 72, chartCoda, harpRipple, 55, 52);
    a.drums(songs + 8, 16, woods, 56);
    a.drums(songs + 24, 24, woodsFull, 56);
    a.drums(songs + 56, 24, woods, 52);

    score.startSection("coda", coda);
    a.play(recorder, coda, codaRecorder, 72);
    a.play(kalimba, coda, codaKalimba, 76, Score::Role::counterMelody);
    a.accompany(marimba, coda, chartCoda, marimbaRoll, 60, 58);
    a.accompany(basses, coda, chartCoda, bassLine, 50, 70, Score::Role::bass);
    a.drums(coda, 4, woods, 52);
    return score;
}
