#include "arranging/editing/lessons.h"

#include "arranging/editing/editcommand.h"
#include "data/database.h"
#include "data/markers.h"

namespace arranging::editing {

namespace {

/// The class that a room cell of one half of a split class names with the half's mark after its key, or nothing
/// when the key bears no mark or its class is not in the week.
std::optional<int> halfMarkedClass(const Arrangement& week, const QString& named)
{
    for (Group group : {Group::A, Group::B})
        if (named.endsWith(groupMarker(group)))
            return week.indexOf(Side::Class, named.chopped(groupMarker(group).size()));
    return std::nullopt;
}

/// The class and slot whose class cell tells what a cell of any side is part of, or nothing.
std::optional<int> classOfCell(const Arrangement& week, Side side, int entity, Slot slot)
{
    if (side == Side::Class)
        return entity;
    const QString named = week.cell(side, entity, slot).parts().first;
    if (const auto classIndex = week.indexOf(Side::Class, named))
        return classIndex;
    return side == Side::Room ? halfMarkedClass(week, named) : std::nullopt;
}

/// The lesson a cell names when the week no longer lists its class or its teacher (deleted since the lesson was
/// placed): read from the cell's own side, with -1 for the entity that is gone. The week finds its entities as
/// the file compares keys, so a key that differs from an entity's in letter case only names no gone entity.
std::optional<Lesson> orphanedLessonAt(const Arrangement& week, Side side, int entity, Slot slot)
{
    const Cell& cell = week.cell(side, entity, slot);
    if (cell.isFree() || cell.isEntry() || cell.isSplit() || cell.isHalf())
        return std::nullopt;
    const Cell::Parts parts = cell.parts();
    const QString& own = week.key(side, entity);
    Lesson lesson;
    lesson.classKey = side == Side::Class ? own : parts.first;
    lesson.teacher = side == Side::Class ? parts.first : side == Side::Teacher ? own : parts.third;
    lesson.subject = parts.second;
    lesson.room = side == Side::Room ? own : parts.third;
    // A room cell of one half of a split class names the class with the half's mark: that class is not gone.
    if (side == Side::Room && halfMarkedClass(week, lesson.classKey))
        return std::nullopt;
    lesson.classIndex = week.indexOf(Side::Class, lesson.classKey).value_or(-1);
    lesson.teacherIndex = week.indexOf(Side::Teacher, lesson.teacher).value_or(-1);
    lesson.roomIndex = lesson.room == data::marker::noRoom ? -1 : week.indexOf(Side::Room, lesson.room).value_or(-1);
    (side == Side::Class ? lesson.classIndex : side == Side::Teacher ? lesson.teacherIndex : lesson.roomIndex) = entity;
    if (lesson.classIndex >= 0 && lesson.teacherIndex >= 0)
        return std::nullopt;
    if (Cell::lesson(side, lesson) != cell)
        return std::nullopt;
    return lesson;
}

bool isOrphaned(const Lesson& lesson)
{
    return lesson.classIndex < 0 || lesson.teacherIndex < 0;
}

/// The lesson that the cell of that side belongs to: standing whole in the week, or orphaned.
std::optional<Lesson> lessonAt(const Arrangement& week, Side side, int entity, Slot slot)
{
    if (auto orphaned = orphanedLessonAt(week, side, entity, slot))
        return orphaned;
    const auto classIndex = classOfCell(week, side, entity, slot);
    if (!classIndex)
        return std::nullopt;
    const auto lesson = classCellLesson(week, *classIndex, slot);
    if (!lesson || !week.holds(*lesson, slot))
        return std::nullopt;
    const int own = side == Side::Class     ? lesson->classIndex
                    : side == Side::Teacher ? lesson->teacherIndex
                                            : lesson->roomIndex;
    if (own != entity)
        return std::nullopt;
    return lesson;
}

bool holdsHalves(const Arrangement& week, Side side, int entity, Slot slot)
{
    const auto classIndex = classOfCell(week, side, entity, slot);
    if (!classIndex)
        return false;
    const Cell& classCell = week.cell(Side::Class, *classIndex, slot);
    return classCell.isSplit() || classCell.isHalf();
}

} // namespace

std::optional<Lesson> handLesson(const Arrangement& week, const QString& classKey, const QString& teacher,
                                 const QString& subject, const QString& room)
{
    if (auto lesson = week.halfLesson(classKey, teacher, subject, room))
        return lesson;
    if (room == data::marker::noRoom || week.indexOf(Side::Room, room))
        return std::nullopt;
    // The room has no cells left to write; the lesson keeps its name in its class and teacher cells.
    auto lesson = week.halfLesson(classKey, teacher, subject, data::marker::noRoom);
    if (lesson)
        lesson->room = room;
    return lesson;
}

std::optional<Lesson> classCellLesson(const Arrangement& week, int classIndex, Slot slot)
{
    const Cell& cell = week.cell(Side::Class, classIndex, slot);
    if (cell.isFree() || cell.isEntry() || cell.isSplit() || cell.isHalf() || classIndex < 0 ||
        classIndex >= week.count(Side::Class))
        return std::nullopt;
    const Cell::Parts parts = cell.parts();
    auto lesson = handLesson(week, week.key(Side::Class, classIndex), parts.first, parts.second, parts.third);
    if (!lesson || Cell::lesson(Side::Class, *lesson) != cell)
        return std::nullopt;
    return lesson;
}

std::optional<int> assignmentOf(const Arrangement& week, const Lesson& lesson)
{
    const std::vector<Assignment>& all = week.assignments();
    for (size_t i = 0; i < all.size(); ++i)
        if (data::sameKey(all[i].classKey, lesson.classKey) && data::sameKey(all[i].teacher, lesson.teacher) &&
            data::sameKey(all[i].subject, lesson.subject))
            return int(i);
    return std::nullopt;
}

Removal removalAt(const Arrangement& week, Side side, int entity, Slot slot)
{
    const Cell& cell = week.cell(side, entity, slot);
    if (cell.isFree())
        return Removal::Nothing;
    if (cell.isEntry())
        return Removal::Entry;
    if (holdsHalves(week, side, entity, slot))
        return Removal::Halves;
    return lessonAt(week, side, entity, slot) ? Removal::Lesson : Removal::Nothing;
}

Removal remove(Arrangement& week, Side side, int entity, Slot slot)
{
    const Removal removal = removalAt(week, side, entity, slot);
    switch (removal) {
    case Removal::Nothing:
        throw EditRefused();
    case Removal::Entry:
        require(week.clearEntry(side, entity, slot));
        break;
    case Removal::Halves:
        require(week.removeHalves(*classOfCell(week, side, entity, slot), slot));
        break;
    case Removal::Lesson: {
        const Lesson lesson = *lessonAt(week, side, entity, slot);
        const auto assignment = assignmentOf(week, lesson);
        // The counts stay within their bounds: a period the assignment does not count is not given back.
        const bool counted = assignment &&
                             week.assignment(*assignment).toPlace < week.assignment(*assignment).periodsPerWeek &&
                             (isOrphaned(lesson) ? week.unplaceOrphanedLesson(*assignment, lesson, slot)
                                                 : week.unplace(*assignment, lesson, slot));
        if (!counted)
            require(isOrphaned(lesson) ? week.removeOrphanedLesson(lesson, slot) : week.removeLesson(lesson, slot));
        break;
    }
    }
    return removal;
}

} // namespace arranging::editing
