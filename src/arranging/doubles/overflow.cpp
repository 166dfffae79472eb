#include "arranging/doubles/repairstages.h"

#include "arranging/placement.h"
#include "arranging/repair/fills.h"

namespace arranging::doubles {

void placeOverflowInPeriod9(Arrangement& week)
{
    std::vector<repair::Unplaced> work;
    for (const int index :
         selectAssignments(week, [](const Assignment& a) { return a.blockLength >= 2 && a.toPlace > 0; })) {
        if (const auto lesson = week.lessonOf(week.assignment(index)))
            work.push_back({index, std::nullopt, *lesson});
    }
    // The period goes on the assignment's count alone: no work-table row is kept while the doubles are placed.
    repair::WorkTable noRows;
    repair::fillFreePeriods(week, noRows, work, repair::fixedPeriodFill(9, week.periodsPerDay()));
}

} // namespace arranging::doubles
