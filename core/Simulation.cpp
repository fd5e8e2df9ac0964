#include "core/Simulation.h"

#include <stdexcept>

#include "core/GameWindow.h"
#include "core/HouseOpener.h"

namespace zibbo {

Simulation::Simulation(GameWindow& window, const Clock& clock, ErrorReporter& errors,
                       std::ostream& diagnostics)
    : schedule(clock, errors),
      sounds(window.sound(), window.music(), random, state, diagnostics),
      window_(window),
      clock_(clock) {
    schedule.setHandler(TimerId::generator, [this] { generatorTimer(); });
    schedule.setRepeatingTicks(TimerId::generator, &thinking_);
    schedule.setHandler(TimerId::walk, [this] { walkTimer(); });
    schedule.setHandler(TimerId::anime, [this] { animeTimer(); });
    schedule.setHandler(TimerId::time, [this] { timeTimer(); });
    for (int32_t z = 0; z < zone::count; ++z) {
        if (z == zone::stairs) continue;
        schedule.setHandler(activityTimer(z), [this, z] { activities_.tick(z); });
    }
}

void Simulation::FormCreate() {
    state.pose = Pose::standFront;
    random.reseedFromClock(clock_);
    schedule.enable(TimerId::load);
}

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
    if (!houses_) throw std::logic_error("no level list to open a house from");
    return houses_->openHouse(n, atLoad);
}

}  // namespace zibbo
