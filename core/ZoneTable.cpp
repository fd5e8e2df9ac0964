#include "core/ZoneTable.h"

namespace zibbo {

ZoneTable::ZoneTable()
    : zones_{{
          {95, 8, 120},     // kompa
          {95, 290, 330},   // run
          {95, 175, 215},   // read
          {215, 370, 385},  // stairs
          {215, 5, 144},    // son
          {215, 230, 330},  // tel
          {330, 4, 170},    // eat
          {330, 225, 290},  // swim
          {330, 327, 337},  // pispis
          {330, 450, 595},  // sadoogorod
      }} {}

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
