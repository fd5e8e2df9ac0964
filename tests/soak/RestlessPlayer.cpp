#include "soak/RestlessPlayer.h"

#include <algorithm>
#include <array>

#include "headless/HeadlessGame.h"

namespace zibbo::test {

namespace {

constexpr int64_t secondMs = 1000;
constexpr int64_t minuteMs = 60 * secondMs;
constexpr int64_t longestStarvationMs = 12 * RestlessPlayer::hourMs;
constexpr int32_t pointerOffset = 5;
constexpr int32_t careBelow =
    45;  // the player steps in when a need falls this low  // where on the pet the player grabs it
// The player's mouse roams a little beyond the client area, as a real one does.
constexpr int32_t roamLeft = -40, roamRight = 780, roamTop = -40, roamBottom = 480;

// The zone whose activity answers each need, in need order.
constexpr std::array<int32_t, GameState::needCount> zoneForNeed{
    zone::son, zone::tel,    zone::kompa,      zone::eat,  zone::swim,
    zone::run, zone::pispis, zone::sadoogorod, zone::read, zone::sadoogorod};

int32_t zoneForLowestNeed(const GameState& s) {
    int lowest = 0;
    for (int i = 1; i < GameState::needCount; ++i)
        if (s.need(i) < s.need(lowest)) lowest = i;
    return zoneForNeed[static_cast<size_t>(lowest)];
}

}  // namespace

void RestlessPlayer::playUntil(int64_t endMs) {
    int64_t nextStarvation = game_.clock.nowMs() + between(2, 8) * hourMs;
    while (!game_.window.isClosed() && game_.clock.nowMs() < endMs) {
        pause();
        if (game_.window.isClosed() || game_.clock.nowMs() >= endMs) break;
        if (game_.clock.nowMs() >= nextStarvation) {
            starve();
            nextStarvation = game_.clock.nowMs() + dayMs - between(0, 4) * hourMs;
        } else if (game_.sim.state.isGameOver()) {
            // The game-over window is up: the only way on is a new game.
            game_.input([this] { game_.sim.newgame1Click(); });
            ++figures_.newGames;
        } else if (needsCare()) {
            care();
        } else {
            act();
        }
    }
}

void RestlessPlayer::pause() {
    const int32_t kind = between(0, 99);
    int64_t ms = 0;
    if (kind < 70)
        ms = between(200, 10'000);
    else if (kind < 98)
        ms = between(10, 300) * secondMs;
    else
        ms = between(20, 120) * minuteMs;
    game_.runFor(ms);
}

bool RestlessPlayer::needsCare() {
    const GameState& s = game_.sim.state;
    int32_t lowest = GameState::needMax;
    for (int i = 0; i < GameState::needCount; ++i) lowest = std::min(lowest, s.need(i));
    if (lowest >= careBelow || s.carried != 0) return false;
    // A pet already at what it needs is left to it.
    if (game_.sim.schedule.isEnabled(activityTimer(zoneForLowestNeed(s)))) return false;
    return chance(0.9);
}

// Drops the pet where its lowest need is met.
void RestlessPlayer::care() {
    pickUp();
    if (game_.sim.state.carried != 1) return;
    const Zone& z = game_.sim.zones[zoneForLowestNeed(game_.sim.state)];
    const int32_t x = between(std::min(z.x1, z.x2), std::max(z.x1, z.x2));
    moveTo(x, z.y - between(0, 60));
    const bool onZone = game_.sim.zones.zoneAtClick(x, game_.sim.mouseY()).has_value();
    click();
    if (game_.sim.state.carried == 0) ++(onZone ? figures_.dropsOnZone : figures_.dropsElsewhere);
}

void RestlessPlayer::act() {
    const int32_t what = between(0, 99);
    if (what < 40) {
        carryAndDrop();
    } else if (what < 50) {
        clickAbout();
    } else if (what < 58) {
        // The buttons can only be clicked while they show.
        if (game_.window.good().isVisible()) {
            game_.input([this] { game_.sim.goodClick(); });
            ++figures_.praises;
        }
    } else if (what < 66) {
        if (game_.window.bad().isVisible()) {
            game_.input([this] { game_.sim.badClick(); });
            ++figures_.scolds;
        }
    } else if (what < 68) {
        // A new game throws the houses away: a player rarely means it.
        if (chance(0.1)) {
            game_.input([this] { game_.sim.newgame1Click(); });
            ++figures_.newGames;
        }
    } else if (what < 78) {
        game_.input([this] { game_.sim.save1Click(); });
        ++figures_.saves;
    } else if (what < 88) {
        game_.input([this] { game_.sim.load1Click(); });
        ++figures_.loads;
    } else {
        switchHouse();
    }
}

void RestlessPlayer::moveTo(int32_t x, int32_t y) {
    game_.input([this, x, y] { game_.sim.FormMouseMove(x, y); });
}

void RestlessPlayer::click() {
    game_.input([this] { game_.sim.FormClick(); });
}

void RestlessPlayer::pickUp() {
    const GameState& s = game_.sim.state;
    moveTo(s.petX + pointerOffset, s.petY + pointerOffset);
    click();
    if (s.carried == 1) ++figures_.pickUps;
}

void RestlessPlayer::carryAndDrop() {
    if (game_.sim.state.carried != 1) pickUp();
    if (game_.sim.state.carried != 1) return;
    for (int32_t step = between(1, 8); step > 0; --step) {
        moveTo(between(roamLeft, roamRight), between(roamTop, roamBottom));
        game_.runFor(between(20, 800));
        if (game_.window.isClosed()) return;
    }
    int32_t x = between(roamLeft, roamRight), y = between(roamTop, roamBottom);
    if (chance(0.7)) {
        const Zone& z = game_.sim.zones[between(0, zone::count - 1)];
        x = between(std::min(z.x1, z.x2), std::max(z.x1, z.x2));
        y = z.y - between(0, 60);
    }
    moveTo(x, y);
    const bool onZone = game_.sim.zones.zoneAtClick(x, y).has_value();
    click();
    if (game_.sim.state.carried == 0) ++(onZone ? figures_.dropsOnZone : figures_.dropsElsewhere);
}

void RestlessPlayer::clickAbout() {
    for (int32_t n = between(1, 10); n > 0; --n) {
        moveTo(between(roamLeft, roamRight), between(roamTop, roamBottom));
        click();
        ++figures_.strayClicks;
        game_.runFor(between(30, 600));
        if (game_.window.isClosed()) return;
    }
}

// What the map window does when the player moves its bar to another open house.
void RestlessPlayer::switchHouse() {
    GameState& s = game_.sim.state;
    if (s.mapsOpen < 1) return;
    const int32_t chosen = between(1, s.mapsOpen);
    game_.input([&] { game_.files.chooseHouse(chosen); });
    ++figures_.houseSwitches;
}

// Holds the pet until it has starved into game over, waits a little, and starts a new game.
void RestlessPlayer::starve() {
    const GameState& s = game_.sim.state;
    if (s.carried != 1) pickUp();
    const int64_t giveUp = game_.clock.nowMs() + longestStarvationMs;
    while (!s.isGameOver() && game_.clock.nowMs() < giveUp && !game_.window.isClosed())
        game_.runFor(minuteMs);
    if (!s.isGameOver()) return;
    ++figures_.starvations;
    game_.runFor(between(1, 30) * minuteMs);
    game_.input([this] { game_.sim.newgame1Click(); });
    ++figures_.newGames;
    game_.runFor(between(1, 5) * minuteMs);
    carryAndDrop();
}

}  // namespace zibbo::test
