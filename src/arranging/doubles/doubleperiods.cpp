#include "arranging/doubles/doubles.h"

#include "arranging/placement.h"

namespace arranging::doubles {

namespace {

bool hasTwoBlockPeriodsLeft(const Assignment& a)
{
    return a.toPlace >= 2 && a.blockLength >= 2;
}

// The teacher, and the room when the lesson has one, are free at both periods of the pair.
bool staffFree(const Arrangement& week, const Lesson& lesson, int day, int p, int q)
{
    for (int period : {p, q}) {
        if (!week.isFree(Side::Teacher, lesson.teacherIndex, {day, period}))
            return false;
        if (lesson.hasRoom() && !week.isFree(Side::Room, lesson.roomIndex, {day, period}))
            return false;
    }
    return true;
}

/// A break in period 4 with 3 and 5 free, or in period 5 with 4 and 6 free, moves to the free side so that
/// the double takes its period. The pair (p, q) comes from the scan; only four pairs can meet such a break.
bool shiftBreakForDouble(Arrangement& week, int assignment, const Lesson& lesson, int day, int p, bool forward)
{
    struct Shift {
        bool forward;
        int p;
        int emptyBefore, breakAt, emptyAfter; // class cells required
        int breakTo;
    };
    static constexpr Shift shifts[] = {
        {true, 3, 3, 4, 5, 5},
        {true, 5, 4, 5, 6, 4},
        {false, 6, 6, 5, 4, 4},
        {false, 4, 3, 4, 5, 5},
    };
    const auto classCell = [&](int period) -> const Cell& {
        return week.cell(Side::Class, lesson.classIndex, {day, period});
    };
    for (const Shift& shift : shifts) {
        if (shift.forward != forward || shift.p != p)
            continue;
        if (shift.breakTo > week.periodsPerDay())
            return false; // a break never goes outside the day
        if (!classCell(shift.emptyBefore).isFree() || !classCell(shift.breakAt).isBreak() ||
            !classCell(shift.emptyAfter).isFree())
            return false;
        if (!week.moveClassEntry(lesson.classIndex, day, shift.breakAt, shift.breakTo))
            return false;
        const int q = forward ? p + 1 : p - 1;
        if (week.placeDouble(assignment, day, p, q))
            return true;
        week.moveClassEntry(lesson.classIndex, day, shift.breakTo, shift.breakAt);
        return false;
    }
    return false;
}

} // namespace

void placeDoublePeriods(Arrangement& week, const Clock& clock)
{
    const std::vector<int> rows = selectAssignments(week, hasTwoBlockPeriodsLeft, {SortKey::Teacher, SortKey::Class});
    if (rows.empty())
        return;
    Arrangement::Command command(week);
    const int last = week.periodsPerDay();
    ScanCounter& scanCounter = week.scanCounter();
    for (int row : rows) {
        const auto lesson = week.lessonOf(week.assignment(row));
        if (!lesson)
            continue; // a class, teacher or room the week lacks: the row keeps its counts
        DayCounts free{};
        countFreeCells(week, Side::Class, lesson->classIndex, last, free);
        countFreeCells(week, Side::Teacher, lesson->teacherIndex, last, free);
        for (int day : orderDaysByFreeCount(free)) {
            scanCounter.set(clock.second());
            if (week.assignment(row).toPlace < 2)
                break;
            // This stage scans pairs: (p, p + 1) upwards when the advanced counter is even, else (p, p − 1)
            // downwards.
            const bool forward = ScanCounter::isEven(scanCounter.value() + 1);
            scanCounter.set(scanCounter.value() + 1);
            const PeriodScan scan = forward ? PeriodScan{1, last - 1, 1} : PeriodScan{last, 2, -1};
            for (int p : scan) {
                const int q = forward ? p + 1 : p - 1;
                if (!staffFree(week, *lesson, day, p, q))
                    continue;
                if (week.isFree(Side::Class, lesson->classIndex, {day, p}) &&
                    week.isFree(Side::Class, lesson->classIndex, {day, q})) {
                    if (week.placeDouble(row, day, p, q))
                        break;
                } else if (week.lunchMayMove() && shiftBreakForDouble(week, row, *lesson, day, p, forward)) {
                    break;
                }
            }
        }
    }
    command.commit();
}

} // namespace arranging::doubles
