#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace zibbo {

class Clock;
class ErrorReporter;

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

// The activity timer that belongs to a zone (0..9 but not the stairs).
TimerId activityTimer(int32_t zone);
std::string_view timerName(TimerId id);

// The game's sixteen timers as data, and the rules they keep:
// - switching on a running timer does not restart its interval; switching on a stopped one does;
// - setting the interval it already has changes nothing; a new interval restarts it;
// - a timer that falls behind ticks once, never in a burst;
// - any handler may switch any timer, its own included.
// Nothing here reads a real clock except through the injected Clock.
class Schedule {
public:
    using Handler = std::function<void()>;

    Schedule(const Clock& clock, ErrorReporter& errors);

    void setHandler(TimerId id, Handler handler);

    void setEnabled(TimerId id, bool enabled);
    void enable(TimerId id) { setEnabled(id, true); }
    void disable(TimerId id) { setEnabled(id, false); }
    bool isEnabled(TimerId id) const { return timer(id).enabled; }

    void setInterval(TimerId id, int32_t intervalMs);
    int32_t interval(TimerId id) const { return timer(id).intervalMs; }

    // When the earliest enabled timer falls due; none when every timer is off.
    std::optional<int64_t> nextDueMs() const;

    // Fires, in order of due time, every timer that is due at the clock's present time; each
    // at most once. An error escaping a handler goes to the error reporter.
    void runDue();

    // Stops every timer for good: the main window has closed and the game is ending, so no
    // timer that falls due in the same moment may tick after the close.
    void halt() { halted_ = true; }
    bool isHalted() const { return halted_; }

    // Runs one handler the way a tick would (errors reported, never thrown).
    void runGuarded(const Handler& handler) const;

    // Called after every tick with the timer that ticked: for headless runs that watch the game.
    void setTickObserver(std::function<void(TimerId)> observer) { observer_ = std::move(observer); }

private:
    struct Timer {
        int32_t intervalMs = 1000;
        bool enabled = false;
        int64_t nextDueMs = 0;
        Handler handler;
    };

    Timer& timer(TimerId id) { return timers_[static_cast<size_t>(id)]; }
    const Timer& timer(TimerId id) const { return timers_[static_cast<size_t>(id)]; }
    static int64_t period(const Timer& t) { return t.intervalMs > 0 ? t.intervalMs : 1; }

    const Clock& clock_;
    ErrorReporter& errors_;
    std::array<Timer, timerCount> timers_;
    std::function<void(TimerId)> observer_;
    bool halted_ = false;
};

class VirtualClock;

// Moves virtual time to untilMs event by event, firing each timer at its due time, and stops
// early when stopWhen says so (the main window has closed).
void runVirtualTime(Schedule& schedule, VirtualClock& clock, int64_t untilMs,
                    const std::function<bool()>& stopWhen = {});

}  // namespace zibbo
