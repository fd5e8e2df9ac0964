#pragma once

#include <cstdint>

#include "core/PetCall.h"

namespace zibbo {

struct GameState;

// Decides when the pet calls the player: each moment once per alarm or per house, and only while
// none of the game's windows is the active one (the player sees the game then). It only watches
// the house clock; nothing in the game's rules depends on it.
class PetCalls {
public:
    static constexpr int32_t nearEndTicksLeft = 10;  // alarm ticks left before game over

    void setCaller(PetCaller* caller) { caller_ = caller; }
    // Whether one of the game's windows is the one in use. A player who leaves during an alarm
    // nothing of which has reached them yet is called for it as they go.
    void setWindowActive(bool active);
    bool windowActive() const { return windowActive_; }

    // After the house clock judged a tick good or alarm and counted it.
    void judged(const GameState& state, bool goodTick, int32_t tickMs);
    // After the house clock opened the next house and set its countdown.
    void houseOpened(const GameState& state, int32_t tickMs);

private:
    // A moment that comes while the window is active is not delivered, and is not raised again.
    bool raise(const PetCall& call);

    PetCaller* caller_ = nullptr;
    bool windowActive_ = false;
    bool inAlarm_ = false;
    bool nearEndRaised_ = false;
    bool gameOverRaised_ = false;
    bool alarmDelivered_ = false;  // something of this alarm reached the player
    int64_t secondsLeft_ = 0;      // before the alarm ends the game, as of its last tick
};

}  // namespace zibbo
