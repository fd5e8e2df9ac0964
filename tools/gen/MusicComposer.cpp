/*
 * Picks the score for a house and turns it into finished audio. Loudness is set after the filters
 * and the narrowing, since those change the level, and the edge fades come last.
 */
#include "MusicComposer.h"

#include "CityFlatTune.h"
#include "CottageTune.h"
#include "HollowTreeTune.h"
#include "LoopFilter.h"
#include "LoudnessMeter.h"
#include "SoundLevels.h"
#include "SpaceStationTune.h"

Score MusicComposer::score(HouseTheme theme) {
    switch (theme) {
        case HouseTheme::cottage:
            return CottageTune::write();
        case HouseTheme::modernFlat:
            return CityFlatTune::write();
        case HouseTheme::treehouse:
            return HollowTreeTune::write();
        case HouseTheme::spaceStation:
            // Leaves the switch for the return below it, so every path returns a score.
            break;
    }
    return SpaceStationTune::write();
}

LoopBuffer MusicComposer::compose(HouseTheme theme, const SoundFontRenderer& renderer,
                                  std::string& error) {
    const Score tune = score(theme);
    LoopBuffer out = renderer.render(tune, sampleRate, 2, error);
    if (!error.empty()) return out;
    LoopFilter::bandLimit(out, lowCutHz, highCutHz);
    out.removeDc();
    LoopFilter::holdTogether(out, minCorrelation, correlationWindowSeconds);
    // On failure the level stays as it was and the text gets its subject, as in "the tune is
    // silent"; the caller must look at error, since a buffer comes back either way.
    if (!LoudnessMeter::bringTo(out, SoundLevels::musicLufs, SoundLevels::maxTruePeakDb,
                                SoundLevels::toleranceLu / 2, error))
        error = "the tune " + error;
    out.fadeEnds(SoundLevels::musicEdgeFadeSeconds);
    return out;
}
