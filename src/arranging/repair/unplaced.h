#pragma once

#include "arranging/placement.h"
#include "arranging/repair/worktable.h"

#include <optional>
#include <vector>

/// What the repair stages work down, and the shared count they keep while they place it.
namespace arranging::repair {

/// Periods still to place: an assignment's own, or those a work-table row counts of it, with the lesson a stage
/// places for them.
struct Unplaced {
    int assignment = -1;
    std::optional<int> leftoverRow; // the work-table row the stage reads, when it reads the table
    Lesson lesson;
};

/// The periods left to place. A row never counts more than its assignment has left: a period is placed once.
int periodsLeft(const Arrangement& week, const WorkTable& leftovers, const Unplaced& unplaced);

/// Places one period at the slot and counts it once: on the assignment and on its work-table rows.
bool placePeriod(Arrangement& week, WorkTable& leftovers, const Unplaced& unplaced, Slot slot);

/// The assignments with periods to place, as their lessons with the booked room as it stands (these stages look
/// up no home room). An assignment whose class, teacher or booked room the week lacks (a half of a split class
/// among them) is passed over.
std::vector<Unplaced> unplacedAssignments(const Arrangement& week, const std::vector<SortKey>& orderBy);

/// The work-table rows with periods left, as the lessons they hold (the room as the row holds it). A row whose
/// assignment, class, teacher or room the week lacks is passed over.
std::vector<Unplaced> unplacedLeftovers(const Arrangement& week, const WorkTable& leftovers, WorkTable::Order order);

/// A lesson standing in a class cell, read from its three parts: teacher, subject, room. A room "ไม่จอง" (and,
/// where `noHomeRoomIsNoRoom` says so, "ไม่มี") is no room; the lesson keeps the room text as the cell has it.
/// Nothing when the cell's teacher or room is not in the week (an entry, a half of a split class).
std::optional<Lesson> standingLesson(const Arrangement& week, int classIndex, Slot slot,
                                     bool noHomeRoomIsNoRoom = false);

} // namespace arranging::repair
