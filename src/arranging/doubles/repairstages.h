#pragma once

#include "arranging/arrangement.h"

/// The double-period stages that only the full automatic pipeline runs (the first also the assist item that
/// tries the doubles). Each is one command on the week and counts what it places on the assignments.
namespace arranging::doubles {

/// The block subjects (`help` 2 or more) with two or more periods to place, in table order, trade places with
/// other doubles of their class: for each free pair of the class (two neighbouring empty class periods, days and
/// periods in their natural order), the first double of the class on a day that does not hold the lesson yet
/// whose teacher is free at the pair, while the lesson's teacher is free where it stands, moves into the pair,
/// and the lesson takes its two periods. The rooms must be free too, a room both lessons share excepted. Each
/// trade places two periods. Entries and halves of split classes never move; the scan counter is not used.
void resolveStuckDoubles(Arrangement& week);

/// One period of each block subject with periods left, in table order, at period 9 (whatever the day's length)
/// of the first day, freest first by the free cells over periods 1 to 9 of its room (or of its class, for a
/// lesson without a room), that does not hold its teacher and subject and where class, teacher and room are
/// free at period 9.
void placeOverflowInPeriod9(Arrangement& week);

} // namespace arranging::doubles
