/*
 * Lays out a twenty-bar tune in 4/4 as a Score, section by section. The voices are registered
 * first, then an Arranger working on that score places the theme in bars 0-3, a middle part in
 * 8-11 and the ending in 16-19. The talk stretches, bars 4-7 and 12-15, get a softer backing
 * without the melody. Melodies and chord charts span four bars each, so moving or resizing a
 * section means changing strings, bar numbers and the constants of the class together.
 */
#include "TvShowTune.h"

#include "Arranger.h"

namespace {

enum Channel { brass, xylophone, piano, bass, audience };

constexpr const char* chartTheme = "C | Am | F | G7";
constexpr const char* chartTalk = "C | Am | F | G7";
constexpr const char* chartThemeB = "F | C | D7 | G7";
constexpr const char* chartEnd = "C | Am | Dm7 G7 | C";
// A length holds until the next one is given: the first bar is 0.5 + 0.5 + 1 + 0.5 + 0.5 + 1 = 4
// beats. An edited bar must still add up to 4.
constexpr const char* theme =
    "e5:0.5 g5 c6:1 g5:0.5 e5 g5:1 | a5:0.5 g5 e5:1 c5 e5 | f5:0.5 a5 c6:1 a5:0.5 f5 a5:1 |"
    "g5:1 f5:0.5 e5 d5:2";
constexpr const char* themeB =
    "a5:1 a5:0.5 g5 f5:1 c5 | e5:1 g5 c6:2 | d6:0.5 c6 a5:1 f#5 a5 | g5:2 b4:1 d5";
constexpr const char* themeEnd =
    "e5:0.5 g5 c6:1 g5:0.5 e5 g5:1 | a5:0.5 g5 e5:1 c5 e5 | f5:0.5 a5 d6:1 b5 g5 |"
    "c6:1 g5:0.5 e5 c5:1 r";

constexpr const char* bounce = "R:1' *:1' F:1' *:1'";
constexpr const char* stride = "R:1 *:1' O:1 *:1'";

}  // namespace

Score TvShowTune::write(double seconds) {
    // The tempo follows from the wanted length: 20 bars of 4 beats are 80 beats, so 40 seconds
    // give 4800 / 40 = 120 beats a minute. `seconds` must be above zero.
    Score score(bars * 4 * 60.0 / seconds, 4, bars);
    score.setKey(0, false);  // C major
    score.setRoom({0.3, 0.5, 0.5, 0.3});
    score.addVoice({"brass section", brass, 61, 0, 100, 64, 30, 0});
    score.addVoice({"xylophone", xylophone, 13, 0, 84, 64, 30, 0});
    score.addVoice({"piano", piano, 0, 0, 90, 64, 30, 0});
    score.addVoice({"bass", bass, 33, 0, 100, 64, 20, 0});
    score.addVoice({"audience", audience, 126, 0, 110, 64, 40, 0});
    score.addVoice({"drums", Score::drumChannel, 0, Score::drumBank, 90, 64, 25, 0});

    Arranger a(score, 0x7E1E);
    const std::vector<Arranger::DrumLine> march = {
        {36, "x.......x......."}, {38, "....x.......x..."}, {42, "x.x.x.x.x.x.x.x."}};
    const std::vector<Arranger::DrumLine> brushes = {{42, "x...x...x...x..."}};

    for (int bar : {0, 16}) {
        a.play(brass, bar, bar == 0 ? theme : themeEnd, 96);
        a.play(xylophone, bar, bar == 0 ? theme : themeEnd, 80, Score::Role::counterMelody, 12);
        a.accompany(piano, bar, bar == 0 ? chartTheme : chartEnd, stride, 60, 74);
        a.accompany(bass, bar, bar == 0 ? chartTheme : chartEnd, "R:1 F O F", 48, 90,
                    Score::Role::bass);
        a.drums(bar, 4, march, 84);
        a.hit(bar, 0, 49, 96);
    }
    a.play(brass, 8, themeB, 96);
    a.play(xylophone, 8, themeB, 80, Score::Role::counterMelody, 12);
    a.accompany(piano, 8, chartThemeB, stride, 60, 74);
    a.accompany(bass, 8, chartThemeB, "R:1 F O F", 48, 90, Score::Role::bass);
    a.drums(8, 4, march, 84);
    a.hit(8, 0, 49, 96);
    // under the talk only a soft piano and bass go on, and the audience laughs at the end
    for (int bar : talkBars) {
        a.accompany(piano, bar, chartTalk, bounce, 60, 40);
        a.accompany(bass, bar, chartTalk, "R:2 F", 48, 56, Score::Role::bass);
        a.drums(bar, talkLength, brushes, 40);
        // This is the last bar of each stretch, 4 + 4 - 1 = 7 and 12 + 4 - 1 = 15, where a
        // one-beat rest delays the laugh.
        a.play(audience, bar + talkLength - 1, "r:1 c4:3", 90, Score::Role::harmony);
    }
    return score;
}
