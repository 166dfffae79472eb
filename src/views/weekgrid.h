#pragma once

#include "views/reporttables.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace views {

/// A week as a table: row 0 is "คาบที่" over the period numbers and their times, rows 1 to 5 the days, column
/// 0 the day names, then one column per period shown.
class WeekModel : public QAbstractTableModel {
    Q_OBJECT
public:
    /// The three stored lines of a cell, as a QStringList.
    static constexpr int linesRole = Qt::UserRole + 1;
    /// True on the head row and the day column.
    static constexpr int headRole = Qt::UserRole + 2;

    using QAbstractTableModel::QAbstractTableModel;

    void setSheet(const WeekSheet& sheet);
    const WeekSheet& sheet() const { return m_sheet; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    WeekSheet m_sheet;
};

/// Draws the cells of a WeekModel as the printed timetables do.
class WeekDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    /// The size of the cells' lines, alike in every cell of the week shown.
    void setCellPixels(int pixels) { m_cellPixels = pixels; }
    /// The size of the heads' lines.
    void setHeadPixels(int pixels) { m_headPixels = pixels; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_cellPixels = 0;
    int m_headPixels = 0;
};

/// `grid`: the week of the entity picked, filling the space it is given.
class WeekGrid : public QTableView {
    Q_OBJECT
public:
    explicit WeekGrid(QWidget* parent = nullptr);

    void setSheet(const WeekSheet& sheet);
    WeekModel& week() { return m_model; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitRows();

    WeekModel m_model;
    WeekDelegate m_delegate;
};

} // namespace views
