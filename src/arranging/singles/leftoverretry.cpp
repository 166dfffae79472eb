/*
 * Selects assignments with periods still to place and spreads each over the days through
 * spreadOverDays, under one of two rule sets. Both loops run as one command on the week, committed
 * after the last assignment. The retry also keeps the work table in step; the assist item for the
 * first group hands its pass to runPlacingCommand instead.
 */
#include "arranging/singles/leftoverretry.h"

#include "arranging/placement.h"
#include "arranging/singles/dayspread.h"
#include "arranging/singles/singleperiods.h"
#include "arranging/split/split.h"
#include "arranging/timetable.h"

namespace arranging::singles {

namespace {

// With 8 periods a day, mathematics is tried in periods 1 to 7 and other subjects in 1 to 8.
constexpr DaySpread retry{
    .rankedBy = Side::Teacher, .scanByClockSecond = true, .lastPeriodForNoOne = false, .breakRule = true};
// With the last period closed to all and no break rule, the subject type has no effect.
constexpr DaySpread onePeriodADay{
    .rankedBy = Side::Class, .scanByClockSecond = true, .lastPeriodForNoOne = true, .breakRule = false};

} // namespace

void retryUnplacedLessons(Arrangement& week, repair::WorkTable& leftovers, const Clock& clock)
{
    Arrangement::Command command(week);
    const auto rows = selectAssignments(week, [](const Assignment& a) { return a.toPlace >= 1; },
                                        {SortKey::Teacher, SortKey::PeriodsPerWeek, SortKey::Class});
    for (const int index : rows) {
        const Assignment& assignment = week.assignment(index);
        const auto lesson = week.lessonOf(assignment);
        if (!lesson) {
            // Nothing of it can be placed, but its periods are still to place, and its row says so. The halves
            // of a split class are counted in their own tables.
            if (!split::isTaughtInHalves(week, assignment))
                leftovers.setLeft(week, assignment, assignment.toPlace);
            continue;
        }
        spreadOverDays(week, *lesson, assignment.subjectType, assignment.toPlace, retry, clock, [&](Slot slot) {
            if (!week.place(index, slot))
                return false;
            // Read again after place, so the table sees the count with this period already taken
            // off.
            leftovers.countPlaced(week.assignment(index));
            return true;
        });
        // Also reached when no day had room, so the row exists either way: 3 periods to place and
        // 2 placed leave 1.
        leftovers.setLeft(week, week.assignment(index), week.assignment(index).toPlace);
    }
    command.commit();
}

void placeOnePeriodADay(Arrangement& week, int periodsPerWeek, const Clock& clock)
{
    Arrangement::Command command(week);
    const auto rows = selectAssignments(
        week, [&](const Assignment& a) { return a.toPlace >= 1 && a.periodsPerWeek == periodsPerWeek; });
    for (const int index : rows) {
        const Assignment& assignment = week.assignment(index);
        // A lesson whose class, teacher or booked room the week lacks is passed over and keeps its counts.
        const auto lesson =
            week.halfLesson(assignment.classKey, assignment.teacher, assignment.subject, assignment.bookedRoom);
        // The lesson checked against the rules is the one handed to place, so both use the same
        // room.
        if (lesson)
            spreadOverDays(week, *lesson, assignment.subjectType, assignment.toPlace, onePeriodADay, clock,
                           [&](Slot slot) { return week.place(index, *lesson, slot); });
    }
    command.commit();
}

void assistSinglePeriods(Arrangement& week, data::Database& db, const Clock& clock)
{
    // The first group is 5, whose pass also takes assignments of 6 or more periods a week.
    runPlacingCommand(week, db, [&] { placeSinglePeriods(week, singlePeriodGroups[0], clock); });
}

} // namespace arranging::singles
