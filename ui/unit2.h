#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QWidget>

#include "core/GameState.h"
#include "core/StatisticsView.h"

class QPlainTextEdit;
class QProgressBar;

namespace zibbo {

class Simulation;
class TabbedNotebook;

// The statistics window `statistic`: one page per need with a bar for the need and one for its
// habit, and a page of remarks on the habits that have grown strong. It only displays.
class Tstatistic : public QWidget, public StatisticsView {
    Q_OBJECT

public:
    static constexpr int pageCount = 11;
    static constexpr int tabsPerRow = 10;
    static constexpr int startPage = 4;     // "чистота"
    static constexpr int remarksPage = 10;  // "привычки"
    static constexpr int needBarMax = 100;
    static constexpr int habitBarMax = 121;
    static constexpr int remarkAbove = 100;  // a habit bar past this earns its remark

    // Becomes the simulation's statistics view, shown on every tick of `Timer1`.
    explicit Tstatistic(Simulation& sim, QWidget* parent = nullptr);
    ~Tstatistic() override;

    // Shows every need and habit on its bar.
    void Timer1Timer() override;
    // Rebuilds the remarks from the habit bars as they were last shown.
    void tabClick();
    void privichkiChange() {}

    int64_t afterRealTick(int64_t nextDueMs, int64_t periodMs) override;
    std::optional<int64_t> repeatsBeforeMs(int64_t nowMs) const override;
    void repeat(int64_t) override {}
    bool endsAtOtherEvents() const override { return false; }

private:
    struct Bars {
        QProgressBar* need = nullptr;
        QProgressBar* habit = nullptr;
    };

    QWidget* makeNeedPage(int page);

    Simulation& sim_;
    TabbedNotebook* tab_;
    std::array<Bars, GameState::needCount> bars_{};          // by page
    std::array<int32_t, 2 * GameState::needCount> shown_{};  // the values last put on the bars
    QPlainTextEdit* privichki_;
};

}  // namespace zibbo
