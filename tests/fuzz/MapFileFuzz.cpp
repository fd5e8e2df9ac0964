// Any bytes as a map file: at most the 30 numbers are read, they land in the zones in order
// (y, x1, x2 per zone) with the rest of the built-in house kept, and clicks and hovers anywhere
// over such a house stay defined.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "FuzzCheck.h"
#include "core/ZoneTable.h"
#include "files/MapFile.h"

using namespace zibbo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto numbers = MapFile::parse(text);
    fuzzCheck(numbers.size() <= static_cast<size_t>(MapFile::numberCount), "at most one map read");

    const ZoneTable builtIn;
    ZoneTable zones;
    MapFile::apply(numbers, zones);
    for (int32_t i = 0; i < MapFile::numberCount; ++i) {
        const Zone& z = zones[i / 3];
        const int32_t value = (i % 3 == 0) ? z.y : (i % 3 == 1) ? z.x1 : z.x2;
        const Zone& b = builtIn[i / 3];
        const int32_t kept = (i % 3 == 0) ? b.y : (i % 3 == 1) ? b.x1 : b.x2;
        const auto index = static_cast<size_t>(i);
        fuzzCheck(value == (index < numbers.size() ? numbers[index] : kept),
                  "numbers land in zone order");
    }

    constexpr int32_t low = std::numeric_limits<int32_t>::min();
    constexpr int32_t high = std::numeric_limits<int32_t>::max();
    for (const int32_t x : {low, -1, 0, 335, high})
        for (const int32_t y : {low, -1, 0, 330, high}) {
            if (const auto hit = zones.zoneAtClick(x, y))
                fuzzCheck(zone::isZone(*hit), "click lands on a zone");
            if (const auto hover = zones.zoneAtHover(x, y))
                fuzzCheck(zone::isZone(*hover), "hover names a zone");
        }
    for (int32_t i = 0; i < zone::count; ++i) {
        const Zone& z = zones[i];
        if (const auto hit = zones.zoneAtClick(z.x1, z.y))
            fuzzCheck(zone::isZone(*hit), "click lands on a zone");
    }
    return 0;
}
