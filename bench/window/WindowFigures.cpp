// Plays the real game in a copy of the default folder and prints figures of the window side:
// the time from exec to the first painted scene, the median time of one scene drawing, and the
// peak memory after a while of play.
//
// Usage: window-figures GAME_FOLDER [SECONDS]

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "ui/ClientArea.h"
#include "ui/QtErrorReporter.h"

namespace fs = std::filesystem;

namespace {

constexpr int warmUpMs = 5'000;

// Milliseconds since this process was started by exec, from the kernel's own record.
double msSinceExec() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field;  // field 22: start time in clock ticks since boot
    const double startedMs = std::stod(field) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6 -
           startedMs;
}

long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: window-figures GAME_FOLDER [SECONDS]\n";
        return 2;
    }
    const int seconds = argc > 2 ? std::stoi(argv[2]) : 60;
    const fs::path folder =
        fs::temp_directory_path() / ("window-figures-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::copy(argv[1], folder, fs::copy_options::recursive);

    const double appReadyMs = msSinceExec();
    zibbo::QtErrorReporter errors;
    std::ostringstream diagnostics;
    zibbo::GameApp game(folder, errors, diagnostics);
    const double windowsCreatedMs = msSinceExec();
    double firstSceneMs = -1;
    QObject::connect(&game.mainWindow().clientArea(), &zibbo::ClientArea::scenePainted,
                     [&firstSceneMs] {
                         if (firstSceneMs < 0) firstSceneMs = msSinceExec();
                     });
    game.start();

    double cpuAtStart = 0;
    // From a few seconds in: the music has been decoded and the game runs as it will for hours.
    QTimer::singleShot(warmUpMs, [&] { cpuAtStart = cpuSeconds(); });
    QTimer::singleShot(warmUpMs + seconds * 1'000, [&] {
        const double cpu = cpuSeconds() - cpuAtStart;
        // One scene drawing as the animation does it, timed alone.
        zibbo::Tgamepole& window = game.mainWindow();
        const zibbo::GameState& s = game.simulation().state;
        std::vector<double> micros;
        QElapsedTimer timer;
        for (int i = 0; i < 2'000; ++i) {
            timer.start();
            window.drawScene(s.petX, s.petY);
            micros.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
        }
        std::sort(micros.begin(), micros.end());
        std::printf("play_seconds: %d\n", seconds);
        std::printf("game_cpu_seconds: %.3f\n", cpu);
        std::printf("qt_ready_ms_after_exec: %.0f\n", appReadyMs);
        std::printf("windows_created_ms_after_exec: %.0f\n", windowsCreatedMs);
        std::printf("first_scene_ms_after_exec: %.0f\n", firstSceneMs);
        std::printf("draw_scene_median_us: %.1f\n", micros[micros.size() / 2]);
        std::printf("draw_scene_p99_us: %.1f\n", micros[micros.size() * 99 / 100]);
        std::printf("peak_memory_mb: %.1f\n", static_cast<double>(peakMemoryKb()) / 1024.0);
        std::fflush(stdout);
        game.mainWindow().close();
        QApplication::quit();
    });
    app.exec();
    fs::remove_all(folder);
    return 0;
}
