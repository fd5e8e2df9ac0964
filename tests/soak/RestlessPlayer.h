#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "core/GameState.h"

namespace zibbo {
class HeadlessGame;
}

namespace zibbo::test {

// A player who does everything a player can, at random times, from one seed: looks after the
// pet when a need runs low, and otherwise picks it up,
// carries it about and drops it anywhere, praises and scolds, uses every menu item, switches
// houses, clicks about, and once a day holds the pet until it starves into game over, then
// starts a new game.
class RestlessPlayer {
public:
    struct Figures {
        int64_t pickUps = 0;
        int64_t dropsOnZone = 0;
        int64_t dropsElsewhere = 0;
        int64_t strayClicks = 0;
        int64_t praises = 0;
        int64_t scolds = 0;
        int64_t newGames = 0;
        int64_t saves = 0;
        int64_t loads = 0;
        int64_t houseSwitches = 0;
        int64_t starvations = 0;

        bool operator==(const Figures&) const = default;
    };

    static constexpr int64_t hourMs = 60LL * 60 * 1000;
    static constexpr int64_t dayMs = 24 * hourMs;

    RestlessPlayer(HeadlessGame& game, uint32_t seed) : game_(game), random_(seed) {}

    // Plays until the virtual clock reaches the given time or the window closes.
    void playUntil(int64_t endMs);

    const Figures& figures() const { return figures_; }

private:
    bool needsCare();
    void care();
    void act();
    void pause();
    void pickUp();
    void carryAndDrop();
    void clickAbout();
    void switchHouse();
    void starve();
    void moveTo(int32_t x, int32_t y);
    void click();
    int32_t between(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random_);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    HeadlessGame& game_;
    std::mt19937 random_;
    Figures figures_;
};

}  // namespace zibbo::test
