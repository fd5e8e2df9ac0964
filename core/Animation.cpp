#include "core/Animation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/ActivitySpots.h"
#include "core/GameWindow.h"
#include "core/Simulation.h"

namespace zibbo {

namespace {

constexpr int32_t framesPerCycle = 4;

struct PoseRow {
    std::array<const char*, framesPerCycle> frames;  // one picture for a fixed pose
    bool cycling;
    std::optional<int32_t> forcedIn;  // the zone whose drawn spot the pose forces
};

// Poses 1..11. Walking and standing cycles run 1, 0, 2, 0; the bath 0, 1, 2, 3.
constexpr std::array<PoseRow, 11> poses{{
    {{"anim\\walkr1.bmp", "anim\\walkr0.bmp", "anim\\walkr2.bmp", "anim\\walkr0.bmp"}, true, {}},
    {{"anim\\walkl1.bmp", "anim\\walkl0.bmp", "anim\\walkl2.bmp", "anim\\walkl0.bmp"}, true, {}},
    {{"anim\\walku1.bmp", "anim\\walku0.bmp", "anim\\walku2.bmp", "anim\\walku0.bmp"}, true, {}},
    {{"anim\\walkd1.bmp", "anim\\walkd0.bmp", "anim\\walkd2.bmp", "anim\\walkd0.bmp"}, true, {}},
    {{"anim\\standf1.bmp", "anim\\standf0.bmp", "anim\\standf2.bmp", "anim\\standf0.bmp"},
     true,
     {}},
    {{"anim\\standr1.bmp", "anim\\standr0.bmp", "anim\\standr2.bmp", "anim\\standr0.bmp"},
     true,
     {}},
    {{"anim\\son.bmp"}, false, zone::son},
    {{"anim\\seet1.bmp"}, false, zone::tel},
    {{"anim\\seetf.bmp"}, false, zone::pispis},
    {{"anim\\swim0.bmp", "anim\\swim1.bmp", "anim\\swim2.bmp", "anim\\swim3.bmp"},
     true,
     zone::swim},
    {{"anim\\seetf.bmp"}, false, zone::sadoogorod},
}};

// The pose table's file names as strings, made once: a picture is loaded on every tick.
using PoseNames = std::array<std::array<std::string, framesPerCycle>, poses.size()>;
const PoseNames& poseNames() {
    static const PoseNames names = [] {
        PoseNames made;
        for (size_t pose = 0; pose < poses.size(); ++pose) {
            for (size_t frame = 0; frame < framesPerCycle; ++frame) {
                if (const char* name = poses[pose].frames[frame]) made[pose][frame] = name;
            }
        }
        return made;
    }();
    return names;
}

}  // namespace

std::vector<std::string> Animation::pictureNames() {
    std::vector<std::string> names;
    for (const PoseRow& row : poses) {
        for (const char* frame : row.frames) {
            if (frame != nullptr && std::find(names.begin(), names.end(), frame) == names.end())
                names.emplace_back(frame);
        }
    }
    return names;
}

void Animation::animeTimer() {
    GameState& s = sim_.state;
    s.clampState();
    if (s.soundOn == 1) {
        sim_.sounds.loopIfFinished(sim_.window().music());
        sim_.sounds.loopIfFinished(sim_.window().sound());
    }
    poseStep();
    sim_.drawScene();
}

void Animation::poseStep() {
    GameState& s = sim_.state;
    const auto value = static_cast<int32_t>(s.pose);
    if (value < 1 || value > static_cast<int32_t>(poses.size())) return;
    const PoseRow& row = poses[static_cast<size_t>(value - 1)];
    const auto& names = poseNames()[static_cast<size_t>(value - 1)];
    PictureHolder& zibbo = sim_.window().zibbo();

    auto force = [&] {
        if (row.forcedIn)
            ActivitySpots::of(*row.forcedIn).drawn.value().applyTo(s, sim_.zones[*row.forcedIn]);
    };

    if (row.cycling) {
        force();
        zibbo.load(names.at(static_cast<size_t>(s.frame)));
        s.frame = s.frame == framesPerCycle - 1 ? 0 : s.frame + 1;
    } else {
        zibbo.load(names[0]);
        force();
    }
}

}  // namespace zibbo
