#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <filesystem>
#include <iostream>

#include "core/Clock.h"
#include "core/Simulation.h"
#include "files/GameFiles.h"
#include "files/GameFolder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SdlMediaPlayer.h"
#include "ui/QtErrorReporter.h"
#include "ui/ScheduleWaker.h"
#include "ui/TerminationSignals.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"
#include "ui/Unit6.h"
#include "ui/Unit7.h"
#include "ui/unit2.h"

using namespace zibbo;

namespace {

// The game is its working folder: the data is read from it and the save written into it.
int play(QApplication& app, QtErrorReporter& errors) {
    SystemClock clock;
    const GameFolder folder(std::filesystem::current_path());
    AudioDevice audio;
    SdlMediaPlayer sound(audio, folder);
    SdlMediaPlayer music(audio, folder);

    Tgamepole gamepole(folder, sound, music);
    Simulation sim(gamepole, clock, errors, std::cerr);
    GameFiles files(sim, folder, std::cerr);
    ScheduleWaker waker(sim.schedule, clock);
    gamepole.attach(sim, files, waker);
    gamepole.FormCreate();

    Tstatistic statistic(sim);
    Tmenu menu(sim, files);
    Tgameover gameover(folder, errors);
    Tnewgame newgame(folder, errors, &gamepole);
    Tabout about;
    Thelp help(folder);
    gamepole.setSecondaryWindows({&statistic, &menu, &gameover, &about, &help});

    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::requested, &gamepole, [&gamepole] { gamepole.close(); });
    QObject::connect(&gamepole, &Tgamepole::closed, &app, &QApplication::quit, Qt::QueuedConnection);

    gamepole.show();
    statistic.show();
    waker.rearm();
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZIBBO NUFFI"));
    QApplication::setDesktopFileName(QStringLiteral("zibbo-nuffi"));
    QApplication::setQuitOnLastWindowClosed(false);
    QtErrorReporter errors;
    try {
        play(app, errors);
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("ZIBBO NUFFI"), QString::fromStdString(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QStringLiteral("ZIBBO NUFFI"), QString());
    }
    return 0;
}
