#include "arranging/doubles/doubles.h"

#include "arranging/placement.h"

namespace arranging::doubles {

namespace {

bool hasOddBlockPeriodLeft(const Assignment& a)
{
    return a.blockLength >= 2 && a.toPlace == 1;
}

/// How the two leftover passes differ.
struct LeftoverPass {
    // A lesson with a room counts as already on a day when its class cell stands in the class row (false) or
    // its room cell in the room row (true). A lesson without a room: its subject id in the class row.
    bool dayTestInRoomRow;
    // A busy class cell at period 4 or 5 holding the break may trade with the free period beside it.
    bool shiftBreak;
};

bool lessonOnDay(const Arrangement& week, const Lesson& lesson, int day, const LeftoverPass& pass)
{
    const int last = week.periodsPerDay();
    if (!lesson.hasRoom())
        return dayContains(week, Side::Class, lesson.classIndex, day, last, lesson.subject);
    if (pass.dayTestInRoomRow)
        return dayContains(week, Side::Room, lesson.roomIndex, day, last, Cell::lesson(Side::Room, lesson).text());
    return dayContains(week, Side::Class, lesson.classIndex, day, last, Cell::lesson(Side::Class, lesson).text());
}

/// The class cell at p is busy while the teacher (and room) are free: a break at 4 with 5 free, or at 5 with
/// 4 free, moves over and the leftover takes its period.
bool shiftBreakForLeftover(Arrangement& week, int assignment, const Lesson& lesson, Slot slot)
{
    if (slot.period != 4 && slot.period != 5)
        return false;
    const Slot other{slot.day, slot.period == 4 ? 5 : 4};
    if (other.period > week.periodsPerDay())
        return false; // a break never goes outside the day
    if (!week.isFree(Side::Teacher, lesson.teacherIndex, slot) ||
        (lesson.hasRoom() && !week.isFree(Side::Room, lesson.roomIndex, slot)))
        return false;
    if (!week.cell(Side::Class, lesson.classIndex, slot).isBreak() ||
        !week.isFree(Side::Class, lesson.classIndex, other))
        return false;
    if (!week.moveClassEntry(lesson.classIndex, slot.day, slot.period, other.period))
        return false;
    if (week.place(assignment, slot))
        return true;
    week.moveClassEntry(lesson.classIndex, slot.day, other.period, slot.period);
    return false;
}

void placeLeftovers(Arrangement& week, const LeftoverPass& pass)
{
    const std::vector<int> rows = selectAssignments(week, hasOddBlockPeriodLeft);
    Arrangement::Command command(week);
    const int last = week.periodsPerDay();
    for (int row : rows) {
        const auto lesson = week.lessonOf(week.assignment(row));
        if (!lesson)
            continue; // a class, teacher or room the week lacks: the row keeps its counts
        DayCounts free{};
        if (lesson->hasRoom())
            countFreeCells(week, Side::Room, lesson->roomIndex, last, free);
        else
            countFreeCells(week, Side::Class, lesson->classIndex, last, free);
        for (int day : orderDaysByFreeCount(free)) {
            if (week.assignment(row).toPlace < 1)
                break;
            const PeriodScan scan = week.scanCounter().next(last);
            if (lessonOnDay(week, *lesson, day, pass))
                continue;
            for (int period : scan) {
                if (week.canPlace(*lesson, {day, period})) {
                    if (week.place(row, {day, period}))
                        break;
                } else if (pass.shiftBreak && shiftBreakForLeftover(week, row, *lesson, {day, period})) {
                    break;
                }
            }
        }
    }
    command.commit();
}

} // namespace

void placeDoubleLeftovers(Arrangement& week)
{
    placeLeftovers(week, {.dayTestInRoomRow = false, .shiftBreak = false});
}

void placeDoubleLeftoversWithLunchShift(Arrangement& week)
{
    placeLeftovers(week, {.dayTestInRoomRow = true, .shiftBreak = true});
}

} // namespace arranging::doubles
