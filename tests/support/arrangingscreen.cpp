/*
 * Drives the timetable arranging screen of a running program through its real widgets.
 * openArrangingScreen goes from the main menu through the launch dialog to the screen, which the
 * other functions need open. cellPoint turns an entity and a slot into a point of the grid's
 * viewport, openCellMenu presses the right button there, and takeCellMenuItem uses that menu to
 * trigger one action.
 */
#include "support/arrangingscreen.h"

#include "arranging/screen/arrangingwindow.h"
#include "arranging/screen/handediting.h"
#include "arranging/screen/timetablegrid.h"
#include "arranging/screen/timetablemodel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace testing_support {

arranging::ArrangingWindow* openArrangingScreen(RunningProgram& program, bool newTimetable,
                                                std::optional<int> periodsPerDay)
{
    if (!program.shown(QStringLiteral("main")))
        program.logIn();
    program.click(QStringLiteral("main"), QStringLiteral("Command6"));
    QWidget* dialog = program.shown(QStringLiteral("Form4"));
    if (!dialog)
        return nullptr;
    if (periodsPerDay)
        program.type(QStringLiteral("Form4"), QStringLiteral("Text3"), QString::number(*periodsPerDay));
    if (newTimetable)
        child<QRadioButton>(dialog, QStringLiteral("Option1"))->click();
    program.click(QStringLiteral("Form4"), QStringLiteral("Command1"));
    return static_cast<arranging::ArrangingWindow*>(program.shown(QStringLiteral("creattable")));
}

QPoint cellPoint(arranging::TimetableGrid* grid, int entity, arranging::Slot slot)
{
    // The scrolling comes first because visualRect depends on the scroll position: a rectangle
    // taken before it would point at the wrong place.
    grid->showEntity(entity);
    // A row stands for one entity on one day. Columns run one ahead of the period, so slot.period
    // 3 is column 4.
    const QModelIndex index =
        grid->view()->model()->index(arranging::TimetableModel::rowOf(entity, slot.day), slot.period + 1);
    return grid->view()->visualRect(index).center();
}

QMenu* openCellMenu(arranging::ArrangingWindow* screen, arranging::TimetableGrid* grid, int entity,
                    arranging::Slot slot)
{
    QWidget* viewport = grid->view()->viewport();
    const QPoint at = cellPoint(grid, entity, slot);
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(viewport, &move);
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    // The menu object can be had whether or not the press opened it, so its visibility is what
    // tells the two apart.
    QMenu* menu = screen->handEditing()->cellMenu();
    return menu->isVisible() ? menu : nullptr;
}

bool takeCellMenuItem(arranging::ArrangingWindow* screen, int classIndex, arranging::Slot slot, const QString& item)
{
    QMenu* menu = openCellMenu(screen, screen->classGrid(), classIndex, slot);
    if (!menu) {
        ADD_FAILURE() << "no cell menu";
        return false;
    }
    bool taken = false;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == item) {
            action->trigger();
            taken = true;
        }
    }
    // trigger() runs the action but, unlike a click on the item, does not close the menu.
    menu->hide();
    if (!taken)
        ADD_FAILURE() << "no item " << item.toStdString();
    return taken;
}

} // namespace testing_support
