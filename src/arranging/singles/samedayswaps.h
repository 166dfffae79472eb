#pragma once

#include "arranging/arrangement.h"

/// The same-day swap pass: the second chance of a single-period lesson that found no period on a day.
///
/// For each assignment of single periods with exactly that many periods a week and periods still to place,
/// in class order, and for each day (Monday to Friday) on which its class does not hold the lesson yet: an
/// empty period h of the class takes another single lesson of the same class and day from its period q, and
/// the unplaced lesson takes q, provided the unplaced lesson's teacher and room are free at q and the moved
/// lesson's teacher and room are free at h. The periods h and q are tried in ascending order, the first pair
/// that fits wins, and a lesson gains at most one period a day.
///
/// Only a plain lesson moves: never an empty cell, an entry (activity, free text, lock), a split class, or
/// either half of a double period (a cell equal to a neighbour). No subject-type rule applies here.
/// The moved lesson keeps its counts; the placed one counts its period at once.
namespace arranging::singles {

/// The pass for the assignments of exactly `periodsPerWeek` periods a week. Runs as one command on the week.
void retrySameDaySwaps(Arrangement& week, int periodsPerWeek);

/// The pass for 5, 4, 3, 2 and 1 periods a week in this order (a hidden button's command).
void retryAllSameDaySwaps(Arrangement& week);

} // namespace arranging::singles
