#pragma once

#include "data/records.h"
#include "data/settings.h"
#include "data/timetablereport.h"

#include <optional>
#include <vector>

/// The report tables of the timetable views, rebuilt from the saved timetable: one row per class, teacher or
/// room, each cell the three lines that are printed for it. No widgets here.
namespace views {

/// Which timetable: the class, teacher or room view, and the print dialog's `reportkind` (1, 2, 3).
enum class Kind { Class = 1, Teacher = 2, Room = 3 };

data::TimetableTable savedTable(Kind kind);
data::ReportTable reportTable(Kind kind);

/// The entities of each kind, in their tables' order, with the names the lines show.
struct Roster {
    std::vector<data::SchoolClass> classes;
    std::vector<data::Teacher> teachers;
    std::vector<data::Room> rooms;

    static Roster read(data::Database& db);
    const data::Teacher* teacher(const QString& id) const;
    const data::Room* room(const QString& id) const;
};

/// The report rows of a kind from its saved rows: one per class, teacher or room of the roster in its order,
/// then one for each other entity the saved rows name, in the order they first appear, so that no saved row
/// goes unshown. A later row for the same day and period takes the place of an earlier one.
///
/// The lines of a cell: the subject id; the teacher's name (classes) or the class (teachers and rooms); the
/// room (classes and teachers) or the teacher's name (rooms). "-" and "ไม่จอง" are printed as nothing, so an
/// activity or a free text shows its text alone. A half of a split class shows its marker before the subject;
/// both halves in one period give each line as "(ก)" + group A's value + ",(ข)" + group B's (see halves()).
std::vector<data::TimetableReportRow> buildReportRows(Kind kind, const std::vector<data::TimetableRow>& saved,
                                                      const Roster& roster);

/// A report table as rebuilt, whether there was a saved timetable to build it from, and the roster it was
/// built with.
struct Rebuilt {
    std::vector<data::TimetableReportRow> rows;
    bool arranged = false; // the saved timetable of the kind holds rows
    Roster roster;
};

/// Rebuilds the kind's report table whole from the saved timetable, in one transaction. Throws data::DbError.
Rebuilt rebuildReportTable(data::Database& db, Kind kind);

/// The teacher view's `newtable`: rebuilds `ttea`, which the day sheets print.
void newtable(data::Database& db);

/// The two halves of a line of a split-class cell, "(ก)" + a + ",(ข)" + b, without their markers.
struct Halves {
    QString groupA;
    QString groupB;
};
std::optional<Halves> halves(const QString& line);

/// The school's periods per day, `school.code`, read as the launch dialog took them; 8 when they are not 1 to 10.
int schoolPeriods(const QVariant& periodsPerDay);
/// The periods a timetable shows: the school's, and any later period in which it holds something.
int periodsShown(int schoolPeriods, const data::ReportWeek& week);
int periodsShown(int schoolPeriods, const std::vector<data::TeacherDayRow>& days);

/// A cell that holds a text alone, an activity say, and not a lesson.
bool isPlainText(const data::ReportLines& lines);

/// Runs of a column that are shown as one cell: the same activity or text (and nothing else) on neighbouring days.
struct DayRun {
    int period;   // 1 to 10
    int firstDay; // 1 to 5
    int days;     // 2 or more
};
std::vector<DayRun> dayRuns(const data::ReportWeek& week, int periods);

/// The cells of the first `periods` periods of each day, day by day: what one size is chosen for.
std::vector<data::ReportLines> weekCells(const data::ReportWeek& week, int periods);

/// What heads one entity's timetable, with its week: the same on the screen and on paper.
struct WeekSheet {
    QString schoolHeading; // "โรงเรียน..." with district and province
    QString title;         // what the timetable is of
    QString term;          // "ภาคเรียนที่ 2  ปีการศึกษา 2569"
    int periods = 8;       // the school's and any later one in use
    data::PeriodTimes times;
    data::ReportWeek week;
};

/// Everything of a sheet that is not the entity: the heading, the term line, the periods and their times.
struct SheetFrame {
    QString schoolHeading;
    QString term;
    int periods = 8; // the school's
    data::PeriodTimes times;

    /// The frame as stored, under that heading.
    static SheetFrame read(data::Database& db, const QString& schoolHeading);
};

WeekSheet weekSheet(Kind kind, const data::TimetableReportRow& row, const Roster& roster, const SheetFrame& frame);

/// What an entity of the kind is called: "ชั้นเรียน", "อาจารย์" or "ห้อง".
QString kindName(Kind kind);
/// The caption of the entity in lists: the class key, or id + two blanks + name.
QString entityCaption(Kind kind, const data::TimetableReportRow& row, const Roster& roster);

/// "ภาคเรียนที่ " + term + "  ปีการศึกษา " + year.
QString termLine(const data::AcademicYear& year);
/// The clock times of a period, start + " - " + end ("8.30 - 9.20"); period 10 has none.
QString periodTime(const data::PeriodTimes& times, int period);
/// "จันทร์" to "ศุกร์".
QString dayName(int day);

} // namespace views
