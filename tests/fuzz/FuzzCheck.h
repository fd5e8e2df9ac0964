#pragma once

#include <cstdio>
#include <cstdlib>

namespace zibbo {

// A broken property is a finding: stop loudly so the fuzzer keeps the input.
inline void fuzzCheck(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

}  // namespace zibbo
