/*
 * Builds the arranging screen's widgets once, in the constructor, and then ties one week of
 * timetable to them for as long as the screen is open. load empties the screen and notes the
 * clock's second, the first activation builds the week and starts or continues its timetable, and
 * unload lets the week go. The window owns the week, while the models, the list, the check panel
 * and hand editing are handed a plain pointer by showWeek, so showWeek has to run before an old
 * week is destroyed. The two placing commands work on that same week, doubles before singles.
 */
#include "arranging/screen/arrangingwindow.h"

#include "arranging/arrangement.h"
#include "arranging/doubles/doubles.h"
#include "arranging/screen/assignmentlistmodel.h"
#include "arranging/screen/assistmenu.h"
#include "arranging/screen/developerpanel.h"
#include "arranging/screen/gridcolumns.h"
#include "arranging/screen/handediting.h"
#include "arranging/screen/legend.h"
#include "arranging/screen/selectorlists.h"
#include "arranging/screen/selectorpanel.h"
#include "arranging/screen/teachercheckpanel.h"
#include "arranging/screen/timetablegrid.h"
#include "arranging/screen/timetablemodel.h"
#include "arranging/singles/singleperiods.h"
#include "arranging/timetable.h"
#include "ui/columns.h"
#include "ui/messages.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace arranging {

// The settings are kept by reference: the caller's object must outlive the window, and the lunch
// setting written back later reaches the caller too. The models are made in the initialiser list
// because makeGrids and makeList put them on their views.
ArrangingWindow::ArrangingWindow(ui::Session& session, LaunchSettings& settings)
    : ui::Window(session, name, QStringLiteral("Kalvora"), {.maximised = true, .closeBoxRemoved = true}),
      m_settings(settings), m_classModel(new TimetableModel(Side::Class, this)),
      m_teacherModel(new TimetableModel(Side::Teacher, this)), m_roomModel(new TimetableModel(Side::Room, this)),
      m_listModel(new AssignmentListModel(this))
{
    QWidget* grids = makeGrids();
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    m_selectors = new SelectorPanel;
    bottom->addWidget(m_selectors);
    bottom->addWidget(makeList(), 1);
    bottom->addWidget(makeCommandColumn());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(6);
    layout->addWidget(grids);
    layout->addLayout(bottom, 1);
    layout->addWidget(makeStatusBar());
    // Made after the layout has taken in its widgets: Qt stacks later children above earlier ones,
    // so these parts stand over the grids.
    makeFloatingParts();

    // The eye goes down the grids, then along the lower band from the selectors to the exit.
    const auto chain = [](std::initializer_list<QWidget*> widgets) {
        // Links neighbours pairwise: a, b, c gives a to b and b to c. The first widget has no
        // predecessor, hence the null check.
        QWidget* previous = nullptr;
        for (QWidget* next : widgets) {
            if (previous)
                setTabOrder(previous, next);
            previous = next;
        }
    };
    chain(
        {m_classGrid->view(), m_teacherGrid->view(), m_roomGrid->view(), m_roomPicker, m_selectors->firstInTabOrder()});
    // A second chain, so that the order inside the selector panel, between its first and last
    // widget, stays as the panel set it.
    chain({m_selectors->lastInTabOrder(), m_list, m_placeDoubles, m_placeSingles, m_checkToggle, m_exit});

    connect(m_selectors, &SelectorPanel::showRequested, this, &ArrangingWindow::showAssignmentList);
    connect(m_selectors, &SelectorPanel::gridChosen, this, &ArrangingWindow::setActiveGrid);
    connect(m_checkToggle, &QPushButton::clicked, this, [this] {
        m_checkPanel->setVisible(!m_checkPanel->isVisible());
        m_checkPanel->raise();
    });
    connect(m_checkPanel, &TeacherCheckPanel::teacherChosen, m_teacherGrid, &TimetableGrid::showEntity);
    connect(m_developerToggle, &QPushButton::clicked, m_developerPanel, &DeveloperPanel::toggle);
    connect(m_exit, &QPushButton::clicked, this, &ArrangingWindow::exitScreen);
    connect(m_placeDoubles, &QPushButton::clicked, this, &ArrangingWindow::placeDoublePeriods);
    connect(m_placeSingles, &QPushButton::clicked, this, &ArrangingWindow::placeSinglePeriods);
    // Must come before addTableWriters, which looks for hand editing's menu among the window's
    // direct children.
    m_editing = new HandEditing(*this, session);

    // Never shown: the first activation starts or continues the timetable through its command.
    m_startOrContinue = ui::button(QStringLiteral("Command27"), QStringLiteral("Command27"), this);
    m_startOrContinue->hide();
    connect(m_startOrContinue, &QPushButton::clicked, this, &ArrangingWindow::startOrContinue);
    addTableWriters();
}

