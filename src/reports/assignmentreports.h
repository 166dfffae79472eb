#pragma once

#include "reports/layout.h"
#include "reports/preview.h"
#include "ui/session.h"

/// The printed assignments and period counts, and the list of activities.
namespace reports {

Layout teacherAssignmentLayout(); // what each teacher teaches and supervises, with the teacher's total
Layout teacherTotalLayout();      // one line per teacher
Layout classTotalLayout();        // one line per class
Layout classAssignmentLayout();   // what each class is taught and does, with the class's total
Layout activityListLayout();      // every activity

/// How the teacher-assignment report's rows are asked for: 1, by a query text (2 would be a whole table).
inline constexpr int teacherAssignmentCommandKind = 1;

/// Rows of `records` whose `field` is one of `keys` (without regard to letter case), key by key in the order
/// of `keys`, each key's rows in their own order.
data::Records onlyFor(const data::Records& records, const QString& field, const QStringList& keys);

/// The reports as the report tables and `Union` hold them now. Throw data::DbError when they cannot be read.
std::shared_ptr<Report> teacherAssignments(ui::Session& session, const QStringList& teachers);
std::shared_ptr<Report> teacherTotals(ui::Session& session);
std::shared_ptr<Report> classTotals(ui::Session& session);
std::shared_ptr<Report> classAssignments(ui::Session& session, const QStringList& classes);
std::shared_ptr<Report> activityList(ui::Session& session);

/// Each shows its report in a preview above `parent`, without waiting; a read that fails is shown in Thai
/// and gives nullptr.
Preview* showTeacherAssignments(QWidget* parent, ui::Session& session, const QStringList& teachers);
Preview* showTeacherTotals(QWidget* parent, ui::Session& session);
Preview* showClassTotals(QWidget* parent, ui::Session& session);
Preview* showClassAssignments(QWidget* parent, ui::Session& session, const QStringList& classes);
Preview* showActivityList(QWidget* parent, ui::Session& session);

} // namespace reports
