/*
 * Turns clicks, drags, menu items and keys on the three timetable grids and the assignment list
 * into edits of the week. A click on a cell makes a pick, whose lesson can be dragged, and a click
 * on the list makes a selection, which the cell menu can place; both are kept in m_marks, which
 * the grids are painted from after repaint(). Edits go through editing::runEdit, and the week's
 * changed signal comes back to weekChanged, which drops a pick that no longer holds. setWeek must
 * supply a week before input has an effect, and activated reads the school data used for names and
 * picks.
 */
#include "arranging/screen/handediting.h"

#include "arranging/editing/editcommand.h"
#include "arranging/editing/fillgap.h"
#include "arranging/editing/lessons.h"
#include "arranging/editing/teacherchange.h"
#include "arranging/screen/arrangingwindow.h"
#include "arranging/screen/assignmentlistmodel.h"
#include "arranging/screen/cellmarks.h"
#include "arranging/screen/celltexts.h"
#include "arranging/screen/draghandle.h"
#include "arranging/screen/legend.h"
#include "arranging/screen/teacherchangedialog.h"
#include "arranging/screen/timetablegrid.h"
#include "arranging/screen/timetablemodel.h"
#include "data/markers.h"
#include "ui/messages.h"
#include "ui/session.h"
#include "ui/widgets.h"

#include <QBrush>
#include <QDropEvent>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>

namespace arranging {

namespace {

// Object names of the three handles. A drag carries the name as its data, so the drop knows from
// it which grid's handle was let go.
const QString classHandle = QStringLiteral("Text2");
const QString teacherHandle = QStringLiteral("Text4");
const QString roomHandle = QStringLiteral("Text7");

int gridNumber(Side side)
{
    return static_cast<int>(side) + 1; // 1 class, 2 teacher, 3 room
}

// Gives an empty string for a drag that did not start on a handle; the event filter takes that as
// not its own and passes the event on.
QString handleOf(const QMimeData* data)
{
    return data && data->hasFormat(DragHandle::mimeType) ? QString::fromUtf8(data->data(DragHandle::mimeType))
                                                         : QString();
}

} // namespace

/// The assignment list with the chosen assignment's row painted.
class ChosenRowList : public QIdentityProxyModel {
public:
    ChosenRowList(AssignmentListModel& list, QObject* parent) : QIdentityProxyModel(parent), m_list(list)
    {
        setSourceModel(&list);
    }
    void choose(int assignment)
    {
        m_chosen = assignment;
        // Announces all rows, since both the row chosen before and the new one change colour. An
        // empty list has no valid corner indexes, so nothing is announced for it.
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The proxy keeps the row numbers of its source, so the row can be looked up in m_list
        // directly. A negative m_chosen means no choice and is tested first, so it matches no row.
        if (role == Qt::BackgroundRole && index.isValid())
            return m_chosen >= 0 && m_list.assignmentAt(index.row()) == m_chosen ? QBrush(QColor(100, 255, 255))
                                                                                 : QBrush(Qt::white);
        return QIdentityProxyModel::data(index, role);
    }

private:
    AssignmentListModel& m_list;
    int m_chosen = -1;
};

// Wraps the models of the grids and of the list, lays a handle on each grid and builds the menus.
// The grids must already have their models, and the list, tooltip, status text and legend must
// already exist in the screen under their object names, as they are looked up once, here.
HandEditing::HandEditing(ArrangingWindow& screen, ui::Session& session)
    : QObject(&screen), m_screen(screen), m_session(session)
{
    const struct {
        Side side;
        TimetableGrid* grid;
        const QString& handle;
    } grids[] = {{Side::Class, screen.classGrid(), classHandle},
                 {Side::Teacher, screen.teacherGrid(), teacherHandle},
                 {Side::Room, screen.roomGrid(), roomHandle}};
    for (const auto& [side, grid, handleName] : grids) {
        QTableView* view = grid->view();
        auto* marked = new MarkedTimetable(side, m_marks, this);
        // The model the view had so far becomes the source of the marked one. applyTeacherChange
        // relies on this when it casts the source back to TimetableModel.
        marked->setSourceModel(view->model());
        grid->setModel(marked);
        auto* handle = new DragHandle(handleName, view);
        gridOf(side) = Grid{side, grid, view, marked, handle};

        // The cell under the mouse is the grid's current cell; no cell is selected over the colours.
        view->setSelectionMode(QAbstractItemView::NoSelection);
        view->setMouseTracking(true);
        view->viewport()->setMouseTracking(true);
        view->viewport()->setAcceptDrops(true);
        // Mouse and drag events arrive at the viewport, key events at the view itself, so the
        // filter is needed on both; eventFilter tells them apart by the watched object.
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
        connect(view, &QTableView::clicked, this, [this, side](const QModelIndex& index) { pickAt(side, index); });
        // Moving a grid to another entity leaves its handle behind.
        connect(grid->bar(), &QScrollBar::valueChanged, handle, &QWidget::hide);
        // A handle covers its cell, so the viewport gets no mouse moves there. The handle reports
        // them in viewport coordinates instead, and they take the same path as moves over the bare
        // grid.
        connect(handle, &DragHandle::hovered, this,
                [this, side](const QPoint& pos) { hover(gridOf(side), pos, false); });
        if (side != Side::Room)
            connect(handle, &DragHandle::rightPressed, this, [this, side, handle](const QPoint& globalPos) {
                // The handle is a child of the viewport, so the centre of its geometry is a
                // viewport point inside the covered cell, and the menu opens for that cell.
                showCellMenu(side, handle->geometry().center(), globalPos);
            });
    }

    m_list = screen.findChild<QTableView*>(QStringLiteral("MSFlexGrid5"));
    // Must be read before the next line replaces the view's model: afterwards model() returns the
    // ChosenRowList, which is what the later static casts count on.
    m_listModel = qobject_cast<AssignmentListModel*>(m_list->model());
    m_list->setModel(new ChosenRowList(*m_listModel, this));
    QPalette chosen = m_list->palette();
    chosen.setColor(QPalette::Highlight, QColor(100, 255, 255));
    chosen.setColor(QPalette::HighlightedText, Qt::black);
    m_list->setPalette(chosen);
    m_list->viewport()->setAcceptDrops(true);
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QTableView::clicked, this, &HandEditing::selectAssignment);
    m_tooltip = screen.findChild<QLabel*>(QStringLiteral("Text3"));
    m_statusText = screen.findChild<QLabel*>(QStringLiteral("panel1"));
    m_legend = screen.findChild<Legend*>(QStringLiteral("Frame4"));

