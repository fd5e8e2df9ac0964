/*
 * Answers questions about a zone table by walking the pet on the real simulation with a headless
 * window and players. Each walk gets a fresh Probe, so nothing carries over from one to the next.
 * The walk timer is called directly in a loop until the simulation turns it off, which counts as
 * arrival.
 */
#include "WalkProbe.h"

#include <sstream>

#include "core/Clock.h"
#include "core/ErrorReporter.h"
#include "core/MainWindowLayout.h"
#include "core/Simulation.h"
#include "files/GameFolder.h"
#include "headless/HeadlessMediaPlayer.h"
#include "headless/HeadlessWindow.h"
#include "headless/PictureSizes.h"

namespace zibbo::check {

namespace {

using Layout = MainWindowLayout;
constexpr PictureSize petPicture{Layout::petPicture.width, Layout::petPicture.height};

class IgnoredErrors final : public ErrorReporter {
public:
    void reportError(const std::string&) override {}
};

// A fresh simulation over the zones with the pet standing in the middle of `from`.
struct Probe {
    explicit Probe(const ZoneTable& table, int32_t from) {
        sim.zones = table;
        const Zone& z = table[from];
        // Halving the width drops a half pixel: x1 100 and x2 111 put the pet at 105.
        sim.state.petX = z.x1 + (z.x2 - z.x1) / 2;
        sim.state.petY = z.y;
        // The window is given the same position as the state, so the walk starts with the two in
        // agreement.
        window.zibbo().place(sim.state.petX, sim.state.petY);
    }

    bool walkTo(int32_t to) {
        // The walk starts with no other timer enabled, whatever the fresh simulation had switched
        // on.
        for (int32_t i = 0; i < timerCount; ++i) sim.schedule.disable(static_cast<TimerId>(i));
        sim.state.targetZone = to;
        sim.schedule.enable(TimerId::walk);
        for (int tick = 0; tick < WalkProbe::walkTickLimit; ++tick) {
            sim.walkTimer();
            if (!sim.schedule.isEnabled(TimerId::walk)) return true;
        }
        // A pet that never settles, for instance by stepping back and forth over its target, ends
        // here after walkTickLimit ticks.
        return false;
    }

    // The order of these members matters: the players take noSounds and clock, the window takes
    // the players, and sim takes the window. Moving sim up would hand it objects that are not
    // built yet.
    VirtualClock clock;
    // The walk's sounds must not matter to where it goes: the players look for their sounds
    // in a path that is no folder, so none opens.
    GameFolder noSounds{"/dev/null"};
    HeadlessMediaPlayer sound{noSounds, clock};
    HeadlessMediaPlayer music{noSounds, clock};
    FixedPictureSizes pictures{petPicture};
    HeadlessWindow window{pictures, sound, music};
    IgnoredErrors errors;
    std::ostringstream diagnostics;
    Simulation sim{window, clock, errors, diagnostics};
};

bool isWalkTarget(int32_t z) { return z != zone::stairs; }

}  // namespace

bool WalkProbe::arrives(const ZoneTable& zones, int32_t from, int32_t to) {
    Probe probe(zones, from);
    return probe.walkTo(to);
}

std::vector<std::pair<int32_t, int32_t>> WalkProbe::unreachablePairs(const ZoneTable& zones) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (int32_t from = 0; from < zone::count; ++from) {
        for (int32_t to = 0; to < zone::count; ++to) {
            // With n zones this leaves (n - 1) * (n - 2) walks, as the stairs are neither a start
            // nor an end.
            if (from == to || !isWalkTarget(from) || !isWalkTarget(to)) continue;
            if (!arrives(zones, from, to)) pairs.emplace_back(from, to);
        }
    }
    return pairs;
}

ZoneSpots WalkProbe::spotsOf(const ZoneTable& zones, int32_t zone) {
    Probe probe(zones, zone);
    ZoneSpots spots;
    // For the stairs, or when the walk does not arrive, both points stay at (0, 0).
    if (!isWalkTarget(zone) || !probe.walkTo(zone)) return spots;
    spots.arrival = {probe.sim.state.petX, probe.sim.state.petY};
    // The arrival point is read before this, since the activity and its animation may move the
    // pet.
    probe.sim.activityTick(zone);
    probe.sim.animeTimer();
    spots.activity = {probe.sim.state.petX, probe.sim.state.petY};
    return spots;
}

}  // namespace zibbo::check
