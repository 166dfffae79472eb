/*
 * Looks for class cells where the other group's half stands alone and adds the given group's half
 * there, recognising both by the group markers in the cells. It needs no partner search and no
 * scan counter: days and periods run upwards from 1.
 */
#include "arranging/placement.h"
#include "arranging/split/halves.h"

namespace arranging::split {

using namespace detail;

void spreadSplitGroup(Arrangement& week, SplitWorkTables& tables, Group group)
{
    Arrangement::Command command(week);
    const int last = week.periodsPerDay();
    const QString& own = groupMarker(group);
    const QString& other = groupMarker(otherGroup(group));
    for (data::Leftover& row : tables.rows(group)) {
        if (row.periods <= 0)
            continue;
        const auto half = halfOf(week, row);
        if (!half)
            continue;
        const int c = half->classIndex;
        // The count is lowered in the row itself, so the day loop ends as soon as the row has
        // nothing left to place.
        for (int day = 1; day <= dayCount && row.periods > 0; ++day) {
            // The subject anywhere in the day's class row, in either half or another lesson, keeps it away.
            if (dayContains(week, Side::Class, c, day, last, row.subject) ||
                !dayContains(week, Side::Class, c, day, last, other))
                continue;
            for (int period = 1; period <= last; ++period) {
                const Slot slot{day, period};
                const Cell& cell = week.cell(Side::Class, c, slot);
                // A cell with both markers is already a full pair, and one without the other
                // group's marker offers no half to join.
                if (!cell.contains(other) || cell.contains(own))
                    continue;
                // The booking itself is the test here: a refused half leaves the week unchanged
                // and the next period of the day is tried.
                if (placeHalves(week, {{group, &*half}}, {slot}, Arrangement::HalfRoomLabel::Marked)) {
                    row.periods = lessPeriods(row.periods, 1);
                    break;
                }
            }
        }
    }
    command.commit();
}

} // namespace arranging::split
