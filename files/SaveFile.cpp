/*
 * Writes and reads the game state as a row of numbers, and builds a new player's state. One table
 * of member pointers sets the order for writing, reading and numbering alike, so moving an entry
 * changes what existing saves mean. Loading is parse, then apply onto a state that already holds
 * values for the fields a short file leaves out.
 */
#include "files/SaveFile.h"

#include <stdexcept>

#include "core/HouseClock.h"
#include "files/ScanfReader.h"

namespace zibbo {

int32_t SaveFile::numberOf(GameState::Field field) {
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == field) return static_cast<int32_t>(i) + 1;
    throw std::invalid_argument("the save file does not hold this field");
}

std::string SaveFile::format(const GameState& state) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(state.*fields[i]);
    }
    return text;
}

GameState SaveFile::newPlayer(int32_t houseCount) {
    GameState state;
    state.resetForNewGame();
    // Set after the reset, so that these two values hold whatever the reset assigns.
    state.houseCountdown = HouseClock::newHouseCountdown;
    state.mapsTotal = houseCount - 1;
    return state;
}

std::vector<int32_t> SaveFile::parse(std::string_view text) {
    ScanfReader reader(withoutByteOrderMark(text));
    std::vector<int32_t> numbers;
    while (numbers.size() < fields.size()) {
        const auto n = reader.readInt();
        if (!n) break;
        numbers.push_back(*n);
    }
    return numbers;
}

void SaveFile::apply(const std::vector<int32_t>& numbers, GameState& state) {
    for (size_t i = 0; i < numbers.size() && i < fields.size(); ++i) state.*fields[i] = numbers[i];
}

}  // namespace zibbo
