#pragma once

#include "arranging/clock.h"
#include "arranging/editing/exchange.h"
#include "arranging/editing/fillgap.h"
#include "arranging/editing/placing.h"
#include "arranging/editing/reference.h"
#include "arranging/editing/teacherchange.h"
#include "arranging/screen/cellmarks.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <optional>

class QAction;
class QDropEvent;
class QLabel;
class QMenu;
class QTableView;

namespace ui {
struct Session;
}

namespace arranging {

class ArrangingWindow;
class AssignmentListModel;
class DragHandle;
class Legend;
class MarkedTimetable;
class TeacherChangeDialog;
class TimetableGrid;

/// Editing the timetable by hand on the arranging screen: picking a lesson with its handles and colours,
/// exchanging it by dragging its class handle onto a green cell, removing a lesson by dropping a handle on the
/// assignment list, the status of the chosen assignment under the mouse, the cell menu (remove, free text,
/// place, lock), filling a gap with Enter, and the change of an assignment's teacher.
///
/// It shows and asks; the rules of arranging::editing decide, and every edit is stored at once.
class HandEditing : public QObject {
    Q_OBJECT
public:
    HandEditing(ArrangingWindow& screen, ui::Session& session);
    ~HandEditing() override;

    /// The screen shows that week (or none).
    void setWeek(Arrangement* week);
    /// The screen came up: the subjects' block lengths and the teachers' names are read again.
    void activated();
    void setClock(Clock clock) { m_clock = std::move(clock); }

    /// For tests and the developer: the pick in force, the choice, the last status under the mouse.
    const std::optional<editing::Pick>& pick() const { return m_marks.pick; }
    const std::optional<editing::Selection>& selection() const { return m_marks.selection; }
    const editing::SlotStatus& slotStatus() const { return m_status; }
    QMenu* cellMenu() const { return m_cellMenu; }
    QMenu* listMenu() const { return m_listMenu; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Grid {
        Side side;
        TimetableGrid* grid;
        QTableView* view;
        MarkedTimetable* marked;
        DragHandle* handle;
    };
    /// A cell the cell menu was opened on.
    struct MenuCell {
        Side side;
        int entity;
        Slot slot;
    };
    /// The cell the box beside the mouse describes, and the way it was come to.
    struct DescribedCell {
        enum class Way { Hovered, DraggedOver, Picked };
        Side side;
        int entity;
        Slot slot;
        Way way;
    };

    Grid& gridOf(Side side) { return m_grids[size_t(side)]; }
    const Grid* gridOfView(QObject* viewport) const;
    bool ready() const { return m_week != nullptr; }
    data::Database& db();

    // Hovering and dragging over the grids.
    void hover(Grid& grid, const QPoint& viewportPos, bool dragging);
    void showTooltip(const QString& text, const Grid& grid, const QPoint& viewportPos);
    QString description(const DescribedCell& described, const Cell& cell) const;
    /// Writes the box again for what its cell holds now: empties and hides it when that is nothing.
    void describeAgain();
    void hideTooltip();
    void showStatus(const Grid& grid, int entity, Slot slot);

    // Picking.
    void pickAt(Side side, const QModelIndex& index);
    void pickInClassGrid(int classIndex, Slot slot);
    void endPick();
    void weekChanged();

    // Drops.
    bool acceptsDrop(QObject* viewport, QDropEvent* event) const;
    void dropOnClassGrid(const QString& handle, const QPoint& viewportPos);
    void dropOnList(const QString& handle);
    bool confirmRemoval();
    void clearHandles();

    // The cell menu and its items.
    void showCellMenu(Side side, const QPoint& viewportPos, const QPoint& globalPos);
    void removeMenuCell();
    void enterFreeText();
    void placeSelection();
    void lockTeacherSlot();

    // The list, and filling a gap.
    void selectAssignment(const QModelIndex& index);
    void fillGap(editing::FillFrom from);
    void changeAssignmentTeacher();
    std::optional<editing::TeacherChange> applyTeacherChange(const QString& classKey, const QString& subject,
                                                             const QString& currentTeacher, const QString& newTeacher);

    bool runEdit(const std::function<void()>& edit);
    void repaint();

    ArrangingWindow& m_screen;
    ui::Session& m_session;
    QPointer<Arrangement> m_week;
    Clock m_clock = Clock::system();
    editing::SchoolReference m_school;
    EditingMarks m_marks;
    editing::SlotStatus m_status;
    std::optional<MenuCell> m_menuCell;
    std::optional<DescribedCell> m_described; // the cell the box beside the mouse tells of
    // What each handle shows: the cell of its side it was laid over, when it was laid.
    std::array<std::optional<MenuCell>, 3> m_handleCells;

    std::array<Grid, 3> m_grids;
    QTableView* m_list;
    AssignmentListModel* m_listModel;
    QLabel* m_tooltip;
    QLabel* m_statusText;
    Legend* m_legend;
    QMenu* m_cellMenu;
    QAction* m_remove;
    QAction* m_freeText;
    QAction* m_place;
    QAction* m_lock;
    QMenu* m_listMenu;
    QMenu* m_fillMenu;
    TeacherChangeDialog* m_teacherDialog = nullptr;
};

} // namespace arranging
