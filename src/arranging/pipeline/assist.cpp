/*
 * Runs the placing of double periods and then their swap repair as one placing command; the repair
 * works on what the placing left stuck.
 */
#include "arranging/pipeline/assist.h"

#include "arranging/doubles/doubles.h"
#include "arranging/doubles/repairstages.h"
#include "arranging/timetable.h"

namespace arranging::pipeline {

void assistDoublePeriods(Arrangement& week, data::Database& db, const Clock& clock)
{
    runPlacingCommand(week, db, [&] {
        doubles::placeDoublePeriods(week, clock);
        doubles::resolveStuckDoubles(week);
    });
}

} // namespace arranging::pipeline
