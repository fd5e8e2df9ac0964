#include "HollowTreeTune.h"

#include "Arranger.h"

#include <string>

namespace {

enum Channel { recorder, marimba, pizzicato, bassoon, harp, kalimba, basses, panFlute };

// a beat is an eighth note: six to the bar
constexpr int intro = 0, themeA = 4, themeB = 20, themeA2 = 36, bridge = 52, themeB2 = 68,
              themeA3 = 76, coda = 92, totalBars = 100;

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

constexpr const char* marimbaRoll = "R:1 2 3 F 2 3";
constexpr const char* plucks = "*:1' r:2 *:1' r:2";
constexpr const char* bassLine = "R:3' F:3'";
constexpr const char* harpRipple = "R:1 1 2 3 4 3";

}  // namespace

Score HollowTreeTune::write() {
    Score score(189, 6, totalBars);
    score.setKey(2, false);  // D major
    score.setRoom({0.6, 0.25, 1.0, 0.5});
    score.addVoice({"recorder", recorder, 74, 0, 92, 70, 55, 0});
    score.addVoice({"marimba", marimba, 12, 0, 100, 54, 45, 0});
    score.addVoice({"pizzicato strings", pizzicato, 45, 0, 84, 80, 50, 0});
    score.addVoice({"bassoon", bassoon, 70, 0, 98, 48, 45, 0});
    score.addVoice({"harp", harp, 46, 0, 90, 40, 60, 0});
    score.addVoice({"kalimba", kalimba, 108, 0, 124, 76, 55, 0});
    score.addVoice({"pizzicato basses", basses, 45, 50, 100, 64, 30, 0});
    score.addVoice({"pan flute", panFlute, 75, 0, 92, 66, 65, 0});
    score.addVoice({"wood percussion", Score::drumChannel, 0, Score::drumBank, 80, 64, 35, 0});

    Arranger a(score, 0x7EE0A11);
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

    score.startSection("coda", coda);
    a.play(recorder, coda, codaRecorder, 72);
    a.play(kalimba, coda, codaKalimba, 76, Score::Role::counterMelody);
    a.accompany(marimba, coda, chartCoda, marimbaRoll, 60, 58);
    a.accompany(basses, coda, chartCoda, bassLine, 50, 70, Score::Role::bass);
    a.drums(coda, 4, woods, 52);
    return score;
}
