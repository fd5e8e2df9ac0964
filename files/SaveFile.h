#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameState.h"

namespace zibbo {

// The save record: 26 numbers of the game state, written as "%d" with one blank between
// and nothing after the last, read back as scanf would read them.
class SaveFile {
public:
    static constexpr int32_t fieldCount = 26;

    // File order: needs, habits, then the pet's position (y first) and the house counters.
    // clang-format off
    static constexpr std::array<GameState::Field, fieldCount> fields{
        &GameState::slip, &GameState::tv, &GameState::komp, &GameState::hongri,
        &GameState::cleen, &GameState::power, &GameState::pis, &GameState::fun,
        &GameState::know, &GameState::tier,
        &GameState::slipl, &GameState::tvl, &GameState::kompl, &GameState::hongrul,
        &GameState::cleenl, &GameState::powerl, &GameState::pisl, &GameState::funl,
        &GameState::knowl, &GameState::tierl,
        &GameState::petY, &GameState::petX, &GameState::mapsOpen, &GameState::mapIndex,
        &GameState::houseCountdown, &GameState::mapsTotal};
    // clang-format on

    // Where a field stands in the file, counted from 1.
    static int32_t numberOf(GameState::Field field);

    static std::string format(const GameState& state);
    // The state a new player's save holds: a new game in the first house with a fresh
    // countdown to the next, and every other house of a level list of houseCount to open.
    static GameState newPlayer(int32_t houseCount);
    // The numbers in file order, up to the first missing or malformed one.
    static std::vector<int32_t> parse(std::string_view text);
    // Puts the numbers read into their fields; the fields after them keep their values.
    static void apply(const std::vector<int32_t>& numbers, GameState& state);
};

}  // namespace zibbo
