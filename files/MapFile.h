#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zibbo {

class ZoneTable;

// A house's map: 30 numbers, zone 0 to zone 9, each y, x1, x2.
class MapFile {
public:
    static constexpr int32_t numberCount = 30;

    // The 30 numbers as "%d", one blank between and nothing after the last.
    static std::string format(const ZoneTable& zones);
    // The numbers in file order, up to the first missing or malformed one.
    static std::vector<int32_t> parse(std::string_view text);
    // Fills the zones in order with the numbers read; the other zone fields keep their values.
    static void apply(const std::vector<int32_t>& numbers, ZoneTable& zones);
};

}  // namespace zibbo