    m_cellMenu = new QMenu(&screen);
    m_cellMenu->setObjectName(QStringLiteral("want"));
    m_cellMenu->addSeparator()->setObjectName(QStringLiteral("novi"));
    m_remove = m_cellMenu->addAction(QStringLiteral("ลบวิชาเรียน"), this, &HandEditing::removeMenuCell);
    m_remove->setObjectName(QStringLiteral("del"));
    m_freeText = m_cellMenu->addAction(QStringLiteral("ป้อนค่า"), this, &HandEditing::enterFreeText);
    m_freeText->setObjectName(QStringLiteral("diret"));
    m_place = m_cellMenu->addAction(QStringLiteral("ลงวิชาเรียน"), this, &HandEditing::placeSelection);
    m_place->setObjectName(QStringLiteral("inkab"));
    m_lock = m_cellMenu->addAction(QStringLiteral("ล็อก"), this, &HandEditing::lockTeacherSlot);
    m_lock->setObjectName(QStringLiteral("prot"));
    m_cellMenu->addSeparator()->setObjectName(QStringLiteral("novi2"));

    m_listMenu = new QMenu(&screen);
    m_listMenu->setObjectName(QStringLiteral("chan"));
    m_listMenu->addSeparator();
    m_listMenu->addAction(QStringLiteral("เปลี่ยนผู้สอน"), this, &HandEditing::changeAssignmentTeacher)
        ->setObjectName(QStringLiteral("chan2"));
    m_listMenu->addSeparator();

    // Never shown: its items answer their keys while the class grid has the focus.
    m_fillMenu = new QMenu(QStringLiteral("ลงคาบนี้"), &screen);
    m_fillMenu->setObjectName(QStringLiteral("lon"));
    const struct {
        const char* name;
        const char* caption;
        QKeySequence keys;
        editing::FillFrom from;
    } fills[] = {{"lon1", "สลับกับคาบบ่าย", QKeySequence(Qt::CTRL | Qt::Key_B), editing::FillFrom::Afternoon},
                 {"lon2", "สลับกับคาบเช้า", QKeySequence(Qt::CTRL | Qt::Key_A), editing::FillFrom::Morning},
                 {"lon3", "สลับสุ่ม", QKeySequence(Qt::CTRL | Qt::Key_C), editing::FillFrom::ByClock}};
    for (const auto& fill : fills) {
        QAction* item = m_fillMenu->addAction(QString::fromUtf8(fill.caption));
        item->setObjectName(QString::fromUtf8(fill.name));
        // The filter compares key presses with this shortcut and triggers the item itself.
        item->setShortcut(fill.keys);
        const editing::FillFrom from = fill.from;
        connect(item, &QAction::triggered, this, [this, from] { fillGap(from); });
    }
}

// The dialog is made on the first change of a teacher; if that never happened, the pointer is null
// and the delete does nothing.
HandEditing::~HandEditing()
{
    delete m_teacherDialog;
}

data::Database& HandEditing::db()
{
    return m_session.db();
}

// Compares with the viewports only. For the list or for a grid's view, which is watched for its
// keys, the result is null, so callers must test it.
const HandEditing::Grid* HandEditing::gridOfView(QObject* watched) const
{
    for (const Grid& grid : m_grids)
        if (watched == grid.view->viewport())
            return &grid;
    return nullptr;
}

