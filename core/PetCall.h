#pragma once

#include <cstdint>

namespace zibbo {

// A moment when the pet calls for the player, who may be busy in another window.
struct PetCall {
    enum class Kind {
        alarmStarted,  // the first alarm tick of an alarm
        alarmNearEnd,  // only a few alarm ticks are left before the game ends
        alarmOver,     // a good tick ended an alarm the player was called for
        newHouse,      // the house clock opened the next house
        gameOver,      // the alarm lasted too long
    };

    Kind kind;
    int64_t secondsLeft = 0;  // alarmStarted, alarmNearEnd: until the game ends; newHouse: until
                              // the house after it, counting good ticks only
    int32_t house = 0;        // newHouse: the house now open
    bool moreHouses = false;  // newHouse: the level list allows another one
};

// Delivers the pet's calls to the player, for instance as desktop notifications. Delivery must
// not throw: a call that cannot be delivered is dropped, and the game goes on as without it.
class PetCaller {
public:
    virtual ~PetCaller() = default;
    virtual void call(const PetCall& call) noexcept = 0;
};

}  // namespace zibbo
