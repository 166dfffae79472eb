#pragma once

#include "data/records.h"
#include "setup/oldimport.h"

#include <QHash>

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

/// Whether the live file assigns the subject to the class, or to the half of it (the class key followed by ก or
/// ข), already: its periods there are that assignment's.
using AssignedSubject = std::function<bool(const QString& classKey, const QString& subject)>;

/// What the import takes of the old file's saved timetable.
struct TimetablePlan {
    /// For each old row of each table, in order: nothing when it is copied, otherwise why it is refused.
    std::array<std::vector<std::optional<Refusal>>, 3> fates;
    /// The periods of each lesson that the class table holds once the rows are copied, live rows included,
    /// by data::foldedKey of class, teacher and subject joined by "|".
    QHash<QString, int> periods;

    /// The periods the class table holds of the class's lesson of that subject with that teacher.
    int periodsOf(const QString& classKey, const QString& teacher, const QString& subject) const;
};

/// Decides each old row. A row is refused when
///   - it would break its cells (UnsafeKey);
///   - its owner's slot holds a live row or an earlier old row already (SlotTaken);
///   - a lesson it tells is of a subject that the live file assigns to the class already (Assigned): the
///     live assignment counts the periods it places, and the old ones would come on top of them;
///   - a lesson it tells is not told alike by the other tables, live rows and copied old rows together
///     (Unmatched): the class table and the teacher table tell the same lessons, and the room table those of
///     the class table that book a room. Refusing a row can leave its counterparts alone, so this is decided
///     until nothing changes.
/// Activities, free texts and locks (a "-" for class or teacher) belong to their own side only.
TimetablePlan planTimetable(const TimetableRows& live, const TimetableRows& old, const UnsafeRow& isUnsafe,
                            const AssignedSubject& isAssigned);

} // namespace setup::oldimport
