#pragma once

#include "arranging/arrangement.h"
#include "arranging/screen/selectorpanel.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

namespace arranging {

/// The list of subject assignments under the grids: class, subject, teacher, booked room, periods still to
/// place, periods placed, periods per block and per week. Which assignments it lists is decided when it is
/// rebuilt; their counts are always the model's own.
class AssignmentListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ClassKey, Subject, Teacher, Room, ToPlace, Placed, BlockLength, PeriodsPerWeek, ColumnCount };

    explicit AssignmentListModel(QObject* parent = nullptr);

    void setWeek(Arrangement* week);
    /// Lists the assignments that pass the filter, ordered by class (letter case aside), then as stored.
    void rebuild(const ListFilter& filter);

    /// The model's index of the assignment on that row of the list.
    int assignmentAt(int row) const { return m_rows.at(size_t(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void repaint();

    QPointer<Arrangement> m_week;
    std::vector<int> m_rows;
    bool m_perEntityHeading = false; // the teacher and room lists head their last column differently
};

} // namespace arranging
