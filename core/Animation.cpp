/*
 * Turns the pet's pose into a picture on each animation tick. The tick clamps the state, restarts
 * finished sounds, then picks the picture from a table indexed by pose and draws the scene last.
 * Pose, frame and position live in the shared game state, so what an activity's tick sets there is
 * what the next animation tick shows, moved to the zone's drawn spot where the pose belongs to one
 * zone.
 */
#include "core/Animation.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/ActivitySpots.h"
#include "core/GameWindow.h"
#include "core/MediaNames.h"
#include "core/Simulation.h"

namespace zibbo {

namespace {

using media::file;
using media::Pet;

constexpr int32_t framesPerCycle = 4;

struct PoseRow {
    std::array<const char*, framesPerCycle> frames;  // one picture for a fixed pose
    bool cycling;
    std::optional<int32_t> forcedIn;  // the zone whose drawn spot the pose forces
};

// Poses 1..11. Walking and standing cycles run 1, 0, 2, 0; the bath 0, 1, 2, 3.
constexpr std::array<PoseRow, 11> poses{{
    {{file(Pet::walkr1), file(Pet::walkr0), file(Pet::walkr2), file(Pet::walkr0)}, true, {}},
    {{file(Pet::walkl1), file(Pet::walkl0), file(Pet::walkl2), file(Pet::walkl0)}, true, {}},
    {{file(Pet::walku1), file(Pet::walku0), file(Pet::walku2), file(Pet::walku0)}, true, {}},
    {{file(Pet::walkd1), file(Pet::walkd0), file(Pet::walkd2), file(Pet::walkd0)}, true, {}},
    {{file(Pet::standf1), file(Pet::standf0), file(Pet::standf2), file(Pet::standf0)}, true, {}},
    {{file(Pet::standr1), file(Pet::standr0), file(Pet::standr2), file(Pet::standr0)}, true, {}},
    {{file(Pet::son)}, false, zone::son},
    {{file(Pet::seet1)}, false, zone::tel},
    {{file(Pet::seetf)}, false, zone::pispis},
    {{file(Pet::swim0), file(Pet::swim1), file(Pet::swim2), file(Pet::swim3)}, true, zone::swim},
    {{file(Pet::seetf)}, false, zone::sadoogorod},
}};

// The pose table's file names as strings, made once: a picture is loaded on every tick.
using PoseNames = std::array<std::array<std::string, framesPerCycle>, poses.size()>;
const PoseNames& poseNames() {
    static const PoseNames names = [] {
        PoseNames made;
        for (size_t pose = 0; pose < poses.size(); ++pose) {
            for (size_t frame = 0; frame < framesPerCycle; ++frame) {
                // Fixed poses fill the first slot alone; the null slots stay empty strings, which
                // poseStep never loads.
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
            // Compares text, so a picture used twice, such as walkr0 within one cycle or seetf in
            // two poses, is listed once.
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
    // Must come before drawScene, or the scene would show the previous tick's picture and spot.
    poseStep();
    sim_.drawScene();
}

void Animation::poseStep() {
    GameState& s = sim_.state;
    const auto value = static_cast<int32_t>(s.pose);
    // Poses count from 1, rows from 0: pose 7 reads row 6. A pose outside the table keeps the last
    // picture.
    if (value < 1 || value > static_cast<int32_t>(poses.size())) return;
    const PoseRow& row = poses[static_cast<size_t>(value - 1)];
    const auto& names = poseNames()[static_cast<size_t>(value - 1)];
    PictureHolder& zibbo = sim_.window().zibbo();

    auto force = [&] {
        // value() throws if the zone has no drawn spot, so a zone named in forcedIn needs one in
        // ActivitySpots.
        if (row.forcedIn)
            ActivitySpots::of(*row.forcedIn).drawn.value().applyTo(s, sim_.zones[*row.forcedIn]);
    };

    if (row.cycling) {
        force();
        zibbo.load(names.at(static_cast<size_t>(s.frame)));
        // The frame wraps 3 to 0 and is shared by the cycling poses: a new one continues from the
        // current frame.
        s.frame = s.frame == framesPerCycle - 1 ? 0 : s.frame + 1;
    } else {
        zibbo.load(names[0]);
        force();
    }
}

}  // namespace zibbo
