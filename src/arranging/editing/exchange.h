#pragma once

#include "arranging/arrangement.h"
#include "arranging/editing/reference.h"

#include <optional>
#include <vector>

namespace arranging::editing {

/// A lesson (or an empty slot) picked in the class grid, and what it may change places with.
///
/// Exchanging the picked slot with a target breaks no teacher's, class's or room's week: with both cells
/// taken out, the picked lesson's teacher and room are free at the target, the target's teacher and room are
/// free at the picked slot, and neither lesson goes to a day that already holds it (a lesson of double periods
/// may go to a day that holds it once). Within the picked day the day counts do not apply. A break of the
/// picked day is a target only while the lunch break may move and the picked period is 4 or 5. Entries, split
/// classes and lessons the week cannot name are never targets.
///
/// A pick holds while the week stays as it was: any change of the timetable ends it.
struct Pick {
    int classIndex = -1;
    Slot slot;
    Cell cell;                      // the picked class cell; free for an empty slot
    std::optional<Lesson> lesson;   // its lesson, unless the slot is empty
    std::vector<Slot> otherPeriods; // the picked lesson's periods on the other days
    std::vector<Slot> targets;      // the slots of the class it may change places with
    std::vector<Slot> ownTargets;   // the targets that hold the picked lesson itself
    quint64 revision = 0;           // of the week when picked

    bool inForce(const Arrangement& week) const { return week.revision() == revision; }
    bool offers(Slot target) const;
};

/// Picks the class cell: a lesson or an empty slot. Nothing for an entry, a split class or a lesson whose
/// teacher or room the week lacks, which can take no part in an exchange.
std::optional<Pick> pickLesson(const Arrangement& week, const SchoolReference& school, int classIndex, Slot slot);

/// Whether the pick is in force and offers the target.
bool mayExchange(const Arrangement& week, const Pick& pick, Slot target);

/// Exchanges the picked slot with the target in every side's week: the lesson (or break) of each goes to the
/// other's slot, whatever the other held. Run inside runEdit; throws EditRefused unless mayExchange.
void exchange(Arrangement& week, const Pick& pick, Slot target);

} // namespace arranging::editing
