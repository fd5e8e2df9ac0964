#include "core/Schedule.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/Animation.h"
#include "core/Clock.h"
#include "core/ErrorReporter.h"
#include "core/GameState.h"
#include "core/HouseClock.h"
#include "core/RepeatingTicks.h"

namespace zibbo {

namespace {

struct TimerSetting {
    TimerId id;
    std::string_view name;
    int32_t intervalMs;
    bool runningAtStart;
};

constexpr std::array<TimerSetting, timerCount> timerSettings{{
    {TimerId::walk, "walk", 200, false},
    {TimerId::anime, "anime", Animation::normalIntervalMs, true},
    {TimerId::Timer1, "Timer1", 100, true},
    {TimerId::generator, "generator", 1, true},
    {TimerId::time, "time", HouseClock::intervalMs, true},
    {TimerId::kompa, "kompa", 1000, false},
    {TimerId::son, "son", 1000, false},
    {TimerId::tel, "tel", 1000, false},
    {TimerId::eat, "eat", 1000, false},
    {TimerId::pispis, "pispis", 1000, false},
    {TimerId::read, "read", 1000, false},
    {TimerId::run, "run", 1000, false},
    {TimerId::swim, "swim", 1000, false},
    {TimerId::sadoogorod, "sadoogorod", 1000, false},
    {TimerId::load, "load", 1, false},
    {TimerId::save, "save", 1, false},
}};

}  // namespace

TimerId activityTimer(int32_t zone) {
    switch (zone) {
        case zone::kompa:
            return TimerId::kompa;
        case zone::run:
            return TimerId::run;
        case zone::read:
            return TimerId::read;
        case zone::son:
            return TimerId::son;
        case zone::tel:
            return TimerId::tel;
        case zone::eat:
            return TimerId::eat;
        case zone::swim:
            return TimerId::swim;
        case zone::pispis:
            return TimerId::pispis;
        case zone::sadoogorod:
            return TimerId::sadoogorod;
        default:
            throw std::out_of_range("no activity in zone " + std::to_string(zone));
    }
}

std::string_view timerName(TimerId id) { return timerSettings[static_cast<size_t>(id)].name; }

Schedule::Schedule(const Clock& clock, ErrorReporter& errors) : clock_(clock), errors_(errors) {
    const int64_t now = clock_.nowMs();
    for (const auto& setting : timerSettings) {
        Timer& t = timer(setting.id);
        t.intervalMs = setting.intervalMs;
        t.enabled = setting.runningAtStart;
        t.nextDueMs = now + period(t);
        if (t.enabled) enabledMask_ |= 1u << static_cast<uint32_t>(setting.id);
    }
    listRepeatable();
}

void Schedule::listRepeatable() {
    repeatableCount_ = 0;
    for (Timer& t : timers_) {
        if (!t.handler || t.repeats) repeatable_[repeatableCount_++] = &t;
        updateRealDue(t);
    }
}

void Schedule::setHandler(TimerId id, Handler handler) {
    Timer& t = timer(id);
    t.handler = std::move(handler);
    t.quiet = false;
    listRepeatable();
}

void Schedule::setRepeatingTicks(TimerId id, RepeatingTicks* repeats) {
    Timer& t = timer(id);
    t.repeats = repeats;
    t.endsAtOtherEvents = !repeats || repeats->endsAtOtherEvents();
    t.quiet = false;
    listRepeatable();
}

void Schedule::setStepping(Stepping stepping) {
    if (!running_) settle(clock_.nowMs());
    stepping_ = stepping;
    for (Timer& t : timers_) {
        t.quiet = false;
        updateRealDue(t);
    }
}

void Schedule::setEnabled(TimerId id, bool enabled) {
    Timer& t = timer(id);
    if (enabled && !t.enabled) t.nextDueMs = clock_.nowMs() + period(t);
    if (enabled != t.enabled) t.quiet = false;
    t.enabled = enabled;
    const uint32_t bit = 1u << static_cast<uint32_t>(id);
    enabledMask_ = enabled ? enabledMask_ | bit : enabledMask_ & ~bit;
    updateRealDue(t);
}

void Schedule::setInterval(TimerId id, int32_t intervalMs) {
    Timer& t = timer(id);
    if (intervalMs == t.intervalMs) return;
    t.intervalMs = intervalMs;
    t.nextDueMs = clock_.nowMs() + period(t);
    t.quiet = false;
    updateRealDue(t);
}

// The timer's first due time on its grid at or after fromMs.
int64_t Schedule::gridPointFrom(const Timer& t, int64_t fromMs) {
    if (fromMs <= t.nextDueMs) return t.nextDueMs;
    const int64_t p = period(t);
    if (fromMs > RepeatingTicks::never - p) return RepeatingTicks::never;
    return t.nextDueMs + ((fromMs - t.nextDueMs - 1) / p + 1) * p;
}

// The grid of a timer is nextDueMs, nextDueMs + period, ... Under skipRepeats a timer without a
// handler has no real tick at all, and a quiet one has its first at the first grid point from
// which its ticks may differ (as last asked). Kept up to date at every change, as the timers
// are scanned several times at every wake-up.
void Schedule::updateRealDue(Timer& t) {
    int64_t& due = t.realDueMs;
    if (!t.enabled) {
        due = RepeatingTicks::never;
    } else if (stepping_ == Stepping::everyTick || (t.handler && !t.quiet)) {
        due = t.nextDueMs;
    } else if (!t.handler) {
        due = RepeatingTicks::never;
    } else {
        due = gridPointFrom(t, t.repeatsBeforeMs);
    }
}

// Asks a quiet timer again whether its ticks still repeat, and from when they may differ.
void Schedule::refreshRepeats(Timer& t, int64_t nowMs) {
    if (const auto before = t.repeats->repeatsBeforeMs(nowMs)) {
        t.repeatsBeforeMs = *before;
    } else {
        t.quiet = false;
    }
    updateRealDue(t);
}

void Schedule::refreshRepeats(int64_t nowMs) {
    for (size_t i = 0; i < repeatableCount_; ++i) {
        if (repeatable_[i]->quiet) refreshRepeats(*repeatable_[i], nowMs);
    }
}

// Applies the timer's repeated ticks due before beforeMs; they stop where its real ticks begin.
void Schedule::applyRepeatsBefore(Timer& t, int64_t beforeMs) {
    if (!t.enabled || (t.handler && !t.quiet)) return;
    const int64_t end = std::min(beforeMs, t.realDueMs);
    if (end <= t.nextDueMs) return;
    const int64_t p = period(t);
    const int64_t ticks = (end - t.nextDueMs - 1) / p + 1;
    t.nextDueMs += ticks * p;
    updateRealDue(t);  // the same grid point: the repeats stop short of it
    if (t.handler) t.repeats->repeat(ticks);
}

void Schedule::applyRepeatsUpTo(int64_t nowMs) {
    if (stepping_ == Stepping::everyTick || halted_) return;
    for (size_t i = 0; i < repeatableCount_; ++i) applyRepeatsBefore(*repeatable_[i], nowMs + 1);
}

// Brings the repeats up to now when something outside the timers is about to happen.
void Schedule::settle(int64_t nowMs) {
    if (stepping_ == Stepping::everyTick || halted_) return;
    refreshRepeats(nowMs);
    applyRepeatsUpTo(nowMs);
}

// After a handler or an input event: the repeats it may have changed end, the others are
// asked again.
void Schedule::afterEvent(const Timer* except, int64_t nowMs) {
    for (size_t i = 0; i < repeatableCount_; ++i) {
        Timer& t = *repeatable_[i];
        if (&t == except || !t.quiet) continue;
        if (t.endsAtOtherEvents) {
            t.quiet = false;
            updateRealDue(t);
        } else {
            refreshRepeats(t, nowMs);
        }
    }
}

std::optional<int64_t> Schedule::nextDueMs() const {
    std::optional<int64_t> earliest;
    if (halted_) return earliest;
    int64_t due = RepeatingTicks::never;
    for (uint32_t m = enabledMask_; m != 0; m &= m - 1)
        due = std::min(due, timers_[static_cast<size_t>(std::countr_zero(m))].realDueMs);
    // A quiet timer is asked afresh: what its repeats read may have been changed since, which
    // can only bring its next real tick nearer.
    const int64_t now = clock_.nowMs();
    for (size_t i = 0; i < repeatableCount_; ++i) {
        const Timer& t = *repeatable_[i];
        if (!t.quiet || !t.enabled) continue;
        const auto before = t.repeats->repeatsBeforeMs(now);
        due = std::min(due, gridPointFrom(t, before ? *before : t.nextDueMs));
    }
    if (due != RepeatingTicks::never) earliest = due;
    return earliest;
}

void Schedule::runDue() {
    const int64_t now = clock_.nowMs();
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(running_);
    if (stepping_ == Stepping::skipRepeats) refreshRepeats(now);
    while (!halted_) {
        Timer* due = nullptr;
        int64_t dueAt = now + 1;
        for (uint32_t m = enabledMask_; m != 0; m &= m - 1) {
            Timer& t = timers_[static_cast<size_t>(std::countr_zero(m))];
            if (t.realDueMs < dueAt) {
                due = &t;
                dueAt = t.realDueMs;
            }
        }
        if (!due) break;
        if (stepping_ == Stepping::skipRepeats) {
            // The repeats that plain stepping would run before this tick: those due earlier, and
            // those due at the same time that come first in TimerId order.
            for (size_t i = 0; i < repeatableCount_; ++i) {
                Timer& t = *repeatable_[i];
                applyRepeatsBefore(t, &t < due ? dueAt + 1 : dueAt);
            }
        }
        // Re-arm from now before the handler runs, so a late timer ticks once and the handler
        // may still switch it off or give it a new interval.
        due->quiet = false;
        due->nextDueMs = now + period(*due);
        updateRealDue(*due);
        const bool ended = !due->handler || runHandler(due->handler);
        if (stepping_ == Stepping::skipRepeats) {
            afterEvent(due, now);
            // A tick that threw is never taken as one that repeats: it may not throw again.
            if (ended && due->handler && due->repeats && due->enabled) {
                due->repeatsBeforeMs = due->repeats->afterRealTick(due->nextDueMs, period(*due));
                due->quiet = true;
                updateRealDue(*due);
            }
        }
        if (observer_) observer_(static_cast<TimerId>(due - timers_.data()));
    }
    applyRepeatsUpTo(now);
    if (wakeObserver_) wakeObserver_();
}

std::string Schedule::checkInvariants(bool justRanDue) const {
    const int64_t now = clock_.nowMs();
    size_t listed = 0;
    for (size_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = timers_[i];
        const auto broken = [i](const std::string& what) {
            return std::string(timerName(static_cast<TimerId>(i))) + ": " + what;
        };
        if (t.endsAtOtherEvents != (!t.repeats || t.repeats->endsAtOtherEvents()))
            return broken("endsAtOtherEvents is not what its repeats say");
        if (t.quiet &&
            (stepping_ != Stepping::skipRepeats || !t.enabled || !t.handler || !t.repeats))
            return broken("quiet without skipRepeats, enabled, a handler and repeats");
        int64_t realDue = t.nextDueMs;
        if (!t.enabled || (stepping_ == Stepping::skipRepeats && !t.handler)) {
            realDue = RepeatingTicks::never;
        } else if (stepping_ == Stepping::skipRepeats && t.quiet) {
            realDue = gridPointFrom(t, t.repeatsBeforeMs);
        }
        if (t.realDueMs != realDue)
            return broken("realDueMs " + std::to_string(t.realDueMs) + " instead of " +
                          std::to_string(realDue));
        if (((enabledMask_ >> i) & 1u) != (t.enabled ? 1u : 0u))
            return broken("its bit in enabledMask_ is not its enabled");
        if (!t.handler || t.repeats) {
            if (listed >= repeatableCount_ || repeatable_[listed] != &t)
                return broken("not where it belongs in repeatable_");
            ++listed;
        }
        if (justRanDue && !halted_ && t.enabled && t.nextDueMs <= now)
            return broken("still due at " + std::to_string(t.nextDueMs) + " after runDue() at " +
                          std::to_string(now));
    }
    if (listed != repeatableCount_) return "repeatable_ lists timers it should not";
    return {};
}

void Schedule::runGuarded(const Handler& handler) {
    // Inside a tick the repeats before it are applied already, and those after it must wait.
    const int64_t now = clock_.nowMs();
    if (!running_) settle(now);
    runHandler(handler);
    afterEvent(nullptr, now);
    if (inputObserver_) inputObserver_();
}

bool Schedule::runHandler(const Handler& handler) const {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        errors_.reportError(e.what());
    } catch (...) {
        errors_.reportError("");
    }
    return false;
}

void runVirtualTime(Schedule& schedule, VirtualClock& clock, int64_t untilMs,
                    const std::function<bool()>& stopWhen) {
    while (!(stopWhen && stopWhen())) {
        const auto due = schedule.nextDueMs();
        if (!due || *due > untilMs) break;
        clock.setNowMs(*due);
        schedule.runDue();
    }
    if (!(stopWhen && stopWhen())) {
        clock.setNowMs(untilMs);
        schedule.runDue();  // nothing is due: this applies the repeats up to untilMs
    }
}

}  // namespace zibbo
