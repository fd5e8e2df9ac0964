#include "app/GameApp.h"

#include <QDBusConnection>
#include <QGuiApplication>

#include "ui/PetFace.h"

namespace zibbo {

GameApp::GameApp(const std::filesystem::path& folder, ErrorReporter& errors,
                 std::ostream& diagnostics)
    : folder_(folder),
      sound_(audio_, folder_),
      music_(audio_, folder_),
      gamepole_(folder_, sound_, music_),
      sim_(gamepole_, clock_, errors, diagnostics),
      files_(sim_, folder_, diagnostics),
      waker_(sim_.schedule, clock_) {
    // The main window exists and the timers run: the sound system's start-up, the fonts' and
    // the other windows' now share the wait for the first animation tick, which the first
    // load's music waits for at most.
    audio_.openInBackground();
    gamepole_.attach(sim_, files_, waker_);
    gamepole_.FormCreate();
    statistic_ = std::make_unique<Tstatistic>(sim_);
    menu_ = std::make_unique<Tmenu>(sim_, files_);
    gameover_ = std::make_unique<Tgameover>(folder_, errors);
    newgame_ = std::make_unique<Tnewgame>(folder_, errors, &gamepole_);
    about_ = std::make_unique<Tabout>();
    help_ = std::make_unique<Thelp>(folder_);
    gamepole_.setSecondaryWindows(
        {statistic_.get(), menu_.get(), gameover_.get(), about_.get(), help_.get()});
    QObject::connect(&termination_, &TerminationSignals::requested, &gamepole_,
                     [this] { gamepole_.close(); });

    notifier_ = std::make_unique<DesktopNotifier>(QDBusConnection::sessionBus(),
                                                  PetFace::image(PetFace::notificationSize, false),
                                                  QGuiApplication::desktopFileName());
    QObject::connect(notifier_.get(), &DesktopNotifier::raiseRequested, &gamepole_,
                     &Tgamepole::bringToFront);
    sim_.calls.setCaller(notifier_.get());
}

GameApp::~GameApp() { sim_.calls.setCaller(nullptr); }

void GameApp::start() {
    gamepole_.show();
    statistic_->show();
    tray_ = std::make_unique<PetTrayIcon>(gamepole_);
    waker_.rearm();
}

}  // namespace zibbo
