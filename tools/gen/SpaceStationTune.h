#pragma once

#include "Score.h"

// The space station: a slow, floating piece in E minor at 74 beats a minute; a sine lead,
// celesta, a choir pad, vibraphone and a glassy electric piano take the tune over warm pads,
// a sixteenth-note arpeggio, a pulsing synth bass and a soft drum machine.
class SpaceStationTune {
public:
    static Score write();
};
