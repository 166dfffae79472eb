/*
 * Pairs window names with factories that build the windows on call, and runs the teacher table
 * rebuild as a command.
 */
#include "views/windows.h"

#include "ui/widgets.h"
#include "views/printdialog.h"
#include "views/timetableview.h"

namespace views {

ui::WindowFactories windows(ui::Session& session)
{
    ui::WindowFactories factories;
    // The factories run after this loop, so each copies kind; session is held by reference and
    // must outlive them.
    for (Kind kind : {Kind::Class, Kind::Teacher, Kind::Room})
        factories.emplace_back(TimetableView::nameOf(kind),
                               [&session, kind] { return new TimetableView(session, kind); });
    factories.emplace_back(PrintDialog::name, [&session] { return new PrintDialog(session); });
    factories.emplace_back(DaySheetDialog::name, [&session] { return new DaySheetDialog(session); });
    return factories;
}

void prepareDaySheets(QWidget* parent, ui::Session& session)
{
    ui::runCommand(parent, [&session] { newtable(session.db()); });
}

} // namespace views
