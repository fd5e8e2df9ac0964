#include "core/PetCalls.h"

#include "core/GameState.h"

namespace zibbo {

void PetCalls::judged(const GameState& s, bool goodTick, int32_t tickMs) {
    if (goodTick) {
        // Withdrawn even while the window is active: the call is out of date either way.
        if (inAlarm_ && alarmDelivered_ && caller_) caller_->call({PetCall::Kind::alarmOver});
        inAlarm_ = nearEndRaised_ = gameOverRaised_ = alarmDelivered_ = false;
        return;
    }

    const int64_t ticksLeft = int64_t{GameState::gameOverAlarmTicks} - s.alarmTicks;
    const int64_t secondsLeft = ticksLeft * tickMs / 1000;
    secondsLeft_ = secondsLeft;
    if (s.isGameOver()) {
        // An alarm first seen at its end (a crafted or edited save) calls once, for the end.
        inAlarm_ = nearEndRaised_ = true;
        if (!gameOverRaised_) {
            gameOverRaised_ = true;
            alarmDelivered_ = raise({PetCall::Kind::gameOver}) || alarmDelivered_;
        }
        return;
    }
    if (!inAlarm_) {
        inAlarm_ = true;
        // Starting this close to the end already says how little time is left.
        nearEndRaised_ = ticksLeft <= nearEndTicksLeft;
        alarmDelivered_ = raise({PetCall::Kind::alarmStarted, secondsLeft});
        return;
    }
    if (!nearEndRaised_ && ticksLeft <= nearEndTicksLeft) {
        nearEndRaised_ = true;
        alarmDelivered_ = raise({PetCall::Kind::alarmNearEnd, secondsLeft}) || alarmDelivered_;
    }
}

void PetCalls::setWindowActive(bool active) {
    const bool leaving = windowActive_ && !active;
    windowActive_ = active;
    if (!leaving || !inAlarm_ || alarmDelivered_ || gameOverRaised_) return;
    const auto kind = nearEndRaised_ ? PetCall::Kind::alarmNearEnd : PetCall::Kind::alarmStarted;
    alarmDelivered_ = raise({kind, secondsLeft_});
}

void PetCalls::houseOpened(const GameState& s, int32_t tickMs) {
    raise({PetCall::Kind::newHouse, int64_t{s.houseCountdown} * tickMs / 1000, s.mapIndex,
           s.mapsOpen <= s.mapsTotal});
}

bool PetCalls::raise(const PetCall& call) {
    if (windowActive_ || !caller_) return false;
    caller_->call(call);
    return true;
}

}  // namespace zibbo
