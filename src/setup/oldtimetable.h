#pragma once

#include "data/records.h"
#include "setup/oldimport.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

/// Which rows of the old file's saved timetable the import takes. The arranging screen loads a slot from one
/// row and expects the class, teacher and room tables to tell each lesson alike, so an old row comes in only
/// where its slot is free and its counterparts come in with it.
namespace setup::oldimport {

/// Rows of the three saved tables, indexed by data::TimetableTable.
using TimetableRows = std::array<std::vector<data::TimetableRow>, 3>;

/// Whether an old row would break the cells it goes into.
using UnsafeRow = std::function<bool(data::TimetableTable, const data::TimetableRow&)>;

/// For each old row, in order: nothing when it is copied, otherwise why it is refused. A row is refused when
///   - it would break its cells (UnsafeKey);
///   - its owner's slot holds a live row or an earlier old row already (SlotTaken);
///   - a lesson it tells is not told alike by the other tables, live rows and copied old rows together
///     (Unmatched): the class table and the teacher table tell the same lessons, and the room table those of
///     the class table that book a room. Refusing a row can leave its counterparts alone, so this is decided
///     until nothing changes.
/// Activities, free texts and locks (a "-" for class or teacher) belong to their own side only.
std::array<std::vector<std::optional<Refusal>>, 3> planTimetable(const TimetableRows& live, const TimetableRows& old,
                                                                 const UnsafeRow& isUnsafe);

} // namespace setup::oldimport
