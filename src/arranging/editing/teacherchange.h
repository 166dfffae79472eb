#pragma once

#include "arranging/arrangement.h"
#include "data/database.h"

#include <QString>

#include <optional>

namespace arranging::editing {

/// Takes every lesson of the subject out of the class's week, whichever teacher it names, on all ten periods,
/// each giving its period back to its own assignment; a split class is left as it is. Gives how many it took.
/// Run inside runEdit.
int removeSubjectFromClass(Arrangement& week, int classIndex, const QString& subject);

/// The assignment of a class, subject and teacher (letter case aside), or nothing.
std::optional<int> findAssignment(const Arrangement& week, const QString& classKey, const QString& subject,
                                  const QString& teacher);

/// What giving an assignment another teacher came to.
enum class TeacherChange {
    Changed,
    NoAssignment,   // no assignment of that class, subject and teacher
    UnknownTeacher, // the new teacher has no row in `teacher`
};

/// Gives the assignment of the class, subject and current teacher another teacher, in one edit: any lesson of
/// it still placed is taken out first, the assignment names the new teacher with all its periods to place, a
/// teacher new to the week gains a row with the activities he supervises, and both teachers' loads (`maxh`) are
/// counted again. Run inside runEdit (it writes `kabforuse` and `teacher` itself).
TeacherChange changeTeacher(Arrangement& week, data::Database& db, const QString& classKey, const QString& subject,
                            const QString& currentTeacher, const QString& newTeacher);

} // namespace arranging::editing
