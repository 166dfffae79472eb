#pragma once

#include "arranging/arrangement.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <optional>

namespace arranging {

/// One side of the week (classes, teachers or rooms) as a grid: five rows per entity, one a day; column 0 the
/// entity, column 1 the day's name, column p + 1 period p of the school day. The cells are the model's own
/// texts, read as they are painted; the grid repaints once whenever a command has changed the week.
class TimetableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TimetableModel(Side side, QObject* parent = nullptr);

    /// Shows that week (or none); its entities and periods per day give the rows and columns.
    void setWeek(Arrangement* week);
    Arrangement* week() const { return m_week; }
    Side side() const { return m_side; }

    /// The grid row of an entity's day (from 0: the header row is the view's own), and back.
    static int rowOf(int entity, int day) { return entity * dayCount + day - 1; }
    static int entityOfRow(int row) { return row / dayCount; }
    static Slot slotOf(const QModelIndex& index) { return {index.row() % dayCount + 1, index.column() - 1}; }
    static constexpr int firstPeriodColumn = 2;

    /// An entity's cell at a slot, as a grid index stands for it.
    struct GridCell {
        int entity = 0;
        Slot slot;
    };
    /// The timetable cell of a grid index; nothing for the entity and day columns.
    static std::optional<GridCell> cellOf(const QModelIndex& index)
    {
        if (!index.isValid() || index.column() < firstPeriodColumn)
            return std::nullopt;
        return GridCell{entityOfRow(index.row()), slotOf(index)};
    }

    /// The label of an entity's rows: the class key, the room id, or the teacher's id and name.
    QString entityLabel(int entity) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void repaint();

    Side m_side;
    QPointer<Arrangement> m_week;
    int m_rows = 0;
    int m_columns = 0;
};

/// The name of a day of the week, 1 Monday to 5 Friday.
QString dayName(int day);
/// A teacher's label in the teacher grid: the id, two blanks, the name with three blanks after its first word.
QString teacherLabel(const QString& id, const QString& name);
/// The teacher box over the teacher grid: "อาจารย์ผู้สอน", then the label's id and the name's two parts.
QString teacherBoxText(const QString& label);

} // namespace arranging
