// What each zone does to the pet, one row per zone: on the walk's arrival, on a drop and on
// every tick of its activity. Every row lists the change to each need and habit it makes;
// every need and habit a row does not list must stay as it was. All rows use the first house's
// built-in zones, and the numbers are worked out by hand from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fakes/ReferenceRandom.h"
#include "fakes/SimulationFixture.h"

namespace zibbo {
namespace {

using S = GameState;

// A change is relative to the value before the event, so one row holds for any start value that
// stays clear of the ends.
struct Change {
    GameState::Field field;
    int32_t by;
};
using Changes = std::vector<Change>;

struct NamedValue {
    GameState::Field field;
    const char* name;
};

// Every need and habit, by the names the game gives them.
constexpr std::array<NamedValue, 20> needsAndHabits{{
    {&S::slip, "slip"},   {&S::tv, "tv"},           {&S::komp, "komp"},     {&S::hongri, "hongri"},
    {&S::cleen, "cleen"}, {&S::power, "power"},     {&S::pis, "pis"},       {&S::fun, "fun"},
    {&S::know, "know"},   {&S::tier, "tier"},       {&S::slipl, "slipl"},   {&S::tvl, "tvl"},
    {&S::kompl, "kompl"}, {&S::hongrul, "hongrul"}, {&S::cleenl, "cleenl"}, {&S::powerl, "powerl"},
    {&S::pisl, "pisl"},   {&S::funl, "funl"},       {&S::knowl, "knowl"},   {&S::tierl, "tierl"},
}};

// Distinct start values, far from every end: a change made to the wrong need or habit shows.
void setStartValues(GameState& s, int32_t habit) {
    for (int i = 0; i < GameState::needCount; ++i) {
        s.need(i) = 40 + 2 * i;
        s.habit(i) = habit;
    }
}

void expectChanged(const GameState& before, const GameState& after, const Changes& changes) {
    for (const NamedValue& value : needsAndHabits) {
        int32_t by = 0;
        for (const Change& c : changes) {
            // Entries for the same field add up, and a field without an entry keeps 0, so it must
            // be unchanged; an empty list therefore asserts that no need or habit moved.
            if (c.field == value.field) by += c.by;
        }
        EXPECT_EQ(after.*value.field, before.*value.field + by) << value.name;
    }
}

// The stairs are left out: they are a zone but have no activity row in the tables here. A new
// activity needs an entry, or expectOnlyActivity will not notice its timer.
constexpr int32_t activityZones[] = {zone::kompa, zone::run,    zone::read,
                                     zone::son,   zone::tel,    zone::eat,
                                     zone::swim,  zone::pispis, zone::sadoogorod};

// Every activity timer but the zone's own is off, and the generator and the walk too.
void expectOnlyActivity(const Schedule& schedule, int32_t own) {
    for (int32_t z : activityZones) {
        EXPECT_EQ(schedule.isEnabled(activityTimer(z)), z == own) << timerName(activityTimer(z));
    }
    EXPECT_FALSE(schedule.isEnabled(TimerId::generator));
    EXPECT_FALSE(schedule.isEnabled(TimerId::walk));
}

using fakes::firstDrawAfterKnownSeed;
using fakes::knownSeed;
// Shorter than the known first draw of 346, so the modulo is visible: 346 % 300 = 46 gives "seek
// 46", while a length above 346 would let a seek to the raw draw pass.
constexpr int64_t tvEffectMs = 300;

// GoogleTest builds the test names from these, so within a table they must be unique and hold only
// letters, digits and underscores.
template <typename Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// ---- Every activity tick ----------------------------------------------------------------

struct TickRow {
    const char* name;
    int32_t zone;
    Changes changes;
    Pose pose;
    int32_t petX;  // from a pet that stood at (123, 300)
    int32_t petY;
    const char* petPicture;  // loaded on every tick; nullptr: none
    int32_t animeMs;
};

// These are the numbers of one activity tick; the Drop tests read them too. The Table and Book
// rows keep the pet's x, so they expect the start's 123, while the others put the pet on a fixed
// x. Only the training corner runs the animation at 50 ms.
const std::vector<TickRow>& tickRows() {
    static const std::vector<TickRow> rows{
        {"Computer",
         zone::kompa,
         {{&S::komp, 5}, {&S::fun, 5}, {&S::slip, -1}, {&S::tier, 2}},
         Pose::standRight,
         50,
         95,
         nullptr,
         300},
        {"Bed",
         zone::son,
         {{&S::slip, 2},
          {&S::tier, 5},
          {&S::pis, -1},
          {&S::cleen, -1},
          {&S::tv, -1},
          {&S::komp, -1},
          {&S::fun, -1}},
         Pose::sleepBed,
         40,
         190,
         nullptr,
         300},
        {"Tv",
         zone::tel,
         {{&S::slip, -1},
          {&S::pis, -1},
          {&S::cleen, -1},
          {&S::tv, 5},
          {&S::komp, -1},
          {&S::tier, 2},
          {&S::fun, 5}},
         Pose::sitTv,
         230,
         190,
         nullptr,
         300},
        {"Table",
         zone::eat,
         {{&S::hongri, 5}, {&S::fun, -1}, {&S::pis, -5}},
         Pose::standRight,
         123,
         330,
         nullptr,
         300},
        {"Toilet",
         zone::pispis,
         {{&S::pis, 10}, {&S::cleen, -5}},
         Pose::sitToilet,
         335,
         295,
         "anim\\seetf.bmp",
         300},
        {"Book",
         zone::read,
         {{&S::hongri, -1}, {&S::fun, 1}, {&S::tier, -2}, {&S::pis, -1}, {&S::know, 5}},
         Pose::standRight,
         123,
         95,
         nullptr,
         300},
        {"TrainingCorner",
         zone::run,
         {{&S::power, 5}, {&S::tier, -5}},
         Pose::walkLeft,
         295,
         90,
         nullptr,
         50},
        {"Bath",
         zone::swim,
         {{&S::cleen, 5}, {&S::hongri, -1}, {&S::tier, 2}, {&S::fun, 1}},
         Pose::swimBath,
         250,
         282,
         nullptr,
         300},
        {"Garden",
         zone::sadoogorod,
         {{&S::slip, 1}, {&S::fun, 5}, {&S::tier, 5}, {&S::hongri, -1}},
         Pose::sitGarden,
         480,
         330,
         "anim\\seetf.bmp",
         300},
    };
    return rows;
}

// Precondition: z is one of the zones in tickRows, since the found iterator is dereferenced
// directly.
const TickRow& tickRowOf(int32_t z) {
    const auto& rows = tickRows();
    return *std::find_if(rows.begin(), rows.end(), [z](const TickRow& r) { return r.zone == z; });
}

class ActivityTick : public fakes::SimulationFixture,
                     public ::testing::WithParamInterface<TickRow> {
protected:
    void tick(int32_t z) { sim.activityTick(z); }
};

TEST_P(ActivityTick, ChangesTheNeedsItsRowNamesAndNoHabit) {
    const TickRow& row = GetParam();
    // Weak habits force every roll to 0, so no roll ends the activity here.
    setStartValues(s, 5);
    const GameState before = s;
    onlyRunning({activityTimer(row.zone)});
    tick(row.zone);
    expectChanged(before, s, row.changes);
    EXPECT_TRUE(sim.schedule.isEnabled(activityTimer(row.zone)));
}

TEST_P(ActivityTick, ClaimsThePetAtItsSpotInItsPose) {
    const TickRow& row = GetParam();
    setStartValues(s, 5);
    onlyRunning({TimerId::generator, TimerId::walk, TimerId::anime});
    // Every timer that could compete is on before the tick, so finding the others off afterwards
    // shows that the tick itself stopped them.
    for (int32_t z : activityZones) sim.schedule.enable(activityTimer(z));
    s.petX = 123;
    // No row has 300 as its y, so each expected y proves that the tick moved the pet.
    s.petY = 300;
    tick(row.zone);
    expectOnlyActivity(sim.schedule, row.zone);
    EXPECT_EQ(s.lastActivity, row.zone);
    EXPECT_EQ(s.pose, row.pose);
    EXPECT_EQ(s.petX, row.petX);
    EXPECT_EQ(s.petY, row.petY);
    // The fixture starts with no picture name, so an empty one means that the tick loaded nothing.
    EXPECT_EQ(window.pet().fileName(), row.petPicture ? row.petPicture : "");
    EXPECT_EQ(sim.schedule.interval(TimerId::anime), row.animeMs);
    EXPECT_TRUE(window.good().isVisible());
    EXPECT_TRUE(window.bad().isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryActivity, ActivityTick, ::testing::ValuesIn(tickRows()),
                         rowName<TickRow>);

// ---- The walk's arrival -----------------------------------------------------------------

enum class EffectRequest { fromStart, fromRandomPoint, closesPlayer, none };

// An arrival has its own table because its numbers differ from a tick's for the same zone: Tv
// gives fun 1 here and 5 per tick, and TrainingCorner puts the pet on (292, 92) here and (295, 90)
// there.
struct ArrivalRow {
    const char* name;
    int32_t zone;
    int32_t standAtX;  // on the zone's floor line, inside it, where the arriving tick begins
    Changes changes;
    int32_t petX;
    int32_t petY;
    // Follows from how the spot lies to the picture's old place: 200 to 185 turns left, 330 to 335
    // turns right, and no move at all stands front.
    Pose pose;  // after the arriving tick, from where the pet's picture stood
    EffectRequest effect;
    const char* effectFile;
    const char* petPicture;  // nullptr: none loaded
    int32_t animeMs;
};

// Every arrival raises a habit by 1, the garden two of them, tierl and funl. Bed and Toilet change
// no need on arrival; theirs move only with the activity's ticks.
const std::vector<ArrivalRow>& arrivalRows() {
    static const std::vector<ArrivalRow> rows{
        {"Computer",
         zone::kompa,
         50,
         {{&S::komp, 5}, {&S::slip, -1}, {&S::kompl, 1}},
         50,
         95,
         Pose::standFront,
         EffectRequest::fromStart,
         "sound\\comp.wav",
         nullptr,
         300},
        {"TrainingCorner",
         zone::run,
         300,
         {{&S::powerl, 1}, {&S::power, 5}, {&S::tier, -5}},
         292,
         92,
         Pose::walkLeft,
         EffectRequest::fromStart,
         "sound\\run.wav",
         nullptr,
         50},
        {"Book",
         zone::read,
         200,
         {{&S::knowl, 1},
          {&S::hongri, -1},
          {&S::fun, 1},
          {&S::tier, -2},
          {&S::pis, -1},
          {&S::know, 5}},
         185,
         95,
         Pose::walkLeft,
         EffectRequest::fromStart,
         "sound\\read.wav",
         nullptr,
         300},
        {"Bed",
         zone::son,
         50,
         {{&S::slipl, 1}},
         40,
         190,
         Pose::walkLeft,
         EffectRequest::fromStart,
         "sound\\sleep.wav",
         nullptr,
         300},
        {"Tv",
         zone::tel,
         300,
         {{&S::tvl, 1},
          {&S::slip, -1},
          {&S::pis, -1},
          {&S::cleen, -1},
          {&S::tv, 5},
          {&S::komp, -1},
          {&S::tier, 1},
          {&S::fun, 1}},
         230,
         190,
         Pose::walkLeft,
         EffectRequest::fromRandomPoint,
         "sound\\tv.wav",
         nullptr,
         300},
        {"Table",
         zone::eat,
         100,
         {{&S::hongrul, 1}, {&S::hongri, 5}, {&S::fun, -1}, {&S::pis, -5}},
         100,
         330,
         Pose::standFront,
         EffectRequest::fromStart,
         "sound\\eat.wav",
         nullptr,
         300},
        // Standing where the bath puts it, the pet only rises: it stands right.
        {"Bath",
         zone::swim,
         250,
         {{&S::cleenl, 1}, {&S::cleen, 5}, {&S::hongri, -1}},
         250,
         282,
         Pose::standRight,
         EffectRequest::fromStart,
         "sound\\swim.wav",
         nullptr,
         300},
        {"Toilet",
         zone::pispis,
         330,
         {{&S::pisl, 1}},
         335,
         295,
         Pose::walkRight,
         EffectRequest::none,
         nullptr,
         "anim\\seetf.bmp",
         300},
        {"Garden",
         zone::sadoogorod,
         500,
         {{&S::tierl, 1},
          {&S::funl, 1},
          {&S::slip, 1},
          {&S::fun, 5},
          {&S::tier, 1},
          {&S::hongri, -1}},
         480,
         330,
         Pose::walkLeft,
         EffectRequest::closesPlayer,
         nullptr,
         "anim\\seetf.bmp",
         300},
    };
    return rows;
}

class Arrival : public fakes::SimulationFixture, public ::testing::WithParamInterface<ArrivalRow> {
protected:
    // One walk tick from inside the zone, on its floor: the arrival.
    void arriveFrom(int32_t x, int32_t z) {
        // Only the walk may be on, so that an activity timer found on afterwards was started by
        // the arrival.
        onlyRunning({TimerId::walk});
        s.petX = x;
        // On the floor line and inside the zone, the tick has no step left to take and arrives at
        // once.
        s.petY = sim.zones[z].y;
        window.pet().place(s.petX, s.petY);
        s.targetZone = z;
        // The length has to be known before the tick, which takes the random start point modulo
        // it.
        effects.setLength("sound\\tv.wav", tvEffectMs);
        // A marker name: the toilet leaves the player alone, so this name must survive its
        // arrival.
        effects.setFileName("sound\\empty.wav");
        // Seeded last, right before the tick, so that the arrival's first draw is the known one.
        sim.random.seedRandom(knownSeed);
        sim.walkTimer();
    }
};

TEST_P(Arrival, ChangesTheNeedsAndHabitsItsRowNames) {
    const ArrivalRow& row = GetParam();
    setStartValues(s, 30);
    const GameState before = s;
    arriveFrom(row.standAtX, row.zone);
    expectChanged(before, s, row.changes);
}

TEST_P(Arrival, StartsTheActivityAtItsSpot) {
    const ArrivalRow& row = GetParam();
    arriveFrom(row.standAtX, row.zone);
    expectOnlyActivity(sim.schedule, row.zone);
    EXPECT_EQ(s.lastActivity, row.zone);
    EXPECT_EQ(s.targetZone, zone::none);
    EXPECT_EQ(s.petX, row.petX);
    EXPECT_EQ(s.petY, row.petY);
    EXPECT_EQ(s.pose, row.pose);
    EXPECT_EQ(window.pet().fileName(), row.petPicture ? row.petPicture : "");
    EXPECT_EQ(sim.schedule.interval(TimerId::anime), row.animeMs);
}

TEST_P(Arrival, AsksForItsSound) {
    const ArrivalRow& row = GetParam();
    s.soundOn = 0;  // the arrival's sounds do not ask for the flag
    arriveFrom(row.standAtX, row.zone);
    using Ops = std::vector<std::string>;
    const Ops& ops = effects.ops();
    switch (row.effect) {
        case EffectRequest::fromStart:
            // Two closes come before the open; the log is compared as a whole, so order and
            // repetition count.
            EXPECT_EQ(ops, (Ops{"close", "close", "open", "play"}));
            EXPECT_EQ(effects.fileName(), row.effectFile);
            break;
        case EffectRequest::fromRandomPoint:
            // A fresh draw modulo the sound's length: 346 mod 300.
            EXPECT_EQ(
                ops, (Ops{"close", "close", "open",
                          "seek " + std::to_string(firstDrawAfterKnownSeed % tvEffectMs), "play"}));
            EXPECT_EQ(effects.fileName(), row.effectFile);
            break;
        case EffectRequest::closesPlayer:
            EXPECT_EQ(ops, (Ops{"close"}));
            break;
        case EffectRequest::none:
            // An empty log and the marker name together show that the toilet does not touch the
            // player.
            EXPECT_TRUE(ops.empty());
            EXPECT_EQ(effects.fileName(), "sound\\empty.wav");
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWalkTarget, Arrival, ::testing::ValuesIn(arrivalRows()),
                         rowName<ArrivalRow>);

class ZoneEffects : public fakes::SimulationFixture {};

TEST_F(ZoneEffects, TheBookArrivalRollsTheNextDraw) {
    sim.random.seedRandom(knownSeed);
    s.petX = 200;
    s.petY = 95;
    window.pet().place(200, 95);
    s.targetZone = zone::read;
    sim.walkTimer();
    // The book's roll is the first draw of its arrival: 346 % 100 = 46 has to end up in roll1.
    EXPECT_EQ(s.roll1, firstDrawAfterKnownSeed % 100);
}

// The arriving tick may be the one that brings the pet onto the floor line: a zone that leaves
// the pet where it stands then shows it standing right, not front.
TEST_F(ZoneEffects, ArrivingOnTheTickThatReachesTheFloorStandsRight) {
    for (int32_t target : {zone::kompa, zone::eat}) {
        // The target's extent takes in the stairs column, so the pet arrives from the stairs.
        const int32_t floor = sim.zones[target].y;
        // Widened past the stairs column, which runs from 370 to 385, so that x = 377 is inside
        // both the column and the zone.
        sim.zones[target].x2 = 400;
        s.petX = 377;
        // One step of 7 from the floor line: the table is reached from above, 323 + 7 = 330, the
        // computer from below, 102 - 7 = 95. The tick that lands on the floor also arrives, with x
        // unchanged and y moved, which gives standRight.
        s.petY = target == zone::eat ? floor - 7 : floor + 7;
        window.pet().place(s.petX, s.petY);
        s.targetZone = target;
        // The first round's arrival turned the walk off, so it has to be on again for the second
        // target.
        sim.schedule.enable(TimerId::walk);
        sim.walkTimer();
        EXPECT_FALSE(sim.schedule.isEnabled(TimerId::walk)) << target;
        EXPECT_EQ(s.petY, floor) << target;
        EXPECT_EQ(s.petX, 377) << target;
        EXPECT_EQ(s.pose, Pose::standRight) << target;
    }
}

// ---- The player's drop ------------------------------------------------------------------

struct DropRow {
    const char* name;
    int32_t zone;
    int32_t x;  // the drop point
    int32_t y;
    const char* effectFile;  // the effect set with sound on; nullptr: the last one stays
};

// The points are not the activities' spots: a drop leaves the pet exactly where it was let go, as
// (60, 90) for the computer, and the tick a second later moves it to (50, 95).
const std::vector<DropRow>& dropRows() {
    static const std::vector<DropRow> rows{
        {"Computer", zone::kompa, 60, 90, "sound\\comp.wav"},
        {"TrainingCorner", zone::run, 300, 90, "sound\\run.wav"},
        {"Book", zone::read, 200, 90, "sound\\read.wav"},
        {"Bed", zone::son, 50, 200, "sound\\sleep.wav"},
        {"Tv", zone::tel, 240, 200, "sound\\tv.wav"},
        {"Table", zone::eat, 100, 300, "sound\\eat.wav"},
        {"Bath", zone::swim, 250, 300, "sound\\swim.wav"},
        {"Toilet", zone::pispis, 330, 300, nullptr},
        {"Garden", zone::sadoogorod, 500, 300, nullptr},
    };
    return rows;
}

class Drop : public fakes::SimulationFixture, public ::testing::WithParamInterface<DropRow> {
protected:
    // A drop is two clicks: the first, 5 pixels in from the pet's corner, picks it up, and the
    // second lets it go at the point.
    void dropAt(int32_t x, int32_t y) {
        sim.FormMouseMove(s.petX + 5, s.petY + 5);
        sim.FormClick();
        // A failed ASSERT leaves only this helper, not the calling test, so the checks after the
        // call still run.
        ASSERT_EQ(s.carried, 1);
        sim.FormMouseMove(x, y);
        sim.FormClick();
    }
};

TEST_P(Drop, ChangesNothingAndStartsTheActivityAtOnce) {
    const DropRow& row = GetParam();
    setStartValues(s, 5);
    s.soundOn = 1;
    // A drop does not set lastActivity; the stairs, which no row uses, would be overwritten if it
    // did.
    s.lastActivity = zone::stairs;
    // Toilet and Garden set no effect of their own, so the marker stays and is the one played.
    effects.setFileName("sound\\empty.wav");
    const GameState before = s;
    dropAt(row.x, row.y);
    // Unlike a walk's arrival, a drop changes no need at once and raises no habit.
    expectChanged(before, s, {});
    expectOnlyActivity(sim.schedule, row.zone);
    // The drop counts as a start in the ring, in the first slot since nothing was recorded before.
    EXPECT_EQ(sim.ring.slot(0), row.zone);
    EXPECT_EQ(s.carried, 0);
    EXPECT_EQ(s.petX, row.x);
    EXPECT_EQ(s.petY, row.y);
    EXPECT_EQ(s.pose, Pose::standFront);
    EXPECT_EQ(s.lastActivity, zone::stairs);
    EXPECT_EQ(effects.fileName(), row.effectFile ? row.effectFile : "sound\\empty.wav");
    EXPECT_EQ(effects.ops().back(), "play");
}

TEST_P(Drop, TheFirstTickOneSecondLaterMakesTheActivitysChanges) {
    const DropRow& row = GetParam();
    setStartValues(s, 5);
    dropAt(row.x, row.y);
    // Taken after the drop, so the later comparison covers the tick alone.
    const GameState before = s;
    // The activity's interval is one second: nothing may change up to 999 ms, and the next
    // millisecond brings the first tick.
    runFor(999);
    expectChanged(before, s, {});
    runFor(1);
    // Uses the tick table, not the arrival's: a dropped pet gets the plain activity tick, so
    // changing a TickRow changes this test as well.
    expectChanged(before, s, tickRowOf(row.zone).changes);
    EXPECT_EQ(s.lastActivity, row.zone);
}

INSTANTIATE_TEST_SUITE_P(EveryActivityZone, Drop, ::testing::ValuesIn(dropRows()),
                         rowName<DropRow>);

}  // namespace
}  // namespace zibbo
