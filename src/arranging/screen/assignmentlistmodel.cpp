/*
 * Presents the week's assignments as a flat table, one row for each that passes the filter.
 * rebuild stores indexes into the week's assignment vector, ordered by class, and data reads the
 * values through them, so the counts shown are the week's own. The week's change signal repaints
 * the counts but leaves the choice of rows alone. setWeek empties the rows, and they stay empty
 * until the next rebuild.
 */
#include "arranging/screen/assignmentlistmodel.h"

#include "arranging/arrangement.h"
#include "data/database.h"

#include <algorithm>

namespace arranging {

namespace {

// All conditions must hold together. A periodsPerWeek of 0 in the filter means any number.
bool passes(const Assignment& assignment, const ListFilter& filter)
{
    switch (filter.selector) {
    case ListFilter::None:
        break;
    case ListFilter::ByClass:
        if (!data::sameKey(assignment.classKey, filter.key))
            return false;
        break;
    case ListFilter::ByTeacher:
        if (!data::sameKey(assignment.teacher, filter.key))
            return false;
        break;
    case ListFilter::ByRoom:
        // Compares the booked room only, so a lesson held in its class's home room without a
        // booking is not listed under that room.
        if (!data::sameKey(assignment.bookedRoom, filter.key))
            return false;
        break;
    }
    if (filter.remainingOnly && assignment.toPlace <= 0)
        return false;
    if (filter.periodsPerWeek != 0 && assignment.periodsPerWeek != filter.periodsPerWeek)
        return false;
    // Exactly 2: a block of 3 periods does not pass.
    return !filter.doublePeriodsOnly || assignment.blockLength == 2;
}

} // namespace

AssignmentListModel::AssignmentListModel(QObject* parent) : QAbstractTableModel(parent) {}

void AssignmentListModel::setWeek(Arrangement* week)
{
    beginResetModel();
    // The window calls setWeek before it frees the old week, so there is still an object to
    // disconnect from.
    if (m_week)
        disconnect(m_week, nullptr, this, nullptr);
    m_week = week;
    // The indexes point into the old week's assignments and mean nothing in the new one.
    m_rows.clear();
    if (week)
        connect(week, &Arrangement::changed, this, &AssignmentListModel::repaint);
    endResetModel();
}

void AssignmentListModel::rebuild(const ListFilter& filter)
{
    beginResetModel();
    m_rows.clear();
    m_perEntityHeading = filter.selector == ListFilter::ByTeacher || filter.selector == ListFilter::ByRoom;
    if (m_week) {
        const std::vector<Assignment>& all = m_week->assignments();
        for (int i = 0; i < int(all.size()); ++i)
            if (passes(all[size_t(i)], filter))
                m_rows.push_back(i);
        // Stable, so the assignments of one class keep the week's order: classes B, A, B at 0, 1,
        // 2 give the rows 1, 0, 2.
        std::stable_sort(m_rows.begin(), m_rows.end(), [&all](int a, int b) {
            return data::foldedKey(all[size_t(a)].classKey) < data::foldedKey(all[size_t(b)].classKey);
        });
    }
    endResetModel();
    // The last heading depends on the selector, so the headings are read again.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

void AssignmentListModel::repaint()
{
    // Without rows the lower corner would be row -1, which is no valid index. An assignment whose
    // last period has just been placed keeps its row until the next rebuild.
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, ToPlace), index(int(m_rows.size()) - 1, Placed));
}

int AssignmentListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AssignmentListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AssignmentListModel::data(const QModelIndex& index, int role) const
{
    if (!m_week || !index.isValid())
        return {};
    // The counts stand under the middle of their headings.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= ToPlace ? QVariant(int(Qt::AlignCenter))
                                         : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    const Assignment& assignment = m_week->assignment(assignmentAt(index.row()));
    switch (index.column()) {
    case ClassKey:
        return assignment.classKey;
    case Subject:
        return assignment.subject;
    case Teacher:
        return assignment.teacher;
    case Room:
        return assignment.bookedRoom;
    case ToPlace:
        return assignment.toPlace;
    case Placed:
        return assignment.placed;
    case BlockLength:
        return assignment.blockLength;
    case PeriodsPerWeek:
        return assignment.periodsPerWeek;
    default:
        return {};
    }
}

QVariant AssignmentListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole && section == PeriodsPerWeek)
        return int(Qt::AlignLeft | Qt::AlignTop);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ClassKey:
        return QStringLiteral("ชั้น");
    case Subject:
        return QStringLiteral("รหัสวิชา");
    case Teacher:
        return QStringLiteral("รหัสอาจารย์");
    case Room:
        return QStringLiteral("ห้องปฏิบัติการ");
    case ToPlace:
        return QStringLiteral("คาบยังไม่ลง");
    case Placed:
        return QStringLiteral("คาบที่ลงแล้ว");
    case BlockLength:
        return QStringLiteral("คาบต่อวัน");
    case PeriodsPerWeek:
        return m_perEntityHeading ? QStringLiteral("คาบต่อสัปดาห์") : QStringLiteral("ต่อสัปดาห์");
    default:
        return {};
    }
}

} // namespace arranging
