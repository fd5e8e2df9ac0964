#pragma once

#include <cstdint>

#include "core/GameState.h"
#include "core/Wrapping.h"
#include "core/ZoneTable.h"

namespace zibbo {

// A place for the pet computed from a zone: x from the zone's left or right end (or kept),
// y from its floor line (or kept).
struct Spot {
    enum class From : int8_t { keep, x1, x2 };

    From x = From::keep;
    int32_t dx = 0;
    bool setY = false;
    int32_t dy = 0;

    static constexpr Spot at(From from, int32_t dx, int32_t dy) { return {from, dx, true, dy}; }
    static constexpr Spot xOnly(From from, int32_t dx) { return {from, dx, false, 0}; }
    static constexpr Spot floorLine() { return {From::keep, 0, true, 0}; }

    void applyTo(GameState& state, const Zone& zone) const {
        if (x == From::x1) state.petX = wrappingAdd(zone.x1, dx);
        if (x == From::x2) state.petX = wrappingAdd(zone.x2, dx);
        if (setY) state.petY = wrappingAdd(zone.y, dy);
    }
};

// A change of one need or habit by a fixed amount.
struct Change {
    GameState::Field field;
    int32_t delta;
};

}  // namespace zibbo