void ArrangingWindow::addTableWriters()
{
    // The save's three table writers stand in the never-shown menu `lon` of hand editing. Each rewrites its
    // own table from the week, so that it never adds a second row for a slot.
    auto* menu = findChild<QMenu*>(QStringLiteral("lon"), Qt::FindDirectChildrenOnly);
    // Without the menu the three writers are left out and the rest of the screen works as usual.
    if (!menu)
        return;
    const struct {
        const char* name;
        const char* caption;
        Side side;
    } writers[] = {{"save", "บันทึก", Side::Class}, {"save2", "[[[[", Side::Teacher}, {"save3", "pppp", Side::Room}};
    for (const auto& writer : writers) {
        QAction* item = menu->addAction(QString::fromUtf8(writer.caption));
        item->setObjectName(QString::fromUtf8(writer.name));
        // The side is copied because the array is gone by the time the action fires. The week is
        // looked up at that moment, so after replaceWeek the new week is the one stored, and with
        // no week nothing is written.
        connect(item, &QAction::triggered, this, [this, side = writer.side] {
            if (m_week)
                ui::runCommand(this, [this, side] { saveTimetableSide(*m_week, db(), side); });
        });
    }
}

// Defined here and not in the header, where Arrangement is only declared: the unique_ptr needs the
// complete type to delete the week.
ArrangingWindow::~ArrangingWindow() = default;

QWidget* ArrangingWindow::makeGrids()
{
    m_classGrid = new TimetableGrid(QStringLiteral("MSFlexGrid2"), QStringLiteral("VScroll1"));
    m_teacherGrid = new TimetableGrid(QStringLiteral("MSFlexGrid3"), QStringLiteral("VScroll2"));
    m_roomGrid = new TimetableGrid(QStringLiteral("MSFlexGrid4"), QStringLiteral("VScroll3"));
    m_classGrid->setModel(m_classModel);
    m_teacherGrid->setModel(m_teacherModel);
    m_roomGrid->setModel(m_roomModel);

    // The teacher at the top of the teacher grid, on separate lines over the teacher column.
    m_teacherBox = new QLabel;
    m_teacherBox->setObjectName(QStringLiteral("Text6"));
    m_teacherBox->setAlignment(Qt::AlignCenter);
    m_teacherBox->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_teacherBox->setAutoFillBackground(true);
    m_teacherBox->setStyleSheet(QStringLiteral("background: #f0f0f0;"));
    m_teacherGrid->setEntityColumnOverlay(m_teacherBox, Qt::AlignTop);
    connect(m_teacherGrid, &TimetableGrid::entityShown, this, &ArrangingWindow::refreshTeacherBox);

    // The room picker at the foot of the room column scrolls the room grid to the room chosen.
    m_roomPicker = ui::comboBox(QStringLiteral("Combo1"));
    m_roomPicker->setMaxVisibleItems(20);
    m_roomGrid->setEntityColumnOverlay(m_roomPicker, Qt::AlignBottom);
    // The index of the chosen item goes in as the entity's index, so the picker must list the
    // rooms in the order of the room grid. `activated` fires for a choice by the user only, so
    // refilling the picker in activate does not scroll the grid.
    connect(m_roomPicker, &QComboBox::activated, m_roomGrid, &TimetableGrid::showEntity);

    auto* grids = new QWidget;
    auto* layout = new QVBoxLayout(grids);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (TimetableGrid* grid : {m_classGrid, m_teacherGrid, m_roomGrid})
        layout->addWidget(grid);
    return grids;
}

