#pragma once

#include <cstdint>

namespace zibbo {

class Simulation;

// The nine activities. Every tick claims the pet, sets the activity up again, changes the
// needs and decides by its own rule whether the activity ends.
class Activities {
public:
    explicit Activities(Simulation& sim) : sim_(sim) {}
    void tick(int32_t zone);

private:
    Simulation& sim_;
};

}  // namespace zibbo
