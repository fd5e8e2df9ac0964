#include "core/GameState.h"

#include <algorithm>
#include <utility>

namespace zibbo {

void GameState::clampState() {
    // Upper bounds first, then lower: the order is the game's own. Unrolled over the field
    // lists, so each member is reached directly: this runs on every animation tick.
    [this]<size_t... i>(std::index_sequence<i...>) {
        ((this->*needFields[i] = std::min(this->*needFields[i], needMax)), ...);
        ((this->*habitFields[i] = std::min(this->*habitFields[i], habitMax)), ...);
        ((this->*needFields[i] = std::max(this->*needFields[i], 0)), ...);
        ((this->*habitFields[i] = std::max(this->*habitFields[i], 0)), ...);
    }
    (std::make_index_sequence<needCount>{});
}

void GameState::resetForNewGame() {
    for (auto field : needFields) this->*field = 50;
    for (auto field : habitFields) this->*field = 1;
    mapIndex = 1;
    mapsOpen = 1;
}

}  // namespace zibbo
