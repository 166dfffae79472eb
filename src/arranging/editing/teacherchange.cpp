/*
 * Hands an assignment from one teacher to another, in the week and in the database. changeTeacher
 * makes both of its lookups before it changes anything, so NoAssignment and UnknownTeacher leave
 * week and file untouched. After that the order matters: clear the placed lessons, make sure the
 * new teacher has a row, reassign, then write the assignment and recount the loads.
 */
#include "arranging/editing/teacherchange.h"

#include "arranging/activities.h"
#include "arranging/editing/editcommand.h"
#include "arranging/editing/lessons.h"
#include "data/database.h"
#include "data/markers.h"
#include "data/records.h"
#include "data/teacherchange.h"

#include <algorithm>

namespace arranging::editing {

namespace {

/// A teacher who joins the week gets the activities he supervises, on his own row only: the rooms have had
/// theirs since the week was laid down.
void layDownActivitiesOf(Arrangement& week, data::Database& db, const QString& teacher)
{
    std::vector<data::ActivityStaff> staff;
    for (data::ActivityStaff row : data::readActivityStaff(db))
        if (data::sameKey(row.teacher, teacher)) {
            // The stored spelling may differ in letter case from the key the teacher's row was
            // added under, so the row takes over that key.
            row.teacher = teacher;
            row.room = data::marker::noRoom;
            staff.push_back(std::move(row));
        }
    if (!staff.empty())
        placeStaffActivities(week, staff, data::readActivities(db));
}

} // namespace

int removeSubjectFromClass(Arrangement& week, int classIndex, const QString& subject)
{
    int removed = 0;
    // The scan runs to maxPeriods and not to the week's periods a day, so a lesson standing after
    // the usual last period is found too.
    for (int day = 1; day <= dayCount; ++day)
        for (int period = 1; period <= maxPeriods; ++period) {
            const Slot slot{day, period};
            const auto lesson = classCellLesson(week, classIndex, slot);
            // A cell for which classCellLesson gives no lesson is passed over and not counted.
            if (lesson && lesson->subject == subject) {
                remove(week, Side::Class, classIndex, slot);
                ++removed;
            }
        }
    return removed;
}

std::optional<int> findAssignment(const Arrangement& week, const QString& classKey, const QString& subject,
                                  const QString& teacher)
{
    // If several rows match, the first in the week's order is taken.
    const std::vector<Assignment>& all = week.assignments();
    for (size_t i = 0; i < all.size(); ++i)
        if (data::sameKey(all[i].classKey, classKey) && data::sameKey(all[i].subject, subject) &&
            data::sameKey(all[i].teacher, teacher))
            return int(i);
    return std::nullopt;
}

TeacherChange changeTeacher(Arrangement& week, data::Database& db, const QString& classKey, const QString& subject,
                            const QString& currentTeacher, const QString& newTeacher)
{
    const auto assignment = findAssignment(week, classKey, subject, currentTeacher);
    if (!assignment)
        return TeacherChange::NoAssignment;
    const auto name = data::findTeacherName(db, newTeacher);
    if (!name)
        return TeacherChange::UnknownTeacher;

    // This must be a copy: after reassign the row names the new teacher, but the old one is still
    // needed for the recount.
    const Assignment before = week.assignment(*assignment);
    // The lessons come out before reassign, while the assignment still names the teacher they were
    // placed with. A class the week lacks has no cells to clear, and the change goes on.
    if (const auto classIndex = week.indexOf(Side::Class, before.classKey))
        removeSubjectFromClass(week, *classIndex, before.subject);

    QString teacher = newTeacher;
    if (const auto known = week.indexOf(Side::Teacher, newTeacher)) {
        // The week's own key replaces the one passed in, so that the assignment and the teacher's
        // row are spelled alike.
        teacher = week.key(Side::Teacher, *known);
    } else {
        week.addTeacher({newTeacher, *name});
        layDownActivitiesOf(week, db, newTeacher);
    }
    // The database is written only once the week has accepted the change.
    require(week.reassign(*assignment, teacher));
    data::writeAssignmentTeacher(db, before.rowId, teacher);
    data::recountTeacherLoad(db, before.teacher);
    data::recountTeacherLoad(db, teacher);
    return TeacherChange::Changed;
}

} // namespace arranging::editing
