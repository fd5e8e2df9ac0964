/*
 * Keeps activity starts in a fixed circle of slots, where dequeue, peekNext and countOf all move
 * one shared read position. A count therefore changes where the next count or dequeue begins.
 * countAfter and skipCounts work out that movement by arithmetic instead of replaying the reads.
 */
#include "core/HabitRing.h"

#include <algorithm>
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
    // Dequeuing first frees a slot, since enqueue refuses a full ring; the size stays as it was,
    // or becomes 1 from empty.
    dequeue();
    enqueue(zone);
}

int32_t HabitRing::readPosAfter(int64_t counts, int32_t bound) const {
    if (size_ == 0 || bound < 0 || counts <= 0) return readPos_;
    // Reducing both factors first keeps the product within 64 bits. With capacity 7, 10 counts of
    // bound 7 move 3 * 1 = 3 slots.
    const int64_t steps = (counts % capacity_) * ((static_cast<int64_t>(bound) + 1) % capacity_);
    return static_cast<int32_t>((readPos_ + steps) % capacity_);
}

int32_t HabitRing::countAfter(int64_t earlierCounts, int32_t zone, int32_t bound) const {
    // peekNext gives 0 without moving on an empty ring, so every read there finds zone 0.
    if (size_ == 0) return zone == 0 ? std::max(bound + 1, 0) : 0;
    int32_t n = 0;
    int32_t pos = readPosAfter(earlierCounts, bound);
    for (int32_t i = 0; i <= bound; ++i) {
        if (slots_[static_cast<size_t>(pos)] == zone) ++n;
        pos = advance(pos);
    }
    return n;
}

void HabitRing::skipCounts(int64_t counts, int32_t bound) {
    readPos_ = readPosAfter(counts, bound);
}

}  // namespace zibbo
