#pragma once

#include "data/database.h"

#include <QString>

#include <array>
#include <optional>

namespace data {

/// The first row of `school`.
struct School {
    QString name;           // school
    QString subDistrict;    // tam
    QString district;       // am
    QString province;       // pro
    QString telephone;      // tel
    QString director;       // boss
    QVariant periodsPerDay; // code
};

/// The first row of `tim`: k1 to k9 start the periods, k10 ends the day. Kept as typed ("8.30").
using PeriodTimes = std::array<QString, 10>;

/// The first row of `year`, as typed.
struct AcademicYear {
    QVariant year;
    QVariant term;
};

std::optional<School> readSchool(Database& db);
void writeSchool(Database& db, const School& school);
void writePeriodsPerDay(Database& db, const QVariant& periods);

PeriodTimes readPeriodTimes(Database& db);
void writePeriodTimes(Database& db, const PeriodTimes& times);

AcademicYear readAcademicYear(Database& db);
void writeAcademicYear(Database& db, const AcademicYear& year);

/// The numeric value at the start of a text, leading blanks skipped; 0 when there is none ("8.30" is 8.3).
double leadingNumber(const QString& text);

/// Whether a number field gives this text back as the number written. A text that is no number (blanks
/// around one allowed) is kept as text, so it is kept; a number that a double holds only approximately is
/// not: one with more digits than a double keeps (20 nines come back as 1e+20), or beyond its range.
bool numberFieldKeeps(const QString& text);

/// The periods of a school day that a text gives, as the launch dialog's box and `school.code` are read: its
/// leading number rounded to the nearest whole number, a half going to the even neighbour ("6abc" gives 6, "8.5"
/// gives 8); nothing when that is not 1 to 10, the periods a timetable holds.
std::optional<int> periodsPerDayOf(const QVariant& typed);

/// The scrambled administrator password of `password.mdb`'s first `user` row, or nothing on the first run.
std::optional<QString> readStoredPassword(Database& passwordFile);
/// Rewrites the first `user` row, or adds it when the table is empty.
void writeStoredPassword(Database& passwordFile, const QString& scrambled);

} // namespace data
