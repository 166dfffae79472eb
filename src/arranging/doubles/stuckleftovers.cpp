#include "arranging/doubles/doubles.h"

#include "arranging/placement.h"

namespace arranging::doubles {

namespace {

bool hasOddBlockPeriodLeft(const Assignment& a)
{
    return a.blockLength >= 2 && a.toPlace == 1;
}

/// The class side of a swap is ready when its cell is free, or holds a break at period 4 or 5 whose other
/// period (within the day) is free, so that the break can step aside. Gives the period the break goes to.
bool classReady(const Arrangement& week, int classIndex, Slot slot, int& breakTo)
{
    breakTo = 0;
    const Cell& here = week.cell(Side::Class, classIndex, slot);
    if (here.isFree())
        return true;
    if ((slot.period != 4 && slot.period != 5) || !here.isBreak())
        return false;
    const int other = slot.period == 4 ? 5 : 4;
    if (other > week.periodsPerDay() || !week.isFree(Side::Class, classIndex, {slot.day, other}))
        return false;
    breakTo = other;
    return true;
}

struct Candidate {
    Lesson moved;
    int leftoverBreakTo = 0;
    int movedBreakTo = 0;
};

/// The room cell at the candidate slot as a lesson that may move to the target slot, or nothing.
std::optional<Candidate> candidateAt(const Arrangement& week, const Lesson& leftover, Slot target, Slot from)
{
    const int last = week.periodsPerDay();
    const int room = leftover.roomIndex;
    const Cell& cell = week.cell(Side::Room, room, from);
    if (cell.isFree() || !isSingle(week, Side::Room, room, from, last))
        return std::nullopt;
    const Cell::Parts parts = cell.parts();
    const auto classIndex = week.indexOf(Side::Class, parts.first);
    const auto teacherIndex = week.indexOf(Side::Teacher, parts.third);
    if (!classIndex || !teacherIndex)
        return std::nullopt; // an entry, or an entity the week lacks
    const Lesson moved{parts.first, parts.third, parts.second, leftover.room, *classIndex, *teacherIndex, room};
    // Only a whole lesson moves: never a half of a split class, nor a cell whose sides disagree.
    if (!week.holds(moved, from))
        return std::nullopt;
    if (from.day != target.day && dayContains(week, Side::Room, room, target.day, last, cell.text()))
        return std::nullopt;
    if (!week.isFree(Side::Teacher, leftover.teacherIndex, from) ||
        !week.isFree(Side::Teacher, moved.teacherIndex, target))
        return std::nullopt;
    Candidate candidate{moved};
    if (!classReady(week, leftover.classIndex, from, candidate.leftoverBreakTo) ||
        !classReady(week, moved.classIndex, target, candidate.movedBreakTo))
        return std::nullopt;
    return candidate;
}

/// The breaks step aside, the moved lesson goes to the target, the leftover takes its place: all or nothing.
bool swap(Arrangement& week, int assignment, const Lesson& leftover, const Candidate& c, Slot target, Slot from)
{
    const size_t mark = week.mark();
    const bool done =
        (!c.leftoverBreakTo || week.moveClassEntry(leftover.classIndex, from.day, from.period, c.leftoverBreakTo)) &&
        (!c.movedBreakTo || week.moveClassEntry(c.moved.classIndex, target.day, target.period, c.movedBreakTo)) &&
        week.moveLesson(c.moved, from, target) && week.place(assignment, from);
    if (!done)
        week.undoTo(mark);
    return done;
}

bool resolve(Arrangement& week, int assignment, const Lesson& leftover)
{
    const int last = week.periodsPerDay();
    const QString leftoverText = Cell::lesson(Side::Room, leftover).text();
    for (int targetDay = 1; targetDay <= dayCount; ++targetDay) {
        for (int targetPeriod = 1; targetPeriod <= last; ++targetPeriod) {
            const Slot target{targetDay, targetPeriod};
            if (!week.isFree(Side::Room, leftover.roomIndex, target))
                continue;
            for (int day = 1; day <= dayCount; ++day) {
                if (dayContains(week, Side::Room, leftover.roomIndex, day, last, leftoverText))
                    continue;
                for (int period = 1; period <= last; ++period) {
                    const Slot from{day, period};
                    if (const auto candidate = candidateAt(week, leftover, target, from))
                        if (swap(week, assignment, leftover, *candidate, target, from))
                            return true;
                }
            }
        }
    }
    return false;
}

} // namespace

void resolveStuckDoubleLeftovers(Arrangement& week)
{
    const std::vector<int> rows = selectAssignments(week, hasOddBlockPeriodLeft);
    Arrangement::Command command(week);
    for (int row : rows) {
        const auto leftover = week.lessonOf(week.assignment(row));
        if (!leftover || !leftover->hasRoom())
            continue; // only the room row is searched: a lesson without a room stays as it is
        resolve(week, row, *leftover);
    }
    command.commit();
}

} // namespace arranging::doubles
