#pragma once

#include "arranging/arrangement.h"
#include "arranging/clock.h"
#include "arranging/repair/worktable.h"
#include "data/database.h"

/// The single-period steps beyond the command "ลงคาบเดี่ยว": the leftover retry of the full pipeline, which
/// starts the work table of unplaced periods, and the items of the assist menu.
namespace arranging::singles {

/// Every assignment with periods to place, whatever its block length, by teacher, then periods a week, then
/// class: at most one single period on each day of its order (the teacher's freest days first), scanned by the
/// clock's second read afresh for each day, where class, teacher and room are free; mathematics never in the
/// day's last period, physical education never right after a break. It does not look for the lesson already on
/// the day. Each period counts on the assignment (and its rows); then the assignment's work-table row (appended
/// the first time) tells the periods it still has to place (also 0) and the lesson's room. A lesson whose class,
/// teacher or room the week lacks is passed over, but its row tells all its periods as left; only a half of a
/// split class, which the halves' tables count, gets none.
void retryUnplacedLessons(Arrangement& week, repair::WorkTable& leftovers, const Clock& clock);

/// An assist item's one-period-a-day variant for the assignments of exactly that many periods a week (1, 2 or
/// 3), any block length, in table order: at most one period on each day of its order (the class's freest days
/// first), scanned by the clock's second, never in the day's last period, with no subject-type rule, where
/// class, teacher and room are free. The room is the booked room as it stands: a lesson booked "ไม่จอง" has none,
/// whatever its class's home room. Each period counts on the assignment. No swaps follow; nothing is saved.
void placeOnePeriodADay(Arrangement& week, int periodsPerWeek, const Clock& clock);

/// The assist item "ลงวิชาคาบเดี่ยว": the pass for five and more periods a week with its same-day swaps, then the
/// whole timetable and the counts saved, in one transaction. On a database error the week and the file are as
/// before and the error propagates.
void assistSinglePeriods(Arrangement& week, data::Database& db, const Clock& clock);

} // namespace arranging::singles
