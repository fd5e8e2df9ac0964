#pragma once

// How loud the game's sounds are made, by EBU R 128 loudness. The music plays all the time and
// sits a little under the activity sounds, which tell what the pet is doing.
struct SoundLevels {
    static constexpr double musicLufs = -20.0;
    static constexpr double effectLufs = -18.0;  // a mono effect counted on both speakers
    static constexpr double toleranceLu = 1.0;
    static constexpr double maxTruePeakDb = -1.0;  // headroom for the lossy encoder
    // Every sound rises from silence and falls back to it over this much at its two ends, so
    // starting or stopping it never clicks; at a loop's joint the dip is too short to hear.
    static constexpr double edgeFadeSeconds = 0.005;
    // the music's fade is a little longer: the lossy encoder blurs a shorter one
    static constexpr double musicEdgeFadeSeconds = 0.01;
};