QWidget* ArrangingWindow::makeList()
{
    m_list = new QTableView;
    m_list->setObjectName(QStringLiteral("MSFlexGrid5"));
    m_list->setModel(m_listModel);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    const int line = ui::thaiLineHeight(font());
    m_list->verticalHeader()->setDefaultSectionSize(line);
    ui::shareColumnsByNeed(m_list);
    m_list->horizontalHeader()->setMinimumHeight(line);
    // Height for the heading and three rows at the least: with a line of 20 pixels that is 82.
    m_list->setMinimumHeight(line * 4 + 2);
    return m_list;
}

QWidget* ArrangingWindow::makeStatusBar()
{
    m_status = new QStatusBar;
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    m_statusText = new QLabel;
    m_statusText->setObjectName(QStringLiteral("panel1"));
    m_status->addWidget(m_statusText, 1);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setMaximumWidth(300);
    m_progress->hide();
    m_status->addPermanentWidget(m_progress);
    return m_status;
}

void ArrangingWindow::makeFloatingParts()
{
    // The lesson box of hand editing, the period check, and the places of the developer panel and the assist
    // menu: they stand over the grids and come and go.
    m_cellTooltip = new QLabel(this);
    m_cellTooltip->setObjectName(QStringLiteral("Text3"));
    m_cellTooltip->setStyleSheet(QStringLiteral("background: rgb(255, 255, 192); color: rgb(0, 0, 192);"
                                                " border: 1px solid rgb(0, 0, 192); padding: 2px;"));
    m_cellTooltip->hide();
    m_checkPanel = new TeacherCheckPanel(this);
    m_checkPanel->hide();
    m_developerPanel = new DeveloperPanel(*this, session());
    m_developerPanel->hide();
    m_developerToggle = ui::button(QStringLiteral("Co2"), QString(), this);
    m_developerToggle->hide();
    m_assistMenu = new AssistMenu(*this, session());
    // Without tracking, Qt reports mouse moves only while a button is held, and mouseMoveEvent
    // could not hide the lesson box when the pointer merely passes.
    setMouseTracking(true);
}

QWidget* ArrangingWindow::makeCommandColumn()
{
    m_placeDoubles = ui::button(QStringLiteral("Command36"), QStringLiteral("ลงคาบคู่"));
    m_placeSingles = ui::button(QStringLiteral("Command37"), QStringLiteral("ลงคาบเดี่ยว"));
    // Both start disabled. startOrContinue enables the doubles once a new timetable has been
    // started, and a finished doubles stage enables the singles.
    for (QPushButton* command : {m_placeDoubles, m_placeSingles}) {
        command->setEnabled(false);
        command->setMinimumHeight(ui::thaiLineHeight(font()) + 8);
        command->setStyleSheet(QStringLiteral("font-weight: bold;"));
    }
    m_legend = new Legend;
    m_exit = ui::button(QStringLiteral("GradientButton3"), QString());
    m_exit->setIcon(QWidget::style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_exit->setIconSize(QSize(24, 24));
    m_exit->setToolTip(QStringLiteral("ออก"));
    m_checkToggle = ui::button(QStringLiteral("Command35"), QStringLiteral("ตรวจสอบจำนวนคาบ  (เปิด/ปิด)"));
    m_checkToggle->setStyleSheet(QStringLiteral("font-weight: bold; background: #c000c0; color: white;"));

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_placeDoubles);
    layout->addWidget(m_placeSingles);
    layout->addWidget(m_legend);
    layout->addStretch();
    auto* exitRow = new QHBoxLayout;
    exitRow->addWidget(m_checkToggle, 1);
    exitRow->addWidget(m_exit);
    layout->addLayout(exitRow);
    return column;
}

