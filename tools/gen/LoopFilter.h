#pragma once

#include "LoopBuffer.h"

// Filters for sounds that loop. Each filter first runs over the end of the sound, so the start
// is filtered as the continuation of the end and the joint stays as smooth as the rest.
class LoopFilter {
public:
    // A second-order high-pass at `lowCutHz` (0 = none) and an eighth-order Butterworth
    // low-pass at `highCutHz` (0 = none), on every channel.
    static void bandLimit(LoopBuffer& sound, double lowCutHz, double highCutHz);
    // The sound at half its rate, low-passed first so nothing folds back.
    static LoopBuffer halfRate(const LoopBuffer& sound);
    // Narrows a stereo sound wherever its two channels pull against each other: in every
    // stretch of `windowSeconds` the left/right correlation is brought up to at least
    // `minCorrelation` by turning down what differs between the channels (the side), never what
    // they share. The gain glides from stretch to stretch, round the joint too. Some SoundFont
    // pads and bells are sampled in opposite phase on the two sides: on one speaker they vanish.
    static void holdTogether(LoopBuffer& sound, double minCorrelation, double windowSeconds);
};
