#include "ui/KeyboardPlay.h"

#include <QKeyEvent>

namespace zibbo {

namespace {

// X and Wayland number the keys of the top row from 10: the digits 1 to 9, then 0, minus and
// equals, whatever the layout writes on them.
constexpr quint32 firstDigitKeycode = 10;
constexpr quint32 zeroKeycode = 19;
constexpr quint32 minusKeycode = 20;
constexpr quint32 equalsKeycode = 21;

}  // namespace

PlayKey playKey(const QKeyEvent& event) {
    using Kind = PlayKey::Kind;
    using Direction = KeyZones::Direction;
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return {Kind::zone, key - Qt::Key_0};
    switch (key) {
        case Qt::Key_Left:
            return {Kind::step, 0, Direction::left};
        case Qt::Key_Right:
            return {Kind::step, 0, Direction::right};
        case Qt::Key_Up:
            return {Kind::step, 0, Direction::up};
        case Qt::Key_Down:
            return {Kind::step, 0, Direction::down};
        default:
            break;
    }
    // A click is one press: a held key does not click again and again.
    if (event.isAutoRepeat()) return {};
    switch (key) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return {Kind::pickUpOrDrop};
        case Qt::Key_Escape:
            return {Kind::dropOutside};
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return {Kind::praise};
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return {Kind::scold};
        default:
            break;
    }
    // The layout writes no digit or sign on the key: its place says which it is.
    const quint32 code = event.nativeScanCode();
    if (code >= firstDigitKeycode && code < zeroKeycode)
        return {Kind::zone, static_cast<int32_t>(code - firstDigitKeycode + 1)};
    if (code == zeroKeycode) return {Kind::zone, 0};
    if (code == minusKeycode) return {Kind::scold};
    if (code == equalsKeycode) return {Kind::praise};
    return {};
}

}  // namespace zibbo
