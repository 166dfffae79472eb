/*
 * Pairs the name of each window with a factory that creates a new one per call; the factories hold
 * the session by reference, so it has to outlive them and the windows they make.
 */
#include "assignments/windows.h"

#include "assignments/activitystaffwindow.h"
#include "assignments/activitywindow.h"
#include "assignments/assignmentwindow.h"
#include "assignments/periodcountwindow.h"

namespace assignments {

ui::WindowFactories windows(ui::Session& session)
{
    return {
        {AssignmentWindow::name, [&session] { return new AssignmentWindow(session); }},
        {PeriodCountWindow::name, [&session] { return new PeriodCountWindow(session); }},
        {ActivityWindow::name, [&session] { return new ActivityWindow(session); }},
        {ActivityStaffWindow::name, [&session] { return new ActivityStaffWindow(session); }},
    };
}

} // namespace assignments
