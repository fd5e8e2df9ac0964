#pragma once

#include <cstdint>
#include <string>

namespace zibbo {

class Simulation;

// Every half minute: judge the pet, count alarm ticks towards game over, count down towards
// the next house and open it, and let every need fall.
class HouseClock {
public:
    static constexpr int32_t intervalMs = 30'000;  // the half minute
    static constexpr int32_t criticalNeed = 10;    // a need at or below this raises the alarm
    static constexpr int32_t newHouseCountdown = 420;
    static constexpr int32_t alarmPenalty = 5;
    static constexpr int32_t decay = 2;
    static constexpr const char* alarmCaption = "ТРЕВОГА";

    explicit HouseClock(Simulation& sim) : sim_(sim) {}
    void timeTimer();

    // What the label `times` shows: the countdown in whole minutes, truncated toward zero.
    static std::string timesText(int32_t houseCountdown) {
        return std::to_string(houseCountdown / 2);
    }

private:
    Simulation& sim_;
};

}  // namespace zibbo
