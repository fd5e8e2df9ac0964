#include "core/Activities.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "core/ActivitySpots.h"
#include "core/Animation.h"
#include "core/GameWindow.h"
#include "core/MediaNames.h"
#include "core/Simulation.h"
#include "core/Spot.h"
#include "core/Wrapping.h"

namespace zibbo {

namespace {

constexpr int32_t weakHabit = 10;  // below this the roll is forced to 0

enum class EndRoll {
    none,
    aboveHabit,   // ends when roll1 > habit
    atLeastNeed,  // ends when roll1 >= need (the TV weighs the roll against the need)
};

// The pet's spot on every tick, and whether the end puts it back on the floor, are the zone's
// row of ActivitySpots.
struct Activity {
    Pose pose;
    const char* picture;  // loaded into the pet every tick, or nullptr
    bool fastAnimation;
    std::vector<Change> changes;
    GameState::Field rollHabit;  // nullptr: the activity does not roll
    EndRoll endRoll;
    GameState::Field endNeed;
    int32_t endAt;  // the need at or above which the activity ends

    // The end.
    bool endSound = true;
    bool endSoundLast = false;
    bool fillNeed = false;  // the need is set to exactly 100
    bool normalAnimation = false;
    bool restartAnimation = false;
};

using S = GameState;

Activity makeActivity(Pose pose, std::vector<Change> changes, GameState::Field rollHabit,
                      EndRoll endRoll, GameState::Field endNeed, int32_t endAt) {
    return Activity{pose, nullptr, false, std::move(changes), rollHabit, endRoll, endNeed, endAt};
}

std::array<Activity, zone::count> buildActivities() {
    std::array<Activity, zone::count> a{};

    a[zone::kompa] =
        makeActivity(Pose::standRight, {{&S::komp, 5}, {&S::fun, 5}, {&S::slip, -1}, {&S::tier, 2}},
                     &S::kompl, EndRoll::aboveHabit, &S::komp, 100);
    // No end step can fail part way here (a sound that cannot be opened is reported, never
    // thrown), so where the sound comes in the end changes nothing a player sees or a save
    // holds. The order is the rule all the same, and the activity tests hold it at the player.
    a[zone::kompa].endSoundLast = true;

    a[zone::son] = makeActivity(Pose::sleepBed,
                                {{&S::slip, 2},
                                 {&S::tier, 5},
                                 {&S::pis, -1},
                                 {&S::cleen, -1},
                                 {&S::tv, -1},
                                 {&S::komp, -1},
                                 {&S::fun, -1}},
                                nullptr, EndRoll::none, &S::slip, 99);

    a[zone::tel] = makeActivity(Pose::sitTv,
                                {{&S::slip, -1},
                                 {&S::pis, -1},
                                 {&S::cleen, -1},
                                 {&S::tv, 5},
                                 {&S::komp, -1},
                                 {&S::tier, 2},
                                 {&S::fun, 5}},
                                &S::tvl, EndRoll::atLeastNeed, &S::tv, 100);
    a[zone::tel].restartAnimation = true;

    a[zone::eat] = makeActivity(Pose::standRight, {{&S::hongri, 5}, {&S::fun, -1}, {&S::pis, -5}},
                                &S::hongrul, EndRoll::aboveHabit, &S::hongri, 100);

    a[zone::pispis] = makeActivity(Pose::sitToilet, {{&S::pis, 10}, {&S::cleen, -5}}, nullptr,
                                   EndRoll::none, &S::pis, 100);
    a[zone::pispis].picture = media::file(media::Pet::seetf);
    a[zone::pispis].fillNeed = true;

    a[zone::read] =
        makeActivity(Pose::standRight,
                     {{&S::hongri, -1}, {&S::fun, 1}, {&S::tier, -2}, {&S::pis, -1}, {&S::know, 5}},
                     &S::knowl, EndRoll::aboveHabit, &S::know, 100);

    a[zone::run] = makeActivity(Pose::walkLeft, {{&S::power, 5}, {&S::tier, -5}}, &S::powerl,
                                EndRoll::aboveHabit, &S::power, 100);
    a[zone::run].fastAnimation = true;
    a[zone::run].normalAnimation = true;

    a[zone::swim] = makeActivity(Pose::swimBath,
                                 {{&S::cleen, 5}, {&S::hongri, -1}, {&S::tier, 2}, {&S::fun, 1}},
                                 nullptr, EndRoll::none, &S::cleen, 100);

    a[zone::sadoogorod] = makeActivity(
        Pose::sitGarden, {{&S::slip, 1}, {&S::fun, 5}, {&S::tier, 5}, {&S::hongri, -1}}, &S::tierl,
        EndRoll::aboveHabit, &S::tier, 100);
    a[zone::sadoogorod].picture = media::file(media::Pet::seetf);
    a[zone::sadoogorod].endSound = false;
    return a;
}

const Activity& activity(int32_t z) {
    static const std::array<Activity, zone::count> activities = buildActivities();
    if (!zone::isZone(z) || z == zone::stairs) throw std::out_of_range("no activity in this zone");
    return activities[static_cast<size_t>(z)];
}

}  // namespace

void Activities::tick(int32_t z) {
    const Activity& a = activity(z);
    GameState& s = sim_.state;
    GameWindow& window = sim_.window();
    const Zone& place = sim_.zones[z];

    sim_.stopOtherActivities(z);
    s.lastActivity = z;
    if (!window.good().isVisible()) window.good().setVisible(true);
    if (!window.bad().isVisible()) window.bad().setVisible(true);

    const ActivitySpot& spot = ActivitySpots::of(z);
    s.pose = a.pose;
    spot.tick.applyTo(s, place);
    if (a.picture) window.zibbo().load(a.picture);
    if (a.fastAnimation) sim_.schedule.setInterval(TimerId::anime, Animation::fastIntervalMs);
    for (const Change& c : a.changes) addTo(s.*c.field, c.delta);

    if (a.rollHabit) {
        s.roll1 = sim_.random.nextRoll();
        if (s.*a.rollHabit < weakHabit) s.roll1 = 0;
    }

    // Tested on the raw values: the clamp comes only with the next animation tick.
    const int32_t need = s.*a.endNeed;
    const bool ends = need >= a.endAt ||
                      (a.endRoll == EndRoll::aboveHabit && s.roll1 > s.*a.rollHabit) ||
                      (a.endRoll == EndRoll::atLeastNeed && s.roll1 >= need);
    if (!ends) return;

    if (a.endSound && !a.endSoundLast) sim_.sounds.endEffect();
    if (a.fillNeed) s.*a.endNeed = GameState::needMax;
    sim_.schedule.disable(activityTimer(z));
    sim_.schedule.enable(TimerId::generator);
    s.pose = Pose::standFront;
    if (spot.endsOnFloor) s.petY = place.y;
    if (a.normalAnimation) sim_.schedule.setInterval(TimerId::anime, Animation::normalIntervalMs);
    if (a.restartAnimation) sim_.schedule.enable(TimerId::anime);
    if (a.endSound && a.endSoundLast) sim_.sounds.endEffect();
}

}  // namespace zibbo
