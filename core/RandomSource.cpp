/*
 * Steps a 32-bit state and hands out bits 16 to 30 of it, as the lowest bits of such a generator
 * repeat soonest.
 */
#include "core/RandomSource.h"

#include "core/Clock.h"

namespace zibbo {

namespace {
constexpr uint32_t multiplier = 22695477u;
constexpr uint32_t increment = 1u;
}  // namespace

int32_t RandomSource::nextRandom() {
    state_ = state_ * multiplier + increment;  // wraps modulo 2^32
    return static_cast<int32_t>((state_ >> 16) & 0x7fffu);
}

void RandomSource::seedRandom(uint32_t seed) {
    state_ = seed;
    // Drops the first number: seed 0 leaves state 1, and the next draw gives 346.
    nextRandom();
}

int64_t RandomSource::reseedFromClock(const Clock& clock) {
    const int64_t second = clock.calendarSeconds();
    seedRandom(static_cast<uint32_t>(second));
    return second;
}

}  // namespace zibbo
