#pragma once

#include "data/database.h"

#include <QString>
#include <QVariant>

#include <vector>

/// One record type per table, named for what a row is. Each comment gives the table and the stored field names.
/// The reading functions return every row in the table's own (insertion) order; the windows and rules that own a
/// table add their writers beside them.
namespace data {

/// A row of `subject`.
struct Subject {
    QString id;           // idsubject
    QString name;         // name_sub
    QVariant credits;     // unit
    int periodsPerWeek{}; // hweek
    int blockLength{};    // help: 1 single, 2 or more double
    int type{};           // stype: 1 mathematics, 2 physical education, 3 other
};

/// A row of `lab`: a special room or a classroom.
struct Room {
    QString id;       // idLAB
    QString name;     // namelab
    QString location; // locate
    QString comment;  // comment
    QString type;     // Type: "1" laboratory, "2" classroom
};

/// A row of `teacher`.
struct Teacher {
    QString id;           // idtea
    QString name;         // nametea
    QString learningArea; // groupp: a group_name of `Group`
    QString level;        // Level
    QString position;     // pos
    qint64 load{};        // maxh: weekly teaching periods, a sum
};

/// A row of `Group`: a learning area.
struct LearningArea {
    QString code; // group
    QString name; // group_name
};

/// A row of `section`: a study plan.
struct StudyPlan {
    QString code; // sect
    QString name; // section
};

/// A row of `class`.
struct SchoolClass {
    QString key;        // ชั้น, such as "1/01"
    QString studyPlans; // แผนก: one or two study-plan names joined by ",", or "ไม่มี"
    QString homeRoom;   // ห้องเรียน: a room id, or "ไม่มี"
    QString advisers;   // อาจารย์ที่ปรึกษา: one or two teacher names joined by ","
};

/// A row of `kabforuse`: a teacher teaching a subject to a class, or an activity row.
struct Assignment {
    qint64 rowId{};    // rowid, which names the row for a later write
    QString teacher;   // tea
    QString classKey;  // hong (on an activity row: the activity's classes joined by ",")
    QString subject;   // sub (on an activity row: the activity's name)
    QString room;      // lab: a room id, or "ไม่จอง"
    int toPlace{};     // kab: periods still to place
    int placed{};      // kabin: periods placed
    bool isActivity{}; // ac = 1
};

/// A row of `Union`: an activity fixed to classes, a day and periods.
struct Activity {
    QString name;      // กิจกรรม; containing "พัก" it is a break
    QString classes;   // ชั้น: class keys joined by ","
    QString day;       // วัน: a day name such as "วันจันทร์", or "ทุกวัน"
    QString periods;   // คาบ: period numbers joined by ","
    int periodCount{}; // จำนวนคาบ
};

/// A row of `subunion`: a teacher supervising an activity, with the room it books.
struct ActivityStaff {
    QString teacher;  // idtea
    QString activity; // idunion
    QString room;     // idLAB: a room id, or "ไม่จอง"
};

/// A row of `tableroom`, `tableteacher` or `tablelab`: one occupied slot of the saved timetable.
struct TimetableRow {
    QString classKey; // hong
    QString teacher;  // teacher
    QString subject;  // Sub: subject id, activity name or entered text
    QString room;     // lab
    int day{};        // 1 Monday to 5 Friday
    int period{};     // kab: 1 to 10
};

/// A row of `hoho`, `aa` or `bb`: periods the automatic stages have still to place.
struct Leftover {
    QString classKey;  // hong
    QString teacher;   // tea
    QString subject;   // Sub
    QString room;      // lab
    int periods{};     // kab
    int blockLength{}; // tid
};

std::vector<Subject> readSubjects(Database& db);
std::vector<Room> readRooms(Database& db);
std::vector<Teacher> readTeachers(Database& db);
std::vector<LearningArea> readLearningAreas(Database& db);
std::vector<StudyPlan> readStudyPlans(Database& db);
std::vector<SchoolClass> readClasses(Database& db);
std::vector<Assignment> readAssignments(Database& db);
std::vector<Activity> readActivities(Database& db);
std::vector<ActivityStaff> readActivityStaff(Database& db);

/// The saved timetable tables.
enum class TimetableTable { ByClass, ByTeacher, ByRoom }; // tableroom, tableteacher, tablelab
inline constexpr TimetableTable timetableTables[] = {TimetableTable::ByClass, TimetableTable::ByTeacher,
                                                     TimetableTable::ByRoom};
QString tableName(TimetableTable table);
/// The entity a row of that table belongs to: its class, its teacher or its room.
const QString& ownerOf(TimetableTable table, const TimetableRow& row);
/// The column of that table that holds a row's owner.
QString ownerColumn(TimetableTable table);
std::vector<TimetableRow> readTimetable(Database& db, TimetableTable table);

/// The work tables of unplaced periods.
enum class LeftoverTable { Unplaced, GroupA, GroupB }; // hoho, aa, bb
QString tableName(LeftoverTable table);
std::vector<Leftover> readLeftovers(Database& db, LeftoverTable table);

} // namespace data
