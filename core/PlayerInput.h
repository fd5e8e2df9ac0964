#pragma once

#include <cstdint>

namespace zibbo {

class Simulation;

// The player's mouse: pick the pet up, carry it with the bubble previewing each zone, drop it
// to start that zone's activity; praise or scold the habit of the last activity.
class PlayerInput {
public:
    static constexpr int32_t petHitSize = 40;  // the pet's clickable square, inclusive

    explicit PlayerInput(Simulation& sim) : sim_(sim) {}

    void FormClick();
    void FormMouseMove(int32_t x, int32_t y);
    void goodClick() { coach(true); }
    void badClick() { coach(false); }

    int32_t mouseX() const { return mouseX_; }
    int32_t mouseY() const { return mouseY_; }

private:
    void pickUp();
    void drop();
    void coach(bool praise);

    Simulation& sim_;
    int32_t mouseX_ = 0;
    int32_t mouseY_ = 0;
};

}  // namespace zibbo
