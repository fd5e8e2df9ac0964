#pragma once

#include <cstdint>

// Small deterministic generator (splitmix64): every run of the generator draws the same numbers,
// so the folder it writes is the same bytes every time.
class Prng {
public:
    explicit Prng(std::uint64_t seed) : state(seed) {}

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    // Uniform in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Uniform integer in [0, n).
    int below(int n);
    // Uniform in [-1, 1): the white-noise source of the synthesiser.
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }

private:
    std::uint64_t state;
};
