#include "app/GameApp.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <cstdlib>

#include "ui/PetFace.h"

namespace zibbo {

GameApp::GameApp(const std::filesystem::path& folder, ErrorReporter& errors,
                 std::ostream& diagnostics)
    : diagnostics_(diagnostics),
      folder_(folder),
      sound_(audio_, folder_),
      music_(audio_, folder_),
      gamepole_(folder_, sound_, music_),
      sim_(gamepole_, clock_, errors, diagnostics),
      files_(sim_, folder_, diagnostics),
      waker_(sim_.schedule, clock_),
      saveNotices_(&gamepole_) {
    files_.setNotices(&saveNotices_);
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
    QObject::connect(&termination_, &TerminationSignals::requested, &gamepole_, [this] {
        gamepole_.endSession();
        if (files_.closeSaveFailed())
            diagnostics_ << "zibbo-nuffi: the game ends without its last progress: "
                         << GameFiles::saveFileName
                         << " cannot be written, and holds the last save that could" << std::endl;
    });

    notifier_ = std::make_unique<DesktopNotifier>(QDBusConnection::sessionBus(),
                                                  PetFace::image(PetFace::notificationSize, false),
                                                  QGuiApplication::desktopFileName());
    QObject::connect(notifier_.get(), &DesktopNotifier::raiseRequested, &gamepole_,
                     &Tgamepole::bringToFront);
    sim_.calls.setCaller(notifier_.get());
    saveNotices_.setNotifier(notifier_.get());
}

GameApp::~GameApp() {
    // The game has saved; its sound is silenced now rather than drained.
    audio_.leaveForExit();
    sim_.calls.setCaller(nullptr);
    saveNotices_.setNotifier(nullptr);
    files_.setNotices(nullptr);
}

int GameApp::exitStatus() const {
    return files_.fileStop() || files_.closeSaveFailed() ? EXIT_FAILURE : EXIT_SUCCESS;
}

void GameApp::start() {
    gamepole_.show();
    statistic_->show();
    tray_ = std::make_unique<PetTrayIcon>(gamepole_);
    waker_.rearm();
}

}  // namespace zibbo
