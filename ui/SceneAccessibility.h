#pragma once

#include <QAccessible>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace zibbo {

class Simulation;

// What a screen reader is told about the house: where the pet is and what it does.
struct SceneMoment {
    std::optional<int32_t> place;     // the zone the pet is at
    std::optional<int32_t> activity;  // the activity it is doing
    bool walking = false;
    bool carried = false;
    std::optional<int32_t> over;  // the zone it is carried over
    bool alarm = false;
    std::vector<int> needsInAlarm;  // need indices, in the order of GameState::needFields
    int32_t house = 0;
    bool gameOver = false;

    bool operator==(const SceneMoment&) const = default;
};

SceneMoment sceneMoment(const Simulation& sim, bool alarmShown);
// "Зиббо на кухне: ест": the scene's accessible name. It changes at every moment that changes
// the game: an activity starts or ends, the pet is picked up, carried over another zone or
// dropped, the alarm starts or ends, the game is over.
QString sceneName(const SceneMoment& moment);
// Which needs are in alarm, which house, and the keys.
QString sceneDescription(const SceneMoment& moment);
// Puts the moment on the scene's accessible name and description where they differ, and tells
// assistive technology of each change through Qt; `told` hears of each change too.
void tellScene(QWidget& scene, const SceneMoment& moment,
               const std::function<void(QAccessible::Event)>& told = {});

// The name of a need as the statistics window's tab calls it.
QString needName(int need);

}  // namespace zibbo
