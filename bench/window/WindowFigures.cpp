// Plays the real game, wired as the game's main() wires it, and prints its figures: the time
// from exec to the first painted scene with the steps before it, its wake-ups of every thread,
// CPU and memory over a span of play, and the time of one scene drawing, unchanged and with the
// pet moving.
//
// Usage: window-figures GAME_FOLDER [WARM_UP_SECONDS SECONDS]
//        (0 seconds: quit after the first scene; the folder is played in, so pass a copy)

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessFigures.h"
#include "app/GameApp.h"
#include "core/GameTitle.h"
#include "core/Wrapping.h"
#include "ui/ClientArea.h"
#include "ui/QtErrorReporter.h"

using benchfigures::msSinceExec;

namespace {

void printMs(const char* what, double ms) {
    std::printf("game_%s_ms_after_exec: %.0f\n", what, ms);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(zibbo::gameTitle));
    QApplication::setDesktopFileName(QStringLiteral("zibbo-nuffi"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2) {
        std::cerr << "usage: window-figures GAME_FOLDER [WARM_UP_SECONDS SECONDS]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int warmUp = argc > 2 ? std::stoi(argv[2]) : 5;
    const int seconds = argc > 3 ? std::stoi(argv[3]) : 60;

    const double qtReadyMs = msSinceExec();
    zibbo::QtErrorReporter errors;
    std::ostringstream diagnostics;
    zibbo::GameApp game(folder, errors, diagnostics);
    const double windowsCreatedMs = msSinceExec();
    double firstLoadDoneMs = -1;
    double firstAnimeTickMs = -1;
    game.simulation().schedule.setTickObserver([&](zibbo::TimerId id) {
        if (id == zibbo::TimerId::load && firstLoadDoneMs < 0) firstLoadDoneMs = msSinceExec();
        if (id == zibbo::TimerId::anime && firstAnimeTickMs < 0) firstAnimeTickMs = msSinceExec();
    });
    double firstSceneMs = -1;
    auto printStart = [&] {
        printMs("qt_ready", qtReadyMs);
        printMs("windows_created", windowsCreatedMs);
        printMs("first_load_done", firstLoadDoneMs);
        printMs("first_anime_tick", firstAnimeTickMs);
        printMs("first_scene", firstSceneMs);
        std::fflush(stdout);
    };
    QObject::connect(&game.mainWindow().clientArea(), &zibbo::ClientArea::scenePainted, [&] {
        if (firstSceneMs >= 0) return;
        firstSceneMs = msSinceExec();
        if (seconds == 0) {
            printStart();
            game.mainWindow().close();
            QApplication::quit();
        }
    });
    game.start();

    benchfigures::Sample from;
    QTimer::singleShot(warmUp * 1000, [&] { from = benchfigures::Sample::take(); });
    if (seconds > 0) {
        QTimer::singleShot((warmUp + seconds) * 1000, [&] {
            benchfigures::printSpan("game", from, benchfigures::Sample::take(), true);
            printStart();
            // One scene drawing as the animation does it, timed alone, after the span: the same
            // scene again, then the pet stepping a pixel to and fro, as it does when walking.
            zibbo::Tgamepole& window = game.mainWindow();
            const zibbo::GameState& s = game.simulation().state;
            const auto timeDrawing = [&](const char* what, int32_t step) {
                std::vector<double> micros;
                QElapsedTimer timer;
                for (int i = 0; i < 2'000; ++i) {
                    timer.start();
                    window.drawScene(zibbo::wrappingAdd(s.petX, (i % 2) * step), s.petY);
                    micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
                }
                std::sort(micros.begin(), micros.end());
                std::printf("game_draw_scene%s_median_us: %.1f\n", what, micros[micros.size() / 2]);
                std::printf("game_draw_scene%s_p99_us: %.1f\n", what,
                            micros[micros.size() * 99 / 100]);
            };
            timeDrawing("", 0);
            timeDrawing("_pet_moving", 1);
            const std::string errorText = diagnostics.str();
            if (!errorText.empty()) std::printf("game_diagnostics: %s", errorText.c_str());
            std::fflush(stdout);
            game.mainWindow().close();
            QApplication::quit();
        });
    }
    app.exec();
    return 0;
}
