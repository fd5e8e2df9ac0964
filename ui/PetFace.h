#pragma once

#include <QIcon>
#include <QImage>

namespace zibbo {

// The pet's face, drawn by the generator and built into the game, for the tray and the
// notifications: the desktop icon's face, and the same face grey and red for an alarm.
class PetFace {
public:
    static constexpr int notificationSize = 64;  // pixels

    static QIcon icon(bool alarm);
    static QImage image(int size, bool alarm);  // null when the game was built without it
};

}  // namespace zibbo
