#pragma once

#include "LoopBuffer.h"

#include <QString>
#include <QStringList>

// The activity sounds. Each one repeats for as long as its activity runs, so each is composed as
// a loop; all are brought to the same loudness.
class EffectComposer {
public:
    static constexpr int sampleRate = 22050;   // Hz, mono
    static constexpr double targetRms = 0.11;  // active RMS, about -19 dBFS
    static constexpr double maxPeak = 0.84;    // about -1.5 dBFS, below the -1 dBFS limit
    static constexpr double tvSeconds = 34.0;  // longer than the furthest random start (32.767 s)
    static constexpr double emptySeconds = 0.2;

    // File stems in sound/: comp, run, read, sleep, tv, eat, swim, empty.
    static QStringList effectNames();
    static LoopBuffer compose(const QString& name);
};
