#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace zibbo {

// A timer whose ticks, for a while after a real one, can only repeat it: the same reads, the same
// writes, nothing a player could see or a save could hold. The schedule then sleeps past them
// and applies them in bulk, so a 1 ms timer need not wake the game a thousand times a second.
//
// Every answer holds only while nothing else happens: the schedule runs a real tick again after
// an input event or another timer's handler (unless endsAtOtherEvents() says otherwise), after
// a tick that threw, and whenever repeatsBeforeMs() finds the state moved on.
class RepeatingTicks {
public:
    static constexpr int64_t never = std::numeric_limits<int64_t>::max();

    virtual ~RepeatingTicks() = default;

    // Right after a real tick that ended normally; nextDueMs and periodMs give the timer's grid
    // of coming ticks. The answer is the due time from which a tick may differ from this one:
    // the ticks due before it only repeat it. nextDueMs when the very next one may differ; never
    // when they repeat for as long as nothing changes.
    virtual int64_t afterRealTick(int64_t nextDueMs, int64_t periodMs) = 0;

    // Asked again at nowMs, before repeats are skipped or applied: the same answer, or a sooner
    // one; none when what the ticks read or write is no longer what it was after the last real
    // tick (the repeats are then void).
    virtual std::optional<int64_t> repeatsBeforeMs(int64_t nowMs) const = 0;

    // Applies the given number of repeated ticks at once.
    virtual void repeat(int64_t ticks) = 0;

    // Whether any other handler or input event ends the repeats, whatever it changed. Ticks
    // whose every input repeatsBeforeMs() compares may say no. Asked once, when registered.
    virtual bool endsAtOtherEvents() const { return true; }
};

}  // namespace zibbo
