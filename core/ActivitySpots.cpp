#include "core/ActivitySpots.h"

#include <array>
#include <stdexcept>

#include "core/GameState.h"

namespace zibbo {

namespace {

using From = Spot::From;

// Zones 0..9; the stairs have no activity. The bed, TV, toilet and bath draw the pet where
// their ticks put it; the gardening pet is drawn at the garden's far end.
constexpr std::array<std::optional<ActivitySpot>, zone::count> spots{{
    // kompa: stays where it arrived until the first tick
    ActivitySpot{std::nullopt, Spot::at(From::x1, 42, 0), std::nullopt, false},
    // run
    ActivitySpot{Spot::at(From::x1, 2, -3), Spot::at(From::x1, 5, -5), std::nullopt, true},
    // read: the arrival sets x alone, the ticks keep it
    ActivitySpot{Spot::xOnly(From::x1, 10), Spot::floorLine(), std::nullopt, false},
    // stairs
    std::nullopt,
    // son
    ActivitySpot{Spot::at(From::x1, 35, -25), Spot::at(From::x1, 35, -25),
                 Spot::at(From::x1, 35, -25), true},
    // tel
    ActivitySpot{Spot::at(From::x1, 0, -25), Spot::at(From::x1, 0, -25), Spot::at(From::x1, 0, -25),
                 true},
    // eat: wherever the pet arrived, on the floor line
    ActivitySpot{std::nullopt, Spot::floorLine(), std::nullopt, false},
    // swim
    ActivitySpot{Spot::at(From::x1, 25, -48), Spot::at(From::x1, 25, -48),
                 Spot::at(From::x1, 25, -48), true},
    // pispis
    ActivitySpot{Spot::at(From::x2, -2, -35), Spot::at(From::x2, -2, -35),
                 Spot::at(From::x2, -2, -35), true},
    // sadoogorod
    ActivitySpot{Spot::at(From::x1, 30, 0), Spot::at(From::x1, 30, 0), Spot::at(From::x2, -30, 0),
                 false},
}};

}  // namespace

const ActivitySpot& ActivitySpots::of(int32_t z) {
    if (!zone::isZone(z) || !spots[static_cast<size_t>(z)])
        throw std::out_of_range("the pet has no spot in zone " + std::to_string(z));
    return *spots[static_cast<size_t>(z)];
}

Point ActivitySpots::seenAt(int32_t z, const Zone& place, int32_t arrivedX) {
    const ActivitySpot& spot = of(z);
    Point pet{arrivedX, place.y};
    if (spot.arrival) pet = spot.arrival->from(pet, place);
    pet = spot.tick.from(pet, place);
    if (spot.drawn) pet = spot.drawn->from(pet, place);
    return pet;
}

Point ActivitySpots::afterEnd(int32_t z, const Zone& place, int32_t arrivedX) {
    const ActivitySpot& spot = of(z);
    Point pet{arrivedX, place.y};
    if (spot.arrival) pet = spot.arrival->from(pet, place);
    pet = spot.tick.from(pet, place);
    if (spot.endsOnFloor) pet.y = place.y;
    return pet;
}

}  // namespace zibbo
