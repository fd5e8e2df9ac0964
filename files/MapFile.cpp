#include "files/MapFile.h"

#include <algorithm>

#include "core/ZoneTable.h"
#include "files/ScanfReader.h"

namespace zibbo {

namespace {
constexpr int32_t numbersPerZone = 3;
}

std::vector<int32_t> MapFile::parse(std::string_view text) {
    ScanfReader reader(text);
    std::vector<int32_t> numbers;
    while (numbers.size() < static_cast<size_t>(numberCount)) {
        const auto n = reader.readInt();
        if (!n) break;
        numbers.push_back(*n);
    }
    return numbers;
}

void MapFile::apply(const std::vector<int32_t>& numbers, ZoneTable& zones) {
    const int32_t count = std::min<int32_t>(static_cast<int32_t>(numbers.size()), numberCount);
    for (int32_t i = 0; i < count; ++i) {
        Zone& z = zones[i / numbersPerZone];
        int32_t* fields[numbersPerZone] = {&z.y, &z.x1, &z.x2};
        *fields[i % numbersPerZone] = numbers[static_cast<size_t>(i)];
    }
}

}  // namespace zibbo
