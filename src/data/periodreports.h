#pragma once

#include "data/database.h"
#include "data/reportrows.h"

#include <QString>

#include <optional>
#include <vector>

/// The four report tables of the period counts. Each is only ever replaced whole, and read in table order.
/// Totals are 64-bit: no sum of the counts a file may hold wraps.
namespace data {

/// A row of `repotrteachclass`: what one teacher teaches of one subject, or one of the teacher's activity duties.
struct TeacherSubjectLine {
    QString teacher;               // tea
    QString teacherName;           // ntea
    QString subject;               // sub: a subject id, or the activity's name on a duty row
    QString subjectName;           // nsub: "-" on a duty row, empty when the subject is not in `subject`
    QString classes;               // hong: class keys joined by ","
    std::optional<qint64> periods; // kab: empty when the subject is not in `subject`
};

/// A row of `reportkabclass`: a subject or an activity of one class.
struct ClassSubjectLine {
    QString classKey;    // Class
    QString subject;     // sub: a subject id, or the activity's name
    QString subjectName; // nsub: "-" on an activity row
    QString teacherName; // ntea: "-" on an activity row
    int periods{};       // kab
};

/// A row of `reporttea`: one teacher's weekly periods.
struct TeacherTotal {
    QString teacher;      // tea
    QString teacherName;  // nametea
    QString learningArea; // group
    qint64 periods{};     // kab
};

/// A row of `reportclass`: one class's weekly periods.
struct ClassTotal {
    QString classKey; // Class
    qint64 periods{}; // kab
};

void replaceTeacherSubjectLines(Database& db, const std::vector<TeacherSubjectLine>& lines);
void replaceClassSubjectLines(Database& db, const std::vector<ClassSubjectLine>& lines);
void replaceTeacherTotals(Database& db, const std::vector<TeacherTotal>& totals);
void replaceClassTotals(Database& db, const std::vector<ClassTotal>& totals);

std::vector<TeacherTotal> readTeacherTotals(Database& db);

/// The four tables as their reports read them, every field, in table order.
Records teacherSubjectRecords(Database& db); // repotrteachclass
Records classSubjectRecords(Database& db);   // reportkabclass
Records teacherTotalRecords(Database& db);   // reporttea
Records classTotalRecords(Database& db);     // reportclass

} // namespace data
