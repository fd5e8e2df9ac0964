#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zibbo {

class Clock;
class ErrorReporter;
class RepeatingTicks;

enum class TimerId : int32_t {
    walk,
    anime,
    Timer1,
    generator,
    time,
    kompa,
    son,
    tel,
    eat,
    pispis,
    read,
    run,
    swim,
    sadoogorod,
    load,
    save,  // the last: timerCount follows from it
};
inline constexpr int32_t timerCount = static_cast<int32_t>(TimerId::save) + 1;

// How the schedule meets ticks that only repeat the last real one (see RepeatingTicks).
enum class Stepping {
    skipRepeats,  // sleeps past them and applies them in bulk when something else happens
    everyTick,    // runs every tick as it falls due: the plain stepping the sparse one must match
};

// The activity timer that belongs to a zone (0..9 but not the stairs).
TimerId activityTimer(int32_t zone);
std::string_view timerName(TimerId id);

// The game's sixteen timers as data, and the rules they keep:
// - switching on a running timer does not restart its interval; switching on a stopped one does;
// - setting the interval it already has changes nothing; a new interval restarts it;
// - a timer that falls behind ticks once, never in a burst;
// - any handler may switch any timer, its own included;
// - timers due at the same moment run in order of due time, then of their place in TimerId.
// Nothing here reads a real clock except through the injected Clock.
//
// With Stepping::skipRepeats a timer that has RepeatingTicks, or no handler at all, is not woken
// for ticks that can only repeat its last real one. Those ticks are applied in bulk, in their
// place in the order above, before any other handler or input event runs and at the end of
// every runDue(), so everything observable is as if each had run: the timers' next due times
// stay on the grid of plain stepping.
class Schedule {
public:
    using Handler = std::function<void()>;

    Schedule(const Clock& clock, ErrorReporter& errors);

    void setHandler(TimerId id, Handler handler);
    // The timer's ticks may be skipped while they only repeat (null: every tick runs).
    void setRepeatingTicks(TimerId id, RepeatingTicks* repeats);
    void setStepping(Stepping stepping);
    Stepping stepping() const { return stepping_; }

    void setEnabled(TimerId id, bool enabled);
    void enable(TimerId id) { setEnabled(id, true); }
    void disable(TimerId id) { setEnabled(id, false); }
    bool isEnabled(TimerId id) const { return timer(id).enabled; }

    void setInterval(TimerId id, int32_t intervalMs);
    int32_t interval(TimerId id) const { return timer(id).intervalMs; }
    // The timer's next tick on its grid, repeated or real.
    int64_t dueMs(TimerId id) const { return timer(id).nextDueMs; }

    // When the earliest enabled timer next has a tick to run; none when there is none. Ticks
    // that only repeat are not counted: this is the time to sleep until.
    std::optional<int64_t> nextDueMs() const;

    // Fires, in the order above, every timer that is due at the clock's present time; each at
    // most once. An error escaping a handler goes to the error reporter.
    void runDue();

    // Stops every timer for good: the main window has closed and the game is ending, so no
    // timer that falls due in the same moment may tick after the close.
    void halt() { halted_ = true; }
    bool isHalted() const { return halted_; }

    // Runs an input event's handler (errors reported, never thrown). Repeated ticks due by now
    // are applied first, and the event ends the repeats it may have changed.
    void runGuarded(const Handler& handler);

    // Called after every tick that ran, with its timer: for headless runs that watch the game.
    // Ticks skipped as repeats are not reported.
    void setTickObserver(std::function<void(TimerId)> observer) { observer_ = std::move(observer); }
    // Called after every input event run through runGuarded: whoever sleeps until nextDueMs()
    // must look again.
    void setInputObserver(std::function<void()> observer) { inputObserver_ = std::move(observer); }
    // Called at the end of every runDue(): for tests that check the bookkeeping after each wake.
    void setWakeObserver(std::function<void()> observer) { wakeObserver_ = std::move(observer); }

    // What of the bookkeeping below is not as its invariant says; empty when all of it is.
    // justRanDue: called right after runDue(), when nothing may be left due by now either.
    std::string checkInvariants(bool justRanDue = false) const;

private:
    // The sparse wake-up's bookkeeping. Between any two calls from outside, for every timer:
    // - endsAtOtherEvents is what its repeats say (true without repeats);
    // - quiet only under skipRepeats, and only on an enabled timer with a handler and repeats:
    //   its last real tick ended normally and no event has ended its repeats since;
    // - realDueMs is never for a disabled timer and, under skipRepeats, for one without a
    //   handler; nextDueMs under everyTick and for a handler that is not quiet; and for a quiet
    //   one the first point of its grid (nextDueMs, nextDueMs + period, ...) at or after
    //   repeatsBeforeMs. So realDueMs is on the grid and never before nextDueMs, and the ticks
    //   from nextDueMs up to, not with, realDueMs are the ones that only repeat;
    // - bit i of enabledMask_ is timer i's enabled, and repeatable_ lists, in TimerId order,
    //   exactly the timers without a handler or with repeats.
    // And right after runDue() at now, unless halted: every enabled timer's nextDueMs is after
    // now (its real ticks due by now have run, its repeats due by now have been applied).
    // checkInvariants() checks all of it.
    struct Timer {
        int32_t intervalMs = 1000;
        bool enabled = false;
        int64_t nextDueMs = 0;
        Handler handler;
        RepeatingTicks* repeats = nullptr;
        bool endsAtOtherEvents = true;  // as repeats says
        bool quiet = false;             // the ticks from nextDueMs on may repeat the last real one
        int64_t repeatsBeforeMs = 0;    // while quiet: from this due time on a tick may differ
        int64_t realDueMs = 0;          // the next tick that is run; see updateRealDue()
    };

    Timer& timer(TimerId id) { return timers_[static_cast<size_t>(id)]; }
    const Timer& timer(TimerId id) const { return timers_[static_cast<size_t>(id)]; }
    static int64_t period(const Timer& t) { return t.intervalMs > 0 ? t.intervalMs : 1; }

    static int64_t gridPointFrom(const Timer& t, int64_t fromMs);
    void updateRealDue(Timer& t);
    void refreshRepeats(Timer& t, int64_t nowMs);
    void refreshRepeats(int64_t nowMs);
    void applyRepeatsBefore(Timer& t, int64_t beforeMs);
    void applyRepeatsUpTo(int64_t nowMs);
    void settle(int64_t nowMs);
    void afterEvent(const Timer* except, int64_t nowMs);
    bool runHandler(const Handler& handler) const;
    void listRepeatable();

    const Clock& clock_;
    ErrorReporter& errors_;
    std::array<Timer, timerCount> timers_;
    uint32_t enabledMask_ =
        0;  // bit i: timer i is enabled; the scans at each wake-up skip the rest
    // The timers whose ticks may be skipped (those with RepeatingTicks or no handler), in order.
    std::array<Timer*, timerCount> repeatable_{};
    size_t repeatableCount_ = 0;
    std::function<void(TimerId)> observer_;
    std::function<void()> inputObserver_;
    std::function<void()> wakeObserver_;
    Stepping stepping_ = Stepping::skipRepeats;
    bool halted_ = false;
    bool running_ = false;  // inside runDue()
};

class VirtualClock;

// Moves virtual time to untilMs event by event, firing each timer at its due time, and stops
// early when stopWhen says so (the main window has closed). Repeated ticks due by untilMs are
// applied before it returns.
void runVirtualTime(Schedule& schedule, VirtualClock& clock, int64_t untilMs,
                    const std::function<bool()>& stopWhen = {});

}  // namespace zibbo
