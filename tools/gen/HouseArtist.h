#pragma once

#include "HouseCatalog.h"

#include <QImage>

// Paints a house picture from its description: walls, floors and roof around the zones, the stairs
// in the stairs column, and each zone's furniture placed where the game puts the pet for that
// activity, so the pet always lands on the bed, the seat, the bath or the toilet drawn for it.
class HouseArtist {
public:
    static QImage draw(const HouseDescription& house);

    // Picture-space x range the furniture of a zone covers (used to keep windows clear of it).
    struct Span {
        int left;
        int right;
    };
    static Span furnitureSpan(int32_t kind, const Zone& zone);
    // Centre x of the ladder drawn for a stairs column.
    static int ladderCentre(const Zone& stairs);
    static constexpr int ladderHalfWidth = 14;  // pixels from the centre to each rail
};
