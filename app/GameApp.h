#pragma once

#include <QObject>
#include <memory>
#include <ostream>

#include "core/Clock.h"
#include "core/Simulation.h"
#include "files/GameFiles.h"
#include "files/GameFolder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlMediaPlayer.h"
#include "ui/DesktopNotifier.h"
#include "ui/PetTrayIcon.h"
#include "ui/SaveNotices.h"
#include "ui/ScheduleWaker.h"
#include "ui/TerminationSignals.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/unit2.h"

namespace zibbo {

class ErrorReporter;

// The whole game, wired: the seven windows in their order, the simulation behind the main
// window, its files and its sound. The game folder is the working folder.
class GameApp {
public:
    GameApp(const std::filesystem::path& folder, ErrorReporter& errors, std::ostream& diagnostics);
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    ~GameApp();

    // Shows the main and statistics windows and lets the timers run.
    void start();

    Tgamepole& mainWindow() { return gamepole_; }
    // What the program ends with once the main window has closed: a failure when a file of
    // the game closed it, or when the game could not be saved as it closed.
    int exitStatus() const;
    Simulation& simulation() { return sim_; }

private:
    std::ostream& diagnostics_;
    SystemClock clock_;
    GameFolder folder_;
    AudioDevice audio_;
    SdlMediaPlayer sound_;
    SdlMediaPlayer music_;
    Tgamepole gamepole_;
    Simulation sim_;
    GameFiles files_;
    ScheduleWaker waker_;
    SaveNotices saveNotices_;
    // Created after the main window's creation handler has run.
    std::unique_ptr<Tstatistic> statistic_;
    std::unique_ptr<Tmenu> menu_;
    std::unique_ptr<Tgameover> gameover_;
    std::unique_ptr<Tnewgame> newgame_;
    std::unique_ptr<Tabout> about_;
    std::unique_ptr<Thelp> help_;
    TerminationSignals termination_;
    // The pet calls the player from the desktop's notifications and tray.
    std::unique_ptr<DesktopNotifier> notifier_;
    std::unique_ptr<PetTrayIcon> tray_;
};

}  // namespace zibbo
