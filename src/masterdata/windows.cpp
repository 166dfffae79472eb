/*
 * Maps the name of each master-data window to a function that creates it, so that a window is
 * built only when its function is called.
 */
#include "masterdata/windows.h"

#include "masterdata/classwindow.h"
#include "masterdata/codelistwindow.h"
#include "masterdata/roomwindow.h"
#include "masterdata/subjectwindow.h"
#include "masterdata/teacherwindow.h"

namespace masterdata {

ui::WindowFactories windows(ui::Session& session)
{
    // The functions hold the session by reference, so it must outlive the returned map. Study
    // plans and learning areas share one window class, told apart by the table.
    return {
        {TeacherWindow::name, [&session] { return new TeacherWindow(session); }},
        {SubjectWindow::name, [&session] { return new SubjectWindow(session); }},
        {RoomWindow::name, [&session] { return new RoomWindow(session); }},
        {ClassWindow::name, [&session] { return new ClassWindow(session); }},
        {CodeListWindow::studyPlansName,
         [&session] { return new CodeListWindow(session, data::MasterTable::StudyPlans); }},
        {CodeListWindow::learningAreasName,
         [&session] { return new CodeListWindow(session, data::MasterTable::LearningAreas); }},
    };
}

} // namespace masterdata
