// The sparse wake-up is the same game as plain 1 ms stepping. The same seeded hours of play run
// once with every tick and once with repeated ticks skipped, each from its own copy of the
// default game folder; after every house-clock tick, every save written, every activity start
// and every input event, everything the game holds must be the same in both. After every
// wake-up the schedule's bookkeeping must hold its invariant.
//
// ZIBBO_SPARSE_HOURS sets how many game hours each scene plays (the sanitizer run plays fewer).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/ScheduleInvariants.h"
#include "files/GameFiles.h"
#include "headless/HeadlessGame.h"
#include "soak/GameFolderCopy.h"
#include "soak/RestlessPlayer.h"

namespace zibbo::test {
namespace {

#ifdef ZIBBO_SANITIZED
constexpr int64_t defaultHours = 2;
#else
constexpr int64_t defaultHours = 8;
#endif

// An environment value wins over the built-in default. Text that atoi can't read counts as 0, and
// the max lifts 0 and negative numbers to 1, so a scene plays at least one game hour.
int64_t sceneHours() {
    const char* hours = std::getenv("ZIBBO_SPARSE_HOURS");
    return hours ? std::max(1, std::atoi(hours)) : defaultHours;
}

// Pairs a printable name with a pointer to member, so one loop can compare the listed fields of
// two states and name the one that differs.
struct Field {
    const char* name;
    int32_t GameState::*field;
};
// The static_assert below ties this table to the size of GameState: 35 fields and the pose make 36
// four-byte values, 144 bytes. A field added to the struct stops the build until the table grows
// with it. Only the size is checked, so each field must be listed once.
constexpr std::array<Field, 35> stateFields{{
    {"slip", &GameState::slip},
    {"tv", &GameState::tv},
    {"komp", &GameState::komp},
    {"hongri", &GameState::hongri},
    {"cleen", &GameState::cleen},
    {"power", &GameState::power},
    {"pis", &GameState::pis},
    {"fun", &GameState::fun},
    {"know", &GameState::know},
    {"tier", &GameState::tier},
    {"slipl", &GameState::slipl},
    {"tvl", &GameState::tvl},
    {"kompl", &GameState::kompl},
    {"hongrul", &GameState::hongrul},
    {"cleenl", &GameState::cleenl},
    {"powerl", &GameState::powerl},
    {"pisl", &GameState::pisl},
    {"funl", &GameState::funl},
    {"knowl", &GameState::knowl},
    {"tierl", &GameState::tierl},
    {"petX", &GameState::petX},
    {"petY", &GameState::petY},
    {"frame", &GameState::frame},
    {"lastActivity", &GameState::lastActivity},
    {"targetZone", &GameState::targetZone},
    {"carried", &GameState::carried},
    {"soundOn", &GameState::soundOn},
    {"houseCountdown", &GameState::houseCountdown},
    {"alarmTicks", &GameState::alarmTicks},
    {"mapIndex", &GameState::mapIndex},
    {"mapsOpen", &GameState::mapsOpen},
    {"mapsTotal", &GameState::mapsTotal},
    {"thought", &GameState::thought},
    {"roll1", &GameState::roll1},
    {"roll2", &GameState::roll2},
}};
// Every field but the pose, which is compared on its own.
static_assert(sizeof(GameState) == (stateFields.size() + 1) * sizeof(int32_t));

// One timer's part of the schedule, copied out so that it can still be compared after the game has
// played on.
struct TimerFacts {
    bool enabled = false;
    int32_t intervalMs = 0;
    int64_t dueMs = 0;
    bool operator==(const TimerFacts&) const = default;
};

// Everything the game holds at one moment, and where in the play that moment was.
struct Moment {
    int64_t atMs = 0;
    std::string what;
    GameState state;
    // Built with the capacity the game state names, then overwritten by note() with a copy of the
    // live ring.
    HabitRing ring{GameState::habitCapacity};
    uint32_t randomState = 0;
    // The file name of the picture in the bubble, not its pixels.
    std::string bubble;
    std::array<TimerFacts, timerCount> timers{};
};

// What differs between two moments, one line per value; empty when they are the same.
std::string differences(const Moment& plain, const Moment& sparse) {
    std::ostringstream out;
    // Generic, so that numbers, flags and strings share one path. It writes only when the values
    // are unequal, so an empty result is what tells the caller that two moments match.
    auto differ = [&out](const std::string& name, const auto& a, const auto& b) {
        if (a != b) out << "  " << name << ": plain " << a << ", sparse " << b << '\n';
    };
    differ("time", plain.atMs, sparse.atMs);
    differ("moment", plain.what, sparse.what);
    for (const Field& f : stateFields) differ(f.name, plain.state.*f.field, sparse.state.*f.field);
    // The pose can't go through the table of int32_t members; as an int it can be both compared
    // and printed.
    differ("pose", static_cast<int>(plain.state.pose), static_cast<int>(sparse.state.pose));
    differ("ring read position", plain.ring.readPos(), sparse.ring.readPos());
    differ("ring write position", plain.ring.writePos(), sparse.ring.writePos());
    differ("ring size", plain.ring.size(), sparse.ring.size());
    // Runs over the whole capacity, not just the current size, so values left in slots that are
    // not in use must match too.
    for (int32_t i = 0; i < plain.ring.capacity(); ++i)
        differ("ring slot " + std::to_string(i), plain.ring.slot(i), sparse.ring.slot(i));
    differ("random state", plain.randomState, sparse.randomState);
    differ("bubble picture", plain.bubble, sparse.bubble);
    // The next due time is compared for disabled timers as well, so skipping ticks must leave even
    // a stopped timer with the same bookkeeping.
    for (int32_t i = 0; i < timerCount; ++i) {
        const std::string name(timerName(static_cast<TimerId>(i)));
        const auto& a = plain.timers[static_cast<size_t>(i)];
        const auto& b = sparse.timers[static_cast<size_t>(i)];
        differ(name + " enabled", a.enabled, b.enabled);
        differ(name + " interval", a.intervalMs, b.intervalMs);
        differ(name + " next due", a.dueMs, b.dueMs);
    }
    return out.str();
}

// The parameters of one test. Both runs get the same scene, so whatever differs afterwards comes
// from the stepping.
struct Scene {
    const char* name;
    uint32_t playerSeed;  // 0: nobody plays, the pet lives alone
    bool everyHouseOpen;
    int64_t calendarAtZero;
    // The scenes below use 0, 1, 250, 500 and 999, so play begins at different points within a
    // calendar second, the very edges included.
    int64_t msIntoSecondAtZero;
};

// GoogleTest finds this by argument-dependent lookup, which is why it sits in the namespace of
// Scene. Failure messages then show the scene's name instead of its raw bytes.
void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

// One run of a scene, writing down every moment to compare.
class PlayedScene {
public:
    // Plays the whole scene, so a finished object holds a finished run and the accessors only read
    // results. The observers capture this, so the object has to stay where it was built. They are
    // set before FormCreate so that they are already in place for anything it sets off.
    PlayedScene(const Scene& scene, Stepping stepping)
        : folder_(scene.everyHouseOpen ? "sparse-all" : "sparse"),
          game_(options(scene, stepping, folder_)),
          player_(game_, scene.playerSeed) {
        Schedule& schedule = game_.sim.schedule;
        fakes::checkInvariantsAfterEveryWake(schedule);
        schedule.setTickObserver([this](TimerId id) { afterTick(id); });
        schedule.setInputObserver([this] { note("input"); });
        game_.sim.FormCreate();
        // Takes the timers as FormCreate left them as the baseline. Without it, an activity timer
        // already on at the start would be counted as an activity start at the first tick.
        for (int32_t i = 0; i < timerCount; ++i)
            wasEnabled_[static_cast<size_t>(i)] = schedule.isEnabled(static_cast<TimerId>(i));
        const int64_t endMs = sceneHours() * RestlessPlayer::hourMs;
        // With seed 0 the player object exists but is never asked to play, and the game's clock is
        // run straight to the end.
        if (scene.playerSeed != 0) {
            player_.playUntil(endMs);
        } else {
            game_.runUntil(endMs);
        }
        // Records the final state even when the last tick or input worth noting came long before
        // the end. It must come before the close, which is not part of play.
        note("end of play");
        game_.window.close();
        // Read only after the window has closed, so that the text includes whatever closing the
        // game writes.
        saveAtClose_ = readFile(folder_.path() / GameFiles::saveFileName);
    }

