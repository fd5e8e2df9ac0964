#pragma once

#include <array>
#include <cstdint>

namespace zibbo {

// One index names a zone of the house and the activity done there.
namespace zone {
inline constexpr int32_t kompa = 0;       // computer
inline constexpr int32_t run = 1;         // training corner
inline constexpr int32_t read = 2;        // book
inline constexpr int32_t stairs = 3;      // passage between floors, no activity
inline constexpr int32_t son = 4;         // bed
inline constexpr int32_t tel = 5;         // TV
inline constexpr int32_t eat = 6;         // dining table
inline constexpr int32_t swim = 7;        // bath
inline constexpr int32_t pispis = 8;      // toilet
inline constexpr int32_t sadoogorod = 9;  // garden
inline constexpr int32_t count = 10;
inline constexpr int32_t none = 10;  // only for targetZone

constexpr bool isZone(int32_t z) { return z >= 0 && z < count; }

// What each zone is, in words, for messages about a house.
inline constexpr std::array<const char*, count> placeNames{
    "computer", "training corner", "book", "stairs", "bed",
    "TV",       "dining table",    "bath", "toilet", "garden"};
}  // namespace zone

// lastActivity before anything has happened in this run.
inline constexpr int32_t noActivityYet = 99;

enum class Pose : int32_t {
    unset = 0,  // before the main window exists
    walkRight = 1,
    walkLeft = 2,
    walkUp = 3,
    walkDown = 4,
    standFront = 5,
    standRight = 6,
    sleepBed = 7,
    sitTv = 8,
    sitToilet = 9,
    swimBath = 10,
    sitGarden = 11,
};

// The one record of the pet's state. Values are changed without range checks;
// clampState() at the start of every animation tick is the only clamp.
struct GameState {
    static constexpr int32_t needCount = 10;
    static constexpr int32_t needMax = 100;
    static constexpr int32_t habitMax = 120;
    static constexpr int32_t walkStep = 7;       // pixels per walk tick
    static constexpr int32_t habitCapacity = 7;  // slots of the habit ring

    // Needs, 0..100 after a clamp.
    int32_t slip = 50;
    int32_t tv = 50;
    int32_t komp = 50;
    int32_t hongri = 1;
    int32_t cleen = 50;
    int32_t power = 50;
    int32_t pis = 50;
    int32_t fun = 50;
    int32_t know = 50;
    int32_t tier = 50;

    // Habits, one per need, 0..120 after a clamp.
    int32_t slipl = 1;
    int32_t tvl = 1;
    int32_t kompl = 1;
    int32_t hongrul = 1;
    int32_t cleenl = 1;
    int32_t powerl = 1;
    int32_t pisl = 1;
    int32_t funl = 1;
    int32_t knowl = 1;
    int32_t tierl = 1;

    int32_t petX = 335;
    int32_t petY = 330;
    Pose pose = Pose::unset;
    int32_t frame = 0;
    int32_t lastActivity = noActivityYet;
    int32_t targetZone = 0;
    int32_t carried = 0;
    int32_t soundOn = 0;
    int32_t houseCountdown = 0;
    int32_t alarmTicks = 0;
    int32_t mapIndex = 0;
    int32_t mapsOpen = 0;
    int32_t mapsTotal = 0;
    int32_t thought = 0;
    int32_t roll1 = 0;
    int32_t roll2 = 0;

    using Field = int32_t GameState::*;
    // Needs and habits in index order 0..9, the order of the statistics and the save file.
    static constexpr std::array<Field, needCount> needFields{
        &GameState::slip,  &GameState::tv,  &GameState::komp, &GameState::hongri, &GameState::cleen,
        &GameState::power, &GameState::pis, &GameState::fun,  &GameState::know,   &GameState::tier};
    static constexpr std::array<Field, needCount> habitFields{
        &GameState::slipl,  &GameState::tvl,    &GameState::kompl, &GameState::hongrul,
        &GameState::cleenl, &GameState::powerl, &GameState::pisl,  &GameState::funl,
        &GameState::knowl,  &GameState::tierl};

    int32_t& need(int index) { return this->*needFields.at(index); }
    int32_t need(int index) const { return this->*needFields.at(index); }
    int32_t& habit(int index) { return this->*habitFields.at(index); }
    int32_t habit(int index) const { return this->*habitFields.at(index); }

    bool isGameOver() const { return alarmTicks >= gameOverAlarmTicks; }
    static constexpr int32_t gameOverAlarmTicks = 50;

    void clampState();
    void resetForNewGame();

    bool operator==(const GameState&) const = default;
};

}  // namespace zibbo
