#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/Schedule.h"

namespace zibbo::fakes {

// Checks the schedule's bookkeeping after every runDue() for as long as the schedule lives;
// the first break fails the test, the ones after it are left unsaid.
inline void checkInvariantsAfterEveryWake(Schedule& schedule) {
    schedule.setWakeObserver([&schedule, failed = false]() mutable {
        if (failed) return;
        const std::string broken = schedule.checkInvariants(true);
        if (broken.empty()) return;
        failed = true;
        ADD_FAILURE() << "after runDue(): " << broken;
    });
}

}  // namespace zibbo::fakes
