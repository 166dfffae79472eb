#pragma once

#include "data/database.h"

#include <QString>

#include <array>
#include <vector>

/// The report tables of the timetable views, `troom`, `ttea` and `tlab`: one row per class, teacher or room
/// with the three printed lines of every day and period, and the five day queries over `ttea`.
namespace data {

enum class ReportTable { ByClass, ByTeacher, ByRoom }; // troom, ttea, tlab
QString tableName(ReportTable table);

constexpr int weekDays = 5;
constexpr int maxPeriods = 10;

/// The three printed lines of one day and period, as the cell columns hold them (m3, m32, m33).
using ReportLines = std::array<QString, 3>;
/// The periods 1 to 10 of one day, [period - 1].
using ReportDay = std::array<ReportLines, maxPeriods>;
/// Monday to Friday, [day - 1].
using ReportWeek = std::array<ReportDay, weekDays>;

/// A row of `troom`, `ttea` or `tlab`.
struct TimetableReportRow {
    QString key;          // hong, tea or lab
    QString name;         // ntea: the teacher's name (ttea only)
    QString learningArea; // sara: the teacher's learning area (ttea only)
    ReportWeek week;
};

/// Empties the report table and writes the rows in their order.
void writeReportTable(Database& db, ReportTable table, const std::vector<TimetableReportRow>& rows);
std::vector<TimetableReportRow> readReportTable(Database& db, ReportTable table);

/// A row of a day query over `ttea` (แบบสอบถาม3, tues, wed, thur, fri): one teacher's day.
struct TeacherDayRow {
    QString learningArea; // sara
    QString name;         // ntea
    ReportDay periods;
};

/// The teachers' rows of a day (1 Monday to 5 Friday) through that day's query, in the table's order.
std::vector<TeacherDayRow> readTeacherDay(Database& db, int day);

} // namespace data
