#pragma once

#include <cstdint>

namespace zibbo {

// The one place the game reads time: a monotonic millisecond count for the timers
// and the calendar second for reseeding the random source.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t nowMs() const = 0;
    virtual int64_t calendarSeconds() const = 0;
    // The monotonic time (as nowMs counts it) at which calendarSeconds() next changes. The
    // wall clock may be stepped, so a caller compares the second itself as well.
    virtual int64_t nextCalendarSecondMs() const = 0;
};

// Time that moves only when told to: tests and headless runs step it event by event.
class VirtualClock final : public Clock {
public:
    static constexpr int64_t msPerSecond = 1000;

    // calendarAtZero: the calendar second at virtual time 0, and msIntoSecondAtZero how far
    // into that second (0..999), so the calendar seconds may turn between whole virtual seconds.
    explicit VirtualClock(int64_t calendarAtZero = 1'700'000'000, int64_t msIntoSecondAtZero = 0)
        : calendarAtZero_(calendarAtZero), msIntoSecondAtZero_(msIntoSecondAtZero) {}

    int64_t nowMs() const override { return nowMs_; }
    int64_t calendarSeconds() const override {
        return calendarAtZero_ + (nowMs_ + msIntoSecondAtZero_) / msPerSecond;
    }
    int64_t nextCalendarSecondMs() const override {
        return ((nowMs_ + msIntoSecondAtZero_) / msPerSecond + 1) * msPerSecond -
               msIntoSecondAtZero_;
    }
    void setNowMs(int64_t ms) { nowMs_ = ms; }
    // The calendar clock is stepped by ms against the monotonic one, as by a laptop waking
    // from sleep or a time server's correction; either way, forward or back.
    void stepCalendarMs(int64_t ms) {
        const int64_t atZero = calendarAtZero_ * msPerSecond + msIntoSecondAtZero_ + ms;
        calendarAtZero_ = atZero / msPerSecond - (atZero % msPerSecond < 0 ? 1 : 0);
        msIntoSecondAtZero_ = atZero - calendarAtZero_ * msPerSecond;
    }

private:
    int64_t calendarAtZero_;
    int64_t msIntoSecondAtZero_;
    int64_t nowMs_ = 0;
};

// The real clocks of the machine.
class SystemClock final : public Clock {
public:
    int64_t nowMs() const override;
    int64_t calendarSeconds() const override;
    int64_t nextCalendarSecondMs() const override;
};

}  // namespace zibbo
