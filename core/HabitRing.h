#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zibbo {

// History of the most recent activity starts. A small circular queue whose reads share one
// read position; the generator's count over it is deliberately quirky (an empty ring counts
// the computer eight times, and a count visits one slot twice) and the pet's choices rely on it.
class HabitRing {
public:
    static constexpr int32_t noEntry = 32767;

    explicit HabitRing(int32_t capacity);

    bool isEmpty() const { return size_ == 0; }
    bool isFull() const { return size_ == capacity_; }
    bool enqueue(int32_t zone);
    int32_t dequeue();
    int32_t peekNext();
    int32_t countOf(int32_t zone, int32_t bound);
    void recordStart(int32_t zone);

    // What countOf(zone, bound) would give after `earlierCounts` counts with the same bound,
    // without moving anything.
    int32_t countAfter(int64_t earlierCounts, int32_t zone, int32_t bound) const;
    // Moves the read position as `counts` calls of countOf(any zone, bound) would, at once.
    void skipCounts(int64_t counts, int32_t bound);

    bool operator==(const HabitRing&) const = default;

    int32_t capacity() const { return capacity_; }
    int32_t readPos() const { return readPos_; }
    int32_t writePos() const { return writePos_; }
    int32_t size() const { return size_; }
    int32_t slot(int32_t index) const { return slots_.at(static_cast<size_t>(index)); }

private:
    int32_t advance(int32_t pos) const { return pos + 1 == capacity_ ? 0 : pos + 1; }
    // The read position after `counts` counts of bound + 1 reads each (an empty ring never moves).
    int32_t readPosAfter(int64_t counts, int32_t bound) const;

    std::vector<int32_t> slots_;
    int32_t capacity_;
    int32_t readPos_ = 0;
    int32_t writePos_ = -1;
    int32_t size_ = 0;
};

}  // namespace zibbo
