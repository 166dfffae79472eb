#pragma once

#include <QFont>

namespace arranging {

class Arrangement;

/// How the three timetable grids share their width. They have one plan, so that a period stands at the same
/// place in all three: the entity column as wide as the widest of its labels (the teacher box and the room
/// picker included, up to a limit), the day column as wide as "พฤหัสบดี", and the periods share the rest.
struct ColumnPlan {
    int entity = 0;
    int day = 0;
    /// The widest text a period cell is to hold: a lesson of any assignment on any side (bounded by its
    /// widest parts), or an entry standing in the cells already. The two halves of a split class are left
    /// out; their cell shows what fits.
    int widestCell = 0;
};

/// The plan for the week in the grids' font; without a week, one for the headings alone.
ColumnPlan planGridColumns(const Arrangement* week, const QFont& font);

} // namespace arranging
