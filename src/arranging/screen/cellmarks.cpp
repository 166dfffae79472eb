/*
 * Works out which colour hand editing gives a grid cell and lays it over the grid's table through
 * an identity proxy. For the background and foreground roles the proxy turns an index into an
 * entity and a slot and asks the EditingMarks; other roles go straight to the source model. The
 * marks are held by reference, so they must outlive the proxy, and they announce nothing
 * themselves: after changing them, repaint has to be called.
 */
#include "arranging/screen/cellmarks.h"

#include "arranging/screen/timetablemodel.h"
#include "data/markers.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

namespace arranging {

namespace {

bool within(const std::vector<Slot>& marked, Slot slot)
{
    return std::find(marked.begin(), marked.end(), slot) != marked.end();
}

// The placed lessons of a choice are marked in periods 1 to 9.
constexpr int lastMarkedPeriod = 9;

} // namespace

// A class row needs only the picked class. A teacher or room row needs the pick's lesson as well,
// and a room row is covered only if that lesson has a room.
bool EditingMarks::pickCovers(Side side, int entity) const
{
    if (!pick)
        return false;
    switch (side) {
    case Side::Class:
        return entity == pick->classIndex;
    case Side::Teacher:
        return pick->lesson && entity == pick->lesson->teacherIndex;
    case Side::Room:
        return pick->lesson && pick->lesson->hasRoom() && entity == pick->lesson->roomIndex;
    }
    return false;
}

// A negative assignment index covers nothing, which also keeps colourOf from looking such an index
// up in the week.
bool EditingMarks::selectionCovers(Side side, int entity) const
{
    if (!selection || selection->assignment < 0)
        return false;
    switch (side) {
    case Side::Class:
        return entity == selection->classIndex;
    case Side::Teacher:
        return entity == selection->teacherIndex;
    case Side::Room:
        return selection->room != data::marker::noRoom && entity == selection->roomIndex;
    }
    return false;
}

EditingMarks::Colour EditingMarks::colourOf(Side side, int entity, Slot slot) const
{
    if (!week || slot.period < 1 || slot.period > week->periodsPerDay())
        return Colour::None;
    // The exchange is tested first, so its cyan wins over the colours of a pick or choice on the
    // same class cell.
    if (side == Side::Class && exchanged && exchanged->first == entity && exchanged->second == slot)
        return Colour::Cyan;
    const bool byPick = pickCovers(side, entity);
    const bool bySelection = selectionCovers(side, entity);
    // The later of the two matters only on a row both cover. With a pick for class 3 and a later
    // choice for class 5, the row of class 3 still shows the pick.
    if (byPick && (pickIsLater || !bySelection)) {
        if (side == Side::Class)
            return within(pick->targets, slot)        ? Colour::Green
                   : within(pick->otherPeriods, slot) ? Colour::Red
                                                      : Colour::White;
        return within(pick->ownTargets, slot)     ? Colour::BlueOnRed
               : within(pick->otherPeriods, slot) ? Colour::Red
                                                  : Colour::White;
    }
    if (bySelection) {
        if (slot.period > lastMarkedPeriod)
            return Colour::None;
        // The assignment's cell is recognised by its whole text, built the way the grid shows it.
        // For class M1, teacher T5, subject S2 and room R3, the class grid looks for T5, S2, R3,
        // the teacher grid for M1, S2, R3 and the room grid for M1, S2, T5.
        const Assignment& a = week->assignment(selection->assignment);
        const QString& third = side == Side::Room ? a.teacher : selection->room;
        const QString first = side == Side::Class ? a.teacher : a.classKey;
        const QString marked = first + data::marker::cellSeparator + a.subject + data::marker::cellSeparator + third;
        return week->cell(side, entity, slot).text() == marked ? Colour::BlueOnRed : Colour::White;
    }
    return Colour::None;
}

MarkedTimetable::MarkedTimetable(Side side, const EditingMarks& marks, QObject* parent)
    : QIdentityProxyModel(parent), m_side(side), m_marks(marks)
{
}

QVariant MarkedTimetable::data(const QModelIndex& index, int role) const
{
    if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
        return QIdentityProxyModel::data(index, role);
    const auto cell = TimetableModel::cellOf(index);
    const EditingMarks::Colour colour =
        cell ? m_marks.colourOf(m_side, cell->entity, cell->slot) : EditingMarks::Colour::None;
    const bool background = role == Qt::BackgroundRole;
    switch (colour) {
    case EditingMarks::Colour::None:
        // None leaves the table's own colours standing, whereas White paints over them.
        return QIdentityProxyModel::data(index, role);
    case EditingMarks::Colour::White:
        return background ? QBrush(Qt::white) : QBrush(Qt::black);
    case EditingMarks::Colour::Red:
        return background ? QBrush(QColor(255, 0, 0)) : QBrush(Qt::black);
    case EditingMarks::Colour::Green:
        return background ? QBrush(QColor(0, 255, 0)) : QBrush(Qt::black);
    case EditingMarks::Colour::BlueOnRed:
        return background ? QBrush(QColor(255, 0, 0)) : QBrush(QColor(0, 0, 255));
    case EditingMarks::Colour::Cyan:
        return background ? QBrush(QColor(0, 255, 255)) : QBrush(Qt::black);
    }
    return {};
}

QModelIndex MarkedTimetable::indexOf(int entity, Slot slot) const
{
    return index(TimetableModel::rowOf(entity, slot.day), slot.period + 1);
}

void MarkedTimetable::repaint()
{
    const int rows = rowCount();
    const int columns = columnCount();
    // An empty table has no valid corner indexes to announce, so nothing is emitted for it.
    if (rows > 0 && columns > TimetableModel::firstPeriodColumn)
        Q_EMIT dataChanged(index(0, TimetableModel::firstPeriodColumn), index(rows - 1, columns - 1),
                           {Qt::BackgroundRole, Qt::ForegroundRole});
}

} // namespace arranging
