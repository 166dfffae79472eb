#pragma once

#include "arranging/arrangement.h"
#include "arranging/repair/worktable.h"

/// The repair and re-arranging stages: they move placed lessons to make room for lessons still unplaced, or put
/// the periods of the work table of leftovers (worktable.h) into free periods. Each is one command on the week;
/// none saves, refreshes a list or shows a message: the command that runs it does.
///
/// The shared count: a period placed from an assignment also lowers its work-table rows, and a period placed from
/// a row is also counted on its assignment, by the periods written and never below 0. A lesson is placed at most
/// as often as its assignment has periods left, whatever a row says.
///
/// The stages here that take the booked room take it as it stands: a lesson booked "ไม่จอง" stands without a room,
/// even where its class has a home room (the evict-and-requeue loop alone looks the home room up; the rows of the
/// work table already carry it). A half of a split class is never placed here, and never moved.
namespace arranging::repair {

/// For every assignment with periods to place, in class order: each empty period of its class (days and periods
/// in their natural order) takes a single lesson of the class from another day, and the unplaced lesson takes
/// the period that lesson left, when every teacher and room concerned is free. A day that holds the lesson is
/// no partner day, and the first candidate of a partner day whose lesson already stands on the empty period's
/// day gives up that partner day, so no lesson moves within its day.
void swapAcrossDays(Arrangement& week, WorkTable& leftovers);

/// The same, but only for the empty periods of days that hold the lesson already, taking lessons from days that
/// do not; the moved lesson may then stand twice on the empty period's day.
void swapAcrossFullDays(Arrangement& week, WorkTable& leftovers);

/// For every assignment with periods to place, in table order: each empty period of its class takes a single
/// lesson of the class from any day (the same day included), and the unplaced lesson takes its place, when
/// the unplaced lesson's teacher and room are free there and the moved lesson's are free at the empty period.
/// A single non-lesson cell (an activity or a break of one period) ends the search on its day; a lesson of
/// another day that already stands on the empty period's day is passed over. The last stage but one of the
/// full pipeline.
void resolveStuckLessons(Arrangement& week, WorkTable& leftovers);

/// The re-arranging command but for its messages: fillSinglesFromWorkTable, then the swap repair of
/// resolveStuckLessons over the work-table rows with periods left (in class order, on periods 1 to 9 whatever
/// the day's length). True when no row has periods left afterwards: the screen then says all is placed and
/// hides the command.
bool rearrangeLeftovers(Arrangement& week, WorkTable& leftovers);

/// Every work-table row with periods left, in class order, gets one period a day, Monday to Friday, in the first
/// period from 1 to 9 where its class, teacher and room are free, skipping a day that holds its lesson.
void fillSinglesFromWorkTable(Arrangement& week, WorkTable& leftovers);

/// Every work-table row with periods left gets at most one period, in the day's last period, on the first day
/// (freest first by the room's cells, or the class's for a lesson without a room) that does not hold its teacher
/// and subject and where its class, teacher and room are free.
void placeLeftoversInLastPeriod(Arrangement& week, WorkTable& leftovers);

/// The same in period 9, the days ranked by their free cells over periods 1 to 9: the last stage of the full
/// pipeline, after which WorkTable::hasRowAbove(0) tells whether periods are left.
void placeLeftoversInPeriod9(Arrangement& week, WorkTable& leftovers);

/// Passes over the assignments with periods to place, in class order: each takes, on its teacher's freest days,
/// the first period where its teacher and room are free while its class sits in a single lesson of another
/// assignment; that lesson goes back to its assignment's count and to the work table (a row of its own when it
/// has none), for a later pass or the re-arranging to place again. At most one period per assignment and pass.
/// A lesson whose assignment cannot take it back is never displaced, so a pass that places a period always
/// leaves one to place. The loop ends when nothing is left to place, after a pass that changed nothing, or after
/// 100 passes. Gives the passes made.
int evictAndRequeue(Arrangement& week, WorkTable& leftovers);

/// Empties the work table, then places for every class, in class order, the single-period subjects of its
/// assignments (the most periods a week first) with all their periods a week, at most one a day, on the
/// class's freest days, and appends a row for each that keeps periods unplaced. Its lessons are counted in the
/// work table alone, not on their assignments. No caller in the program's road.
void fillLeftoverTableByClass(Arrangement& week, WorkTable& leftovers);

} // namespace arranging::repair