// Starts afresh for another week, or for none when null. The old week is disconnected first, so
// its signals no longer reach weekChanged. Marks, menu cell, described cell and handles all hold
// indexes into the old week and have to go with it; without a week the three legend circles are
// shown as busy.
void HandEditing::setWeek(Arrangement* week)
{
    if (m_week)
        disconnect(m_week, nullptr, this, nullptr);
    m_week = week;
    m_marks = EditingMarks{};
    m_marks.week = week;
    m_status = {};
    m_menuCell.reset();
    m_described.reset();
    clearHandles();
    if (week)
        connect(week, &Arrangement::changed, this, &HandEditing::weekChanged);
    else
        for (Legend::Circle circle : {Legend::Teacher, Legend::Class, Legend::Room})
            m_legend->setBusy(circle, true);
    static_cast<ChosenRowList*>(m_list->model())->choose(-1);
}

void HandEditing::activated()
{
    // The member is assigned only after the read has returned, so a read that throws leaves the
    // former school data in place.
    ui::runCommand(&m_screen, [this] { m_school = editing::SchoolReference::read(db()); });
}

// Runs one edit as a command and tells whether it went through. The result starts as false and is
// set only by editing::runEdit, so it stays false without a week or when the edit throws. Callers
// stop on false before they touch marks or grids.
bool HandEditing::runEdit(const std::function<void()>& edit)
{
    bool done = false;
    if (m_week)
        ui::runCommand(&m_screen, [&] { done = editing::runEdit(*m_week, db(), edit); });
    return done;
}

void HandEditing::repaint()
{
    for (Grid& grid : m_grids)
        grid.marked->repaint();
}

void HandEditing::weekChanged()
{
    // Comes before the pick is dropped and covers the tooltip alone: the described cell may now
    // hold another text or be free.
    describeAgain();
    // Any change of the timetable ends the pick: its offers were made for the week as it was.
    if (m_marks.pick && !m_marks.pick->inForce(*m_week))
        endPick();
    // An assignment number is an index, so it must stay below the size. With 12 assignments left,
    // 11 is kept and 12 is dropped.
    if (m_marks.selection && m_marks.selection->assignment >= int(m_week->assignments().size()))
        m_marks.selection.reset();
}

// Ends the pick but leaves the selection from the list as it is. The repaint comes last, so the
// grids are drawn without the offers.
void HandEditing::endPick()
{
    m_marks.pick.reset();
    clearHandles();
    repaint();
}

// The handles' texts and the cells recorded for them belong together: dropOnList compares the two
// before it removes anything, so they are emptied in one place.
void HandEditing::clearHandles()
{
    for (Grid& grid : m_grids)
        grid.handle->clear();
    m_handleCells = {};
}

// --- Events -------------------------------------------------------------------------------------------------

bool HandEditing::eventFilter(QObject* watched, QEvent* event)
{
    // Before the screen is ready there may be no week to index into, so events go on to the
    // widgets untouched.
    if (!ready())
        return QObject::eventFilter(watched, event);
    const bool onList = watched == m_list->viewport();
    const Grid* grid = gridOfView(watched);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (grid)
            hover(gridOf(grid->side), static_cast<QMouseEvent*>(event)->position().toPoint(), false);
        break;
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        // Only a right press on a grid or on the list is taken. Other presses go on to the view,
        // which needs them to emit clicked.
        if (press->button() != Qt::RightButton || (!grid && !onList))
            break;
        if (grid)
            showCellMenu(grid->side, press->position().toPoint(), press->globalPosition().toPoint());
        else
            m_listMenu->popup(press->globalPosition().toPoint());
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const QString handle = handleOf(drag->mimeData());
        if (handle.isEmpty() || (!grid && !onList))
            break;
        // The room grid is left out while dragging, so its current cell and the tooltip stay as
        // they were.
        if (grid && grid->side != Side::Room)
            hover(gridOf(grid->side), drag->position().toPoint(), true);
        // Entering is always accepted, so that the moves that follow arrive; each move says whether it may drop.
        if (event->type() == QEvent::DragEnter)
            drag->acceptProposedAction();
        else
            drag->setAccepted(acceptsDrop(watched, drag));
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString handle = handleOf(drop->mimeData());
        if (handle.isEmpty() || (!grid && !onList))
            break;
        // The drop counts as handled even where it changes nothing: one on the teacher or room
        // grid ends here, and dropOnClassGrid tests the target again for itself.
        drop->acceptProposedAction();
        if (onList)
            dropOnList(handle);
        else if (grid->side == Side::Class)
            dropOnClassGrid(handle, drop->position().toPoint());
        return true;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // Only the class grid's view answers these keys, and it has the focus once the mouse has
        // hovered over its cells.
        if (watched != gridOf(Side::Class).view)
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        QAction* fill = nullptr;
        // The whole key combination must match, so Ctrl+B finds the first item while Ctrl+Shift+B
        // finds none. Return and Enter are recognised by the key alone.
        for (QAction* item : m_fillMenu->actions())
            if (item->shortcut().matches(key->keyCombination()) == QKeySequence::ExactMatch)
                fill = item;
        if (!enter && !fill)
            break;
        // Qt sends ShortcutOverride ahead of the key press. Accepting it makes the same key arrive
        // again as KeyPress, and only then does the fill run, so one stroke fills once.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // the key is ours, not a shortcut of the window
            return true;
        }
        if (fill)
            fill->trigger();
        else
            fillGap(editing::FillFrom::ByClock);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// --- Hovering -----------------------------------------------------------------------------------------------

