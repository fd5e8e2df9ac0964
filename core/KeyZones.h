#pragma once

#include <cstdint>
#include <optional>

#include "core/Spot.h"
#include "core/ZoneTable.h"

namespace zibbo {

// Where the keys carry the pet: for each key, a point the mouse could point at in the house,
// chosen so that a move there and a click do what the key stands for. The keys never reach a
// point outside the area, and they reach every zone a drop there can reach.
class KeyZones {
public:
    // The part of the client area the mouse moves over the house in: x from 0 to width - 1,
    // y from top to bottom - 1.
    struct Area {
        int32_t width = 0;
        int32_t top = 0;
        int32_t bottom = 0;
    };
    enum class Direction : int8_t { left, right, up, down };

    KeyZones(const ZoneTable& zones, Area area) : zones_(zones), area_(area) {}

    // Where the digit key of the zone carries the pet: a point where a drop starts that zone,
    // over its bubble where the zone has such a point, as near the middle of its floor as can
    // be. For the stairs, which no drop starts, the point of the area nearest the middle of
    // their floor. None when no point of the area does.
    std::optional<Point> dropPoint(int32_t zone) const;
    // The zone an arrow key steps to from `from`: along the floor the pet is on, or to the
    // floor above or below, as the house is drawn. Only zones a drop can start are stepped to.
    std::optional<int32_t> step(Point from, Direction direction) const;
    // A point of the area where a drop starts no zone, the nearest to `from`.
    std::optional<Point> outside(Point from) const;
    // A point of the area on the pet's clickable square, the nearest to its middle.
    std::optional<Point> onPet(Point pet) const;

private:
    ZoneTable zones_;
    Area area_;
};

}  // namespace zibbo
