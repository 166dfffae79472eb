#pragma once

#include "data/records.h"
#include "setup/oldimport.h"

#include <array>
#include <optional>
#include <vector>

/// Which rows of the old file's saved timetable the import takes. The arranging screen loads a slot from one
/// row, so an old row comes in only where its slot is free.
namespace setup::oldimport {

/// Rows of the three saved tables, indexed by data::TimetableTable.
using TimetableRows = std::array<std::vector<data::TimetableRow>, 3>;

/// For each old row, in order: nothing when it is copied, otherwise why it is refused. A row is refused when
/// its owner's slot holds a live row or an earlier old row already (SlotTaken).
std::array<std::vector<std::optional<Refusal>>, 3> planTimetable(const TimetableRows& live, const TimetableRows& old);

} // namespace setup::oldimport