void HandEditing::hover(Grid& grid, const QPoint& viewportPos, bool dragging)
{
    // Makes the cell under the mouse current and describes it in the tooltip and the legend.
    // Outside the cells nothing changes. The handles' hovered signal comes here without passing
    // eventFilter; that works because a handle is shown only by a pick in a week, and setWeek
    // clears it.
    const QModelIndex index = grid.view->indexAt(viewportPos);
    if (!index.isValid())
        return;
    if (!dragging || grid.side == Side::Class)
        m_screen.setActiveGrid(gridNumber(grid.side));
    // NoUpdate moves the current cell without selecting anything. fillGap later reads this current
    // cell as the gap to fill.
    grid.view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (!dragging)
        grid.view->setFocus(Qt::MouseFocusReason);
    const auto place = TimetableModel::cellOf(index);
    // No place means the index is not a period cell. In the teacher grid its own text is shown
    // instead, and m_described is reset so that a later change of the week does not write a cell's
    // description over it.
    if (!place) {
        if (grid.side == Side::Teacher) {
            m_described.reset();
            m_tooltip->setText(index.data().toString());
            m_tooltip->adjustSize();
            const QPoint at = grid.view->viewport()->mapTo(&m_screen, viewportPos);
            m_tooltip->move(at.x() - 3, at.y() + 20);
        }
        return;
    }
    const Cell& cell = m_week->cell(grid.side, place->entity, place->slot);
    if (cell.isFree()) {
        hideTooltip();
    } else {
        // Keeps the place and the way it was reached rather than the text, so describeAgain can
        // word the cell the same way after its content has changed.
        m_described = DescribedCell{grid.side, place->entity, place->slot,
                                    dragging ? DescribedCell::Way::DraggedOver : DescribedCell::Way::Hovered};
        showTooltip(description(*m_described, cell), grid, viewportPos);
        m_tooltip->show();
    }
    // Also done for a free cell, where the legend tells whether the selected assignment could go.
    showStatus(grid, place->entity, place->slot);
}

// Picks the wording by grid and by the way the cell was reached. Only the class grid has a wording
// of its own for a picked cell. A room cell reads the same either way.
QString HandEditing::description(const DescribedCell& described, const Cell& cell) const
{
    const bool dragging = described.way == DescribedCell::Way::DraggedOver;
    switch (described.side) {
    case Side::Class:
        if (described.way == DescribedCell::Way::Picked)
            return celltexts::pickedLessonBox(cell);
        // In a class cell the first part is the teacher's id; a teacher without a known name is
        // described with an empty one.
        return dragging
                   ? celltexts::draggedOverClassCell(cell)
                   : celltexts::hoveredClassCell(cell, m_school.teacherName(cell.parts().first).value_or(QString()));
    case Side::Teacher:
        return dragging ? celltexts::draggedOverTeacherCell(cell) : celltexts::hoveredTeacherCell(cell);
    case Side::Room:
        return celltexts::hoveredRoomCell(cell);
    }
    return {};
}

// Refreshes the tooltip after a change of the week without moving it. The stored indexes belong to
// the present week because setWeek resets them; a cell that has become free takes the tooltip
// away.
void HandEditing::describeAgain()
{
    if (!m_described || !m_week)
        return;
    const Cell& cell = m_week->cell(m_described->side, m_described->entity, m_described->slot);
    if (cell.isFree()) {
        hideTooltip();
        return;
    }
    m_tooltip->setText(description(*m_described, cell));
    m_tooltip->adjustSize();
}

void HandEditing::hideTooltip()
{
    m_described.reset();
    m_tooltip->clear();
    m_tooltip->hide();
}

void HandEditing::showTooltip(const QString& text, const Grid& grid, const QPoint& viewportPos)
{
    m_tooltip->setText(text);
    m_tooltip->adjustSize();
    const QPoint at = grid.view->viewport()->mapTo(&m_screen, viewportPos);
    // Centres the tooltip on the mouse and keeps it inside the screen. With a screen 1000 wide, a
    // tooltip 200 wide and the mouse at 950, 850 is cut to 800. The inner max keeps the upper
    // bound from falling below 0 when the tooltip is wider than the screen, which std::clamp does
    // not allow.
    const int left = std::clamp(at.x() - m_tooltip->width() / 2, 0, std::max(0, m_screen.width() - m_tooltip->width()));
    int top = at.y() + 20;
    // Moves above the mouse when there is no room below. With a height of 700, a tooltip 60 high
    // and the mouse at 660, the lower edge would be 740, so the top becomes 580. This needs the
    // size set by adjustSize above.
    if (top + m_tooltip->height() > m_screen.height())
        top = at.y() - 20 - m_tooltip->height();
    m_tooltip->move(left, top);
    m_tooltip->raise();
}

