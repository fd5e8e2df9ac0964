/*
 * Checks the ring that remembers the latest activity starts and counts how often a zone is among
 * them. A count reads bound + 1 slots from the read position and leaves that position moved on, so
 * counting changes the ring. With 7 slots and a bound of 7 it makes 8 reads: one slot is read
 * twice and the position moves by 1. Recording a start frees one entry before writing, so it works
 * however many starts came before, while a plain enqueue fails on a full ring.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/HabitRing.h"

namespace zibbo {
namespace {

constexpr int32_t capacity = GameState::habitCapacity;

// Taking from an empty ring gives noEntry, but peeking gives 0, which is the computer's zone. All
// 8 reads of a count therefore match the computer, and the read position stays where it is.
TEST(HabitRing, NewRingCountsTheComputerEightTimesWithoutMoving) {
    HabitRing ring(capacity);
    EXPECT_EQ(ring.countOf(zone::kompa, capacity), 8);
    EXPECT_EQ(ring.readPos(), 0);
    EXPECT_EQ(ring.countOf(zone::tel, capacity), 0);
    EXPECT_EQ(ring.dequeue(), HabitRing::noEntry);
    EXPECT_EQ(ring.peekNext(), 0);
    EXPECT_TRUE(ring.isEmpty());
}

TEST(HabitRing, FirstStartIsReadTwiceByTheNextCount) {
    HabitRing ring(capacity);
    ring.recordStart(zone::tel);
    EXPECT_EQ(ring.slot(0), zone::tel);
    EXPECT_EQ(ring.size(), 1);
    EXPECT_EQ(ring.readPos(), 0);
    // The reads visit slots 0 to 6 and then slot 0 again, so the single entry counts twice and the
    // next count begins at slot 1.
    EXPECT_EQ(ring.countOf(zone::tel, capacity), 2);
    EXPECT_EQ(ring.readPos(), 1);
    EXPECT_EQ(ring.slot(1), HabitRing::noEntry);
}

TEST(HabitRing, SecondStartFreesTheFirstEntryAndWritesTheNextSlot) {
    HabitRing ring(capacity);
    ring.recordStart(zone::tel);
    ASSERT_EQ(ring.countOf(zone::tel, capacity), 2);
    // The count above left the read position at 1; freeing an entry moves it to 2. The freed entry
    // is not erased: slot 0 still holds its zone and is still counted.
    ring.recordStart(zone::tel);
    EXPECT_EQ(ring.slot(0), zone::tel);
    EXPECT_EQ(ring.slot(1), zone::tel);
    EXPECT_EQ(ring.readPos(), 2);
    EXPECT_EQ(ring.size(), 1);
    EXPECT_EQ(ring.countOf(zone::tel, capacity), 2);
}

TEST(HabitRing, ThreeEntriesCountThreeOrFourWhateverTheReadPosition) {
    HabitRing ring(capacity);
    for (int32_t z :
         {zone::eat, zone::tel, zone::eat, zone::son, zone::eat, zone::read, zone::swim}) {
        ring.recordStart(z);
    }
    // Each count shifts the start by one slot, so 14 counts try every read position twice. The
    // result is 4 when the slot read twice holds the zone and 3 otherwise.
    for (int i = 0; i < 2 * capacity; ++i) {
        const int32_t n = ring.countOf(zone::eat, capacity);
        EXPECT_TRUE(n == 3 || n == 4) << "count " << n << " at read " << ring.readPos();
    }
}

TEST(HabitRing, KeepsOnlyTheLastSevenStarts) {
    HabitRing ring(capacity);
    for (int i = 0; i < 7; ++i) ring.recordStart(zone::eat);
    for (int i = 0; i < 7; ++i) ring.recordStart(zone::son);
    for (int i = 0; i < capacity; ++i) EXPECT_EQ(ring.slot(i), zone::son);
    EXPECT_EQ(ring.countOf(zone::eat, capacity), 0);
    EXPECT_EQ(ring.countOf(zone::son, capacity), 8);
    // Each start frees an entry before it adds one, so the ring does not fill up even though all 7
    // slots hold a zone.
    EXPECT_FALSE(ring.isFull());
}

TEST(HabitRing, EnqueueOnAFullRingFailsAndChangesNothing) {
    HabitRing ring(3);
    EXPECT_TRUE(ring.enqueue(1));
    EXPECT_TRUE(ring.enqueue(2));
    EXPECT_TRUE(ring.enqueue(3));
    EXPECT_TRUE(ring.isFull());
    EXPECT_FALSE(ring.enqueue(4));
    // writePos names the slot written last, so three entries leave it at 2, and the refused fourth
    // does not move it.
    EXPECT_EQ(ring.writePos(), 2);
    EXPECT_EQ(ring.dequeue(), 1);
    EXPECT_EQ(ring.dequeue(), 2);
    EXPECT_EQ(ring.dequeue(), 3);
    EXPECT_EQ(ring.dequeue(), HabitRing::noEntry);
}

// Counting ahead without moving, and skipping counts at once, must agree with counting one by
// one: the sleeping generator relies on both.
struct CountsAhead {
    const char* name;
    int32_t capacity;
    std::vector<int32_t> enqueued;  // plain enqueues first
    std::vector<int32_t> started;   // then recordStart
    int32_t zone;
    int32_t bound;
    int64_t counts;
};

class CountingAhead : public ::testing::TestWithParam<CountsAhead> {};

TEST_P(CountingAhead, AgreesWithCountingOneByOne) {
    const CountsAhead& c = GetParam();
    HabitRing ring(c.capacity);
    for (int32_t z : c.enqueued) ring.enqueue(z);
    for (int32_t z : c.started) ring.recordStart(z);

    // The copy is moved by real counts while the original stays put. countAfter must leave the
    // original unmoved, or the answers for later k and the final comparison would go wrong.
    HabitRing oneByOne = ring;
    for (int64_t k = 0; k < c.counts; ++k) {
        const int32_t counted = oneByOne.countOf(c.zone, c.bound);
        // Comparing the first three laps' worth of counts keeps the million-count row quick; the
        // end position is still checked for all of them.
        if (k < 3 * c.capacity) {
            ASSERT_EQ(ring.countAfter(k, c.zone, c.bound), counted) << k;
        }
    }
    // One jump must land where the single counts did. In the largest row each count moves 8 reads,
    // which is 1 slot on a ring of 7, so 1,000,003 counts move the position by 1,000,003 % 7 = 4
    // slots.
    ring.skipCounts(c.counts, c.bound);
    EXPECT_EQ(ring.readPos(), oneByOne.readPos());
    EXPECT_TRUE(ring == oneByOne);
}

// The bounds cover the edges of the lap arithmetic: -1 reads nothing, 0 reads one slot, and 15
// reads 16 slots, two laps and 2 more. The full ring of three makes 8 reads on 3 slots, so the lap
// length has to come from the ring's own capacity.
INSTANTIATE_TEST_SUITE_P(
    Rings, CountingAhead,
    ::testing::Values(
        CountsAhead{"EmptyRingCountsTheComputerEverywhere", 7, {}, {}, zone::kompa, 7, 12},
        CountsAhead{"EmptyRingCountsNoOtherZone", 7, {}, {}, zone::eat, 7, 12},
        CountsAhead{"OneStartIsReadTwiceOnceALap", 7, {}, {zone::eat}, zone::eat, 7, 15},
        CountsAhead{"TwoOfSevenSlotsCountTwoOrThree",
                    7,
                    {},
                    {zone::eat, zone::tel, zone::eat, zone::son, zone::son, zone::read, zone::swim},
                    zone::eat,
                    7,
                    30},
        CountsAhead{"ThreeOfSevenSlots",
                    7,
                    {},
                    {zone::eat, zone::tel, zone::eat, zone::son, zone::eat, zone::read, zone::swim},
                    zone::eat,
                    7,
                    30},
        CountsAhead{"AFullRingOfThree", 3, {1, 2, 3}, {}, 2, 7, 10},
        CountsAhead{"OneReadPerCount", 7, {}, {zone::eat, zone::tel, zone::eat}, zone::eat, 0, 20},
        CountsAhead{"MoreThanTwoLapsPerCount", 7, {}, {zone::eat, zone::tel}, zone::tel, 15, 20},
        CountsAhead{"ABoundBelowZeroReadsNothing", 7, {}, {zone::eat}, zone::eat, -1, 5},
        CountsAhead{"AMillionCountsInOneStep",
                    7,
                    {},
                    {zone::eat, zone::tel, zone::eat, zone::son},
                    zone::eat,
                    7,
                    1'000'003}),
    [](const ::testing::TestParamInfo<CountsAhead>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zibbo
