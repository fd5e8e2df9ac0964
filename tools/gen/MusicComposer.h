#pragma once

#include "HouseCatalog.h"
#include "LoopBuffer.h"
#include "Score.h"
#include "SoundFontRenderer.h"

#include <string>

// One tune per kind of house, written as a score and played through the SoundFont: each a few
// minutes long with sections that take turns, its own key, tempo and band, and a loop that
// joins without a seam.
class MusicComposer {
public:
    static constexpr int sampleRate = 44100;  // Hz, stereo: the rate the game's device runs at
    static constexpr double minSeconds = 180.0;
    // The mix is kept between these: nothing under hearing, nothing the encoder would throw away.
    static constexpr double lowCutHz = 20.0;
    static constexpr double highCutHz = 16000.0;
    // where the stereo mix is narrowed so that one speaker playing both channels loses little
    static constexpr double minCorrelation = 0.3;
    static constexpr double correlationWindowSeconds = 3.0;

    static Score score(HouseTheme theme);
    // The tune rendered, cleaned and brought to the music's loudness; on failure an error text.
    static LoopBuffer compose(HouseTheme theme, const SoundFontRenderer& renderer,
                              std::string& error);
};