void HandEditing::showStatus(const Grid& grid, int entity, Slot slot)
{
    const auto& selection = m_marks.selection;
    // Without a selection, or when it has no period left to place, the circles keep their last
    // state.
    if (!selection || editing::periodsLeft(*m_week, *selection) < 1)
        return;
    m_status = editing::slotStatus(*m_week, *selection, grid.side, entity, slot);
    // A non-empty text in the status means that side is taken, so its circle turns busy. Circles
    // already in the right state are not set again.
    const std::pair<Legend::Circle, bool> circles[] = {{Legend::Teacher, !m_status.teacher.isEmpty()},
                                                       {Legend::Class, !m_status.schoolClass.isEmpty()},
                                                       {Legend::Room, !m_status.room.isEmpty()}};
    for (const auto& [circle, busy] : circles)
        if (m_legend->isBusy(circle) != busy)
            m_legend->setBusy(circle, busy);
}

// --- Picking ------------------------------------------------------------------------------------------------

void HandEditing::pickAt(Side side, const QModelIndex& index)
{
    if (!ready())
        return;
    const auto place = TimetableModel::cellOf(index);
    if (side == Side::Teacher)
        m_screen.setActiveGrid(gridNumber(side));
    if (!place)
        return;
    if (side == Side::Class) {
        pickInClassGrid(place->entity, place->slot);
        return;
    }
    // In the teacher and room grids a click leads to the class grid: the first part of a lesson's
    // text there is its class key, and the pick is made for that class in the same period. Entries
    // have no class to go to.
    const Cell& cell = m_week->cell(side, place->entity, place->slot);
    if (cell.isFree())
        return;
    const Cell::Parts parts = cell.parts();
    if (cell.isEntry()) {
        if (side == Side::Teacher)
            gridOf(side).handle->clear();
        return;
    }
    // The lesson's class comes into the class grid, and its own grids follow it there.
    const auto classIndex = m_week->indexOf(Side::Class, parts.first);
    if (!classIndex)
        return;
    pickInClassGrid(*classIndex, place->slot);
}

void HandEditing::pickInClassGrid(int classIndex, Slot slot)
{
    const Cell cell = m_week->cell(Side::Class, classIndex, slot);
    // The raw text stands for a free cell; for any other it is replaced below by the fuller
    // description.
    m_statusText->setText(cell.text());
    if (!cell.isFree()) {
        m_described = DescribedCell{Side::Class, classIndex, slot, DescribedCell::Way::Picked};
        m_tooltip->setText(description(*m_described, cell));
        m_tooltip->adjustSize();
        m_statusText->setText(celltexts::pickedLesson(cell, m_school.teacherName(cell.parts().first)));
    }
    // The result is empty for a cell that cannot be picked, and the former pick then stays. A pick
    // may also come without a lesson, in which case the teacher and room grids are not moved.
    auto pick = editing::pickLesson(*m_week, m_school, classIndex, slot);
    if (!pick)
        return; // an entry or a split class: its details only

    // The grids are moved before the handles are laid. Moving a grid's bar hides its handle, and a
    // handle takes its place from where the cell is visible at that moment.
    gridOf(Side::Class).grid->showEntity(classIndex);
    if (pick->lesson) {
        gridOf(Side::Teacher).grid->showEntity(pick->lesson->teacherIndex);
        // A lesson without a room brings the room grid to its first entity, as selectAssignment
        // does for an assignment without one.
        gridOf(Side::Room).grid->showEntity(pick->lesson->hasRoom() ? pick->lesson->roomIndex : 0);
    } else {
        hideTooltip();
    }
    m_marks.pick = std::move(pick);
    // Notes that the pick is newer than the selection; selectAssignment sets it the other way.
    m_marks.pickIsLater = true;
    m_marks.exchanged.reset();
    repaint();

    // The handles lie over the lesson's cell in each grid it has one in.
    clearHandles();
    const auto lay = [this](Side side, int entity) {
        Grid& grid = gridOf(side);
        grid.handle->lay(grid.marked->indexOf(entity, m_marks.pick->slot));
        // Remembers which cell the handle stands for, so that a drop on the list can find the
        // lesson again and check that it is still there.
        m_handleCells[size_t(side)] = MenuCell{side, entity, m_marks.pick->slot};
    };
    lay(Side::Class, classIndex);
    if (const auto& lesson = m_marks.pick->lesson) {
        lay(Side::Teacher, lesson->teacherIndex);
        if (lesson->hasRoom())
            lay(Side::Room, lesson->roomIndex);
    }
}

// --- Drops --------------------------------------------------------------------------------------------------

bool HandEditing::acceptsDrop(QObject* viewport, QDropEvent* event) const
{
    // The list takes a drop of each handle; the class grid takes its own handle alone, within the
    // row of the picked class and on a period that mayExchange allows.
    if (viewport == m_list->viewport())
        return true;
    const Grid& classes = m_grids[size_t(Side::Class)];
    if (viewport != classes.view->viewport() || handleOf(event->mimeData()) != classHandle || !m_marks.pick)
        return false;
    const auto place = TimetableModel::cellOf(classes.view->indexAt(event->position().toPoint()));
    return place && place->entity == m_marks.pick->classIndex &&
           editing::mayExchange(*m_week, *m_marks.pick, place->slot);
}

