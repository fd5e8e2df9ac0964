#pragma once

#include <cstdint>

#include "core/KeyZones.h"

class QKeyEvent;

namespace zibbo {

// The keys that stand for the mouse on the main window.
struct PlayKey {
    enum class Kind : int8_t {
        none,
        pickUpOrDrop,  // Space, Enter: a click on the pet, or a click where the pet is carried
        zone,          // a digit: a move to that zone
        step,          // an arrow: a move to the next zone that way
        dropOutside,   // Escape: a move outside every zone and a click
        praise,        // + or =: the praise button
        scold,         // -: the scold button
    };
    Kind kind = Kind::none;
    int32_t zone = 0;
    KeyZones::Direction direction = KeyZones::Direction::left;
};

// What a key press stands for. The digits and the praise and scold keys are told by the key's
// place on the keyboard where the layout gives them no digit or sign, so that they work on any
// layout; the keypad's digits count too. Held keys repeat only the arrows.
PlayKey playKey(const QKeyEvent& event);

}  // namespace zibbo
