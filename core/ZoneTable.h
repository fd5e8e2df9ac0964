#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/GameState.h"

namespace zibbo {

// A zone of the house: a floor line and a horizontal extent, in client pixels.
struct Zone {
    int32_t y = 0;
    int32_t x1 = 0;
    int32_t x2 = 0;

    bool operator==(const Zone&) const = default;
};

// The ten zones of the current house, indexed by zone index.
class ZoneTable {
public:
    static constexpr int32_t dropBandHeight = 120;   // click band above a floor line, inclusive
    static constexpr int32_t hoverBandHeight = 100;  // hover band above a floor line, exclusive

    ZoneTable();  // the built-in first house

    Zone& operator[](int32_t index) { return zones_.at(static_cast<size_t>(index)); }
    const Zone& operator[](int32_t index) const { return zones_.at(static_cast<size_t>(index)); }
    bool operator==(const ZoneTable&) const = default;

    // Where a dropped pet lands: first zone in order 0,1,2,4..9 whose band holds the point.
    std::optional<int32_t> zoneAtClick(int32_t x, int32_t y) const;
    // Which zone the carried pet previews: the last zone whose band strictly holds the point.
    std::optional<int32_t> zoneAtHover(int32_t x, int32_t y) const;

private:
    std::array<Zone, zone::count> zones_;
};

}  // namespace zibbo
