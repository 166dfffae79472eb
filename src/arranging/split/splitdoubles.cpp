/*
 * Places two neighbouring periods at a time for the leading group's rows, with the other group's
 * half in the same cells where findPartner yields one. A row's days are tried from the most free
 * cells down, and counts fall in both work tables as doubles are written. placeSplitDoublesA
 * rebuilds the tables, so it has to run before placeSplitDoublesB, which works on the counts it
 * leaves.
 */
#include "arranging/placement.h"
#include "arranging/split/halves.h"

namespace arranging::split {

using namespace detail;

namespace {

// The partner's table is queried for a double of exactly two periods with a double still to place.
bool hasDoubleLeft(const data::Leftover& row)
{
    // A partner with 3 periods qualifies once: after 3 - 2 = 1 it is no longer above 1, and the
    // odd period is left to the later stages.
    return row.blockLength == 2 && row.periods > 1;
}

} // namespace

void placeSplitDoubles(Arrangement& week, SplitWorkTables& tables, Group leading)
{
    Arrangement::Command command(week);
    const int last = week.periodsPerDay();
    for (data::Leftover& row : tables.rows(leading)) {
        if (row.blockLength <= 1)
            continue;
        const auto leader = halfOf(week, row);
        if (!leader)
            continue;
        DayCounts free{};
        countFreeCells(week, Side::Class, leader->classIndex, last, free);
        // Counts the row down day by day: 5 periods go to 3, then 1, where the loop over the days
        // stops, and the 1 is written back to the row.
        int remaining = row.periods;
        for (int day : orderDaysByFreeCount(free)) {
            if (remaining < 2)
                break;
            // Pairs (p, p + 1) from the first period up on an even count, (p, p − 1) from the last down on odd.
            const PeriodScan scan = week.scanCounter().next(last);
            // The bounds keep p + step inside the day. With 8 periods the pairs run from (1, 2) to
            // (7, 8), or from (8, 7) to (2, 1).
            const PeriodScan pairs = scan.isAscending() ? PeriodScan{1, last - 1, 1} : PeriodScan{last, 2, -1};
            // Searched anew for each day, because the double of an earlier day may have used up
            // the last partner's count.
            const auto partner = findPartner(week, tables.rows(otherGroup(leading)), *leader, hasDoubleLeft);
            for (int p : pairs) {
                const Slot first{day, p};
                const Slot second{day, p + pairs.step};
                if (!week.canPlace(*leader, first) || !week.canPlace(*leader, second))
                    continue;
                if (partner) {
                    if (!week.canPlace(partner->lesson, first) || !week.canPlace(partner->lesson, second))
                        continue;
                    // A refusal of any of the four writes takes back the others, so the next pair
                    // of periods starts from an unchanged week.
                    if (!placeHalves(week, {{leading, &*leader}, {otherGroup(leading), &partner->lesson}},
                                     {first, second}))
                        continue;
                    partner->row->periods = lessPeriods(partner->row->periods, 2);
                } else if (!placeHalves(week, {{leading, &*leader}}, {first, second})) {
                    continue;
                }
                remaining = lessPeriods(remaining, 2);
                break;
            }
        }
        row.periods = remaining;
    }
    command.commit();
}

void placeSplitDoublesA(Arrangement& week, SplitWorkTables& tables)
{
    tables = rebuildSplitWorkTables(week);
    placeSplitDoubles(week, tables, Group::A);
}

void placeSplitDoublesB(Arrangement& week, SplitWorkTables& tables)
{
    placeSplitDoubles(week, tables, Group::B);
}

} // namespace arranging::split
