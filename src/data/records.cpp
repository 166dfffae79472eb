/*
 * Turns rows of the data tables into typed records, one reading function per table. Each function
 * pairs a select list with a converter that picks values by position, and readAll applies the
 * converter to the rows. Sorting by rowid is what gives insertion order, since SQL promises none
 * without it. The timetable and leftover readers each serve three tables of the same shape, with
 * tableName choosing which one. ownerOf and ownerColumn share one mapping, so the struct field and
 * the column that name a row's owner stay in step.
 */
#include "data/records.h"

#include "data/rows.h"

namespace data {

// The order of each column list is a contract with the matching FromRow function below, which
// reads by index. Moving a column here without moving its index there puts values into the wrong
// fields.
const QString subjectColumns = QStringLiteral("idsubject, name_sub, unit, hweek, help, stype");
const QString teacherColumns = QStringLiteral("idtea, nametea, groupp, Level, pos, maxh");
const QString assignmentColumns = QStringLiteral("rowid, tea, hong, sub, lab, kab, kabin, ac");

Subject subjectFromRow(const Row& r)
{
    // Credits stay a QVariant, so they keep the type they were read with. The three numbers become
    // int, and a null or non-numeric text gives 0.
    return Subject{text(r[0]), text(r[1]), r[2], r[3].toInt(), r[4].toInt(), r[5].toInt()};
}

Teacher teacherFromRow(const Row& r)
{
    // The load is read as 64-bit, unlike the other counts, because it is a sum.
    return Teacher{text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]), r[5].toLongLong()};
}

Assignment assignmentFromRow(const Row& r)
{
    // rowid comes first in assignmentColumns, so every other index is one higher than the column's
    // place after it. An ac of 1 gives true and an ac of 0 gives false.
    return Assignment{r[0].toLongLong(), text(r[1]),   text(r[2]),   text(r[3]),
                      text(r[4]),        r[5].toInt(), r[6].toInt(), r[7].toInt() == 1};
}

std::vector<Subject> readSubjects(Database& db)
{
    return readAll<Subject>(db, QStringLiteral("select %1 from subject order by rowid").arg(subjectColumns),
                            subjectFromRow);
}

std::vector<Room> readRooms(Database& db)
{
    return readAll<Room>(db, QStringLiteral("select idLAB, namelab, locate, comment, Type from lab order by rowid"),
                         [](const Row& r) {
                             return Room{text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4])};
                         });
}

std::vector<Teacher> readTeachers(Database& db)
{
    return readAll<Teacher>(db, QStringLiteral("select %1 from teacher order by rowid").arg(teacherColumns),
                            teacherFromRow);
}

std::vector<LearningArea> readLearningAreas(Database& db)
{
    // Both the table and its first column are SQL keywords and must stay quoted.
    return readAll<LearningArea>(db, QStringLiteral("select \"group\", group_name from \"Group\" order by rowid"),
                                 [](const Row& r) {
                                     return LearningArea{text(r[0]), text(r[1])};
                                 });
}

std::vector<StudyPlan> readStudyPlans(Database& db)
{
    return readAll<StudyPlan>(db, QStringLiteral("select sect, section from section order by rowid"), [](const Row& r) {
        return StudyPlan{text(r[0]), text(r[1])};
    });
}

std::vector<SchoolClass> readClasses(Database& db)
{
    return readAll<SchoolClass>(
        db, QStringLiteral("select \"ชั้น\", \"แผนก\", \"ห้องเรียน\", \"อาจารย์ที่ปรึกษา\" from class order by rowid"),
        [](const Row& r) {
            return SchoolClass{text(r[0]), text(r[1]), text(r[2]), text(r[3])};
        });
}

std::vector<Assignment> readAssignments(Database& db)
{
    return readAll<Assignment>(db, QStringLiteral("select %1 from kabforuse order by rowid").arg(assignmentColumns),
                               assignmentFromRow);
}

