#pragma once

#include "arranging/arrangement.h"

#include <array>
#include <functional>
#include <vector>

/// The building blocks the automatic stages share: which assignment rows a stage takes and in which order,
/// the free cells per day, the order in which the days are tried, and the tests a stage makes on a day's cells.
/// The scan direction comes from ScanCounter (scancounter.h); writing goes through Arrangement.
namespace arranging {

/// A number per day, Monday first (index 0 is day 1).
using DayCounts = std::array<int, dayCount>;
/// Days (1 to 5) in the order a stage tries them.
using DayOrder = std::array<int, dayCount>;

/// Adds to counts, for each day, the free cells of that entity's row on that side over periods 1 to
/// lastPeriod. It adds to what the counts hold, so a stage may count two rows together.
void countFreeCells(const Arrangement& week, Side side, int entity, int lastPeriod, DayCounts& counts);

/// The days by free count: each position takes, among the days whose count is still above 0, the greatest,
/// the later day on a tie; once no count is above 0 every further position is day 5 (Friday). So a day that
/// had no free cell is never tried unless it is Friday, and Friday may stand at several positions.
DayOrder orderDaysByFreeCount(DayCounts counts);

/// A sort key of a stage's query; texts compare as the database compares its key columns (letter case of
/// ASCII aside, then by code point), the periods a week (`subject`.`hweek`) as numbers. Rows with equal keys
/// keep their `kabforuse` row order.
enum class SortKey { Teacher, Class, ClassDescending, PeriodsPerWeek };

/// The assignments a stage's query selects, as indexes into week.assignments(), in its order.
std::vector<int> selectAssignments(const Arrangement& week, const std::function<bool(const Assignment&)>& where,
                                   const std::vector<SortKey>& orderBy = {});

/// Whether a cell of the entity's row on that day, periods 1 to lastPeriod, contains the text.
bool dayContains(const Arrangement& week, Side side, int entity, int day, int lastPeriod, const QString& text);

/// A cell is single when it is not empty and differs from its neighbours of the same day within periods 1 to
/// lastPeriod (only period 2 for period 1, only lastPeriod − 1 for the last): two equal neighbours are the two
/// halves of a double period, and single-lesson moves never take them. With one period a day there is no
/// neighbour.
bool isSingle(const Arrangement& week, Side side, int entity, Slot slot, int lastPeriod);

} // namespace arranging
