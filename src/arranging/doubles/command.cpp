#include "arranging/doubles/doubles.h"

#include "arranging/timetable.h"

namespace arranging::doubles {

void runDoublePeriodStage(Arrangement& week, data::Database& db, const Clock& clock)
{
    runPlacingCommand(week, db, [&] {
        placeDoublePeriods(week, clock);
        placeDoubleLeftovers(week);
        placeDoubleLeftoversWithLunchShift(week);
        // A leftover the first repair could not place gets a second try in the week the first left.
        resolveStuckDoubleLeftovers(week);
        resolveStuckDoubleLeftovers(week);
    });
    week.setLunchMayMove(true);
}

void assistDoubleLeftovers(Arrangement& week, data::Database& db)
{
    runPlacingCommand(week, db, [&] {
        placeDoubleLeftovers(week);
        placeDoubleLeftoversWithLunchShift(week);
    });
}

} // namespace arranging::doubles
