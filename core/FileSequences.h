#pragma once

#include "core/HouseOpener.h"

namespace zibbo {

// The game's files as the timers see them: the `load` and `save` timers run these sequences,
// the house clock opens houses through them, and each of its ticks ends with the save the
// game writes on its own.
class FileSequences : public HouseOpener {
public:
    virtual void loadTimer() = 0;
    virtual void saveTimer() = 0;
    // True when it wrote the save.
    virtual bool autosave() = 0;
};

}  // namespace zibbo
