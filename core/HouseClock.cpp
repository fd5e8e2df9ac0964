/*
 * Judges the needs at the start of a tick and lowers them at its end, so the decay of one tick is
 * first judged on the next. In between, the verdict moves the countdown and the alarm count, which
 * decide on a new house and on game over.
 */
#include "core/HouseClock.h"

#include <string>

#include "core/GameWindow.h"
#include "core/Simulation.h"
#include "core/Wrapping.h"

namespace zibbo {

void HouseClock::timeTimer() {
    GameState& s = sim_.state;
    GameWindow& window = sim_.window();

    bool goodTick = true;
    for (auto field : GameState::needFields) goodTick = goodTick && s.*field > criticalNeed;

    if (goodTick) {
        window.setCaption(Simulation::title);
        addTo(s.houseCountdown, -1);
        window.alarm().setVisible(false);
        // One good tick wipes the count, so bad ticks add up towards game over only while
        // unbroken.
        s.alarmTicks = 0;
    } else {
        addTo(s.alarmTicks, 1);
        addTo(s.houseCountdown, alarmPenalty);
        window.alarm().setVisible(true);
        window.setCaption(alarmCaption);
    }
    const int32_t tickMs = sim_.schedule.interval(TimerId::time);
    sim_.calls.judged(s, goodTick, tickMs);

    if (s.isGameOver()) {
        window.showGameOver();
        sim_.stopOtherActivities(std::nullopt);
        sim_.schedule.disable(TimerId::anime);
    }

    if (s.houseCountdown <= 0 && s.mapsOpen <= s.mapsTotal) {
        addTo(s.mapsOpen, 1);
        addTo(s.mapIndex, 1);
        // On failure the window is already closing, so the tick ends without label or decay.
        if (!sim_.openHouse(s.mapIndex, false)) return;
        s.houseCountdown = newHouseCountdown;
        const Zone& entry = sim_.zones[zone::sadoogorod];
        s.petX = entry.x1;
        s.petY = entry.y;
        sim_.calls.houseOpened(s, tickMs);
    }

    window.setTimesText(std::to_string(s.houseCountdown / 2));

    for (auto field : GameState::needFields) addTo(s.*field, -decay);
}

}  // namespace zibbo
