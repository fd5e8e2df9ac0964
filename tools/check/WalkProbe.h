#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/ZoneTable.h"

namespace zibbo::check {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

// Where the pet ends up in a zone: on the walk's arrival, and once its activity has had its
// first tick and the animation has drawn it.
struct ZoneSpots {
    Point arrival;
    Point activity;
};

// Walks the pet on the game's own simulation over a house's zones; needs no picture files.
class WalkProbe {
public:
    // Enough for a walk across a picture many times wider than any house.
    static constexpr int walkTickLimit = 20000;

    // Every ordered pair (from, to) of walk targets for which a pet standing inside zone
    // `from` never arrives at zone `to`.
    static std::vector<std::pair<int32_t, int32_t>> unreachablePairs(const ZoneTable& zones);
    // The pet's spots in a walk target, for a pet that arrives from the zone's middle.
    static ZoneSpots spotsOf(const ZoneTable& zones, int32_t zone);
    // True when the pet, standing inside `from`, arrives at `to`.
    static bool arrives(const ZoneTable& zones, int32_t from, int32_t to);
};

}  // namespace zibbo::check
