// The yardstick for the game's figures: a bare Qt Widgets program with two windows, as the game
// opens at start, and one 1 ms timer, as the game's thinking asked for. It prints the time from
// exec to its first paint and, over the same span as the game, its wake-ups, CPU and memory.
//
// Usage: bare-timer [WARM_UP_SECONDS SECONDS]   (0 seconds: quit after the first paint)
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string>

#include "ProcessFigures.h"

namespace {

class Window final : public QWidget {
public:
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (painted) return;
        painted = true;
        std::printf("bare_first_paint_ms_after_exec: %.0f\n", benchfigures::msSinceExec());
        std::fflush(stdout);
        if (quitAfterPaint) QTimer::singleShot(0, qApp, &QApplication::quit);
    }

public:
    bool quitAfterPaint = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::printf("bare_qt_ready_ms_after_exec: %.0f\n", benchfigures::msSinceExec());
    const int warmUp = argc > 1 ? std::stoi(argv[1]) : 5;
    const int seconds = argc > 2 ? std::stoi(argv[2]) : 60;
    Window main;
    main.resize(727, 463);
    main.quitAfterPaint = seconds == 0;
    QWidget second;
    second.resize(300, 300);
    main.show();
    second.show();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    long long ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1);

    benchfigures::Sample from;
    if (seconds > 0) {
        QTimer::singleShot(warmUp * 1000, [&] { from = benchfigures::Sample::take(); });
        QTimer::singleShot((warmUp + seconds) * 1000, [&] {
            benchfigures::printSpan("bare", from, benchfigures::Sample::take(), false);
            QApplication::quit();
        });
    }
    return app.exec();
}
