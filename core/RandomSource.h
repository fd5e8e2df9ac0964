#pragma once

#include <cstdint>

namespace zibbo {

class Clock;

// The game's single pseudo-random source: a 32-bit linear congruential generator
// yielding 0..32767. Reseeded from the calendar second, so draws repeat within a second.
class RandomSource {
public:
    static constexpr int32_t maxValue = 32767;
    static constexpr int32_t rollRange = 100;  // a roll is 0..99

    int32_t nextRandom();
    // A fresh random number mod rollRange: the rolls weighed against needs and habits.
    int32_t nextRoll() { return nextRandom() % rollRange; }
    void seedRandom(uint32_t seed);
    // Returns the calendar second it seeded from.
    int64_t reseedFromClock(const Clock& clock);

    uint32_t randomState() const { return state_; }

private:
    uint32_t state_ = 0;
};

}  // namespace zibbo
