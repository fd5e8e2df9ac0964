#pragma once

#include <cstdint>

#include "core/GameState.h"
#include "core/Wrapping.h"
#include "core/ZoneTable.h"

namespace zibbo {

// The pet's top-left corner in client pixels.
struct Point {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const Point&) const = default;
};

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

    // Where this spot of the zone puts a pet standing at `pet`.
    constexpr Point from(Point pet, const Zone& zone) const {
        if (x == From::x1) pet.x = wrappingAdd(zone.x1, dx);
        if (x == From::x2) pet.x = wrappingAdd(zone.x2, dx);
        if (setY) pet.y = wrappingAdd(zone.y, dy);
        return pet;
    }

    void applyTo(GameState& state, const Zone& zone) const {
        const Point pet = from({state.petX, state.petY}, zone);
        state.petX = pet.x;
        state.petY = pet.y;
    }
};

// A change of one need or habit by a fixed amount.
struct Change {
    GameState::Field field;
    int32_t delta;
};

}  // namespace zibbo
