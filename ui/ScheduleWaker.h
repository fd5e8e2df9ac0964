#pragma once

#include <QObject>
#include <QTimer>

namespace zibbo {

class Clock;
class Schedule;

// Wakes the game's schedule at its next due time from the monotonic clock. Qt's own timers
// restart when switched on twice, so the game's timers live in the schedule and one Qt timer
// only wakes it.
class ScheduleWaker final : public QObject {
    Q_OBJECT
public:
    // Looks again after every input event the schedule runs (Schedule::runGuarded).
    ScheduleWaker(Schedule& schedule, const Clock& clock, QObject* parent = nullptr);
    ~ScheduleWaker() override;

    // Sleeps until the schedule's next tick that must run: ticks that only repeat are skipped
    // by the schedule itself. Call after anything that may have switched a timer.
    void rearm();
    void stop();

private:
    void wake();

    Schedule& schedule_;
    const Clock& clock_;
    QTimer timer_;
    bool stopped_ = false;
};

}  // namespace zibbo