void HandEditing::dropOnClassGrid(const QString& handle, const QPoint& viewportPos)
{
    if (handle != classHandle || !m_marks.pick)
        return;
    // A copy is needed: the edit makes the week emit changed, and weekChanged may then end the
    // pick in m_marks while this method still uses it.
    const editing::Pick pick = *m_marks.pick;
    const auto place = TimetableModel::cellOf(gridOf(Side::Class).view->indexAt(viewportPos));
    // The same conditions as in acceptsDrop, tested again at the point of the drop and before the
    // user is asked.
    if (!place || place->entity != pick.classIndex || !editing::mayExchange(*m_week, pick, place->slot))
        return;
    if (ui::message(&m_screen, QStringLiteral("ท่านต้องการสลับคาบ แน่นอน หรือไม่"), QStringLiteral("ยืนยัน"),
                    ui::Icon::Question, ui::Buttons::OkCancel, ui::Answer::Ok) != ui::Answer::Ok)
        return;
    if (!runEdit([&] { editing::exchange(*m_week, pick, place->slot); }))
        return;
    endPick();
    if (!pick.lesson) {
        hideTooltip();
    }
    // Set after endPick, which has already repainted, so the second repaint below is what brings
    // this mark into view.
    m_marks.exchanged = std::pair{pick.classIndex, pick.slot};
    Grid& classes = gridOf(Side::Class);
    classes.view->selectionModel()->setCurrentIndex(classes.marked->indexOf(pick.classIndex, pick.slot),
                                                    QItemSelectionModel::NoUpdate);
    repaint();
}

bool HandEditing::confirmRemoval()
{
    return ui::message(&m_screen, QStringLiteral("แน่ใจไหมลูกเพ่   จะลบแน่เหรอ......."), QStringLiteral("แน่จั๊ย????"),
                       ui::Icon::Question, ui::Buttons::OkCancel, ui::Answer::Ok) == ui::Answer::Ok;
}

void HandEditing::dropOnList(const QString& handle)
{
    const Side side = handle == classHandle ? Side::Class : handle == teacherHandle ? Side::Teacher : Side::Room;
    // The choice above falls back to the room for a name it does not know, so unknown names must
    // be turned away here before side is used.
    if (handle != classHandle && handle != teacherHandle && handle != roomHandle) {
        m_screen.showAssignmentList();
        return;
    }
    DragHandle* dropped = gridOf(side).handle;
    // A handle that was cleared, or laid over a free cell, has no text and nothing to remove.
    if (dropped->text().isEmpty())
        return;
    if (side == Side::Teacher)
        gridOf(Side::Class).handle->hide();
    const bool confirmed = confirmRemoval();
    if (confirmed) {
        // The handle removes the lesson it shows, or nothing when that is no longer there.
        const auto shown = m_handleCells[size_t(side)];
        // The cell's present text must equal the handle's, so a lesson that replaced the one shown
        // is not removed by mistake. The place is held in a local copy because the edit can lead
        // through weekChanged to clearHandles, which empties m_handleCells.
        if (shown && m_week->cell(shown->side, shown->entity, shown->slot).text() == dropped->text() &&
            editing::removalAt(*m_week, shown->side, shown->entity, shown->slot) != editing::Removal::Nothing)
            runEdit([&] { editing::remove(*m_week, shown->side, shown->entity, shown->slot); });
    }
    // After a refusal the remaining class and teacher handles stay for another try; those of a
    // room drop are cleared whatever the answer.
    if (confirmed || side == Side::Room)
        clearHandles();
    m_screen.showAssignmentList();
}

// --- The cell menu ------------------------------------------------------------------------------------------

void HandEditing::showCellMenu(Side side, const QPoint& viewportPos, const QPoint& globalPos)
{
    Grid& grid = gridOf(side);
    const QModelIndex index = grid.view->indexAt(viewportPos);
    if (!index.isValid())
        return;
    m_screen.setActiveGrid(gridNumber(side));
    grid.view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    auto& selection = m_marks.selection;
    // Comes before the test for a period cell, so a right press on a room's label asks as well.
    // Refusing ends the call without a menu.
    if (side == Side::Room && selection) {
        // A room other than the assignment's own is used only once the user says so.
        const QString room = m_week->key(Side::Room, TimetableModel::entityOfRow(index.row()));
        if (editing::asksForRoom(*selection, room)) {
            if (ui::message(&m_screen, QStringLiteral("คุณไม่ได้จองห้องนี้ คุณ ยืนยันจะทำต่อหรือไม่"),
                            QStringLiteral("โปรดระมัดระวัง"), ui::Icon::Information,
                            ui::Buttons::OkCancel) != ui::Answer::Ok)
                return;
            // Kept until the next choice or confirmation: a press on the lesson's own room does not reset it.
            selection->placementRoom = room;
        }
    }
    const auto place = TimetableModel::cellOf(index);
    if (!place)
        return;
    // popup returns at once and the menu item is triggered later, so the cell is stored for the
    // actions instead of being read from the mouse.
    m_menuCell = MenuCell{side, place->entity, place->slot};
    const Cell& cell = m_week->cell(side, place->entity, place->slot);
    m_remove->setEnabled(!cell.isFree());
    // Free text can go into a free class or teacher cell, a lock into a free teacher cell only.
    // The actions test this again, since the week may have changed by then.
    m_freeText->setEnabled(side != Side::Room && cell.isFree());
    m_lock->setEnabled(side == Side::Teacher && cell.isFree());
    m_place->setEnabled(selection &&
                        editing::mayPlace(*m_week, *selection, cell,
                                          editing::slotStatus(*m_week, *selection, side, place->entity, place->slot)));
    m_cellMenu->popup(globalPos);
}