    const std::vector<Moment>& moments() const { return moments_; }
    const RestlessPlayer::Figures& figures() const { return player_.figures(); }
    const std::string& saveAtClose() const { return saveAtClose_; }
    int64_t gameOvers() const { return gameOvers_; }
    int64_t savesWritten() const { return savesWritten_; }
    int64_t activityStarts() const { return activityStarts_; }
    int64_t housesShown() const { return housesShown_; }
    const HeadlessGame& game() const { return game_; }

private:
    // Static because it runs in the initialiser list, before there is a game. It opens the houses
    // in the folder copy first, so the game finds them open from its start.
    static HeadlessGame::Options options(const Scene& scene, Stepping stepping,
                                         const GameFolderCopy& folder) {
        if (scene.everyHouseOpen) folder.openEveryHouse();
        HeadlessGame::Options o;
        o.folder = folder.path();
        o.calendarAtZero = scene.calendarAtZero;
        o.msIntoSecondAtZero = scene.msIntoSecondAtZero;
        o.cachePictureSizes = true;
        o.cacheSoundLengths = true;
        // Apart from the path of its own folder copy, this is the only option in which the two
        // runs of a scene differ.
        o.stepping = stepping;
        return o;
    }

    // Turns ticks into moments. One tick can leave several: a house-clock tick during which an
    // activity timer came on gives "house clock" and then "activity start". The order of the
    // checks is therefore part of what the two runs must agree on.
    void afterTick(TimerId id) {
        const Schedule& schedule = game_.sim.schedule;
        if (id == TimerId::time) {
            const bool over = game_.sim.state.isGameOver();
            // Counts the change into game over, not the ticks spent in it: fifty house-clock ticks
            // in a row with the game over add 1. The count can rise again only after a tick has
            // seen the game running.
            if (over && !gameOver_) ++gameOvers_;
            gameOver_ = over;
            note("house clock");
        }
        // A save counts as written when a tick of the save timer leaves that timer switched off.
        // Ticks that leave it running add neither a moment nor a count.
        if (id == TimerId::save && !schedule.isEnabled(TimerId::save)) {
            ++savesWritten_;
            note("save written");
        }
        if (id == TimerId::load) ++housesShown_;
        for (int32_t z = 0; z < zone::count; ++z) {
            // The stairs are passed over before activityTimer is asked for a timer.
            if (z == zone::stairs) continue;
            const TimerId activity = activityTimer(z);
            const bool on = schedule.isEnabled(activity);
            // Off at the last look and on now is a start. A timer seen as off, on, on, off, on has
            // started twice.
            if (on && !wasEnabled_[static_cast<size_t>(activity)]) {
                ++activityStarts_;
                note("activity start " + std::string(timerName(activity)));
            }
        }
        // Refreshed only after the loop above has compared against the old values; done earlier,
        // it would hide every start.
        for (int32_t i = 0; i < timerCount; ++i)
            wasEnabled_[static_cast<size_t>(i)] = schedule.isEnabled(static_cast<TimerId>(i));
    }

