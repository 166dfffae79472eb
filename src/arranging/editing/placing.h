#pragma once

#include "arranging/arrangement.h"

#include <optional>

namespace arranging::editing {

/// The assignment chosen in the list, for placing its lessons by hand.
///
/// One choice allows one placement: after it the selection is spent until the user chooses again.
struct Selection {
    int assignment = -1;
    QString room;          // the lesson's room: the booked room, else the class's home room, else "ไม่จอง"
    QString placementRoom; // the room a placement from the room grid uses: the lesson's room, or the one confirmed last
    int classIndex = -1;   // the class, teacher and room in the week (-1 for none)
    int teacherIndex = -1;
    int roomIndex = -1;
    bool spent = false;

    bool isChosen() const { return assignment >= 0 && !spent; }
};

/// Chooses the assignment; a teacher, class or room the week lacks has no index.
Selection select(const Arrangement& week, int assignment);

/// The periods the chosen assignment has still to place, as the week counts them now; 0 with none chosen.
int periodsLeft(const Arrangement& week, const Selection& selection);

/// What the cells of the selection's teacher, class and room hold at a slot (empty: free).
struct SlotStatus {
    QString teacher, schoolClass, room;
    bool isFree() const { return teacher.isEmpty() && schoolClass.isEmpty() && room.isEmpty(); }
};

/// The status of a slot hovered on a grid: the selection's teacher and class, and its room; on the room grid
/// the room hovered stands in for the selection's room.
SlotStatus slotStatus(const Arrangement& week, const Selection& selection, Side grid, int hoveredEntity, Slot slot);

/// Whether the room grid must ask before placing in that room: a chosen assignment and a room not its own.
bool asksForRoom(const Selection& selection, const QString& roomId);

/// Whether the cell menu may offer to place the selection at a free cell of that grid whose status is given: a
/// chosen assignment with periods left, whose class and teacher the week holds.
bool mayPlace(const Arrangement& week, const Selection& selection, const Cell& cell, const SlotStatus& status);

/// Whether the row of that grid's entity on that day already holds the selection's subject (on the teacher and
/// room grids: for the selection's class), periods 1 to the periods of a day.
bool subjectOnDay(const Arrangement& week, const Selection& selection, Side grid, int entity, int day);

/// The room a placement from that grid would use when the week does not list it (deleted since it was booked,
/// or since it became the class's home room); such a lesson is not placed, as the automatic stages leave it.
std::optional<QString> missingRoom(const Arrangement& week, const Selection& selection, Side grid);

/// The lesson a placement from that grid writes: in the selection's room, or from the room grid in the
/// placement room. Nothing when the week lacks its class, teacher or room.
std::optional<Lesson> placementLesson(const Arrangement& week, const Selection& selection, Side grid);

/// Places one period of the selection at the slot, for its own class, teacher and room whichever grid the
/// slot was chosen on, and counts it. Run inside runEdit; throws EditRefused when a cell is taken or nothing is
/// left to place.
void placeSelection(Arrangement& week, const Selection& selection, const Lesson& lesson, Slot slot);

/// A free text may hold anything but "|", which would break the cell.
bool isAcceptableFreeText(const QString& text);

/// Writes a free text (or, on the teacher side, "ล็อก" for a lock) into a free cell of one side. Run inside
/// runEdit; throws EditRefused when the cell is taken.
void writeEntry(Arrangement& week, Side side, int entity, Slot slot, const QString& text);

} // namespace arranging::editing