void HandEditing::removeMenuCell()
{
    if (!m_menuCell || !ready() || !confirmRemoval())
        return;
    gridOf(Side::Class).handle->hide();
    gridOf(Side::Teacher).handle->hide();
    const MenuCell target = *m_menuCell;
    // Worked out before the edit, since afterwards the cell no longer tells what stood in it. The
    // list is shown for a removal in the class grid and wherever a lesson was removed.
    const editing::Removal removal = editing::removalAt(*m_week, target.side, target.entity, target.slot);
    if (removal != editing::Removal::Nothing)
        runEdit([&] { editing::remove(*m_week, target.side, target.entity, target.slot); });
    if (target.side == Side::Class || removal == editing::Removal::Lesson)
        m_screen.showAssignmentList();
}

void HandEditing::enterFreeText()
{
    if (!m_menuCell || !ready())
        return;
    const MenuCell target = *m_menuCell;
    const QString text = ui::inputBox(&m_screen, QStringLiteral("ป้อนรายการ"), QStringLiteral("ป้อนรายการ"));
    if (text.isEmpty())
        return;
    if (!editing::isAcceptableFreeText(text)) {
        ui::message(&m_screen, QStringLiteral("ห้ามมีเครื่องหมาย  < | >  ครับ"));
        return;
    }
    // Tested after the input box has closed, so a cell that has been filled in the meantime is not
    // overwritten.
    if (target.side == Side::Room || !m_week->isFree(target.side, target.entity, target.slot))
        return;
    runEdit([&] { editing::writeEntry(*m_week, target.side, target.entity, target.slot, text); });
}

void HandEditing::lockTeacherSlot()
{
    if (!m_menuCell || !ready() || m_menuCell->side != Side::Teacher)
        return;
    const MenuCell target = *m_menuCell;
    if (!m_week->isFree(target.side, target.entity, target.slot))
        return;
    // A lock is an ordinary entry with a fixed marker text, so it can be taken out again through
    // the menu's remove item.
    runEdit([&] { editing::writeEntry(*m_week, target.side, target.entity, target.slot, data::marker::teacherLock); });
}

void HandEditing::placeSelection()
{
    auto& selection = m_marks.selection;
    if (!m_menuCell || !ready() || !selection)
        return;
    const MenuCell target = *m_menuCell;
    // The room is checked before the user is asked about a subject already standing on that day,
    // so no question is put for a placement that cannot be made. Each way out of here shows the
    // list again.
    if (const auto room = editing::missingRoom(*m_week, *selection, target.side)) {
        ui::message(&m_screen, QStringLiteral("ไม่พบห้อง %1 ในข้อมูลห้องปฏิบัติการ จึงลงวิชานี้ไม่ได้").arg(*room), ui::programTitle,
                    ui::Icon::Warning);
        m_screen.showAssignmentList();
        return;
    }
    if (editing::subjectOnDay(*m_week, *selection, target.side, target.entity, target.slot.day) &&
        ui::message(&m_screen, QStringLiteral("มีวิชานี้แล้วท่านต้องการยืนยันการลงตารางหรือไม่"), ui::programTitle,
                    ui::Icon::Question, ui::Buttons::OkCancel) != ui::Answer::Ok) {
        m_screen.showAssignmentList();
        return;
    }
    // The edit works on a copy, because weekChanged may reset the selection while it runs. For the
    // same reason the selection is tested again before it is marked as spent.
    const editing::Selection chosen = *selection;
    if (const auto lesson = editing::placementLesson(*m_week, chosen, target.side))
        if (runEdit([&] { editing::placeSelection(*m_week, chosen, *lesson, target.slot); }) && selection)
            selection->spent = true; // one choice, one placement
    m_screen.showAssignmentList();
}

// --- The list, and filling a gap ----------------------------------------------------------------------------

void HandEditing::selectAssignment(const QModelIndex& index)
{
    if (!ready() || !index.isValid())
        return;
    // The row comes from the wrapping model, but the identity proxy keeps rows unchanged, so it
    // fits m_listModel too.
    const int assignment = m_listModel->assignmentAt(index.row());
    const editing::Selection selection = editing::select(*m_week, assignment);
    m_marks.selection = selection;
    m_marks.pickIsLater = false;
    static_cast<ChosenRowList*>(m_list->model())->choose(assignment);
    // A negative index means the week has no such entity; that grid then stays where it is.
    if (selection.teacherIndex >= 0)
        gridOf(Side::Teacher).grid->showEntity(selection.teacherIndex);
    if (selection.classIndex >= 0)
        gridOf(Side::Class).grid->showEntity(selection.classIndex);
    if (selection.room == data::marker::noRoom)
        gridOf(Side::Room).grid->showEntity(0);
    else if (selection.roomIndex >= 0)
        gridOf(Side::Room).grid->showEntity(selection.roomIndex);
    // Hides the class handle only; the pick itself remains in m_marks, now older than the
    // selection.
    gridOf(Side::Class).handle->hide();
    repaint();
}

