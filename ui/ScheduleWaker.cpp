#include "ui/ScheduleWaker.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/Schedule.h"

namespace zibbo {

ScheduleWaker::ScheduleWaker(Schedule& schedule, const Clock& clock, QObject* parent)
    : QObject(parent), schedule_(schedule), clock_(clock) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ScheduleWaker::wake);
}

void ScheduleWaker::rearm() {
    if (stopped_) return;
    const auto due = schedule_.nextDueMs();
    if (!due) {
        timer_.stop();
        return;
    }
    const int64_t wait = std::max<int64_t>(0, *due - clock_.nowMs());
    timer_.start(static_cast<int>(std::min<int64_t>(wait, 24LL * 60 * 60 * 1000)));
}

void ScheduleWaker::stop() {
    stopped_ = true;
    timer_.stop();
}

void ScheduleWaker::wake() {
    if (stopped_) return;
    schedule_.runDue();
    rearm();
}

}  // namespace zibbo
