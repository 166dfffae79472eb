#pragma once

#include "ui/window.h"

namespace views {

/// The windows of this part of the program, for the shell.
ui::WindowFactories windows(ui::Session& session);

/// What the main menu's "ตารางหมวด" runs before it opens the day-sheet dialog: `newtable`, the rebuild of the
/// teacher report table from the saved timetable. A failure is shown in Thai; the dialog then prints the table
/// as it was.
void prepareDaySheets(QWidget* parent, ui::Session& session);

} // namespace views
