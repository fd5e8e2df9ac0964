#pragma once

#include <cstdint>

namespace zibbo {

// Game values come from files the player may edit, so arithmetic on them wraps around
// like the machine's own 32-bit integers instead of overflowing.
constexpr int32_t wrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline void addTo(int32_t& value, int32_t delta) { value = wrappingAdd(value, delta); }

}  // namespace zibbo
