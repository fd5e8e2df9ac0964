#pragma once

#include <cstdint>

namespace zibbo {

// The thought bubble that shows a zone's activity; nullptr for the stairs.
const char* bubblePicture(int32_t zone);
// The effect that goes with a zone's activity; nullptr where there is none (stairs, toilet,
// garden).
const char* effectSound(int32_t zone);

}  // namespace zibbo
