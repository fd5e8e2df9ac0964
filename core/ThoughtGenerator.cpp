#include "core/ThoughtGenerator.h"

#include <algorithm>
#include <array>

#include "core/Clock.h"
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

ThoughtGenerator::ThoughtGenerator(Simulation& sim) : sim_(sim) {}

void ThoughtGenerator::generatorTimer() {
    GameState& s = sim_.state;
    RandomSource& random = sim_.random;

    second_ = random.reseedFromClock(sim_.clock());
    s.thought = random.nextRandom() % thoughtCount;
    outcome_ = Outcome::idle;
    if (s.thought == 0) return;

    const Thought& t = thoughts[static_cast<size_t>(s.thought - 1)];
    if (t.weighing != Weighing::habitOnly) s.roll1 = random.nextRoll();
    s.roll2 = random.nextRoll();
    sim_.window().mind().load(bubblePicture(t.zone));

    outcome_ = Outcome::rejected;
    if (!accepted(t, s)) return;
    zone_ = t.zone;
    outcome_ = Outcome::refused;
    if (sim_.ring.countOf(t.zone, GameState::habitCapacity) > maxRecentStarts) return;

    outcome_ = Outcome::walked;
    sim_.ring.recordStart(t.zone);
    s.targetZone = t.zone;
    sim_.schedule.enable(TimerId::walk);
    sim_.schedule.disable(TimerId::generator);
}

int64_t ThoughtGenerator::afterRealTick(int64_t nextDueMs, int64_t periodMs) {
    const Clock& clock = sim_.clock();
    last_.state = sim_.state;
    last_.ring = sim_.ring;
    last_.randomState = sim_.random.randomState();
    last_.second = second_;
    last_.outcome = outcome_;
    last_.zone = zone_;
    // Read the second's end before checking the second, so a turn in between is caught.
    const int64_t secondEndsMs = clock.nextCalendarSecondMs();
    if (clock.calendarSeconds() != second_ || outcome_ == Outcome::walked) {
        last_.differsFromMs = nextDueMs;
    } else if (outcome_ == Outcome::refused) {
        last_.differsFromMs = firstPassingTickMs(nextDueMs, periodMs, secondEndsMs);
    } else {
        last_.differsFromMs = secondEndsMs;
    }
    return last_.differsFromMs;
}

// A refused tick moves the ring's read position by bound + 1 slots, and the count depends on
// nothing else: the coming counts cycle through at most `capacity` read positions, so a count
// that passes within that many ticks is the first real one, and if none does, none will.
int64_t ThoughtGenerator::firstPassingTickMs(int64_t nextDueMs, int64_t periodMs,
                                             int64_t secondEndsMs) const {
    const HabitRing& ring = sim_.ring;
    // With the game's bound a count reads one slot more than the ring has, so it moves one slot
    // on and finds the zone's slots plus one when it starts on one of them. A refused count that
    // can pass at all has two such slots, so it passes within two counts: a look-ahead of two
    // would play the same game, and neither a player nor a save could tell. The ring's capacity
    // is the bound that holds for any bound, so it stays.
    for (int64_t ahead = 0; ahead < ring.capacity(); ++ahead) {
        const int64_t dueMs = nextDueMs + ahead * periodMs;
        if (dueMs >= secondEndsMs) break;
        if (ring.countAfter(ahead, zone_, GameState::habitCapacity) <= maxRecentStarts)
            return dueMs;
    }
    return secondEndsMs;
}

std::optional<int64_t> ThoughtGenerator::repeatsBeforeMs(int64_t nowMs) const {
    if (sim_.state != last_.state || sim_.ring != last_.ring ||
        sim_.random.randomState() != last_.randomState)
        return std::nullopt;
    // The wall clock was stepped: the ticks from now on see another second.
    if (sim_.clock().calendarSeconds() != last_.second) return std::min(last_.differsFromMs, nowMs);
    return last_.differsFromMs;
}

void ThoughtGenerator::repeat(int64_t ticks) {
    if (last_.outcome != Outcome::refused) return;
    sim_.ring.skipCounts(ticks, GameState::habitCapacity);
    last_.ring.skipCounts(ticks, GameState::habitCapacity);
}

}  // namespace zibbo
