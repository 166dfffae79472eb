#pragma once

#include "arranging/cell.h"
#include "support/runningprogram.h"

#include <QMenu>
#include <QPoint>
#include <QString>

#include <optional>

namespace arranging {
class ArrangingWindow;
class TimetableGrid;
} // namespace arranging

namespace testing_support {

/// Logs in as administrator when the main menu is not showing yet, and opens the arranging screen through the
/// launch dialog: a new timetable or the saved one, with that many periods a day (nothing: as the dialog
/// proposes). Returns the screen, or nullptr when it did not open.
arranging::ArrangingWindow* openArrangingScreen(RunningProgram& program, bool newTimetable,
                                                std::optional<int> periodsPerDay = 8);

/// The centre of an entity's cell in the grid, which is first scrolled to the entity.
QPoint cellPoint(arranging::TimetableGrid* grid, int entity, arranging::Slot slot);
/// Hovers the cell and presses the right button on it: the screen's cell menu, when one pops up.
QMenu* openCellMenu(arranging::ArrangingWindow* screen, arranging::TimetableGrid* grid, int entity,
                    arranging::Slot slot);
/// Opens the cell menu on a class cell, takes its item of that object name and closes the menu; false, with a
/// failure, when no menu or no such item came up.
bool takeCellMenuItem(arranging::ArrangingWindow* screen, int classIndex, arranging::Slot slot, const QString& item);

} // namespace testing_support
