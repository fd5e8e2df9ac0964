/*
 * Pins the generator's output to literal sequences for two seeds, bounds a long run of draws, and
 * ties clock seeding to the calendar second. Each test seeds first and then draws, so a change to
 * the arithmetic or to the seeding shows up as a different number. The clock test moves a virtual
 * clock by hand and needs no waiting.
 */
#include <gtest/gtest.h>

#include "core/Clock.h"
#include "core/RandomSource.h"

namespace zibbo {
namespace {

TEST(RandomSource, SeedZeroGivesTheKnownSequence) {
    RandomSource random;
    random.seedRandom(0);
    EXPECT_EQ(random.nextRandom(), 346);
    EXPECT_EQ(random.nextRandom(), 130);
    EXPECT_EQ(random.nextRandom(), 10982);
    EXPECT_EQ(random.nextRandom(), 1090);
}

TEST(RandomSource, SeedThousandGivesTheKnownSequence) {
    RandomSource random;
    random.seedRandom(1000);
    EXPECT_EQ(random.nextRandom(), 14062);
    EXPECT_EQ(random.nextRandom(), 5795);
    EXPECT_EQ(random.nextRandom(), 15161);
}

TEST(RandomSource, DrawsStayInRangeAcrossTheWholeStateSpaceSample) {
    RandomSource random;
    random.seedRandom(0xdeadbeef);
    for (int i = 0; i < 100000; ++i) {
        const int32_t r = random.nextRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, RandomSource::maxValue);
    }
}

TEST(RandomSource, ReseedsWithinOneSecondRepeatAndTheNextSecondDiffers) {
    VirtualClock clock(1'700'000'000);
    RandomSource random;
    clock.setNowMs(5'001);
    random.reseedFromClock(clock);
    const int32_t first = random.nextRandom();
    clock.setNowMs(5'999);
    random.reseedFromClock(clock);
    EXPECT_EQ(random.nextRandom(), first);

    // Both 5'001 ms and 5'999 ms truncate to 5 whole seconds, so the clock's seed must equal
    // 1'700'000'000 + 5.
    RandomSource bySeed;
    bySeed.seedRandom(1'700'000'005u);
    EXPECT_EQ(bySeed.nextRandom(), first);

    clock.setNowMs(6'000);
    random.reseedFromClock(clock);
    EXPECT_NE(random.nextRandom(), first);
}

}  // namespace
}  // namespace zibbo
