#pragma once

#include "data/database.h"

#include <QStringList>

#include <map>
#include <ostream>

/// Texts in a failure read as texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

/// Small schools written straight into the tables, for the tests of this folder.
namespace school {

void addTeacher(data::Database& db, const QString& id, const QString& name,
                const QString& area = QStringLiteral("คณิตศาสตร์"), int load = 0);
void addSubject(data::Database& db, const QString& id, const QString& name, int periods);
void addClass(data::Database& db, const QString& key);
void addRoom(data::Database& db, const QString& id, const QString& type = QStringLiteral("1"));
void addAssignment(data::Database& db, const QString& teacher, const QString& classKey, const QString& subject,
                   const QString& room = QStringLiteral("ไม่จอง"), int ac = 0);
void addActivity(data::Database& db, const QString& name, const QString& classes, const QString& day,
                 const QString& periods);
void addStaff(data::Database& db, const QString& teacher, const QString& activity,
              const QString& room = QStringLiteral("ไม่จอง"));

/// Three teachers, four subjects, the classes 1/01, 1/02, 11/01, two rooms, and no assignment.
void fillSmall(data::Database& db);

/// A school of `classes` classes (six grades) with a dozen subjects a grade, a teacher for every 20 periods,
/// rooms, activities with breaks among them, staffing, some activity rows, a subject and a teacher that are gone.
void fillLarge(data::Database& db, int classes);

/// Sums made straight on the tables, by SQL of their own, to hold the counts against: per teacher id or
/// class key, the weekly periods of
/// - a teacher: subject rows at their subject's periods, activity rows at their activity's;
/// - a class: its subject rows and the activities other than breaks that list it;
/// - a teacher's assignments and activity duties (what the teacher's assignment report totals);
/// - a class's lessons with a known teacher and its activities other than breaks (the class's report).
std::map<QString, int> teacherCountsOnTables(data::Database& db);
std::map<QString, int> classCountsOnTables(data::Database& db);
std::map<QString, int> teacherDutiesOnTables(data::Database& db);
std::map<QString, int> classLessonsOnTables(data::Database& db);

int count(data::Database& db, const QString& table);
int loadOf(data::Database& db, const QString& teacher);

} // namespace school
