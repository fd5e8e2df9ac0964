#pragma once

#include "Score.h"

// The city flat: an unhurried, swung neo-soul groove in C minor at 98 beats a minute; alto
// sax, vibraphone, muted trumpet and a clean guitar take the tune in turn over electric
// piano, bass guitar and a roomy kit, with a half-time bridge under a warm pad.
class CityFlatTune {
public:
    static Score write();
};
