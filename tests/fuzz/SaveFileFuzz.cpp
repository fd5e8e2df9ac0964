// Any bytes as the save file: the numbers read survive a save and a reload, the record written
// is always the exact format, and a clamp leaves every need and habit in range.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "core/GameState.h"
#include "files/SaveFile.h"

using namespace zibbo;

namespace {

// Only "-"? digits joined by single blanks, nothing before or after.
bool isExactRecord(std::string_view text) {
    int32_t numbers = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (numbers > 0) {
            if (text[i] != ' ') return false;
            ++i;
        }
        if (i < text.size() && text[i] == '-') ++i;
        const size_t digits = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i == digits) return false;
        ++numbers;
    }
    return numbers == SaveFile::fieldCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto numbers = SaveFile::parse(text);
    fuzzCheck(numbers.size() <= static_cast<size_t>(SaveFile::fieldCount),
              "at most one record read");

    GameState state;
    SaveFile::apply(numbers, state);
    const std::string written = SaveFile::format(state);
    fuzzCheck(isExactRecord(written), "record written in the exact format");

    const auto reread = SaveFile::parse(written);
    fuzzCheck(reread.size() == static_cast<size_t>(SaveFile::fieldCount),
              "written record reads whole");
    fuzzCheck(std::equal(numbers.begin(), numbers.end(), reread.begin()),
              "numbers read survive a save");

    state.clampState();
    for (int i = 0; i < GameState::needCount; ++i) {
        fuzzCheck(state.need(i) >= 0 && state.need(i) <= GameState::needMax,
                  "need in range after a clamp");
        fuzzCheck(state.habit(i) >= 0 && state.habit(i) <= GameState::habitMax,
                  "habit in range after a clamp");
    }
    return 0;
}
