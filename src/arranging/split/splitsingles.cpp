/*
 * Places what is left of the leading group's rows one period at a time, at most one a day,
 * together with a period of the other group where findPartner yields a row. Both tables' counts
 * fall during the run, so a later run led by the other group works only on what remains.
 */
#include "arranging/placement.h"
#include "arranging/split/halves.h"

namespace arranging::split {

using namespace detail;

namespace {

bool hasPeriodLeft(const data::Leftover& row)
{
    // Block length plays no part here, so a single period left over from a double row can be a
    // partner too.
    return row.periods >= 1;
}

} // namespace

void placeSplitSingles(Arrangement& week, SplitWorkTables& tables, Group leading)
{
    Arrangement::Command command(week);
    const int last = week.periodsPerDay();
    for (data::Leftover& row : tables.rows(leading)) {
        if (row.periods < 1)
            continue;
        const auto leader = halfOf(week, row);
        if (!leader)
            continue;
        const int c = leader->classIndex;
        DayCounts free{};
        countFreeCells(week, Side::Class, c, last, free);
        int remaining = row.periods;
        for (int day : orderDaysByFreeCount(free)) {
            if (remaining < 1)
                break;
            // The counter moves on for each day reached, even one that the subject check then
            // passes over; drawing the scan after that check would change the direction of later
            // scans.
            const PeriodScan scan = week.scanCounter().next(last);
            const auto partner = findPartner(week, tables.rows(otherGroup(leading)), *leader, hasPeriodLeft);
            // A subject of either half already on the day keeps the day away.
            if (dayContains(week, Side::Class, c, day, last, row.subject) ||
                (partner && dayContains(week, Side::Class, c, day, last, partner->row->subject)))
                continue;
            for (int period : scan) {
                const Slot slot{day, period};
                // Once a partner is found, a period has to suit both halves. The leading half is
                // not placed alone because its partner is busy; the day then stays without this
                // lesson.
                if (!week.canPlace(*leader, slot) || (partner && !week.canPlace(partner->lesson, slot)))
                    continue;
                if (partner) {
                    if (!placeHalves(week, {{leading, &*leader}, {otherGroup(leading), &partner->lesson}}, {slot}))
                        continue;
                    partner->row->periods = lessPeriods(partner->row->periods, 1);
                } else if (!placeHalves(week, {{leading, &*leader}}, {slot})) {
                    continue;
                }
                remaining = lessPeriods(remaining, 1);
                break;
            }
        }
        row.periods = remaining;
    }
    command.commit();
}

} // namespace arranging::split