// Puts the screen back to its empty state, since the same window object can be opened again after
// unload. The week itself is not built here but in the first activation.
void ArrangingWindow::load()
{
    // The week is laid out from the classes, assignments, activities and their staff as the file holds them
    // now, and saved back as a whole: no other window may change them while the screen is open.
    Q_EMIT othersHeld(true);
    m_awaitingFirstActivation = true;
    // Kept in a member because there is no week yet to hold the counter; buildFirstWeek passes it
    // on. With second 17 the first scan advances the counter to 18, which is even, and so runs
    // upwards from period 1.
    m_firstScanCounter = m_clock.second();
    showWeek(nullptr);
    // An earlier activation that found no teachers may have left the grids disabled.
    for (TimetableGrid* grid : {m_classGrid, m_teacherGrid, m_roomGrid})
        grid->setEnabled(true);
    m_selectors->reset();
    m_placeDoubles->setEnabled(false);
    m_placeSingles->setEnabled(false);
    m_developerPanel->reset();
    m_checkPanel->hide();
    m_checkPanel->clear();
    m_cellTooltip->hide();
    m_statusText->clear();
    m_teacherBox->clear();
}

// Runs on each activation, so the selectors and the room picker are read afresh every time, while
// the week is built on the first one only.
void ArrangingWindow::activate()
{
    const SelectorLists lists = readSelectorLists(db());
    // Returns with m_awaitingFirstActivation still set, so a later activation tries the build
    // again once there are teachers.
    if (lists.teacherItems.isEmpty()) {
        ui::message(this, QStringLiteral("ยังไม่มีข้อมูล"));
        m_placeDoubles->setEnabled(false);
        for (TimetableGrid* grid : {m_classGrid, m_teacherGrid, m_roomGrid})
            grid->setEnabled(false);
        return;
    }
    m_selectors->fill(lists.classKeys, lists.teacherItems, lists.bookedRooms);
    // The room is remembered by its text, since clear drops the selection and the new list may
    // have another order. A room that is gone gives index -1, which is raised to 0, the first
    // room.
    const QString chosenRoom = m_roomPicker->currentText();
    m_roomPicker->clear();
    m_roomPicker->addItems(lists.rooms);
    m_roomPicker->setCurrentIndex(std::max(0, int(lists.rooms.indexOf(chosenRoom))));

    if (m_awaitingFirstActivation) {
        // On false the screen is already closing, so the steps below, which expect a week, are
        // skipped.
        if (!buildFirstWeek())
            return;
        m_awaitingFirstActivation = false;
    }
    // A later activation keeps the grids as they are laid out, column widths the user dragged included.
    refreshTeacherBox();
    m_editing->activated();
    showAssignmentList();
}

// Builds the week, shows it and starts or continues its timetable. False means that no week was
// built and that the window has been told to close.
bool ArrangingWindow::buildFirstWeek()
{
    // The window is drawn before the long first build; the grids come back once they are laid out.
    for (TimetableGrid* grid : {m_classGrid, m_teacherGrid, m_roomGrid})
        grid->hide();
    QApplication::processEvents();
    std::unique_ptr<Arrangement> week;
    // Two outcomes are kept apart: `read` is false when the command failed, while a completed
    // command that leaves `week` null found no class to arrange.
    const bool read = ui::runCommand(this, [this, &week] { week = allocateWeek(db(), m_settings.periodsPerDay); });
    for (TimetableGrid* grid : {m_classGrid, m_teacherGrid, m_roomGrid})
        grid->show();
    if (!read) {
        closeToMainMenu();
        return false;
    }
    if (!week) {
        leaveForWantOfClasses();
        return false;
    }
    // The counter and the lunch setting go onto the week before startOrContinue, whose commands
    // work on that week.
    week->scanCounter().set(m_firstScanCounter);
    week->setLunchMayMove(m_settings.lunchMayMove);
    m_week = std::move(week);
    showWeek(m_week.get());
    // With no rooms in the week the room grid has nothing to act on. This undoes the enabling done
    // in load.
    m_roomGrid->setEnabled(m_week->count(Side::Room) > 0);
    startOrContinue();
    return true;
}

