#pragma once

#include <QImage>
#include <QString>

#include "FolderChecker.h"

namespace zibbo::check {

// A house picture with what the game knows of it drawn over: each zone's walking band, the
// floor lines, the stairs column and the spots where the pet arrives and does its activity.
class HouseOverlay {
public:
    // A null image when the house has no readable picture or no complete map.
    static QImage draw(const CheckedHouse& house);
    // The file name for a house's overlay: "house2-cottage.png" for house 2 drawn on cottage.bmp.
    static QString fileName(const CheckedHouse& house);
};

}  // namespace zibbo::check
