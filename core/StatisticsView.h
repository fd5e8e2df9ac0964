#pragma once

#include "core/RepeatingTicks.h"

namespace zibbo {

// The statistics window as the `Timer1` timer sees it. `Timer1` only copies twenty values to
// the bars, which nothing else writes: while the values stand as they were last shown, its
// ticks repeat and the schedule need not wake for them.
class StatisticsView : public RepeatingTicks {
public:
    // Shows every need and habit on its bar.
    virtual void Timer1Timer() = 0;
};

}  // namespace zibbo
