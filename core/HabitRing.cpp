#include "core/HabitRing.h"

#include <stdexcept>

namespace zibbo {

HabitRing::HabitRing(int32_t capacity)
    : slots_(capacity > 0 ? static_cast<size_t>(capacity)
                          : throw std::invalid_argument("ring capacity"),
             noEntry),
      capacity_(capacity) {}

bool HabitRing::enqueue(int32_t zone) {
    if (size_ == capacity_) return false;
    writePos_ = advance(writePos_);
    slots_[static_cast<size_t>(writePos_)] = zone;
    ++size_;
    return true;
}

int32_t HabitRing::dequeue() {
    if (size_ == 0) return noEntry;
    --size_;
    const int32_t entry = slots_[static_cast<size_t>(readPos_)];
    readPos_ = advance(readPos_);
    return entry;
}

int32_t HabitRing::peekNext() {
    if (size_ == 0) return 0;
    const int32_t entry = slots_[static_cast<size_t>(readPos_)];
    readPos_ = advance(readPos_);
    return entry;
}

int32_t HabitRing::countOf(int32_t zone, int32_t bound) {
    int32_t n = 0;
    for (int32_t i = 0; i <= bound; ++i) {
        if (peekNext() == zone) ++n;
    }
    return n;
}

void HabitRing::recordStart(int32_t zone) {
    dequeue();
    enqueue(zone);
}

}  // namespace zibbo
