#include "SpaceStationTune.h"

#include "Arranger.h"

namespace {

enum Channel { sine, celesta, pad, choir, synthBass, arpeggio, glass, vibes, fmPiano };

constexpr int intro = 0, themeA = 4, themeA2 = 12, themeB = 20, bridge = 28, themeA3 = 36,
              themeB2 = 44, outro = 52, totalBars = 60;

constexpr const char* chartIntro = "Em9 | Cmaj7 | Em9 | Cmaj7";
constexpr const char* chartA = "Em9 | Cmaj7 | Am9 | Bm7 | Em9 | Cmaj7 | Am9 D | B7sus4 B7";
constexpr const char* chartB = "Cmaj7 | D | Bm7 | Em9 | Am9 | D | Gmaj7 | B7sus4 B7";
constexpr const char* chartBridge = "Gmaj7 | Cmaj7/G | Gmaj7 | Cmaj7/G | Am9 | Bm7 | Cmaj7 | D";
constexpr const char* chartOutro = "Em9 | Cmaj7 | Am9 | Bm7 | Em9 | Cmaj7 | Am9 | B7sus4";

constexpr const char* tuneA =
    "b4:2 e5:1 f#5 | g5:3 e5:1 | c5:1.5 b4:0.5 a4:1 e5 | f#5:3 d5:1 |"
    "b5:2 a5:1 g5 | e5:2 g5:1 b5 | a5:2 f#5 | e5:2 d#5";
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
constexpr const char* outroSine = "b4:2 e5:1 f#5 | g5:4 | c5:2 b4 | f#4:4 | r:4 | r:4 | r:4 | r:4";

constexpr const char* shimmer = "1:0.25 2 3 4 5 4 3 2 1 2 3 4 5 4 3 2";
constexpr const char* held = "*:4_";
constexpr const char* pulse = "R:2.5 R:0.5' O:1";
constexpr const char* longBass = "R:4_";
constexpr const char* bells = "*:2 r:2";

}  // namespace

Score SpaceStationTune::write() {
    Score score(74, 4, totalBars);
    score.setKey(4, true);  // E minor
    score.setRoom({0.85, 0.2, 1.0, 0.7});
    score.addVoice({"sine lead", sine, 80, 8, 104, 64, 70, 30});
    score.addVoice({"celesta", celesta, 8, 0, 96, 76, 80, 0});
    score.addVoice({"warm pad", pad, 89, 0, 80, 64, 80, 60});
    score.addVoice({"space voice", choir, 91, 0, 90, 52, 90, 40});
    score.addVoice({"synth bass", synthBass, 38, 0, 96, 64, 30, 0});
    score.addVoice({"crystal arpeggio", arpeggio, 98, 0, 62, 90, 70, 0});
    score.addVoice({"bowed glass", glass, 92, 0, 104, 40, 90, 40});
    score.addVoice({"vibraphone", vibes, 11, 0, 112, 80, 80, 20});
    score.addVoice({"glassy electric piano", fmPiano, 5, 8, 92, 56, 70, 40});
    score.addVoice({"drum machine", Score::drumChannel, 25, Score::drumBank, 76, 64, 40, 0});

    Arranger a(score, 0x5DACE);
    const std::vector<Arranger::DrumLine> softBeat = {
        {36, "x.........x....."}, {42, "..x...x...x...x."}, {39, "........x......."}};
    const std::vector<Arranger::DrumLine> fullBeat = {
        {36, "x.........x..x.."}, {42, "x.xox.x.x.xox.x."}, {39, "....x.......x..."}};

    score.startSection("intro", intro);
    a.accompany(pad, intro, chartIntro, held, 52, 64);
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
    a.accompany(choir, themeA2, chartA, held, 55, 56);
    a.accompany(arpeggio, themeA2, chartA, shimmer, 64, 54);
    a.accompany(synthBass, themeA2, chartA, pulse, 48, 76, Score::Role::bass);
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
    a.ramp(glass, bridge, bridge + 4, 11, 70, 120);
    a.ramp(glass, bridge + 4, bridge + 8, 11, 120, 90);

    score.startSection("A: electric piano with the tune dressed up", themeA3);
    a.play(fmPiano, themeA3, tuneAVaried, 88);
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

    score.startSection("outro", outro);
    a.play(sine, outro, outroSine, 82);
    a.accompany(pad, outro, chartOutro, held, 52, 60);
    a.accompany(arpeggio, outro, chartOutro, shimmer, 64, 50);
    a.accompany(synthBass, outro, chartOutro, longBass, 48, 64, Score::Role::bass);
    a.ramp(pad, outro + 4, outro + 8, 11, 127, 100);
    return score;
}