void ArrangingWindow::startOrContinue()
{
    // Only a week with nothing in it yet is started, and continued only while its counts are those stored.
    if (!m_week || !m_week->isEmpty() || (!m_settings.rebuildAll && !m_week->changedCounts().empty()))
        return;
    // Starting afresh may settle the week's lunch setting, so it is copied back to the launch
    // settings. The doubles command is enabled on this path only; a continued timetable leaves it
    // disabled, as load set it.
    if (m_settings.rebuildAll) {
        if (ui::runCommand(this, [this] { startNewTimetable(*m_week, db()); })) {
            m_settings.lunchMayMove = m_week->lunchMayMove();
            m_placeDoubles->setEnabled(true);
        }
        return;
    }
    // `loaded` tells a completed command that found no stored timetable from one that failed. Only
    // the first gets the message here.
    bool loaded = false;
    if (ui::runCommand(this, [this, &loaded] { loaded = loadSavedTimetable(*m_week, db()); }) && !loaded)
        ui::message(this, QStringLiteral("ยังไม่ได้จัดตาราง"), QStringLiteral("ตารางสอน"), ui::Icon::Warning);
}

// The single place where a week is handed to those that keep a pointer to it; anything new that
// holds the week belongs here too. Null empties them all. The grids are laid out last, when the
// models already have the new week.
void ArrangingWindow::showWeek(Arrangement* week)
{
    for (TimetableModel* model : {m_classModel, m_teacherModel, m_roomModel})
        model->setWeek(week);
    m_listModel->setWeek(week);
    m_checkPanel->setWeek(week);
    m_editing->setWeek(week);
    layOutGrids(week);
}

void ArrangingWindow::layOutGrids(const Arrangement* week)
{
    // One plan, measured with the class grid's font, serves all three grids, so that their period
    // columns line up.
    const ColumnPlan plan = planGridColumns(week, m_classGrid->font());
    for (TimetableGrid* grid : {m_classGrid, m_teacherGrid, m_roomGrid}) {
        grid->setColumnPlan(plan);
        grid->relayout();
    }
}

void ArrangingWindow::unload()
{
    // Nothing is saved on leaving: the saved tables hold what the last command stored.
    showWeek(nullptr);
    // Freed only now that showWeek has taken the pointer from the models and panels.
    m_week.reset();
    // Answers the othersHeld(true) of load; without it the other windows would stay held after the
    // screen closes.
    Q_EMIT othersHeld(false);
}

// The box is empty when there is no week or the grid has no teachers, since there is then no top
// entity to ask a label for.
void ArrangingWindow::refreshTeacherBox()
{
    m_teacherBox->setText(m_teacherModel->week() && m_teacherGrid->entityCount() > 0
                              ? teacherBoxText(m_teacherModel->entityLabel(m_teacherGrid->topEntity()))
                              : QString());
}

// The list is rebuilt before the early return, so that it also empties when there is no week. With
// no selector chosen the grids keep their position.
void ArrangingWindow::showAssignmentList()
{
    const ListFilter filter = m_selectors->filter();
    m_listModel->rebuild(filter);
    if (!m_week || filter.selector == ListFilter::None)
        return;
    // `decltype(target)` names the unnamed struct inside its own initialiser. None has been ruled
    // out above, so whatever is neither class nor teacher is a room.
    const struct {
        Side side;
        TimetableGrid* grid;
    } target = filter.selector == ListFilter::ByClass     ? decltype(target){Side::Class, m_classGrid}
               : filter.selector == ListFilter::ByTeacher ? decltype(target){Side::Teacher, m_teacherGrid}
                                                          : decltype(target){Side::Room, m_roomGrid};
    // A key the week does not know gives no index, and the grid stays where it is.
    if (const std::optional<int> entity = m_week->indexOf(target.side, filter.key))
        target.grid->showEntity(*entity);
}

