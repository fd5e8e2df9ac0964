#pragma once

#include "LoopBuffer.h"

#include <string>

// Loudness as EBU R 128 measures it (libebur128). A mono sound counts as played on both
// speakers, which is how the game plays its effects.
class LoudnessMeter {
public:
    struct Reading {
        double integratedLufs;  // -HUGE_VAL for silence
        double truePeakDb;      // dBTP, over all channels
    };

    static Reading measure(const LoopBuffer& sound);
    // Scales the sound to `targetLufs`; a sound whose true peak would then pass `maxTruePeakDb`
    // is set as loud as that peak allows, if that is within `giveLu` of the target. False, with
    // the reason and the sound unchanged, when it is silent or too spiky to reach its level.
    static bool bringTo(LoopBuffer& sound, double targetLufs, double maxTruePeakDb, double giveLu,
                        std::string& reason);
};