    // Copies everything out of the live game, because the comparison happens long after both runs
    // have ended.
    void note(const std::string& what) {
        const Schedule& schedule = game_.sim.schedule;
        Moment m;
        m.atMs = game_.clock.nowMs();
        m.what = what;
        m.state = game_.sim.state;
        m.ring = game_.sim.ring;
        m.randomState = game_.sim.random.randomState();
        m.bubble = game_.window.bubble().fileName();
        for (int32_t i = 0; i < timerCount; ++i) {
            const auto id = static_cast<TimerId>(i);
            m.timers[static_cast<size_t>(i)] = {schedule.isEnabled(id), schedule.interval(id),
                                                schedule.dueMs(id)};
        }
        moments_.push_back(std::move(m));
        // Inputs switch timers too: an activity started by a drop is seen at the next tick.
        if (what == "input") {
            for (int32_t i = 0; i < timerCount; ++i)
                wasEnabled_[static_cast<size_t>(i)] = schedule.isEnabled(static_cast<TimerId>(i));
        }
    }

    // The order of these three members matters. The game is built from the folder's path and the
    // player from the game, and destruction runs the other way, so the folder copy outlives the
    // game that uses it.
    GameFolderCopy folder_;
    HeadlessGame game_;
    RestlessPlayer player_;
    std::vector<Moment> moments_;
    std::array<bool, timerCount> wasEnabled_{};
    std::string saveAtClose_;
    bool gameOver_ = false;
    int64_t gameOvers_ = 0;
    int64_t savesWritten_ = 0;
    int64_t activityStarts_ = 0;
    int64_t housesShown_ = 0;
};

class SparseStepping : public ::testing::TestWithParam<Scene> {};

// Each run is played to its end inside its constructor, one after the other, and only then are the
// two records laid side by side.
TEST_P(SparseStepping, PlaysTheSameGameAsEveryTickStepping) {
    const Scene& scene = GetParam();
    const PlayedScene plain(scene, Stepping::everyTick);
    const PlayedScene sparse(scene, Stepping::skipRepeats);

    const auto& a = plain.moments();
    const auto& b = sparse.moments();
    // The shared part is compared before the lengths, so a failure names the first moment that
    // went wrong rather than just two different counts. With 500 and 499 moments, the first 499
    // are compared and then the length check fails.
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const std::string diff = differences(a[i], b[i]);
        // An ASSERT, because after the first difference the two games are no longer the same and
        // later moments would only repeat it.
        ASSERT_EQ(diff, "") << "moment " << i << " of " << a.size() << ", " << a[i].what << " at "
                            << a[i].atMs << " ms:\n"
                            << diff;
    }
    ASSERT_EQ(a.size(), b.size()) << "one run saw more moments than the other";
    EXPECT_TRUE(plain.figures() == sparse.figures());
    // The save, caption, times, pet and house pictures and error list are not part of a moment, so
    // they are compared once, as they stand after the close. These are EXPECTs, so one mismatch
    // doesn't hide the others.
    EXPECT_EQ(plain.saveAtClose(), sparse.saveAtClose());
    EXPECT_EQ(plain.game().window.caption(), sparse.game().window.caption());
    EXPECT_EQ(plain.game().window.timesText(), sparse.game().window.timesText());
    EXPECT_EQ(plain.game().window.pet().fileName(), sparse.game().window.pet().fileName());
    EXPECT_EQ(plain.game().window.house().fileName(), sparse.game().window.house().fileName());
    EXPECT_EQ(plain.game().errors.errors(), sparse.game().errors.errors());

