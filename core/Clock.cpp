/*
 * Reads the machine's steady clock for timers and its wall clock for calendar seconds.
 */
#include "core/Clock.h"

#include <chrono>

namespace zibbo {

int64_t SystemClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::calendarSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::nextCalendarSecondMs() const {
    using namespace std::chrono;
    const int64_t msIntoSecond =
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000;
    // At 250 ms into a second with nowMs() at 5000, this gives 5750; exactly on a second, a full
    // 1000 ms ahead.
    return nowMs() + 1000 - msIntoSecond;
}

}  // namespace zibbo
