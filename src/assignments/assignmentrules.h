#pragma once

#include "data/records.h"

#include <optional>

/// The rules of the assignment window: its save, delete and clear-all, and the loads of teachers and rooms that
/// it shows. No widgets: the window hands in what its boxes hold and shows what comes back.
namespace assignments {

/// What the assignment window's boxes hold when "บันทึก" is pressed.
struct AssignmentForm {
    bool adding = false;                     // add mode; otherwise the save rewrites `current`
    bool hasAssignments = false;             // the assignment list is not empty
    std::optional<data::Assignment> current; // the assignment shown, when there is one
    QString teacher;                         // teacher id box
    QString teacherName;                     // name box, as the label names the teacher
    QString subject;                         // subject box
    QString classKey;                        // class box
    QString room;                            // room box
};

/// Why a save writes nothing, in the order the checks run.
enum class SaveRefusal {
    PressAddFirst,  // browse mode with no assignment to rewrite
    NoClass,        // the class box names no class
    NoTeacher,      // the teacher id box is empty
    NoSubject,      // the subject box is empty
    NoRoom,         // the room box is empty or names no room
    UnknownSubject, // the subject box names no subject
    AlreadyTaught,  // another subject row teaches that subject to that class
    UnknownTeacher, // the teacher id names no teacher
};

/// The texts of the two load labels.
struct LoadLabels {
    QString teacher; // Label14
    QString room;    // Label15
};

/// What a save did. The labels are rewritten once the subject has been found, also when a later check refuses.
struct SaveResult {
    std::optional<SaveRefusal> refusal;
    std::optional<LoadLabels> labels;
    bool rewroteCurrent = false; // the save was an edit (it may still have been refused by the teacher check)
    bool unchanged = false;      // the edit gave the shown row what it held already: nothing was written
    qint64 rowId = 0;            // the row written
};

/// A subject row is written with all its periods still to place; the edit of an activity row keeps its name,
/// classes and periods and changes only its teacher and room. An edit that changes nothing writes nothing; one
/// that changes a subject row takes the row's lessons off the saved timetable, so that its counts and the
/// saved cells agree. Afterwards the `maxh` of the teacher and of the teacher the row had before equal the
/// sums of their subject rows. One transaction.
SaveResult saveAssignment(data::Database& db, const AssignmentForm& form);

/// Deletes the assignment with the lessons placed for it on the saved timetable, and recounts its teacher's load,
/// in one transaction; false when that teacher is not in `teacher`.
bool deleteAssignment(data::Database& db, const data::Assignment& assignment);

/// Deletes every assignment and recounts the load of each teacher who had one; false when there was none.
bool clearAllAssignments(data::Database& db);

/// " name = 18 คาบ กิจกรรม = 2 คาบ  รวม =20 คาบ  ": the teacher's subject periods (`added` counted in, the row
/// `except` left out) and the periods of the activities the teacher supervises.
QString teacherLoadText(data::Database& db, const QString& teacher, const QString& name, int added = 0,
                        qint64 except = 0);
/// "ห้องปฏิบัติการ  room = n คาบ": the subject rows booking the room (the row `except` left out; none for
/// "ไม่จอง") and the activities staffed there.
QString roomLoadText(data::Database& db, const QString& room, qint64 except = 0);

/// The room-full warning: the room's booked periods plus those of the subject last chosen exceed 40.
bool roomIsOverbooked(data::Database& db, const QString& room, int chosenPeriods);

} // namespace assignments