    const auto& f = plain.figures();
    std::cout << scene.name << ": " << sceneHours() << " h, " << a.size() << " moments compared, "
              << plain.activityStarts() << " activity starts, " << plain.savesWritten()
              << " saves, " << plain.housesShown() << " loads, " << f.houseSwitches
              << " house switches, " << plain.gameOvers() << " game overs\n";
    // The scene really played what it is meant to compare.
    EXPECT_GT(plain.activityStarts(), 0);
    // Two runs in which nothing happened would also be equal, so a played scene must show saves
    // and pick-ups. An unattended one has no player and need only start an activity.
    if (scene.playerSeed != 0) {
        EXPECT_GT(plain.savesWritten(), 0);
        EXPECT_GT(f.pickUps, 0);
    }
    // House switches are demanded only where there is a player and every house is open to switch
    // to.
    if (scene.playerSeed != 0 && scene.everyHouseOpen) {
        EXPECT_GT(f.houseSwitches, 0);
    }
}

// Three scenes are played and two left alone, and both kinds include a run with every house open.
// GoogleTest uses the names as test name suffixes, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SparseStepping,
    ::testing::Values(Scene{"RestlessPlayerFromTheDefaultSave", 20261216, false, 1'700'000'000, 0},
                      Scene{"RestlessPlayerInEveryHouse", 7, true, 1'700'003'333, 250},
                      Scene{"RestlessPlayerLateInTheSecond", 1234567, true, 1'712'345'678, 999},
                      Scene{"UnattendedPet", 0, false, 1'700'000'000, 500},
                      Scene{"UnattendedPetInEveryHouse", 0, true, 1'650'000'001, 1}),
    [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zibbo::test
