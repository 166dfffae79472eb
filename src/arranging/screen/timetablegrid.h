#pragma once

#include "arranging/screen/gridcolumns.h"

#include <QScrollBar>
#include <QTableView>
#include <QWidget>

class QAbstractItemModel;

namespace arranging {

/// One of the arranging screen's timetable grids: a table of five rows a day per entity under a header of
/// periods, tall enough for one entity, and beside it the bar that moves it one entity at a time.
///
/// The bar's value is the grid's position: entity v + 1 stands at the top for value v, and whatever else
/// scrolls the table (the wheel, the keyboard) snaps it back to the bar's entity or moves the bar itself.
class TimetableGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int daysPerWeek = 5;

    /// `gridName` and `barName` are the object names of the table and of its bar.
    TimetableGrid(const QString& gridName, const QString& barName, QWidget* parent = nullptr);

    QTableView* view() const { return m_view; }
    QScrollBar* bar() const { return m_bar; }

    /// Shows the model: five rows per entity, column 0 the entity, column 1 the day, then the periods.
    void setModel(QAbstractItemModel* model);
    /// Lays the grid out for the model's rows as they are now: one label over each entity's five rows,
    /// the columns as planned, the bar's range (0 to the entity count − 1).
    void relayout();
    /// The widths of the entity and day columns and the widest cell text; without a plan all columns are of
    /// equal width.
    void setColumnPlan(const ColumnPlan& plan);

    int entityCount() const;
    /// The entity (from 0) at the top of the grid: the bar's value.
    int topEntity() const { return m_bar->value(); }
    /// Scrolls the grid so that entity `index` (from 0) stands at its top; nothing changes at the same value.
    void showEntity(int index) { m_bar->setValue(index); }

    /// A control laid over column 0 of the entity in view, at its top or at its bottom.
    void setEntityColumnOverlay(QWidget* overlay, Qt::Alignment where);

Q_SIGNALS:
    /// The bar has come to rest on another entity (by the user or by showEntity).
    void entityShown(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void align();
    void fitColumns();
    void fitCellFont(int periodWidth);
    void placeOverlay();
    int rowHeight() const;

    QTableView* m_view;
    QScrollBar* m_bar;
    QWidget* m_overlay = nullptr;
    Qt::Alignment m_overlayPlace;
    ColumnPlan m_plan;
    bool m_aligning = false;
    int m_lastShown = 0;
};

} // namespace arranging
