#include "ui/ScheduleWaker.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/Schedule.h"

namespace zibbo {

namespace {
constexpr int64_t maxWaitMs = 24LL * 60 * 60 * 1000;
}

ScheduleWaker::ScheduleWaker(Schedule& schedule, const Clock& clock, QObject* parent)
    : QObject(parent), schedule_(schedule), clock_(clock) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &ScheduleWaker::wake);
    schedule_.setInputObserver([this] { rearm(); });
}

ScheduleWaker::~ScheduleWaker() { schedule_.setInputObserver({}); }

void ScheduleWaker::rearm() {
    if (stopped_) return;
    const auto due = schedule_.nextDueMs();
    if (!due) {
        timer_.stop();
        return;
    }
    const int wait = static_cast<int>(std::clamp<int64_t>(*due - clock_.nowMs(), 0, maxWaitMs));
    // A running timer with the same interval is left alone rather than registered anew: it
    // fires no later than asked, and an early wake only finds nothing due.
    if (timer_.isActive() && timer_.interval() == wait && wait > 0) return;
    timer_.start(wait);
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
