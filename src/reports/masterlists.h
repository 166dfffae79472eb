#pragma once

#include "reports/layout.h"
#include "reports/preview.h"
#include "ui/session.h"

/// The printed lists of the master data: teachers, subjects, special rooms and classes, each headed with
/// the school's heading.
namespace reports {

Layout teacherListLayout();
Layout subjectListLayout();
Layout labListLayout();
Layout classListLayout();

/// The list as the database holds it now. Throws data::DbError when it cannot be read.
std::shared_ptr<Report> teacherList(ui::Session& session);
std::shared_ptr<Report> subjectList(ui::Session& session);
std::shared_ptr<Report> labList(ui::Session& session);
std::shared_ptr<Report> classList(ui::Session& session);

/// What a print command of a master-data window does: reads the list and shows it in a preview above
/// `parent`, without waiting. A read that fails is shown in Thai and gives nullptr.
Preview* showTeacherList(QWidget* parent, ui::Session& session);
Preview* showSubjectList(QWidget* parent, ui::Session& session);
Preview* showLabList(QWidget* parent, ui::Session& session);
Preview* showClassList(QWidget* parent, ui::Session& session);

} // namespace reports