void ArrangingWindow::exitScreen()
{
    if (ui::message(this, QStringLiteral("คุณต้องการออกจากVeltranoหรือไม่ "), QStringLiteral("โปรแกรมKalvora"),
                    ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::Yes) != ui::Answer::Yes)
        return;
    m_progress->show();
    // The bar runs through its whole range at once and measures no work; the clean-up happens in
    // unload.
    for (int value = 0; value <= 100; ++value)
        m_progress->setValue(value);
    m_progress->hide();
    closeToMainMenu();
}

void ArrangingWindow::placeDoublePeriods()
{
    if (!m_week)
        return;
    // When the stage fails, the buttons stay as they are and the command can be given again.
    if (!ui::runCommand(this, [this] { doubles::runDoublePeriodStage(*m_week, db(), m_clock); }))
        return;
    m_statusText->setText(QStringLiteral("บันทึก!"));
    m_placeDoubles->setEnabled(false);
    m_placeSingles->setEnabled(true);
    // The counts repaint themselves when the week changes, but which rows pass the filter is
    // decided only in a rebuild: with the filter on remaining periods, finished assignments leave
    // the list here.
    showAssignmentList();
    // From now on the lunch break may trade places with a neighbouring lesson.
    m_settings.lunchMayMove = m_week->lunchMayMove();
    ui::message(this, QStringLiteral("จัดคาบคู่แล้ว  ตรวจสอบและโยกย้ายได้ ตามเหมาะสม ก่อนจัดคาบเดี่ยว"), ui::programTitle,
                ui::Icon::Information);
}

void ArrangingWindow::placeSinglePeriods()
{
    if (!m_week)
        return;
    if (!ui::runCommand(this, [this] { singles::runSinglePeriodStage(*m_week, db(), m_clock); }))
        return;
    m_statusText->setText(QStringLiteral("บันทึก!"));
    // Now both placing commands are disabled, and what could not be placed is left to hand
    // editing.
    m_placeSingles->setEnabled(false);
    showAssignmentList();
    ui::message(this, QStringLiteral("จัดตารางลงคาบเดี่ยวแล้ว   คาบที่เหลืออยู่ในตารางด้านล่างนี้"));
}

// Takes ownership of the week. Null is allowed: the views empty and the room grid is disabled.
// Unlike buildFirstWeek it sets neither the scan counter nor the lunch setting, so the caller
// brings the week with both in place, and the placing buttons stay as they stand.
void ArrangingWindow::replaceWeek(std::unique_ptr<Arrangement> week)
{
    // The views let go of the old week before it goes.
    showWeek(week.get());
    m_week = std::move(week);
    m_roomGrid->setEnabled(m_week && m_week->count(Side::Room) > 0);
    refreshTeacherBox();
}

void ArrangingWindow::relayoutGrids()
{
    layOutGrids(m_week.get());
}

void ArrangingWindow::showStatus(const QString& text)
{
    m_statusText->setText(text);
}

void ArrangingWindow::leaveForWantOfClasses()
{
    ui::message(this, QStringLiteral("ไม่มีข้อมูลชั้นเรียนเลย"), ui::programTitle, ui::Icon::Warning);
    closeToMainMenu();
}

void ArrangingWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_cellTooltip->hide();
    ui::Window::mouseMoveEvent(event);
}

// The check panel belongs to no layout, so its place has to be worked out again whenever the
// window changes size.
void ArrangingWindow::resizeEvent(QResizeEvent* event)
{
    ui::Window::resizeEvent(event);
    placeSidePanels();
}

void ArrangingWindow::placeSidePanels()
{
    // The floating panels stand over the grids, so that the list and the commands stay in reach.
    const int panelWidth = std::min(460, width() / 3);
    // A third of the window, capped at 460, with 24 pixels free at the right: a width of 1200
    // gives a panel of 400 at x 776, a width of 1800 one of 460 at x 1316. The height is never
    // below 200, even while the grids are still small.
    m_checkPanel->setGeometry(width() - panelWidth - 24, 8, panelWidth, std::max(200, m_roomGrid->geometry().bottom()));
}

} // namespace arranging
