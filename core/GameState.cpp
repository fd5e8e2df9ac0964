#include "core/GameState.h"

#include <algorithm>

namespace zibbo {

void GameState::clampState() {
    // Upper bounds first, then lower: the order is the game's own.
    for (auto field : needFields) this->*field = std::min(this->*field, needMax);
    for (auto field : habitFields) this->*field = std::min(this->*field, habitMax);
    for (auto field : needFields) this->*field = std::max(this->*field, 0);
    for (auto field : habitFields) this->*field = std::max(this->*field, 0);
}

void GameState::resetForNewGame() {
    for (auto field : needFields) this->*field = 50;
    for (auto field : habitFields) this->*field = 1;
    mapIndex = 1;
    mapsOpen = 1;
}

}  // namespace zibbo
