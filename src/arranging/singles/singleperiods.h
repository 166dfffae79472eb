#pragma once

#include "arranging/arrangement.h"
#include "arranging/clock.h"
#include "data/database.h"

/// The single-period stages: lessons of subjects taught one period at a time (`help` 1), placed group by group
/// of periods a week, each group followed by its same-day swaps (samedayswaps.h).
///
/// A pass takes the group's assignments with periods still to place in its own order, ranks the days by the
/// free cells of the class (or, for 3 and 2 periods a week, of the teacher), and gives the lesson at most one
/// period on each day of that order, at the first period of the day's scan where the class, the teacher and
/// the room are free. The scan direction comes from the week's scan counter, which a pass sets itself: from 0
/// up by one a day (5 and 4 periods a week, so a lesson's first day is scanned from the last period down), from
/// a random draw (3), or from the clock's second (2 and 1).
///
/// The rules of a period: the passes for 5 and 4 periods a week never use the day's last period; the others
/// keep only mathematics (subject type 1) out of it. Physical education (type 2) never takes the period right
/// after a break of its class.
///
/// Every pass runs as one command on the week; a lesson whose class, teacher or room the week lacks is passed
/// over and keeps its counts.
namespace arranging::singles {

/// The groups by periods a week, in the order the command "ลงคาบเดี่ยว" places them. The first takes every
/// subject of 5 or more periods a week; it gives a lesson at most five periods in a run.
inline constexpr int singlePeriodGroups[] = {5, 4, 3, 2, 1};

/// One pass: places the group's single periods, then retries the group's unplaced lessons with same-day swaps.
/// `periodsPerWeek` is a group of singlePeriodGroups; any other value does nothing.
void placeSinglePeriods(Arrangement& week, int periodsPerWeek, const Clock& clock);

/// The passes of every group, in order: the stages of the command "ลงคาบเดี่ยว".
void runSinglePeriodPasses(Arrangement& week, const Clock& clock);

/// The command "ลงคาบเดี่ยว" but for its screen: the passes, then the whole timetable and the counts saved, in
/// one transaction. On a database error the week and the file are as before and the error propagates.
void runSinglePeriodStage(Arrangement& week, data::Database& db, const Clock& clock);

/// Every single-period subject at once, whatever its periods a week, in class order, scanned by the clock's
/// second, with no swaps afterwards. Nothing in the program's road runs it; it stands on a hidden button.
void placeAllSinglesRandom(Arrangement& week, const Clock& clock);

} // namespace arranging::singles
