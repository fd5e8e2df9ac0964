#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zibbo {

class Simulation;

// The animation tick: clamp the state, keep the sounds looping, show the pet's next picture
// (holding it on its spot for the poses that belong to one zone) and draw the scene.
class Animation {
public:
    // How often the pet's picture turns: at rest and in most activities, and while it walks,
    // runs or bathes.
    static constexpr int32_t normalIntervalMs = 300;
    static constexpr int32_t fastIntervalMs = 50;

    explicit Animation(Simulation& sim) : sim_(sim) {}
    void animeTimer();

    // Every pet picture a pose shows, each once, for checking a game folder.
    static std::vector<std::string> pictureNames();

private:
    void poseStep();

    Simulation& sim_;
};

}  // namespace zibbo