void HandEditing::fillGap(editing::FillFrom from)
{
    if (!ready())
        return;
    Grid& classes = gridOf(Side::Class);
    // The current cell is set by hovering, by an exchange or by the fill before this one, so
    // repeated strokes go on from the period just emptied.
    const auto place = TimetableModel::cellOf(classes.view->currentIndex());
    if (!place)
        return;
    const auto fill = editing::findGapFill(*m_week, place->entity, place->slot, from, m_screen.clock().second);
    if (!fill)
        return;
    // The message appears once a lesson has been found and before the week changes; without one
    // the key does nothing.
    ui::message(&m_screen, QStringLiteral("สลับได้"), QStringLiteral("สลับคาบ"), ui::Icon::Information);
    if (!runEdit([&] { editing::fillGap(*m_week, *fill); }))
        return;
    // The period the lesson left is the next one Enter fills.
    classes.view->selectionModel()->setCurrentIndex(classes.marked->indexOf(place->entity, fill->from),
                                                    QItemSelectionModel::NoUpdate);
}

void HandEditing::changeAssignmentTeacher()
{
    if (!ready())
        return;
    const auto& selection = m_marks.selection;
    if (!selection || selection->assignment < 0) {
        ui::message(&m_screen, QStringLiteral("กรุณาเลือกรายการ"));
        return;
    }
    // Taken by value, as the removal below changes the week's assignments and may reset the
    // selection that both values come from.
    const Assignment assignment = m_week->assignment(selection->assignment);
    const QString room = selection->room;
    // Asks only when the two numbers differ: with 5 periods per week and 3 still to place the user
    // is asked, with 5 and 5 there is nothing to warn of.
    if (assignment.toPlace != assignment.periodsPerWeek &&
        ui::message(&m_screen, QStringLiteral("ถ้าเปลี่ยนผู้สอน ชั่วโมงที่ลบออกแล้วต้องลบออกทั้งหมด"),
                    QStringLiteral("กรุณายืน ถีบ (ยัน)"), ui::Icon::Question, ui::Buttons::OkCancel) != ui::Answer::Ok)
        return;
    // The removal is a command of its own and is finished before the dialog opens. A class that is
    // not in the week is skipped, and the dialog opens all the same.
    if (const auto classIndex = m_week->indexOf(Side::Class, assignment.classKey)) {
        gridOf(Side::Class).grid->showEntity(*classIndex);
        if (!runEdit([&] { editing::removeSubjectFromClass(*m_week, *classIndex, assignment.subject); }))
            return;
        m_screen.showAssignmentList();
    }
    // Made once and then reused; each opening passes its values anew. The dialog calls back into
    // applyTeacherChange and gets the outcome to act on.
    if (!m_teacherDialog)
        m_teacherDialog = new TeacherChangeDialog(m_session, [this](const TeacherChangeDialog::Request& request) {
            return applyTeacherChange(request.classKey, request.subject, request.currentTeacher, request.newTeacher);
        });
    m_teacherDialog->setWindowModality(Qt::ApplicationModal);
    m_teacherDialog->open({{QStringLiteral("class"), assignment.classKey},
                           {QStringLiteral("teacher"), assignment.teacher},
                           {QStringLiteral("subject"), assignment.subject},
                           {QStringLiteral("room"), room}});
}

std::optional<editing::TeacherChange> HandEditing::applyTeacherChange(const QString& classKey, const QString& subject,
                                                                      const QString& currentTeacher,
                                                                      const QString& newTeacher)
{
    if (!ready())
        return std::nullopt;
    // Counted before the edit, since a change to a teacher the week did not have yet adds one and
    // the teacher grid must then be laid out again.
    const int teachers = m_week->count(Side::Teacher);
    std::optional<editing::TeacherChange> outcome;
    ui::runCommand(m_teacherDialog, [&] {
        editing::runEdit(*m_week, db(), [&] {
            outcome = editing::changeTeacher(*m_week, db(), classKey, subject, currentTeacher, newTeacher);
        });
    });
    // An empty outcome, left when the command failed early, also differs from Changed, so failures
    // return here with marks and grids untouched.
    if (outcome != editing::TeacherChange::Changed)
        return outcome;
    if (m_week->count(Side::Teacher) != teachers) {
        // A teacher new to the week: the teacher grid gains his rows.
        auto* teacherModel = static_cast<TimetableModel*>(gridOf(Side::Teacher).marked->sourceModel());
        // The model must know the added rows before the grid is laid out from it.
        teacherModel->setWeek(m_week);
        gridOf(Side::Teacher).grid->relayout();
    }
    // The choice named the old teacher: nothing more may be placed under him.
    m_marks.selection.reset();
    static_cast<ChosenRowList*>(m_list->model())->choose(-1);
    // Reads the school data again, so that names and later picks follow the changed teacher.
    activated();
    repaint();
    m_screen.showAssignmentList();
    return outcome;
}

} // namespace arranging
