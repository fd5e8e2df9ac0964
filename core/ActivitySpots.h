#pragma once

#include <cstdint>
#include <optional>

#include "core/Spot.h"
#include "core/ZoneTable.h"

namespace zibbo {

// Where the pet is put in one zone, each computed from the zone's own extent.
struct ActivitySpot {
    std::optional<Spot> arrival;  // by the walk's arrival; none: the pet stays where it arrived
    Spot tick;                    // by every tick of the zone's activity
    std::optional<Spot> drawn;    // by the animation before drawing the activity's own pose
    bool endsOnFloor = false;     // the activity's end puts the pet back on the floor line
};

// The pet's spots in every zone but the stairs: the one table that walking, the activities,
// the animation and the pictures drawn for the default houses read.
class ActivitySpots {
public:
    // Throws std::out_of_range for the stairs and for anything that is not a zone.
    static const ActivitySpot& of(int32_t zone);

    // Where the pet is seen while it does the zone's activity, having walked in to arrivedX on
    // the floor line: where no spot sets x, arrivedX stays.
    static Point seenAt(int32_t zone, const Zone& place, int32_t arrivedX);
    // Where the pet stands once that activity has ended by its own rule.
    static Point afterEnd(int32_t zone, const Zone& place, int32_t arrivedX);
};

}  // namespace zibbo
