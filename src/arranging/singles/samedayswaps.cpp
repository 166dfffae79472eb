#include "arranging/singles/samedayswaps.h"

#include "arranging/placement.h"
#include "arranging/singles/singleperiods.h"
#include "data/markers.h"

#include <optional>

namespace arranging::singles {

namespace {

/// A class cell that may move within its day: a lesson alone, never an entry, a split class or half a double.
bool isMovable(const Arrangement& week, int classIndex, Slot slot)
{
    const Cell& cell = week.cell(Side::Class, classIndex, slot);
    return !cell.isFree() && !cell.isEntry() && !cell.isSplit() &&
           isSingle(week, Side::Class, classIndex, slot, week.periodsPerDay());
}

/// The lesson of the class cell at the slot, as it stands in the week and as it is written anew: its room
/// "ไม่มี" is no room. Nothing when its teacher or room is not in the week.
struct StandingLesson {
    Lesson asStanding;
    Lesson asWritten;
};
std::optional<StandingLesson> standingLesson(const Arrangement& week, const Lesson& of, Slot slot)
{
    const Cell::Parts parts = week.cell(Side::Class, of.classIndex, slot).parts();
    const QString room = parts.third == data::marker::none ? data::marker::noRoom : parts.third;
    const auto teacherIndex = week.indexOf(Side::Teacher, parts.first);
    if (!teacherIndex)
        return std::nullopt;
    Lesson lesson{of.classKey, parts.first, parts.second, room, of.classIndex, *teacherIndex, -1};
    if (room != data::marker::noRoom) {
        const auto roomIndex = week.indexOf(Side::Room, room);
        if (!roomIndex)
            return std::nullopt;
        lesson.roomIndex = *roomIndex;
    }
    Lesson asStanding = lesson;
    asStanding.room = parts.third;
    return StandingLesson{asStanding, lesson};
}

/// Whether a lesson's teacher, and its room when it has one, are free at the slot.
bool teacherAndRoomFree(const Arrangement& week, const Lesson& lesson, Slot slot)
{
    return week.isFree(Side::Teacher, lesson.teacherIndex, slot) &&
           (!lesson.hasRoom() || week.isFree(Side::Room, lesson.roomIndex, slot));
}

/// Moves the partner at q into the empty period h and places one period of the assignment at q, both or
/// neither.
bool swapIn(Arrangement& week, int assignment, const StandingLesson& partner, int day, int h, int q)
{
    const size_t before = week.mark();
    if (week.removeLesson(partner.asStanding, {day, q}) && week.placeLesson(partner.asWritten, {day, h}) &&
        week.place(assignment, {day, q}))
        return true;
    week.undoTo(before);
    return false;
}

/// Fills the empty period h of the lesson's class by a swap with the first partner period that fits.
bool swapIntoPeriod(Arrangement& week, int assignment, const Lesson& lesson, int day, int h)
{
    for (int q = 1; q <= week.periodsPerDay(); ++q) {
        if (q == h || !isMovable(week, lesson.classIndex, {day, q}) || !teacherAndRoomFree(week, lesson, {day, q}))
            continue;
        // A partner whose teacher or room the week lacks cannot be moved safely and is passed over.
        const std::optional<StandingLesson> partner = standingLesson(week, lesson, {day, q});
        if (partner && teacherAndRoomFree(week, partner->asWritten, {day, h}) &&
            swapIn(week, assignment, *partner, day, h, q))
            return true;
    }
    return false;
}

/// Gives the lesson at most one period on each day, Monday to Friday, by same-day swaps.
void swapInLesson(Arrangement& week, int assignment, const Lesson& lesson)
{
    const int lastPeriod = week.periodsPerDay();
    const QString classCell = Cell::lesson(Side::Class, lesson).text();
    for (int day = 1; day <= dayCount && week.assignment(assignment).toPlace >= 1; ++day) {
        if (dayContains(week, Side::Class, lesson.classIndex, day, lastPeriod, classCell))
            continue;
        for (int h = 1; h <= lastPeriod; ++h)
            if (week.isFree(Side::Class, lesson.classIndex, {day, h}) &&
                swapIntoPeriod(week, assignment, lesson, day, h))
                break;
    }
}

} // namespace

void retrySameDaySwaps(Arrangement& week, int periodsPerWeek)
{
    Arrangement::Command command(week);
    const auto rows = selectAssignments(week,
                                        [&](const Assignment& assignment) {
                                            return assignment.toPlace >= 1 && assignment.blockLength == 1 &&
                                                   assignment.periodsPerWeek == periodsPerWeek;
                                        },
                                        {SortKey::Class});
    for (const int index : rows) {
        // A lesson whose class, teacher or room the week lacks is passed over and keeps its counts.
        if (const std::optional<Lesson> lesson = week.lessonOf(week.assignment(index)))
            swapInLesson(week, index, *lesson);
    }
    command.commit();
}

void retryAllSameDaySwaps(Arrangement& week)
{
    for (const int periodsPerWeek : singlePeriodGroups)
        retrySameDaySwaps(week, periodsPerWeek);
}

} // namespace arranging::singles
