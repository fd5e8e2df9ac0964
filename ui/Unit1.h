#pragma once

#include <QAccessible>
#include <QImage>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "core/GameWindow.h"
#include "ui/QtPictureHolder.h"
#include "ui/WidgetControl.h"

class QAction;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace zibbo {

class ClientArea;
class GameFiles;
class GameFolder;
class ScheduleWaker;
class Simulation;

// The windows the main window's menu and the game show.
struct SecondaryWindows {
    QWidget* statistic = nullptr;
    QWidget* menu = nullptr;
    QWidget* gameover = nullptr;
    QWidget* about = nullptr;
    QWidget* help = nullptr;
};

// The main window: the house with the pet and its bubble, the praise and scold buttons, the
// countdown and alarm labels and the menu. It is a view of the simulation: every event goes to
// the simulation's handlers, and the game's values live there, not here.
class Tgamepole final : public QMainWindow, public GameWindow {
    Q_OBJECT
public:
    Tgamepole(const GameFolder& folder, MediaPlayer& sound, MediaPlayer& music,
              QWidget* parent = nullptr);
    ~Tgamepole() override;

    // Connects the window to the game it shows, and sizes the window and its labels to
    // their text.
    void attach(Simulation& sim, GameFiles& files, ScheduleWaker& waker);
    // The windows the menu and the game show; each closes with Escape.
    void setSecondaryWindows(const SecondaryWindows& windows);
    // The creation steps: the off-screen bitmap, then the simulation's own.
    void FormCreate();

    PictureHolder& Image1() override { return house_; }
    PictureHolder& zibbo() override { return pet_; }
    PictureHolder& mind() override { return bubble_; }
    Control& good() override { return goodControl_; }
    Control& bad() override { return badControl_; }
    Control& alarm() override { return alarmControl_; }
    void setTimesText(const std::string& text) override;
    void setCaption(const std::string& caption) override;
    void setWidth(int32_t width) override;
    void close() override { QMainWindow::close(); }
    void showGameOver() override;
    void setPointerHidden(bool hidden) override;
    void drawScene(int32_t petX, int32_t petY) override;
    MediaPlayer& sound() override { return sound_; }
    MediaPlayer& music() override { return music_; }

    // The off-screen bitmap as the last drawing left it.
    const QImage& offscreen() const { return offscreen_; }
    ClientArea& clientArea() { return *client_; }
    QPushButton& goodButton() { return *good_; }
    QPushButton& badButton() { return *bad_; }
    QLabel& timesLabel() { return *times_; }
    QLabel& alarmLabel() { return *alarm_; }
    // "осталось до нового дома", the caption the countdown stands after.
    QString countdownCaption() const;

    // Shows the window, restored if it was minimised, above the others and active: the player
    // asked for it from the tray or from a notification.
    void bringToFront();

    // The session ends (logout, SIGTERM): the window closes with its save and asks nothing.
    void endSession();

    // From the client area.
    void clientMouseMove(int x, int y);
    void clientClick();
    // A key pressed over the house: false when it stands for nothing there. The keys stand for
    // the mouse and go to the same handlers: a move to a zone's point, a click, the buttons.
    bool clientKey(const QKeyEvent& event);

signals:
    // The window has closed and its close-time save has run: the program ends.
    void closed();
    // The countdown label shows a new text.
    void timesTextChanged();
    // The scene's accessible name or description changed, and assistive technology was told.
    void sceneTold(QAccessible::Event change);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenu();
    void fitToText();
    // Runs a handler as the game runs every event: an error ends it and is reported.
    void handle(const std::function<void()>& handler);
    void showWindow(QWidget* window);
    // Tells assistive technology what the scene now shows.
    void tellAssistiveTechnology();
    void followActivation();

    const GameFolder& folder_;
    MediaPlayer& sound_;
    MediaPlayer& music_;
    Simulation* sim_ = nullptr;
    GameFiles* files_ = nullptr;
    ScheduleWaker* waker_ = nullptr;
    SecondaryWindows windows_;
    bool closing_ = false;
    bool sessionEnding_ = false;

    ClientArea* client_;
    QPushButton* good_;
    QPushButton* bad_;
    QLabel* label1_;
    QLabel* times_;
    QLabel* alarm_;
    WidgetControl goodControl_;
    WidgetControl badControl_;
    WidgetControl alarmControl_;
    QtPictureHolder house_;
    QtPictureHolder pet_;
    QtPictureHolder bubble_;
    QImage offscreen_;

    // A picture as a drawing put it in the off-screen bitmap: which picture (its cache key),
    // where its top-left went, and its size.
    struct DrawnPicture {
        qint64 key = 0;
        int32_t left = 0;
        int32_t top = 0;
        QSize size;
        bool operator==(const DrawnPicture&) const = default;
    };
    // What the bitmap holds after the last drawing over a house picture, so that the next one
    // redraws only where the pet or its bubble was or now is. Empty when the next drawing must
    // start from the whole house.
    struct DrawnScene {
        qint64 houseKey = 0;
        DrawnPicture pet;
        DrawnPicture bubble;
    };
    std::optional<DrawnScene> drawn_;
};

}  // namespace zibbo
