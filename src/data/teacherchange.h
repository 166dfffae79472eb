#pragma once

#include "data/database.h"

#include <QString>

#include <optional>

/// What giving an assignment another teacher writes, besides its saved timetable rows and its counts.
namespace data {

/// The name of the teacher of that id (letter case aside), or nothing when `teacher` has no such row.
std::optional<QString> findTeacherName(Database& db, const QString& teacherId);

/// Names the teacher of one `kabforuse` row.
void writeAssignmentTeacher(Database& db, qint64 rowId, const QString& teacherId);

/// Sets a teacher's `maxh` to the periods a week of the subjects assigned to the teacher (activities are not
/// counted). A teacher without a `teacher` row is passed over.
void recountTeacherLoad(Database& db, const QString& teacherId);

} // namespace data
