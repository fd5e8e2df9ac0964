#pragma once

namespace zibbo {

// The statistics window as the `Timer1` timer sees it.
class StatisticsView {
public:
    virtual ~StatisticsView() = default;
    // Shows every need and habit on its bar.
    virtual void Timer1Timer() = 0;
};

}  // namespace zibbo
