/*
 * Turns mouse events into changes of the shared GameState: one click picks the pet up, moves drag
 * it along, and the next click drops it. FormMouseMove stores the pointer position that FormClick
 * tests, so a move has to arrive before the click that depends on it. The carried flag decides
 * which half of a click runs. Praise and scolding work apart from this, from the state's
 * lastActivity.
 */
#include "core/PlayerInput.h"

#include <array>

#include "core/GameWindow.h"
#include "core/Simulation.h"
#include "core/Wrapping.h"
#include "core/ZoneMedia.h"

namespace zibbo {

namespace {

struct Coaching {
    int32_t zone;
    GameState::Field habit;
    int32_t praise;
    int32_t scold;
};

// Sleep coaches two habits, unevenly; the garden coaches mood, not tiredness.
constexpr std::array<Coaching, 10> coachings{{
    {zone::kompa, &GameState::kompl, 5, -5},
    {zone::run, &GameState::powerl, 5, -5},
    {zone::read, &GameState::knowl, 5, -5},
    {zone::son, &GameState::slipl, 5, -5},
    {zone::son, &GameState::tierl, 2, -5},
    {zone::tel, &GameState::tvl, 5, -5},
    {zone::eat, &GameState::hongrul, 5, -5},
    {zone::swim, &GameState::cleenl, 5, -5},
    {zone::pispis, &GameState::pisl, 5, -5},
    {zone::sadoogorod, &GameState::funl, 5, -5},
}};

}  // namespace

void PlayerInput::FormClick() {
    GameState& s = sim_.state;
    if (s.isGameOver()) return;
    if (s.carried == 1) {
        drop();
        return;
    }
    // Widened to 64 bits so that adding petHitSize cannot overflow; a pet at x 100 is hit from 100
    // to 140, both ends included.
    const bool hit = s.petX <= mouseX_ && int64_t{mouseX_} <= int64_t{s.petX} + petHitSize &&
                     s.petY <= mouseY_ && int64_t{mouseY_} <= int64_t{s.petY} + petHitSize;
    if (hit) pickUp();
}

void PlayerInput::pickUp() {
    sim_.window().setPointerHidden(true);
    sim_.state.pose = Pose::standFront;
    sim_.stopOtherActivities(std::nullopt);
    sim_.state.carried = 1;
}

void PlayerInput::drop() {
    GameState& s = sim_.state;
    sim_.window().setPointerHidden(false);
    if (const auto z = sim_.zones.zoneAtClick(s.petX, s.petY)) {
        const char* effect = effectSound(*z);
        if (s.soundOn == 1 && effect) sim_.sounds.setEffectFile(effect);
        sim_.schedule.enable(activityTimer(*z));
        sim_.ring.recordStart(*z);
    } else {
        // No zone under the pet: it is put at the garden's entry, but no activity timer starts.
        const Zone& entry = sim_.zones[zone::sadoogorod];
        s.petX = entry.x1;
        s.petY = entry.y;
    }
    s.carried = 0;
    sim_.sounds.dropEffect();
}

void PlayerInput::FormMouseMove(int32_t x, int32_t y) {
    mouseX_ = x;
    mouseY_ = y;
    GameState& s = sim_.state;
    if (s.carried != 1) return;
    if (const auto z = sim_.zones.zoneAtHover(x, y)) sim_.window().mind().load(bubblePicture(*z));
    s.petX = x;
    s.petY = y;
    sim_.drawScene();
}

void PlayerInput::coach(bool praise) {
    GameWindow& window = sim_.window();
    window.good().setVisible(false);
    window.bad().setVisible(false);
    GameState& s = sim_.state;
    // No break after a match: zone::son has two rows, so praise there passes 5 for slipl and 2 for
    // tierl.
    for (const Coaching& c : coachings) {
        if (c.zone == s.lastActivity) addTo(s.*c.habit, praise ? c.praise : c.scold);
    }
}

}  // namespace zibbo
