#pragma once

#include <cstdint>

namespace zibbo::fakes {

// A seed whose first draw the tests know by heart: seeded with 0, the game draws 346 first.
inline constexpr uint32_t knownSeed = 0;
inline constexpr int32_t firstDrawAfterKnownSeed = 346;

// The game's random formula written out a second time, apart from core/RandomSource, so a
// test can work out the draws it expects without asking the code under test.
class ReferenceRandom {
public:
    explicit ReferenceRandom(uint32_t seed) : state_(seed) { next(); }

    int32_t next() {
        state_ = state_ * 22695477u + 1u;
        return static_cast<int32_t>((state_ >> 16) & 32767u);
    }

private:
    uint32_t state_;
};

// What one generator tick draws in a calendar second: the thought, then the rolls (the book
// thought draws one roll only, into roll2).
struct ThoughtDraw {
    int32_t thought = 0;
    int32_t roll1 = -1;  // -1: not drawn
    int32_t roll2 = -1;

    static ThoughtDraw inSecond(int64_t calendarSecond) {
        ReferenceRandom random(static_cast<uint32_t>(calendarSecond));
        ThoughtDraw draw;
        draw.thought = random.next() % 10;
        if (draw.thought == 0) return draw;
        if (draw.thought != 6) draw.roll1 = random.next() % 100;
        draw.roll2 = random.next() % 100;
        return draw;
    }
};

}  // namespace zibbo::fakes
