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

    // The table before any map file has been read: the first house of the default game folder.
    // Three floors: 95 (computer, training corner, book), 215 (stairs, bed, TV) and 330 (table,
    // bath, toilet, garden).
    static constexpr std::array<Zone, zone::count> firstHouse{{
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
    }};

    ZoneTable() : zones_(firstHouse) {}
    explicit ZoneTable(const std::array<Zone, zone::count>& zones) : zones_(zones) {}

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
