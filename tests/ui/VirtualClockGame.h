/*
 * Builds a whole game for a test: a folder of small game files, the simulation, the main window
 * over it and players without sound. Constructing the game writes the files, connects the parts,
 * creates and shows the window and then runs the first 100 virtual milliseconds. After that a test
 * sends input to the window's client area and advances the clock itself.
 */
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <sstream>
#include <string>

#include "core/Clock.h"
#include "core/Simulation.h"
#include "files/FixtureFolder.h"
#include "files/GameFiles.h"
#include "files/GameFolder.h"
#include "headless/HeadlessMediaPlayer.h"
#include "headless/RecordingErrorReporter.h"
#include "ui/ClientArea.h"
#include "ui/ScheduleWaker.h"
#include "ui/Unit1.h"

namespace zibbo::test {

// A house 660 wide with the first house's zones, every picture the pet asks for, and a save.
inline void writeHouse(const FixtureFolder& folder) {
    folder.writeBitmap("maps/house1.bmp", 660, 417);
    folder.write("config.cfg", "0\nmaps\\house1.map maps\\house1.bmp music\\house1.ogg\n");
    // Ten zones, each written as y, x1, x2: the first lies at y 95 and spans x 8 to 120.
    folder.write("maps/house1.map",
                 "95 8 120 95 290 330 95 175 215 215 370 385 215 5 144 215 230 330 330 4 170 "
                 "330 225 290 330 327 337 330 450 595");
    // Despite its name, this is the save, a text file of numbers separated by spaces.
    folder.write("MCI32.dll",
                 "50 50 50 50 50 50 50 50 50 50 1 1 1 1 1 1 1 1 1 1 330 335 1 1 420 3");
    // Each cycle has frames 0 to 3, such as walkr0.bmp to walkr3.bmp, while the poses below are
    // single pictures without a number.
    for (const char* cycle : {"walkr", "walkl", "walku", "walkd", "standf", "standr", "swim"}) {
        for (int frame = 0; frame < 4; ++frame)
            folder.writeBitmap("anim/" + std::string(cycle) + std::to_string(frame) + ".bmp", 40,
                               41);
    }
    for (const char* pose : {"son", "seet1", "seetf"})
        folder.writeBitmap("anim/" + std::string(pose) + ".bmp", 40, 41);
    for (const char* bubble : {"mindkomp", "mindsleep", "mindtv", "mindeat", "mindtoilet",
                               "mindread", "mindbath", "mindfun", "mindpower"})
        folder.writeBitmap("anim/" + std::string(bubble) + ".bmp", 53, 40);
}

// One game in its own folder on a virtual clock: the main window over the simulation, the time
// stepped by the test so that two games run the same.
struct Game {
    // The members are already built when this body runs, but the files must be in place before
    // FormCreate starts the game. The window is also constructed before the simulation, so it
    // receives it here through attach.
    Game() {
        writeHouse(fixture);
        window.attach(sim, files, waker);
        waker.stop();  // the test steps the time
        window.FormCreate();
        window.show();
        runFor(100);
    }

    // The end time is absolute: the first call, made by the constructor, runs towards
    // 1'700'000'100.
    void runFor(int64_t ms) { runVirtualTime(sim.schedule, clock, clock.nowMs() + ms); }

    // Events are sent, not posted, so the press and the release have both been handled when this
    // returns.
    void key(int qtKey, quint32 scanCode = 0) {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, scanCode, 0, 0);
        QApplication::sendEvent(&window.clientArea(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, scanCode, 0, 0);
        QApplication::sendEvent(&window.clientArea(), &release);
    }
    void mouseMove(int x, int y) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y),
                         window.clientArea().mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&window.clientArea(), &move);
    }
    // Clicks where the simulation currently holds the mouse, not at a point chosen by the caller.
    void click() {
        const QPoint at(sim.mouseX(), sim.mouseY());
        QTest::mousePress(&window.clientArea(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(&window.clientArea(), Qt::LeftButton, {}, at);
    }

    // The declaration order is the construction order, and later members are built from earlier
    // ones: the folder from the fixture, the window from the folder and players, the simulation
    // from the window. Destruction runs in reverse, so keep this order when adding members.
    FixtureFolder fixture;
    GameFolder folder{fixture.path()};
    VirtualClock clock{1'700'000'000};
    HeadlessMediaPlayer sound{folder, clock};
    HeadlessMediaPlayer music{folder, clock};
    RecordingErrorReporter errors;
    std::ostringstream diagnostics;
    Tgamepole window{folder, sound, music};
    Simulation sim{window, clock, errors, diagnostics};
    GameFiles files{sim, folder, diagnostics};
    ScheduleWaker waker{sim.schedule, clock};
};

}  // namespace zibbo::test
