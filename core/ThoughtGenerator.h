#pragma once

#include <cstdint>
#include <optional>

#include "core/GameState.h"
#include "core/HabitRing.h"
#include "core/RepeatingTicks.h"

namespace zibbo {

class Simulation;

// The pet thinking: a random thought in the bubble, weighed against a need and a habit,
// and, when the recent history allows, a walk to the zone that answers it.
//
// Every tick reseeds from the calendar second, so within one second, with nothing else run in
// between, a tick draws what the one before drew and decides as it did. Only a thought that is
// accepted but refused by the habit ring moves anything (the ring's read position), and that
// move is known in advance. So the generator's ticks repeat until the second turns, or until
// the ring's count lets the thought through.
class ThoughtGenerator final : public RepeatingTicks {
public:
    explicit ThoughtGenerator(Simulation& sim);
    void generatorTimer();

    int64_t afterRealTick(int64_t nextDueMs, int64_t periodMs) override;
    std::optional<int64_t> repeatsBeforeMs(int64_t nowMs) const override;
    void repeat(int64_t ticks) override;

private:
    enum class Outcome {
        idle,      // thought 0
        rejected,  // the need and the habit said no
        refused,   // accepted, but the ring counted the zone too often
        walked,
    };

    int64_t firstPassingTickMs(int64_t nextDueMs, int64_t periodMs, int64_t secondEndsMs) const;

    Simulation& sim_;
    Outcome outcome_ = Outcome::idle;
    int32_t zone_ = 0;    // the accepted thought's zone
    int64_t second_ = 0;  // the calendar second the tick was seeded from

    // What the last real tick left behind, to tell a repeat from a change.
    struct AfterTick {
        GameState state;
        HabitRing ring{GameState::habitCapacity};
        uint32_t randomState = 0;
        int64_t second = 0;
        Outcome outcome = Outcome::idle;
        int32_t zone = 0;
        int64_t differsFromMs = 0;
    } last_;
};

}  // namespace zibbo
