#pragma once

#include "arranging/arrangement.h"

#include <optional>

namespace arranging::editing {

/// The lesson of a class, teacher, subject and room as hand editing finds it on the grids: in a room that is no
/// longer among the week's rooms (deleted since it was placed) it stands in its class and teacher cells only.
/// Nothing when the week lacks the class or the teacher.
std::optional<Lesson> handLesson(const Arrangement& week, const QString& classKey, const QString& teacher,
                                 const QString& subject, const QString& room);

/// The lesson a class cell holds (see handLesson); nothing for a free cell, an entry, a split class and a lesson
/// whose class or teacher the week lacks.
std::optional<Lesson> classCellLesson(const Arrangement& week, int classIndex, Slot slot);

/// The assignment of the lesson's class, teacher and subject (letter case aside, as the file finds it).
std::optional<int> assignmentOf(const Arrangement& week, const Lesson& lesson);

/// What taking a cell off the grids does.
enum class Removal {
    Nothing, // a free cell, or one whose lesson does not stand whole in the week and is not orphaned
    Lesson,  // a lesson, on every side, its period given back to its assignment; an orphaned lesson (its class
             // or teacher deleted since) from the sides the week holds
    Entry,   // an activity, free text or lock, on the side it stands on only
    Halves,  // a split class's halves, with their teacher and room cells
};

/// What removing the cell of that side, entity and slot takes off.
Removal removalAt(const Arrangement& week, Side side, int entity, Slot slot);

/// Removes the cell: a lesson from every side (an orphaned one from the cells of the sides the week holds that
/// name it), its assignment getting the period back (`kabin` never falls below 0, nor `kab` rises above the
/// periods a week); an entry from its own side; a split class with its halves' teacher and room cells. Run inside
/// runEdit; throws EditRefused when there is nothing to remove.
Removal remove(Arrangement& week, Side side, int entity, Slot slot);

} // namespace arranging::editing
