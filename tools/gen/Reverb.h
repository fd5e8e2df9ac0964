#pragma once

#include "LoopBuffer.h"

// A small room (Schroeder: four combs into two all-passes) applied to a loop as a loop: the loop
// is run through twice and the second pass kept, so the tail of its end is already ringing when
// it starts again.
class Reverb {
public:
    static void room(LoopBuffer& buffer, double wet, double size);
};
