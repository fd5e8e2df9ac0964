#pragma once

#include <QImage>
#include <QMap>
#include <QString>

#include <vector>

// A review sheet: every pet picture and bubble enlarged on a checkerboard (where the see-through
// colour would let the house show), and every house with its zones, floor lines, stairs column
// and the pet drawn on each activity spot.
class ContactSheet {
public:
    static constexpr int enlarge = 4;

    // `sprites` maps a picture name to the 8-bit picture exactly as written to anim/.
    static QImage compose(const QMap<QString, QImage>& sprites, const std::vector<QImage>& houses);
};
