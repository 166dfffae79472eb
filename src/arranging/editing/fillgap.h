#pragma once

#include "arranging/arrangement.h"

#include <functional>
#include <optional>

namespace arranging::editing {

/// Where filling a gap looks on each day it tries.
enum class FillFrom {
    ByClock,   // at each day, by the clock's second: odd, the last period down to 5; even, periods 1 up to 4
    Afternoon, // the last period down to 5
    Morning,   // periods 1 up to 5
};

/// A lesson of another day that can fill an empty period of its class.
struct GapFill {
    Lesson lesson;
    Slot from;
    Slot to;
};

/// Looks through the class's other days for a single lesson that may fill the empty slot: not half of a double
/// period, not a split class nor one of its halves, a lesson the class does not already have on that day, whose
/// teacher and room (if it has one) are free there. The days are tried busiest first (the class's own occupied
/// periods, a tie to the later day; see orderDaysByFreeCount), and within a day the periods as `from` says.
/// Nothing when the slot is not free or no lesson fits.
std::optional<GapFill> findGapFill(const Arrangement& week, int classIndex, Slot target, FillFrom from,
                                   const std::function<int()>& clockSecond);

/// Moves the lesson into the gap on every side. Run inside runEdit; throws EditRefused when it cannot.
void fillGap(Arrangement& week, const GapFill& fill);

} // namespace arranging::editing
