/*
 * Resolves a chosen assignment into a Selection of indexes and room keys, answers what the grids
 * ask about it, and writes the result into the week. The queries take the week as const; only
 * placeSelection and writeEntry change it, and both hand the outcome to require. For a placement,
 * placementLesson builds the lesson that placeSelection then writes, while mayPlace, missingRoom
 * and asksForRoom give the conditions to test beforehand.
 */
#include "arranging/editing/placing.h"

#include "arranging/editing/editcommand.h"
#include "data/markers.h"

namespace arranging::editing {

namespace {

/// The room a placement from that grid uses, "ไม่จอง" for none.
QString placementRoom(const Selection& selection, Side grid)
{
    // Only the room grid reads placementRoom, so a room confirmed there has no effect on a
    // placement from the class or teacher grid.
    const QString& room = grid == Side::Room ? selection.placementRoom : selection.room;
    // Both markers come out as noRoom, so missingRoom has a single value to test for.
    return room == data::marker::none ? data::marker::noRoom : room;
}

} // namespace

Selection select(const Arrangement& week, int assignment)
{
    Selection selection;
    // An index out of range gives the default Selection, whose assignment of -1 makes isChosen
    // false.
    if (assignment < 0 || assignment >= int(week.assignments().size()))
        return selection;
    const Assignment& row = week.assignment(assignment);
    selection.assignment = assignment;
    selection.room = week.lessonRoom(row.bookedRoom, row.classKey);
    selection.placementRoom = selection.room;
    selection.classIndex = week.indexOf(Side::Class, row.classKey).value_or(-1);
    selection.teacherIndex = week.indexOf(Side::Teacher, row.teacher).value_or(-1);
    // With the noRoom marker there is nothing to look up, and roomIndex stays -1 just as for a
    // room the week lacks; missingRoom tells the two cases apart.
    if (selection.room != data::marker::noRoom)
        selection.roomIndex = week.indexOf(Side::Room, selection.room).value_or(-1);
    return selection;
}

int periodsLeft(const Arrangement& week, const Selection& selection)
{
    if (selection.assignment < 0 || selection.assignment >= int(week.assignments().size()))
        return 0;
    return week.assignment(selection.assignment).toPlace;
}

SlotStatus slotStatus(const Arrangement& week, const Selection& selection, Side grid, int hoveredEntity, Slot slot)
{
    SlotStatus status;
    status.teacher = week.cell(Side::Teacher, selection.teacherIndex, slot).text();
    status.schoolClass = week.cell(Side::Class, selection.classIndex, slot).text();
    // On the room grid the hovered row is the room that would be used, so its cell counts and not
    // that of the selection's room.
    const int room = grid == Side::Room ? hoveredEntity : selection.roomIndex;
    status.room = week.cell(Side::Room, room, slot).text();
    return status;
}

bool asksForRoom(const Selection& selection, const QString& roomId)
{
    // The comparison is with the lesson's own room and not with placementRoom, so a room confirmed
    // earlier is asked about again.
    return selection.isChosen() && roomId != selection.room;
}

// Both the cell and the status must be free, because they can concern different rows: with class 3
// selected and the menu opened on class 5's row, the cell is class 5's while the status holds
// class 3's.
bool mayPlace(const Arrangement& week, const Selection& selection, const Cell& cell, const SlotStatus& status)
{
    // An assignment whose class or teacher the week lacks (a class deleted since) has no cell to go to.
    return cell.isFree() && status.isFree() && selection.isChosen() && selection.classIndex >= 0 &&
           selection.teacherIndex >= 0 && periodsLeft(week, selection) > 0;
}

bool subjectOnDay(const Arrangement& week, const Selection& selection, Side grid, int entity, int day)
{
    // Only the index is tested here, so a selection already spent still gets its answer.
    if (selection.assignment < 0)
        return false;
    const Assignment& row = week.assignment(selection.assignment);
    for (int period = 1; period <= week.periodsPerDay(); ++period) {
        const Cell& cell = week.cell(grid, entity, {day, period});
        if (cell.isFree())
            continue;
        const Cell::Parts parts = cell.parts();
        // On the class grid the row itself settles the class; on the other grids the same subject
        // taught to another class must not count, so the first part has to match too.
        if (parts.second.trimmed() == row.subject.trimmed() && (grid == Side::Class || parts.first == row.classKey))
            return true;
    }
    return false;
}

std::optional<QString> missingRoom(const Arrangement& week, const Selection& selection, Side grid)
{
    const QString room = placementRoom(selection, grid);
    // Nothing is missing in three cases: no assignment, no room wanted, or a room the week lists.
    if (selection.assignment < 0 || room == data::marker::noRoom || week.indexOf(Side::Room, room))
        return std::nullopt;
    return room;
}

std::optional<Lesson> placementLesson(const Arrangement& week, const Selection& selection, Side grid)
{
    if (selection.assignment < 0)
        return std::nullopt;
    const Assignment& row = week.assignment(selection.assignment);
    // Unlike a lesson taken off the grids, a new one needs every cell it names: none in a room the week lacks.
    return week.halfLesson(row.classKey, row.teacher, row.subject, placementRoom(selection, grid));
}

void placeSelection(Arrangement& week, const Selection& selection, const Lesson& lesson, Slot slot)
{
    // A spent selection is refused before week.place is reached. The selection is const here, so
    // marking it spent is left to the caller.
    require(selection.isChosen() && week.place(selection.assignment, lesson, slot));
}

bool isAcceptableFreeText(const QString& text)
{
    return !text.contains(QLatin1Char('|'));
}

void writeEntry(Arrangement& week, Side side, int entity, Slot slot, const QString& text)
{
    // An empty text is refused because an empty cell means a free one; the tests run left to
    // right, so setEntry never receives a text that failed them.
    require(!text.isEmpty() && isAcceptableFreeText(text) && week.setEntry(side, entity, slot, text));
}

} // namespace arranging::editing
