#pragma once

#include "LoopBuffer.h"

#include <QString>

// One looping tune per house, each with its own key, tempo and band. The loop is a whole number
// of bars, and everything that rings past the last bar line wraps round into the first.
class MusicComposer {
public:
    static constexpr int sampleRate = 44100;    // Hz, stereo
    static constexpr double minSeconds = 40.5;  // every tune lasts at least this long
    static constexpr double targetRms = 0.12;
    static constexpr double maxPeak = 0.8;  // about -2 dBFS, headroom for the lossy encoder

    struct Mood {
        QString name;
        double bpm;
        int root;  // MIDI note of the key's tonic
        bool minor;
        double swing;  // share of an eighth the off-beat is delayed by
        int seed;
    };

    static Mood moodFor(int house);  // house 1..4
    static LoopBuffer compose(int house);
    static int barsFor(double bpm);
};
