#include "core/Schedule.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/Clock.h"
#include "core/ErrorReporter.h"
#include "core/GameState.h"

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
    {TimerId::anime, "anime", 300, true},
    {TimerId::Timer1, "Timer1", 100, true},
    {TimerId::generator, "generator", 1, true},
    {TimerId::time, "time", 30000, true},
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
    }
}

void Schedule::setHandler(TimerId id, Handler handler) { timer(id).handler = std::move(handler); }

void Schedule::setEnabled(TimerId id, bool enabled) {
    Timer& t = timer(id);
    if (enabled && !t.enabled) t.nextDueMs = clock_.nowMs() + period(t);
    t.enabled = enabled;
}

void Schedule::setInterval(TimerId id, int32_t intervalMs) {
    Timer& t = timer(id);
    if (intervalMs == t.intervalMs) return;
    t.intervalMs = intervalMs;
    t.nextDueMs = clock_.nowMs() + period(t);
}

std::optional<int64_t> Schedule::nextDueMs() const {
    std::optional<int64_t> earliest;
    if (halted_) return earliest;
    for (const Timer& t : timers_) {
        if (t.enabled && (!earliest || t.nextDueMs < *earliest)) earliest = t.nextDueMs;
    }
    return earliest;
}

void Schedule::runDue() {
    const int64_t now = clock_.nowMs();
    while (!halted_) {
        Timer* due = nullptr;
        for (Timer& t : timers_) {
            if (t.enabled && t.nextDueMs <= now && (!due || t.nextDueMs < due->nextDueMs)) due = &t;
        }
        if (!due) return;
        // Re-arm from now before the handler runs, so a late timer ticks once and the handler
        // may still switch it off or give it a new interval.
        due->nextDueMs = now + period(*due);
        if (due->handler) runGuarded(due->handler);
        if (observer_) observer_(static_cast<TimerId>(due - timers_.data()));
    }
}

void Schedule::runGuarded(const Handler& handler) const {
    try {
        handler();
    } catch (const std::exception& e) {
        errors_.reportError(e.what());
    } catch (...) {
        errors_.reportError("");
    }
}

void runVirtualTime(Schedule& schedule, VirtualClock& clock, int64_t untilMs,
                    const std::function<bool()>& stopWhen) {
    while (!(stopWhen && stopWhen())) {
        const auto due = schedule.nextDueMs();
        if (!due || *due > untilMs) break;
        clock.setNowMs(*due);
        schedule.runDue();
    }
    if (!(stopWhen && stopWhen())) clock.setNowMs(untilMs);
}

}  // namespace zibbo
