/*
 * Looks up a zone's thought bubble picture and effect sound in one constant table indexed by zone
 * number.
 */
#include "core/ZoneMedia.h"

#include <array>
#include <cstddef>

#include "core/GameState.h"
#include "core/MediaNames.h"

namespace zibbo {

namespace {

using media::Bubble;
using media::Effect;
using media::file;

// A null member means the zone has no such file.
struct ZoneMediaRow {
    const char* bubble;
    const char* effect;
};

// Rows must stay in zone number order; the stairs keep an empty row so that later zones hold their
// places.
constexpr std::array<ZoneMediaRow, zone::count> zoneMedia{{
    {file(Bubble::mindkomp), file(Effect::comp)},
    {file(Bubble::mindpower), file(Effect::run)},
    {file(Bubble::mindread), file(Effect::read)},
    {nullptr, nullptr},
    {file(Bubble::mindsleep), file(Effect::sleep)},
    {file(Bubble::mindtv), file(Effect::tv)},
    {file(Bubble::mindeat), file(Effect::eat)},
    {file(Bubble::mindbath), file(Effect::swim)},
    {file(Bubble::mindtoilet), nullptr},
    {file(Bubble::mindfun), nullptr},
}};

}  // namespace

const char* bubblePicture(int32_t z) {
    return zone::isZone(z) ? zoneMedia[static_cast<size_t>(z)].bubble : nullptr;
}
// Also null for the two last zones, whose arrival rows in the walker ask for no effect.
const char* effectSound(int32_t z) {
    return zone::isZone(z) ? zoneMedia[static_cast<size_t>(z)].effect : nullptr;
}

}  // namespace zibbo
