#pragma once

#include "data/activities.h"
#include "data/periodreports.h"
#include "data/records.h"

#include <QHash>

#include <optional>

/// The weekly period counts of classes and teachers, and the report tables built from them. No widgets.
///
/// An assignment row counts its subject's `hweek`; an activity counts its `จำนวนคาบ`. A subject or activity that
/// is no longer stored counts 0. A class's counts leave breaks (activities named with "พัก") out; a teacher's
/// count takes the activities named by the teacher's activity rows, not the staffing of `subunion`.
namespace assignments {

/// Everything the counts read, taken from the database at once.
class CountSources {
public:
    static CountSources read(data::Database& db);

    std::vector<data::Assignment> assignments; // table order
    std::vector<data::Teacher> teachers;
    std::vector<data::Subject> subjects;
    std::vector<data::Activity> activities; // table order
    std::vector<data::SchoolClass> classes; // table order
    std::vector<data::ActivityDuty> duties; // `Qunion`

    void index();
    const data::Teacher* teacher(const QString& id) const;
    const data::Subject* subject(const QString& id) const;
    const data::Activity* activity(const QString& name) const;

private:
    QHash<QString, qsizetype> m_teachers, m_subjects, m_activities;
};

/// Whether an activity is a break.
bool isBreak(const data::Activity& activity);
/// Whether a list of keys joined by "," holds the key as one of its entries.
bool listHolds(const QString& list, const QString& key);

/// One line of a check: a subject or activity with what stands beside it, and the periods it counts.
struct CountLine {
    QString code;    // subject id or activity name
    QString beside;  // the teacher's name (class check) or the class (teacher check)
    QString periods; // as shown
};

/// The result of a class or teacher check.
struct CountSheet {
    QString heading;
    std::vector<CountLine> lines;
    qint64 total = 0;          // wide enough for any sum of counts the file holds
    int missingActivities = 0; // activity rows whose activity is no longer stored
};

/// The assignments (with a known teacher) and the activities of one class, breaks left out.
CountSheet classCheck(const CountSources& sources, const QString& classKey);
/// The assignment rows of one teacher with a known teacher; nothing when the teacher has none.
std::optional<CountSheet> teacherCheck(const CountSources& sources, const QString& teacherId);

/// The teachers with assignments who are in `teacher`, once each, by id: the pickers' items.
std::vector<data::Teacher> assignedTeachers(const CountSources& sources);

/// One total per assigned teacher (`reporttea`); `missingActivities` counts the activity rows not found.
std::vector<data::TeacherTotal> teacherTotals(const CountSources& sources, int* missingActivities = nullptr);
/// One total per class, in table order (`reportclass`).
std::vector<data::ClassTotal> classTotals(const CountSources& sources);

/// `repotrteachclass`: per teacher and subject the classes taught (ascending) and their periods, then one duty
/// row per staffing of `Qunion`.
std::vector<data::TeacherSubjectLine> teacherSubjectLines(const CountSources& sources);
/// `reportkabclass`: every assignment with a known subject and teacher, then class by class its activities
/// other than breaks.
std::vector<data::ClassSubjectLine> classSubjectLines(const CountSources& sources);

/// Rebuilds `repotrteachclass` and `reportkabclass` in one transaction.
void rebuildAssignmentReports(data::Database& db);

} // namespace assignments
