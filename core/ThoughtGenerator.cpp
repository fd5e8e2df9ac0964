#include "core/ThoughtGenerator.h"

#include <array>

#include "core/GameWindow.h"
#include "core/Simulation.h"
#include "core/ZoneMedia.h"

namespace zibbo {

namespace {

enum class Weighing {
    needThenHabit,  // roll1 >= need and roll2 <= habit
    habitThenNeed,  // roll2 >= need and roll1 <= habit
    habitOnly,      // roll2 <= habit; one roll only
};

struct Thought {
    GameState::Field need;
    GameState::Field habit;
    int32_t zone;
    Weighing weighing;
};

// Thoughts 1..9; thought 0 is an idle moment.
constexpr std::array<Thought, 9> thoughts{{
    {&GameState::komp, &GameState::kompl, zone::kompa, Weighing::needThenHabit},
    {&GameState::slip, &GameState::slipl, zone::son, Weighing::needThenHabit},
    {&GameState::tv, &GameState::tvl, zone::tel, Weighing::needThenHabit},
    {&GameState::hongri, &GameState::hongrul, zone::eat, Weighing::needThenHabit},
    {&GameState::pis, &GameState::pisl, zone::pispis, Weighing::needThenHabit},
    {&GameState::know, &GameState::knowl, zone::read, Weighing::habitOnly},
    {&GameState::cleen, &GameState::cleenl, zone::swim, Weighing::habitThenNeed},
    // The mood bubble leads to the garden and is weighed by tiredness.
    {&GameState::tier, &GameState::tierl, zone::sadoogorod, Weighing::habitThenNeed},
    {&GameState::power, &GameState::powerl, zone::run, Weighing::needThenHabit},
}};

constexpr int32_t thoughtCount = 10;
constexpr int32_t alwaysAcceptedAbove = 100;  // a habit this strong takes every matching thought
constexpr int32_t maxRecentStarts = 2;        // more in the habit ring and the pet won't go

bool accepted(const Thought& t, const GameState& s) {
    const int32_t need = s.*t.need;
    const int32_t habit = s.*t.habit;
    if (habit > alwaysAcceptedAbove) return true;
    switch (t.weighing) {
        case Weighing::needThenHabit:
            return s.roll1 >= need && s.roll2 <= habit;
        case Weighing::habitThenNeed:
            return s.roll2 >= need && s.roll1 <= habit;
        case Weighing::habitOnly:
            return s.roll2 <= habit;
    }
    return false;
}

}  // namespace

void ThoughtGenerator::generatorTimer() {
    GameState& s = sim_.state;
    RandomSource& random = sim_.random;

    random.reseedFromClock(sim_.clock());
    s.thought = random.nextRandom() % thoughtCount;
    if (s.thought == 0) return;

    const Thought& t = thoughts[static_cast<size_t>(s.thought - 1)];
    if (t.weighing != Weighing::habitOnly) s.roll1 = random.nextRoll();
    s.roll2 = random.nextRoll();
    sim_.window().mind().load(bubblePicture(t.zone));

    if (!accepted(t, s)) return;
    if (sim_.ring.countOf(t.zone, GameState::habitCapacity) > maxRecentStarts) return;

    sim_.ring.recordStart(t.zone);
    s.targetZone = t.zone;
    sim_.schedule.enable(TimerId::walk);
    sim_.schedule.disable(TimerId::generator);
}

}  // namespace zibbo
