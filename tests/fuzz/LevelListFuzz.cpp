// Any bytes as the level list, with any number of houses wanted (the first byte): never more
// houses than wanted, every word a whole run of non-blank bytes, and past the end of the list
// the last house stays in effect.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "files/LevelList.h"

using namespace zibbo;

namespace {

bool isWord(const std::string& word) {
    if (word.empty()) return false;
    for (const char c : word)
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int32_t housesWanted =
        static_cast<int32_t>(data[0] % 16) - 1;  // -1 stands for a broken count
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const LevelList list = LevelList::parse(text, housesWanted);

    fuzzCheck(static_cast<int64_t>(list.houses.size()) <= std::max(housesWanted, 0),
              "no more houses than wanted");
    for (const auto& house : list.houses) {
        fuzzCheck(isWord(house.mapFile) && isWord(house.picture) && isWord(house.music),
                  "words are whole");
        fuzzCheck(text.find(house.mapFile) != std::string_view::npos, "words come from the text");
    }
    if (list.houses.empty()) return 0;
    const auto count = static_cast<int32_t>(list.houses.size());
    for (int32_t n = 1; n <= count + 2; ++n) {
        const HouseFiles& expected = list.houses[static_cast<size_t>(std::min(n, count) - 1)];
        fuzzCheck(list.house(n) == expected, "house n, or the last one read past the end");
    }
    return 0;
}
