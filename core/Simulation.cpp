/*
 * Ties the game's timers to the parts that act on them and holds the few steps that touch several
 * parts at once. The constructor gives the schedule its handlers, and each tick then runs through
 * one of them into the walker, the generator, an activity or the attached files. Files, house
 * opener and statistics view are plain pointers attached later, so they are looked at when a tick
 * or a call needs them.
 */
#include "core/Simulation.h"

#include <stdexcept>

#include "core/FileSequences.h"
#include "core/GameWindow.h"
#include "core/StatisticsView.h"

namespace zibbo {

Simulation::Simulation(GameWindow& window, const Clock& clock, ErrorReporter& errors,
                       std::ostream& diagnostics)
    : schedule(clock, errors),
      sounds(window.sound(), window.music(), random, state, diagnostics),
      window_(window),
      clock_(clock) {
    // The handlers capture `this`, which stays valid because a Simulation can be neither copied
    // nor assigned.
    schedule.setHandler(TimerId::walk, [this] { walkTimer(); });
    schedule.setHandler(TimerId::anime, [this] { animeTimer(); });
    schedule.setHandler(TimerId::generator, [this] { generatorTimer(); });
    schedule.setRepeatingTicks(TimerId::generator, &thinking_);
    schedule.setHandler(TimerId::time, [this] { timeTimerThenSave(); });
    for (int32_t z = 0; z < zone::count; ++z) {
        // The stairs are a passage with no activity, so they get no handler here and are skipped
        // in stopOtherActivities too.
        if (z == zone::stairs) continue;
        schedule.setHandler(activityTimer(z), [this, z] { activities_.tick(z); });
    }
    schedule.setHandler(TimerId::load, [this] {
        if (files_) files_->loadTimer();
    });
    schedule.setHandler(TimerId::save, [this] {
        if (files_) files_->saveTimer();
    });
}

void Simulation::timeTimerThenSave() {
    try {
        timeTimer();
    } catch (...) {
        // The tick ended early; what it changed so far is what the close would save.
        if (files_) files_->autosave();
        // Passed on after the save, so the failure still reaches whoever ran the tick.
        throw;
    }
    if (files_) files_->autosave();
}

// The handler keeps the raw pointer, so call this with null before the view is destroyed.
void Simulation::setStatistics(StatisticsView* view) {
    // Without the window `Timer1` has nothing to show, and a timer without a handler never
    // wakes the game.
    if (view)
        schedule.setHandler(TimerId::Timer1, [view] { view->Timer1Timer(); });
    else
        schedule.setHandler(TimerId::Timer1, {});
    schedule.setRepeatingTicks(TimerId::Timer1, view);
}

void Simulation::setFiles(FileSequences* files) {
    files_ = files;
    houses_ = files;
}

void Simulation::FormCreate() {
    state.pose = Pose::standFront;
    random.reseedFromClock(clock_);
    schedule.enable(TimerId::load);
}

// An empty `except` equals no zone number, so every activity timer is then switched off.
void Simulation::stopOtherActivities(std::optional<int32_t> except) {
    schedule.disable(TimerId::generator);
    schedule.disable(TimerId::walk);
    for (int32_t z = 0; z < zone::count; ++z) {
        if (z == zone::stairs || z == except) continue;
        schedule.disable(activityTimer(z));
    }
}

void Simulation::drawScene() {
    window_.drawScene(state.petX, state.petY);
    window_.zibbo().place(state.petX, state.petY);
}

bool Simulation::openHouse(int32_t n, bool atLoad) {
    // A missing opener is a programming error and throws; false is kept for a house that failed to
    // open.
    if (!houses_) throw std::logic_error("no level list to open a house from");
    return houses_->openHouse(n, atLoad);
}

}  // namespace zibbo
