/*
 * Reads the level list through one ScanfReader, whose position carries over from the flag to the
 * house words, and looks up a house's files by number.
 */
#include "files/LevelList.h"

#include <algorithm>
#include <stdexcept>

#include "files/ScanfReader.h"

namespace zibbo {

LevelList LevelList::parse(std::string_view text, int32_t housesWanted) {
    ScanfReader reader(withoutByteOrderMark(text));
    LevelList list;
    list.soundFlag = reader.readInt();
    if (list.soundFlag) reader.skipSpace();

    // Kept outside the loop so that a short final house inherits the words it lacks: "1 a b c d"
    // with two houses wanted gives a b c, then d b c.
    HouseFiles words;
    while (list.houses.size() < static_cast<size_t>(std::max(housesWanted, 0))) {
        int32_t read = 0;
        for (std::string* word : {&words.mapFile, &words.picture, &words.music}) {
            auto w = reader.readWord();
            if (!w) break;
            *word = std::move(*w);
            ++read;
        }
        if (read == 3 || (read > 0 && !list.houses.empty())) list.houses.push_back(words);
        if (read < 3) break;
    }
    return list;
}

const HouseFiles& LevelList::house(int32_t n) const {
    if (houses.empty()) throw std::logic_error("the level list names no house");
    // With three houses, 0 gives the first and 7 the third.
    const size_t index =
        static_cast<size_t>(std::clamp<int64_t>(n, 1, static_cast<int64_t>(houses.size())));
    return houses[index - 1];
}

}  // namespace zibbo
