#pragma once

#include "arranging/clock.h"
#include "arranging/screen/settings.h"
#include "ui/window.h"

#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableView;

namespace arranging {

class Arrangement;
class AssignmentListModel;
class AssistMenu;
class DeveloperPanel;
class HandEditing;
class Legend;
class SelectorPanel;
class TeacherCheckPanel;
class TimetableGrid;
class TimetableModel;

/// `creattable`: the arranging screen. While it is open it owns the week's timetable and shows it in three
/// grids, by class, by teacher and by room, above the list of assignments with the selectors that filter it,
/// the two placing commands and the legend. Meanwhile no other window of the program takes input.
class ArrangingWindow : public ui::Window {
    Q_OBJECT
public:
    static inline const QString name = QStringLiteral("creattable");

    ArrangingWindow(ui::Session& session, LaunchSettings& settings);
    ~ArrangingWindow() override;

    /// The launch dialog's choices as they stand.
    const LaunchSettings& settings() const { return m_settings; }
    /// The week being arranged; none before the first activation has built it.
    Arrangement* week() const { return m_week.get(); }

    TimetableGrid* classGrid() const { return m_classGrid; }
    TimetableGrid* teacherGrid() const { return m_teacherGrid; }
    TimetableGrid* roomGrid() const { return m_roomGrid; }
    /// The grid the cell commands act on: 1 class, 2 teacher, 3 room.
    int activeGrid() const { return m_activeGrid; }
    void setActiveGrid(int grid) { m_activeGrid = grid; }

    /// Rebuilds the assignment list with the filters as they stand, and shows the chosen entity's grid.
    void showAssignmentList();

    /// Where the screen and its stages take the clock's second and their draws from (the system's by default).
    void setClock(Clock clock) { m_clock = std::move(clock); }
    const Clock& clock() const { return m_clock; }

    /// Editing by hand on the grids and the list.
    HandEditing* handEditing() const { return m_editing; }

    /// The week built anew takes the place of the one shown (the developer panel's steps).
    void replaceWeek(std::unique_ptr<Arrangement> week);
    /// Lays the three grids out again for the week as it stands.
    void relayoutGrids();
    /// The text of the status bar's first panel.
    void showStatus(const QString& text);
    /// The school has no class to arrange: says so, closes the screen and shows the main menu.
    void leaveForWantOfClasses();

protected:
    void load() override;
    void activate() override;
    void unload() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeGrids();
    QWidget* makeList();
    QWidget* makeCommandColumn();
    QWidget* makeStatusBar();
    void makeFloatingParts();
    bool buildFirstWeek();
    void startOrContinue();
    void showWeek(Arrangement* week);
    void layOutGrids(const Arrangement* week);
    void refreshTeacherBox();
    void exitScreen();
    void placeDoublePeriods();
    void placeSinglePeriods();
    void placeSidePanels();
    void addTableWriters();

    LaunchSettings& m_settings;
    Clock m_clock = Clock::system();
    std::unique_ptr<Arrangement> m_week;
    bool m_awaitingFirstActivation = true;
    int m_firstScanCounter = 0;
    int m_activeGrid = 0;

    TimetableModel* m_classModel;
    TimetableModel* m_teacherModel;
    TimetableModel* m_roomModel;
    AssignmentListModel* m_listModel;

    TimetableGrid* m_classGrid;
    TimetableGrid* m_teacherGrid;
    TimetableGrid* m_roomGrid;
    QLabel* m_teacherBox;
    QComboBox* m_roomPicker;
    SelectorPanel* m_selectors;
    QTableView* m_list;
    QPushButton* m_placeDoubles;
    QPushButton* m_placeSingles;
    Legend* m_legend;
    QPushButton* m_exit;
    QPushButton* m_checkToggle;
    TeacherCheckPanel* m_checkPanel;
    QStatusBar* m_status;
    QLabel* m_statusText;
    QProgressBar* m_progress;
    QLabel* m_cellTooltip;
    DeveloperPanel* m_developerPanel;
    QPushButton* m_developerToggle;
    AssistMenu* m_assistMenu;
    HandEditing* m_editing;
    QPushButton* m_startOrContinue;
};

} // namespace arranging
