#pragma once

#include "Score.h"

// What the TV plays: a bouncy show tune in C major for brass, xylophone, piano, bass and
// drums, dropping under the talk in two quiet stretches. It lasts exactly `seconds`.
class TvShowTune {
public:
    static constexpr int bars = 20;
    // the two stretches the characters talk in, as first bar and number of bars
    static constexpr int talkBars[2] = {4, 12};
    static constexpr int talkLength = 4;

    static Score write(double seconds);
};
