#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "core/Activities.h"
#include "core/Animation.h"
#include "core/GameState.h"
#include "core/HabitRing.h"
#include "core/HouseClock.h"
#include "core/PetCalls.h"
#include "core/PlayerInput.h"
#include "core/RandomSource.h"
#include "core/Schedule.h"
#include "core/SoundControl.h"
#include "core/ThoughtGenerator.h"
#include "core/Walker.h"
#include "core/ZoneTable.h"

namespace zibbo {

class Clock;
class ErrorReporter;
class FileSequences;
class GameWindow;
class HouseOpener;
class StatisticsView;

// The pet's whole world: the game values, the timers that drive them and every handler of
// the main window, in plain C++. The window forwards its events here and draws what it holds.
// Every timer's handler is set here; the three that live outside the simulation (`load` and
// `save` in the game's files, `Timer1` in the statistics window) reach them through the parts
// attached below, and tick without effect while none is.
class Simulation {
public:
    Simulation(GameWindow& window, const Clock& clock, ErrorReporter& errors,
               std::ostream& diagnostics);
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // The game's files: they open houses and run the load and save sequences.
    void setFiles(FileSequences* files);
    // Only opens houses; the load and save timers then do nothing.
    void setHouseOpener(HouseOpener& opener) { houses_ = &opener; }
    // The statistics window; null when it closes for good.
    void setStatistics(StatisticsView* view);

    GameState state;
    ZoneTable zones;
    HabitRing ring{GameState::habitCapacity};
    RandomSource random;
    Schedule schedule;
    SoundControl sounds;
    // Calls for the player at the house clock's moments; the rules never read it.
    PetCalls calls;

    GameWindow& window() { return window_; }
    const Clock& clock() const { return clock_; }

    // The main window's creation.
    void FormCreate();

    // Timer handlers.
    void generatorTimer() { thinking_.generatorTimer(); }
    void walkTimer() { walking_.walkTimer(); }
    void animeTimer() { animation_.animeTimer(); }
    void timeTimer() { houseClock_.timeTimer(); }
    // The `time` timer's handler: the house clock's tick, then the save the game writes on its
    // own through the attached files, so a killed game or a power cut loses at most one tick.
    void timeTimerThenSave();
    void kompaTimer() { activities_.tick(zone::kompa); }
    void runTimer() { activities_.tick(zone::run); }
    void readTimer() { activities_.tick(zone::read); }
    void sonTimer() { activities_.tick(zone::son); }
    void telTimer() { activities_.tick(zone::tel); }
    void eatTimer() { activities_.tick(zone::eat); }
    void swimTimer() { activities_.tick(zone::swim); }
    void pispisTimer() { activities_.tick(zone::pispis); }
    void sadoogorodTimer() { activities_.tick(zone::sadoogorod); }
    // The tick of the given zone's activity (any zone but the stairs), as its timer runs it.
    void activityTick(int32_t zone) { activities_.tick(zone); }

    // Input handlers of the main window.
    void FormClick() { input_.FormClick(); }
    void FormMouseMove(int32_t x, int32_t y) { input_.FormMouseMove(x, y); }
    void goodClick() { input_.goodClick(); }
    void badClick() { input_.badClick(); }
    void newgame1Click() { state.resetForNewGame(); }
    void save1Click() { schedule.enable(TimerId::save); }
    void load1Click() { schedule.enable(TimerId::load); }

    // Switches off the generator, the walk and every activity timer but the given zone's.
    void stopOtherActivities(std::optional<int32_t> except);
    void drawScene();
    // False when the house could not be opened (the window is then closing).
    bool openHouse(int32_t n, bool atLoad);

    int32_t mouseX() const { return input_.mouseX(); }
    int32_t mouseY() const { return input_.mouseY(); }

private:
    GameWindow& window_;
    const Clock& clock_;
    HouseOpener* houses_ = nullptr;
    FileSequences* files_ = nullptr;

    ThoughtGenerator thinking_{*this};
    Walker walking_{*this};
    Activities activities_{*this};
    HouseClock houseClock_{*this};
    Animation animation_{*this};
    PlayerInput input_{*this};
};

}  // namespace zibbo
