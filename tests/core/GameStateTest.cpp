/*
 * Checks the plain state record: its start values, the access to needs and habits by index, the
 * clamp and the reset for a new game. Needs and habits are reachable both by name and by index,
 * and both ways reach the same storage.
 */
#include <gtest/gtest.h>

#include "core/GameState.h"

namespace zibbo {
namespace {

TEST(GameState, StartsWithTheStartValues) {
    const GameState s;
    for (int i = 0; i < GameState::needCount; ++i) {
        // Need 3 is hongri, the one need that does not start at 50.
        EXPECT_EQ(s.need(i), i == 3 ? 1 : 50) << "need " << i;
        EXPECT_EQ(s.habit(i), 1) << "habit " << i;
    }
    EXPECT_EQ(s.petX, 335);
    EXPECT_EQ(s.petY, 330);
    EXPECT_EQ(s.lastActivity, 99);
    EXPECT_EQ(s.mapIndex, 0);
    EXPECT_EQ(s.mapsOpen, 0);
    EXPECT_EQ(s.mapsTotal, 0);
}

TEST(GameState, NeedsAndHabitsByIndexAreTheNamedFields) {
    GameState s;
    s.need(3) = 77;
    s.habit(7) = 88;
    s.need(9) = 66;
    EXPECT_EQ(s.hongri, 77);
    EXPECT_EQ(s.funl, 88);
    EXPECT_EQ(s.tier, 66);
    EXPECT_EQ(&s.habit(0), &s.slipl);
}

// Habits may reach 120, so 110 stays while a need of 104 is cut to 100. Position and countdown are
// not clamped, even below zero.
TEST(GameState, ClampBringsNeedsIntoZeroToHundredAndHabitsIntoZeroToHundredTwenty) {
    GameState s;
    s.komp = 104;
    s.tv = -1;
    s.kompl = 125;
    s.tvl = 110;
    s.cleenl = -7;
    s.petX = -500;
    s.houseCountdown = -9;
    s.clampState();
    EXPECT_EQ(s.komp, 100);
    EXPECT_EQ(s.tv, 0);
    EXPECT_EQ(s.kompl, 120);
    EXPECT_EQ(s.tvl, 110);
    EXPECT_EQ(s.cleenl, 0);
    EXPECT_EQ(s.petX, -500);
    EXPECT_EQ(s.houseCountdown, -9);
}

TEST(GameState, NewGameResetsNeedsHabitsAndHousesOnly) {
    GameState s;
    s.houseCountdown = 37;
    s.alarmTicks = 2;
    s.mapIndex = 3;
    s.mapsOpen = 4;
    s.mapsTotal = 3;
    s.kompl = 90;
    s.slip = 3;
    s.petX = 12;
    // All needs become 50 here, including hongri, which a fresh state starts at 1. The countdown,
    // the alarm ticks, the number of houses and the position survive, so a caller who wants them
    // fresh must set them itself.
    s.resetForNewGame();
    for (int i = 0; i < GameState::needCount; ++i) {
        EXPECT_EQ(s.need(i), 50);
        EXPECT_EQ(s.habit(i), 1);
    }
    EXPECT_EQ(s.mapIndex, 1);
    EXPECT_EQ(s.mapsOpen, 1);
    EXPECT_EQ(s.houseCountdown, 37);
    EXPECT_EQ(s.alarmTicks, 2);
    EXPECT_EQ(s.mapsTotal, 3);
    EXPECT_EQ(s.petX, 12);
}

}  // namespace
}  // namespace zibbo