std::vector<Activity> readActivities(Database& db)
{
    // Union is an SQL keyword, so the table name needs its quotes. Classes and periods stay joined
    // texts here; splitting them is left to the caller.
    return readAll<Activity>(
        db, QStringLiteral("select \"กิจกรรม\", \"ชั้น\", \"วัน\", \"คาบ\", \"จำนวนคาบ\" from \"Union\" order by rowid"),
        [](const Row& r) {
            return Activity{text(r[0]), text(r[1]), text(r[2]), text(r[3]), r[4].toInt()};
        });
}

std::vector<ActivityStaff> readActivityStaff(Database& db)
{
    return readAll<ActivityStaff>(db, QStringLiteral("select idtea, idunion, idLAB from subunion order by rowid"),
                                  [](const Row& r) {
                                      return ActivityStaff{text(r[0]), text(r[1]), text(r[2])};
                                  });
}

namespace {

/// Where a row of a saved table names its owner: the field of the row and the column of the table.
struct OwnerField {
    // A pointer to member: it names a field of the struct, not of one row, and is applied to a row
    // with .* in ownerOf.
    QString TimetableRow::*field;
    const char* column;
};

OwnerField ownerField(TimetableTable table)
{
    switch (table) {
    case TimetableTable::ByClass:
        return {&TimetableRow::classKey, "hong"};
    case TimetableTable::ByTeacher:
        return {&TimetableRow::teacher, "teacher"};
    case TimetableTable::ByRoom:
        break;
    }
    // ByRoom leaves the switch to arrive here, so each path returns a usable field and ownerOf
    // never applies a null pointer to member.
    return {&TimetableRow::room, "lab"};
}

} // namespace

// The result refers into `row` and lives only as long as it does, so a temporary row must not be
// passed if the reference is kept. For ByTeacher it is row.teacher.
const QString& ownerOf(TimetableTable table, const TimetableRow& row)
{
    return row.*ownerField(table).field;
}

QString ownerColumn(TimetableTable table)
{
    return QString::fromLatin1(ownerField(table).column);
}

QString tableName(TimetableTable table)
{
    switch (table) {
    case TimetableTable::ByClass:
        return QStringLiteral("tableroom");
    case TimetableTable::ByTeacher:
        return QStringLiteral("tableteacher");
    case TimetableTable::ByRoom:
        return QStringLiteral("tablelab");
    }
    // Reached only by a value outside the enum; the empty name would make the select statement
    // invalid.
    return {};
}

std::vector<TimetableRow> readTimetable(Database& db, TimetableTable table)
{
    // One statement fits all three tables because they share these column names; only the table
    // name differs. It is placed in the text because SQL cannot bind an identifier.
    return readAll<TimetableRow>(
        db, QStringLiteral("select hong, teacher, Sub, lab, day, kab from %1 order by rowid").arg(tableName(table)),
        [](const Row& r) {
            return TimetableRow{text(r[0]), text(r[1]), text(r[2]), text(r[3]), r[4].toInt(), r[5].toInt()};
        });
}

// The enum type of the argument selects between this overload and the one for timetables, so the
// two sets of tables cannot be mixed up.
QString tableName(LeftoverTable table)
{
    switch (table) {
    case LeftoverTable::Unplaced:
        return QStringLiteral("hoho");
    case LeftoverTable::GroupA:
        return QStringLiteral("aa");
    case LeftoverTable::GroupB:
        return QStringLiteral("bb");
    }
    return {};
}

std::vector<Leftover> readLeftovers(Database& db, LeftoverTable table)
{
    return readAll<Leftover>(
        db, QStringLiteral("select hong, tea, Sub, lab, kab, tid from %1 order by rowid").arg(tableName(table)),
        [](const Row& r) {
            // The last two values are the periods left and the block length, in that order; both
            // are int, so a swap would compile unnoticed.
            return Leftover{text(r[0]), text(r[1]), text(r[2]), text(r[3]), r[4].toInt(), r[5].toInt()};
        });
}

} // namespace data
