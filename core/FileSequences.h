#pragma once

#include "core/HouseOpener.h"

namespace zibbo {

// The game's files as the timers see them: the `load` and `save` timers run these sequences,
// and the house clock opens houses through them.
class FileSequences : public HouseOpener {
public:
    virtual void loadTimer() = 0;
    virtual void saveTimer() = 0;
};

}  // namespace zibbo
