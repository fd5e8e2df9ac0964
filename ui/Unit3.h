#pragma once

#include <QWidget>

class QLabel;
class QScrollBar;

namespace zibbo {

class GameFiles;
class Simulation;

// The map selection window `menu`: how many houses are open, and a scroll bar that moves the
// pet to any of them. Picking a house asks for a save and then a load; the load does the move.
class Tmenu : public QWidget {
    Q_OBJECT

public:
    Tmenu(Simulation& sim, GameFiles& files, QWidget* parent = nullptr);

    // Runs each time the window becomes visible: offers the houses open at this moment.
    void FormShow();
    // Runs on every change of the bar's position, the player's or FormShow's.
    void scrolChange();

    QScrollBar& scrol() const { return *scrol_; }
    QLabel& current() const { return *current_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Simulation& sim_;
    GameFiles& files_;
    QLabel* current_;
    QScrollBar* scrol_;
};

}  // namespace zibbo
