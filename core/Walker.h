#pragma once

#include <cstdint>

namespace zibbo {

class Simulation;

// The walk to targetZone: along the floor to the stairs column, up or down it, along the
// target floor into the zone; the tick that stands inside it is the arrival.
class Walker {
public:
    explicit Walker(Simulation& sim) : sim_(sim) {}
    void walkTimer();

private:
    void arrive(int32_t zone);

    Simulation& sim_;
};

}  // namespace zibbo
