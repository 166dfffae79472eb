#pragma once

#include "arranging/arrangement.h"
#include "data/records.h"

#include <vector>

/// Laying the activities (fixed blocks such as the lunch break) into a fresh week before any lesson, so that
/// every stage finds those slots taken. Each cell written is the entry "-||" + activity name + "||-"; a later
/// activity in the same slot replaces an earlier one, and nothing is counted in the assignments.
namespace arranging {

/// The days an activity's `วัน` names: one weekday, or all five for "ทุกวัน"; none for any other text.
std::vector<int> activityDays(const QString& dayName);

/// The periods of an activity's `คาบ` list ("4,5"): each entry read as a number and rounded; entries that give
/// no period from 1 to 10 (an empty entry among them) are passed over.
std::vector<int> activityPeriods(const QString& periodList);

/// Writes each activity into the class cells of the classes it is held for (keys compared exactly, as listed,
/// blanks included). Classes the week lacks are passed over. The cells are marked as laid down.
void placeClassActivities(Arrangement& week, const std::vector<data::Activity>& activities);

/// Writes each staff row's activity into the cells of its teacher and, when the row books a room, of that
/// room. A teacher or room the week lacks is passed over (the room is still booked when the teacher has no
/// row, and the other way round); a row whose activity does not exist writes nothing.
void placeStaffActivities(Arrangement& week, const std::vector<data::ActivityStaff>& staff,
                          const std::vector<data::Activity>& activities);

} // namespace arranging
