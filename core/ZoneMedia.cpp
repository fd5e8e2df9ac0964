#include "core/ZoneMedia.h"

#include <array>
#include <cstddef>

#include "core/GameState.h"

namespace zibbo {

namespace {

struct ZoneMediaRow {
    const char* bubble;
    const char* effect;
};

constexpr std::array<ZoneMediaRow, zone::count> zoneMedia{{
    {"anim\\mindkomp.bmp", "sound\\comp.wav"},
    {"anim\\mindpower.bmp", "sound\\run.wav"},
    {"anim\\mindread.bmp", "sound\\read.wav"},
    {nullptr, nullptr},
    {"anim\\mindsleep.bmp", "sound\\sleep.wav"},
    {"anim\\mindtv.bmp", "sound\\tv.wav"},
    {"anim\\mindeat.bmp", "sound\\eat.wav"},
    {"anim\\mindbath.bmp", "sound\\swim.wav"},
    {"anim\\mindtoilet.bmp", nullptr},
    {"anim\\mindfun.bmp", nullptr},
}};

}  // namespace

const char* bubblePicture(int32_t z) {
    return zone::isZone(z) ? zoneMedia[static_cast<size_t>(z)].bubble : nullptr;
}
const char* effectSound(int32_t z) {
    return zone::isZone(z) ? zoneMedia[static_cast<size_t>(z)].effect : nullptr;
}

}  // namespace zibbo
