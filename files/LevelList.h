#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zibbo {

// The three files a house is made of, as the level list names them.
struct HouseFiles {
    std::string mapFile;
    std::string picture;
    std::string music;

    bool operator==(const HouseFiles&) const = default;
};

// The level list: a sound flag read as "%d ", then three words per house read as "%s %s %s",
// houses numbered from 1 in file order. Line breaks are only white space.
class LevelList {
public:
    // Reads the flag and at most housesWanted houses. A final house with fewer than three
    // words takes the words it has and keeps the previous house's for the rest; one with
    // no earlier house to complete it does not count.
    static LevelList parse(std::string_view text, int32_t housesWanted);

    // None when the flag is not a number; the words are then read from that point on.
    std::optional<int32_t> soundFlag;
    // Houses 1, 2, ... as read, at most housesWanted.
    std::vector<HouseFiles> houses;

    // The words in effect once house n (1-based) has been read: past the end of the list the
    // last house read stays in effect. Needs at least one house.
    const HouseFiles& house(int32_t n) const;
};

}  // namespace zibbo
