#pragma once

#include "Score.h"

// The hollow tree: a woodland jig in D major, 6/8 at 63 dotted quarters a minute; recorder,
// marimba, kalimba and a cheeky bassoon share the tune over pizzicato strings and wood
// percussion, with a pan flute and harp bridge in B minor.
class HollowTreeTune {
public:
    static Score write();
};
