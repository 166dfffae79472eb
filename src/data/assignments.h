#pragma once

#include "data/records.h"

#include <optional>

/// The teaching assignments (`kabforuse`) and what the assignment window reads beside them: the master rows it
/// looks up by key, the typed-prefix searches of its lists, and the loads of teachers and rooms.
namespace data {

/// A line of the assignment overview and of the search result: an assignment whose teacher and subject exist.
struct AssignmentLine {
    QString teacher;      // tea
    QString teacherName;  // teacher.nametea
    QString classKey;     // hong
    QString subject;      // sub
    QString room;         // lab
    int periodsPerWeek{}; // subject.hweek
};

/// The field of `teacher` that a typed prefix is matched against.
enum class TeacherField { Id, Name, LearningArea }; // idtea, nametea, groupp

/// A typed prefix as a LIKE pattern with `\` as escape: `*` stands for any text and `?` for any one character;
/// every other character, `%` and `_` included, stands for itself.
QString prefixPattern(const QString& typed);

/// The teachers (in table order) whose field begins with the typed prefix.
std::vector<Teacher> teachersStartingWith(Database& db, TeacherField field, const QString& typed);
/// The subjects (in table order) whose id begins with the typed prefix.
std::vector<Subject> subjectsStartingWith(Database& db, const QString& typed);

/// Looks a master row up by its key in any letter case; the row carries the key as the table spells it.
std::optional<Teacher> teacherById(Database& db, const QString& id);
std::optional<Subject> subjectById(Database& db, const QString& id);
std::optional<QString> storedClassKey(Database& db, const QString& key);
std::optional<QString> storedRoomId(Database& db, const QString& id);

/// Every class key and every room id, in table order.
QStringList classKeys(Database& db);
QStringList roomIds(Database& db);

/// Every assignment, by teacher, class and subject.
std::vector<Assignment> readAssignmentsByTeacher(Database& db);
/// The overview: the assignments whose teacher and subject exist, by teacher, class and subject.
std::vector<AssignmentLine> readAssignmentOverview(Database& db);
/// The lines of one teacher, or of one subject, in table order.
std::vector<AssignmentLine> assignmentLinesOfTeacher(Database& db, const QString& teacher);
std::vector<AssignmentLine> assignmentLinesOfSubject(Database& db, const QString& subject);
/// Every `sub` that has an assignment (subject ids, and the names on activity rows), once each, ascending.
QStringList assignedSubjects(Database& db);

/// The first assignment of that teacher, subject and class.
std::optional<Assignment> assignmentOf(Database& db, const QString& teacher, const QString& subject,
                                       const QString& classKey);
/// Whether a subject row other than `except` (a rowid) teaches that subject to that class.
bool subjectIsTaught(Database& db, const QString& subject, const QString& classKey, qint64 except = 0);

/// Appends the row and returns its rowid.
qint64 addAssignment(Database& db, const Assignment& assignment);
/// Rewrites every field of the row named by `assignment.rowId`; throws NoRow when it is gone.
void rewriteAssignment(Database& db, const Assignment& assignment);
void deleteAssignment(Database& db, qint64 rowId);
/// Deletes every assignment and returns the teachers they named, each once.
QStringList deleteAllAssignments(Database& db);

/// Sets `maxh` of each teacher to the periods per week of that teacher's subject rows.
void recountTeacherLoads(Database& db, const QStringList& teachers);

/// Periods per week of the subject rows of a teacher, or of those booking a room, leaving the row `except` out.
qint64 subjectPeriodsOfTeacher(Database& db, const QString& teacher, qint64 except = 0);
qint64 subjectPeriodsInRoom(Database& db, const QString& room, qint64 except = 0);
/// Periods of the activities a teacher supervises, or that are staffed in a room (or, for "ไม่จอง", without one).
qint64 activityPeriodsOfTeacher(Database& db, const QString& teacher);
qint64 activityPeriodsInRoom(Database& db, const QString& room);
/// Periods per week of every assignment that books the room (`teachclass`).
qint64 periodsBookedInRoom(Database& db, const QString& room);

/// What the subject box shows for an activity row: `idsub` of the teacher's staffing of the activity, or "".
QString staffedSubjectOf(Database& db, const QString& teacher, const QString& activity);

} // namespace data
