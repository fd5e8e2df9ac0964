/*
 * Moves the pet one step per tick toward the target zone and, once it stands inside, runs that
 * zone's list of arrival steps. Each tick changes the position in the game state first, compares
 * it with where the picture still stands to choose the pose, and moves the picture last. Arrival
 * starts the zone's activity timer and ends the walk, so the next target has to be set before the
 * walk timer is enabled again.
 */
#include "core/Walker.h"

#include <array>
#include <variant>
#include <vector>

#include "core/ActivitySpots.h"
#include "core/Animation.h"
#include "core/GameWindow.h"
#include "core/MainWindowLayout.h"
#include "core/MediaNames.h"
#include "core/Simulation.h"
#include "core/Wrapping.h"
#include "core/ZoneMedia.h"

namespace zibbo {

namespace {

// Without it, a step that does not divide the distance to the floor would carry the pet back and
// forth across the line.
constexpr int32_t snapDistance = 5;  // a floor this close is stepped onto

// What an arrival does, step by step, in the order the zone's row lists.
namespace step {
// The field is a pointer to a member of GameState, so one step type serves every need and habit.
struct Add {
    GameState::Field field;
    int32_t delta;
};
struct StartActivity {};
struct Effect {};        // the zone's own sound
struct EffectRandom {};  // the zone's own sound, from a random point
struct CloseEffect {};
// Needs an arrival spot in the zone's ActivitySpots entry; reading an empty one throws.
struct PlacePet {};  // the zone's arrival spot
struct PetPicture {
    const char* file;
};
struct FastAnimation {};
struct Roll {};  // roll1 for the book
}  // namespace step

using ArrivalStep = std::variant<step::Add, step::StartActivity, step::Effect, step::EffectRandom,
                                 step::CloseEffect, step::PlacePet, step::PetPicture,
                                 step::FastAnimation, step::Roll>;

using S = GameState;

// Rows are found by zone number, so their order must follow the zone constants. Within a row the
// steps run from left to right. A row may hold an Effect or EffectRandom step only if effectSound
// has a name for that zone, because the players take a std::string and that cannot be built from
// null. The table is built on the first call and kept.
const std::array<std::vector<ArrivalStep>, zone::count>& arrivals() {
    static const std::array<std::vector<ArrivalStep>, zone::count> table{{
        // kompa
        {step::Add{&S::komp, 5}, step::Add{&S::slip, -1}, step::Add{&S::kompl, 1},
         step::StartActivity{}, step::Effect{}},
        // run
        {step::Add{&S::powerl, 1}, step::Effect{}, step::StartActivity{}, step::PlacePet{},
         step::FastAnimation{}, step::Add{&S::power, 5}, step::Add{&S::tier, -5}},
        // read
        {step::Add{&S::knowl, 1}, step::Effect{}, step::Add{&S::hongri, -1}, step::Add{&S::fun, 1},
         step::Add{&S::tier, -2}, step::Add{&S::pis, -1}, step::Add{&S::know, 5}, step::Roll{},
         step::StartActivity{}, step::PlacePet{}},
        // stairs: never a target
        {},
        // son
        {step::Add{&S::slipl, 1}, step::PlacePet{}, step::StartActivity{}, step::Effect{}},
        // tel
        {step::Add{&S::tvl, 1}, step::PlacePet{}, step::Add{&S::slip, -1}, step::Add{&S::pis, -1},
         step::Add{&S::cleen, -1}, step::Add{&S::tv, 5}, step::Add{&S::komp, -1},
         step::Add{&S::tier, 1}, step::Add{&S::fun, 1}, step::StartActivity{},
         step::EffectRandom{}},
        // eat
        {step::Add{&S::hongrul, 1}, step::Add{&S::hongri, 5}, step::Add{&S::fun, -1},
         step::Add{&S::pis, -5}, step::StartActivity{}, step::Effect{}},
        // swim
        {step::Add{&S::cleenl, 1}, step::Effect{}, step::PlacePet{}, step::Add{&S::cleen, 5},
         step::Add{&S::hongri, -1}, step::StartActivity{}},
        // pispis: no sound of its own
        {step::Add{&S::pisl, 1}, step::PetPicture{media::file(media::Pet::seetf)},
         step::StartActivity{}, step::PlacePet{}},
        // sadoogorod: the garden is quiet
        {step::Add{&S::tierl, 1}, step::Add{&S::funl, 1}, step::PlacePet{}, step::CloseEffect{},
         step::PetPicture{media::file(media::Pet::seetf)}, step::Add{&S::slip, 1},
         step::Add{&S::fun, 5}, step::Add{&S::tier, 1}, step::Add{&S::hongri, -1},
         step::StartActivity{}},
    }};
    return table;
}

}  // namespace

// Expects targetZone to name a real zone. ThoughtGenerator sets it before enabling the walk timer,
// and arrive disables the timer before clearing it.
void Walker::walkTimer() {
    GameState& s = sim_.state;
    PictureHolder& zibbo = sim_.window().zibbo();
    const int32_t target = s.targetZone;
    const Zone& t = sim_.zones[target];
    const Zone& stairs = sim_.zones[zone::stairs];
    constexpr int32_t step = GameState::walkStep;

    // Toward the target floor: to the stairs column first, then up or down inside it.
    if (t.y != s.petY && s.petX > stairs.x2) {
        // Either end of the stairs counts as inside the column. With stairs from 100 to 140, a pet
        // at 141 still steps left, while one at 140 starts to climb or descend.
        addTo(s.petX, -step);
    } else if (t.y != s.petY && s.petX < stairs.x1) {
        addTo(s.petX, step);
    } else if (t.y > s.petY) {
        addTo(s.petY, step);
    } else if (t.y < s.petY) {
        addTo(s.petY, -step);
    }

    // The picture has not moved yet, so it shows the previous position; y grows downward, so a
    // smaller petY means going up. This is checked before the snap below, which therefore never
    // sets a climbing pose by itself.
    if (zibbo.top() > s.petY) s.pose = Pose::walkUp;
    if (zibbo.top() < s.petY) s.pose = Pose::walkDown;

    // Widened to 64 bits so that a floor near the int32_t limits cannot overflow the comparison.
    // For a floor at 300, any petY from 295 to 305 becomes 300, wherever the pet stands along x,
    // and the same tick goes on to the horizontal part.
    if (int64_t{t.y} - snapDistance <= s.petY && s.petY <= int64_t{t.y} + snapDistance)
        s.petY = t.y;

    // Along the target floor into the zone; a pet on either end steps inward.
    if (t.y == s.petY) {
        // Arrival needs x strictly between the ends. For a zone from 100 to 200, a pet at 200
        // steps left, one at 100 steps right, and 101 to 199 arrives. A step taken here that lands
        // inside is noticed on the next tick.
        if (s.petX >= t.x2) {
            addTo(s.petX, -step);
        } else if (s.petX <= t.x1) {
            addTo(s.petX, step);
        } else {
            arrive(target);
        }
    }

    // Runs after arrive as well, so it can replace the pose set there. If the arrival spot moved
    // the pet sideways, the pose follows that move; if nothing moved, it becomes standFront.
    if (zibbo.left() > s.petX) {
        s.pose = Pose::walkLeft;
    } else if (zibbo.left() < s.petX) {
        s.pose = Pose::walkRight;
    } else if (zibbo.top() == s.petY) {
        s.pose = Pose::standFront;
    }

    // Must come after the pose checks, which rely on the picture's old place. The bubble then goes
    // to the pet's right edge, raised by bubbleRise.
    zibbo.place(s.petX, s.petY);
    sim_.window().mind().place(wrappingAdd(s.petX, zibbo.width()),
                               wrappingAdd(s.petY, -MainWindowLayout::bubbleRise));
}

void Walker::arrive(int32_t target) {
    GameState& s = sim_.state;
    const Zone& z = sim_.zones[target];

    // `at` throws for a number outside the table; the stairs row is empty and would run no steps.
    for (const ArrivalStep& arrival : arrivals().at(static_cast<size_t>(target))) {
        std::visit(
            [&](const auto& a) {
                using A = std::decay_t<decltype(a)>;
                // The chain has no final else, so a step type added to the variant without a
                // branch here compiles and does nothing.
                if constexpr (std::is_same_v<A, step::Add>) {
                    addTo(s.*a.field, a.delta);
                } else if constexpr (std::is_same_v<A, step::StartActivity>) {
                    sim_.schedule.enable(activityTimer(target));
                } else if constexpr (std::is_same_v<A, step::Effect>) {
                    sim_.sounds.playEffect(effectSound(target));
                } else if constexpr (std::is_same_v<A, step::EffectRandom>) {
                    sim_.sounds.playEffectRandom(effectSound(target));
                } else if constexpr (std::is_same_v<A, step::CloseEffect>) {
                    sim_.sounds.closeEffect();
                } else if constexpr (std::is_same_v<A, step::PlacePet>) {
                    ActivitySpots::of(target).arrival.value().applyTo(s, z);
                } else if constexpr (std::is_same_v<A, step::PetPicture>) {
                    sim_.window().zibbo().load(a.file);
                } else if constexpr (std::is_same_v<A, step::FastAnimation>) {
                    // Nothing in the walk sets the interval back.
                    sim_.schedule.setInterval(TimerId::anime, Animation::fastIntervalMs);
                } else if constexpr (std::is_same_v<A, step::Roll>) {
                    s.roll1 = sim_.random.nextRoll();
                }
            },
            arrival);
    }

    sim_.schedule.disable(TimerId::walk);
    // Copied before targetZone is cleared below, or the record of the last activity would be lost.
    // The generator, switched off when the walk began, is not switched on here.
    s.lastActivity = s.targetZone;
    s.pose = Pose::standRight;
    s.targetZone = zone::none;
}

}  // namespace zibbo
