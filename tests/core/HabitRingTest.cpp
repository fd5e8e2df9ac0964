#include <gtest/gtest.h>

#include "core/GameState.h"
#include "core/HabitRing.h"

namespace zibbo {
namespace {

constexpr int32_t capacity = GameState::habitCapacity;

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
    EXPECT_EQ(ring.countOf(zone::tel, capacity), 2);
    EXPECT_EQ(ring.readPos(), 1);
    EXPECT_EQ(ring.slot(1), HabitRing::noEntry);
}

TEST(HabitRing, SecondStartFreesTheFirstEntryAndWritesTheNextSlot) {
    HabitRing ring(capacity);
    ring.recordStart(zone::tel);
    ASSERT_EQ(ring.countOf(zone::tel, capacity), 2);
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
    EXPECT_FALSE(ring.isFull());
}

TEST(HabitRing, EnqueueOnAFullRingFailsAndChangesNothing) {
    HabitRing ring(3);
    EXPECT_TRUE(ring.enqueue(1));
    EXPECT_TRUE(ring.enqueue(2));
    EXPECT_TRUE(ring.enqueue(3));
    EXPECT_TRUE(ring.isFull());
    EXPECT_FALSE(ring.enqueue(4));
    EXPECT_EQ(ring.writePos(), 2);
    EXPECT_EQ(ring.dequeue(), 1);
    EXPECT_EQ(ring.dequeue(), 2);
    EXPECT_EQ(ring.dequeue(), 3);
    EXPECT_EQ(ring.dequeue(), HabitRing::noEntry);
}

}  // namespace
}  // namespace zibbo
