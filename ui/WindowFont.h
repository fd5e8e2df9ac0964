#pragma once

#include <QFont>

namespace zibbo {

// The windows' font: the classic small sans serif where it exists, else DejaVu Sans, which has
// Cyrillic letters and ships with the game's dependencies.
class WindowFont {
public:
    static constexpr int defaultPixels = 11;  // character height in pixels

    static QFont ofPixels(int pixels = defaultPixels);
};

}  // namespace zibbo
