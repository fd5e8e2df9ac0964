#pragma once

#include "LoopBuffer.h"

// A small room (Schroeder: four combs into two all-passes) and an echo, both applied to a loop as
// a loop: the loop is run through twice and the second pass kept, so the tail of the last bar is
// already ringing when the first bar starts again.
class Reverb {
public:
    static void room(LoopBuffer& buffer, double wet, double size);
    static void echo(LoopBuffer& buffer, double delaySeconds, double feedback, double wet);
};
