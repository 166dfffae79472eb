#pragma once

#include "data/database.h"
#include "data/records.h"

#include <QString>

#include <optional>
#include <vector>

/// What the arranging screen reads to build its week, and the save of the arranged timetable.
namespace data {

/// A subject assignment (`kabforuse` with `ac` 0) joined with its subject; rows without a subject row are left
/// out, as every query of the arranging screen joins them so.
struct SubjectAssignment {
    Assignment row;
    int periodsPerWeek{}; // subject.hweek
    int blockLength{};    // subject.help
    int subjectType{};    // subject.stype
};

/// A teacher of the assignments (activity rows included) or a supervisor of an activity (`subunion`), with the
/// name from `teacher` (empty if none).
struct AssignedTeacher {
    QString id;
    QString name;
};

/// In `kabforuse` row order.
std::vector<SubjectAssignment> readSubjectAssignments(Database& db);
/// Every distinct `kabforuse`.`tea` (letter case aside, as the database compares it), in order of first
/// appearance; then the supervisors of `subunion` that none of them is, in its row order.
std::vector<AssignedTeacher> readAssignedTeachers(Database& db);

/// The counts of one assignment to store.
struct AssignmentCounts {
    qint64 rowId{};
    int toPlace{}; // kab
    int placed{};  // kabin
};

/// The rows of the three saved timetable tables.
struct SavedTimetable {
    std::vector<TimetableRow> byClass;   // tableroom
    std::vector<TimetableRow> byTeacher; // tableteacher
    std::vector<TimetableRow> byRoom;    // tablelab
};

/// Replaces the saved timetable whole and stores the counts, in one transaction (nested in the caller's, if
/// there is one). Rows are appended in the order given.
void saveTimetable(Database& db, const SavedTimetable& timetable, const std::vector<AssignmentCounts>& counts);

/// Replaces one of the three saved tables whole, in one transaction (nested in the caller's, if there is one).
void saveTimetableTable(Database& db, TimetableTable table, const std::vector<TimetableRow>& rows);

/// The saved row of one slot of one entity in one of the three tables: what replaces it, or nothing when the
/// slot is now free.
struct SlotRow {
    TimetableTable table{};
    QString entity; // the class key, teacher id or room id that owns the slot
    int day{};
    int period{};
    std::optional<TimetableRow> row;
};

/// Replaces the saved rows of these changedSlots and stores the counts, in one transaction.
void saveSlots(Database& db, const std::vector<SlotRow>& changedSlots, const std::vector<AssignmentCounts>& counts);

/// Takes every saved lesson of the subject off the class's week, from all three tables, whichever teacher or
/// room it names (keys compared as the file compares them). The halves of a split class and the rows that hold no
/// lesson stay.
void removeSavedLessons(Database& db, const QString& classKey, const QString& subject);

/// Takes the periods placed for a subject assignment off the saved timetable, in all three tables. For a whole
/// class, as removeSavedLessons does. For a half of a split class (a class entry made of a class key and the
/// letter "ก" or "ข", "1/01ก") only that half's periods of the subject go: its teacher and room rows, and its
/// class row unless the other half shares it, which then stays there alone. An activity row has none.
void removeSavedLessonsOf(Database& db, const Assignment& assignment);

/// Whether `tableroom` holds a row.
bool hasSavedTimetable(Database& db);

} // namespace data
