/*
 * Advances a 64-bit state by a fixed step and scrambles a copy of it.
 */
#include "Prng.h"

std::uint64_t Prng::next() {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
double Prng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

int Prng::below(int n) {
    return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n));
}
