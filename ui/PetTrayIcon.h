#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

namespace zibbo {

class Tgamepole;

// The pet in the desktop's tray: its face (red while the pet is in alarm), a tooltip with the
// caption and the countdown, a click that brings the main window to the front, and a menu to
// show it ("показать") or to quit ("выйти"). Quitting closes the main window as its own close
// button does, so the game saves. Without a tray on the desktop nothing shows; Qt adds the icon if
// one appears.
class PetTrayIcon final : public QObject {
    Q_OBJECT
public:
    explicit PetTrayIcon(Tgamepole& window, QObject* parent = nullptr);

    bool showsAlarm() const { return alarm_; }
    QSystemTrayIcon& tray() { return tray_; }
    QMenu& menu() { return menu_; }

private:
    // Follows what the main window shows: its caption and its countdown.
    void follow();

    Tgamepole& window_;
    QIcon plain_;
    QIcon alarmFace_;
    QMenu menu_;
    QSystemTrayIcon tray_;
    bool alarm_ = false;
};

}  // namespace zibbo
