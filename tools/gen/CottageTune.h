#pragma once

#include "Score.h"

// The cottage: a gentle folk tune in F major at 86 beats a minute with a light lilt; flute,
// clarinet and accordion pass the tune between them over nylon guitar, double bass and brushes,
// with a cello and strings for the minor-key bridge.
class CottageTune {
public:
    static Score write();
};
