#pragma once

#include "data/records.h"
#include "setup/oldimport.h"

#include <QHash>
#include <QSet>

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

/// Subject assignments with their teachers, by the class as each assignment names it: a half by the class key
/// with ก or ข after it.
class AssignedSubjects {
public:
    void add(const QString& assignedClass, const QString& subject, const QString& teacher);
    /// Whether one assigns the subject to that class or half.
    bool holds(const QString& assignedClass, const QString& subject) const;
    /// Whether periods of the subject for that class or half would count with those of one of the assignments:
    /// one of the same class or half, of the whole class for a half, or of a half for the whole class.
    bool overlaps(const QString& assignedClass, const QString& subject) const;
    /// Whether the teacher's periods of the subject for that class or half are those of its assignment.
    bool teaches(const QString& assignedClass, const QString& subject, const QString& teacher) const;

private:
    QHash<QString, QString> m_teachers; // folded, by class and subject
};

/// The periods a week of each subject of the live file, by data::foldedKey of its id.
using PeriodsAWeek = QHash<QString, int>;

/// What the live file, and the old file's keys, say of the old rows.
struct PlanRules {
    UnsafeRow isUnsafe;
    const AssignedSubjects& assigned; // by the live file
    const AssignedSubjects& imported; // by the assignments that the import brings
    const PeriodsAWeek& periodsAWeek;
};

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
///   - a lesson it tells is of a subject whose periods would count with a live assignment's (Assigned): the
///     live assignment counts the periods it places, and the old ones would come on top of them;
///   - a lesson it tells is of a subject that an imported assignment gives the class, or its half or whole,
///     and is not that assignment's own (NotAssigned): another teacher's, or a half's where the class is taught
///     whole;
///   - a lesson it tells is not told alike by the other tables, live rows and copied old rows together
///     (Unmatched): the class table and the teacher table tell the same lessons, and the room table those of
///     the class table that book a room. Refusing a row can leave its counterparts alone, so this is decided
///     until nothing changes;
///   - a lesson it tells would have more periods in the class table than its subject has a week (Surplus):
///     the periods beyond, in the order of the old rows and after the live ones, go from every table.
/// Activities, free texts and locks (a "-" for class or teacher) belong to their own side only.
TimetablePlan planTimetable(const TimetableRows& live, const TimetableRows& old, const PlanRules& rules);

} // namespace setup::oldimport
