#pragma once

#include "HouseCatalog.h"
#include "LoopBuffer.h"
#include "Score.h"
#include "SoundFontRenderer.h"

#include <string>

// One piece of music per kind of house, written as a score and played through the SoundFont:
// ten minutes before it repeats, so hours in a house do not wear it thin. Each starts with the
// house's tune and goes on through other arrangements of its material (the band without a lead,
// the B part and the bridge over other chords and another groove, the players' own songs) and a
// hush, keeping its key, tempo and band, and its loop joins without a seam.
class MusicComposer {
public:
    static constexpr int sampleRate = 44100;     // Hz, stereo: the rate the game's device runs at
    static constexpr double minSeconds = 600.0;  // before the music repeats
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
