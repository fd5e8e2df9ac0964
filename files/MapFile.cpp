/*
 * Moves a house's map between text and the zone table. Loading takes two steps, parse and then
 * apply, while format goes straight from zones to text. Both directions spell out the order y, x1,
 * x2, so a change to one must be made in the other.
 */
#include "files/MapFile.h"

#include <algorithm>
#include <string>

#include "core/ZoneTable.h"
#include "files/ScanfReader.h"

namespace zibbo {

namespace {
constexpr int32_t numbersPerZone = 3;
}

std::vector<int32_t> MapFile::parse(std::string_view text) {
    ScanfReader reader(withoutByteOrderMark(text));
    std::vector<int32_t> numbers;
    while (numbers.size() < static_cast<size_t>(numberCount)) {
        const auto n = reader.readInt();
        if (!n) break;
        numbers.push_back(*n);
    }
    return numbers;
}

std::string MapFile::format(const ZoneTable& zones) {
    std::string text;
    for (int32_t i = 0; i < zone::count; ++i) {
        const Zone& z = zones[i];
        for (const int32_t n : {z.y, z.x1, z.x2}) {
            if (!text.empty()) text += ' ';
            text += std::to_string(n);
        }
    }
    return text;
}

void MapFile::apply(const std::vector<int32_t>& numbers, ZoneTable& zones) {
    // A short list may end partway through a zone; numbers past the thirtieth are ignored.
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(numbers.size()), numberCount);
    for (int32_t i = 0; i < count; ++i) {
        // Number 7, counted from 0, goes to zone 2 (7 / 3) and field 1 (7 % 3), which is x1.
        Zone& z = zones[i / numbersPerZone];
        int32_t* fields[numbersPerZone] = {&z.y, &z.x1, &z.x2};
        *fields[i % numbersPerZone] = numbers[static_cast<size_t>(i)];
    }
}

}  // namespace zibbo
