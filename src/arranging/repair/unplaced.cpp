/*
 * Turns assignments or work-table rows with periods left into entries for the stages, and keeps
 * both counts in step while the entries are placed. An entry holds indexes instead of counts, so
 * periodsLeft reads the current state at each call. placePeriod writes the week first and the
 * table second. standingLesson goes the other way, from a class cell back to a lesson.
 */
#include "arranging/repair/unplaced.h"

#include "arranging/placement.h"
#include "data/markers.h"

#include <algorithm>

namespace arranging::repair {

int periodsLeft(const Arrangement& week, const WorkTable& leftovers, const Unplaced& unplaced)
{
    const int ownLeft = week.assignment(unplaced.assignment).toPlace;
    if (!unplaced.leftoverRow)
        return ownLeft;
    // With 3 periods on the row and 2 on the assignment, 2 are left.
    return std::min(leftovers.row(*unplaced.leftoverRow).periods, ownLeft);
}

bool placePeriod(Arrangement& week, WorkTable& leftovers, const Unplaced& unplaced, Slot slot)
{
    // The table stays untouched when the week refuses, so a caller that undoes the week on false
    // has nothing to undo there.
    if (!week.place(unplaced.assignment, unplaced.lesson, slot))
        return false;
    leftovers.countPlaced(week.assignment(unplaced.assignment));
    return true;
}

std::vector<Unplaced> unplacedAssignments(const Arrangement& week, const std::vector<SortKey>& orderBy)
{
    std::vector<Unplaced> unplaced;
    for (const int index : selectAssignments(
             week, [](const Assignment& a) { return a.toPlace >= 1; }, orderBy)) {
        const Assignment& a = week.assignment(index);
        if (const auto lesson = week.halfLesson(a.classKey, a.teacher, a.subject, a.bookedRoom))
            unplaced.push_back({index, std::nullopt, *lesson});
    }
    return unplaced;
}

std::vector<Unplaced> unplacedLeftovers(const Arrangement& week, const WorkTable& leftovers, WorkTable::Order order)
{
    std::vector<Unplaced> unplaced;
    // The entries keep these row indexes, so rows must not be removed or reordered while a stage
    // works the list down.
    for (const int index : leftovers.rowsLeft(order)) {
        const WorkTable::Row& row = leftovers.row(index);
        const auto assignment = WorkTable::assignmentOf(week, row);
        if (!assignment)
            continue;
        if (const auto lesson = week.halfLesson(row.classKey, row.teacher, row.subject, row.room))
            unplaced.push_back({*assignment, index, *lesson});
    }
    return unplaced;
}

std::optional<Lesson> standingLesson(const Arrangement& week, int classIndex, Slot slot, bool noHomeRoomIsNoRoom)
{
    const Cell::Parts parts = week.cell(Side::Class, classIndex, slot).parts();
    const auto teacherIndex = week.indexOf(Side::Teacher, parts.first);
    if (!teacherIndex)
        return std::nullopt;
    Lesson lesson{
        week.key(Side::Class, classIndex), parts.first, parts.second, parts.third, classIndex, *teacherIndex, -1};
    // Without the flag, the second marker is looked up as a room name like any other text. The
    // index stays -1 for a lesson with no room.
    if (parts.third != data::marker::noRoom && !(noHomeRoomIsNoRoom && parts.third == data::marker::none)) {
        const auto roomIndex = week.indexOf(Side::Room, parts.third);
        if (!roomIndex)
            return std::nullopt;
        lesson.roomIndex = *roomIndex;
    }
    return lesson;
}

} // namespace arranging::repair
