#pragma once

#include "LoopBuffer.h"
#include "SoundFontRenderer.h"

#include <QString>

#include <string>

#include "core/MediaNames.h"

// The activity sounds. Each one repeats for as long as its activity runs, so each is composed as
// a loop; all are brought to the same loudness. The TV's show tune is played through the
// SoundFont; the rest are made from noise and oscillators, which suit clicks, crunches,
// splashes and snores better than any instrument would.
class EffectComposer {
public:
    static constexpr int sampleRate = 22050;   // Hz, mono
    static constexpr double tvSeconds = 34.0;  // longer than the furthest random start (32.767 s)
    static constexpr double emptySeconds = 0.2;

    // The effect's file stem in sound/ ("comp").
    static QString stem(zibbo::media::Effect name);
    // The effect at the effects' loudness; on failure an error text.
    static LoopBuffer compose(zibbo::media::Effect name, const SoundFontRenderer& renderer,
                              std::string& error);
};
