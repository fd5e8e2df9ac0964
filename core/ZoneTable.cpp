/*
 * Finds the zone under a client-pixel point by scanning the table in index order, passing over the
 * stairs and leaving the table unchanged.
 */
#include "core/ZoneTable.h"

namespace zibbo {

// In the first house a click at (300, 95) fits both run and tel (215 - 120 = 95); run's lower
// index wins.
std::optional<int32_t> ZoneTable::zoneAtClick(int32_t x, int32_t y) const {
    for (int32_t i = 0; i < zone::count; ++i) {
        if (i == zone::stairs) continue;
        const Zone& z = zones_[static_cast<size_t>(i)];
        // 64-bit so that any map file's values compare without overflow.
        if (z.x1 <= x && x <= z.x2 && y <= z.y && int64_t{z.y} - dropBandHeight <= y) return i;
    }
    return std::nullopt;
}

std::optional<int32_t> ZoneTable::zoneAtHover(int32_t x, int32_t y) const {
    std::optional<int32_t> result;
    for (int32_t i = 0; i < zone::count; ++i) {
        const Zone& z = zones_[static_cast<size_t>(i)];
        const bool inside = int64_t{z.y} - hoverBandHeight < y && y < z.y && z.x1 < x && x < z.x2;
        if (inside && i != zone::stairs) result = i;
    }
    return result;
}

}  // namespace zibbo
