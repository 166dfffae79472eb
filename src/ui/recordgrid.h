#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include <vector>

class QLabel;

namespace ui {

/// Rows of texts under fixed column heads: the read-only model of a record grid.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordTableModel(QStringList heads, QObject* parent = nullptr);

    /// Replaces every row; a row shorter than the heads leaves the rest of its cells empty.
    void setRows(std::vector<QStringList> rows);
    void setHeads(QStringList heads);
    const QStringList& row(int row) const { return m_rows.at(size_t(row)); }
    /// The text of a cell; empty outside the rows or beyond a short row.
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_heads;
    std::vector<QStringList> m_rows;
};

/// A captioned, read-only grid of every row of a table. It has a current row, which the user moves by mouse
/// or keyboard; rows cannot be changed, added or deleted in it.
class RecordGrid : public QWidget {
    Q_OBJECT
public:
    /// `objectName` names the grid's view, by which tests and accessibility tools find it.
    RecordGrid(const QString& objectName, const QString& caption, const QStringList& heads, QWidget* parent = nullptr);

    /// Shows these rows; the current row stays at the same position when there is one, else none is current.
    void setRows(std::vector<QStringList> rows);
    int rowCount() const;
    /// -1 when there is none.
    int currentRow() const;
    /// Moves the current row without signalling it; -1 leaves no row current.
    void setCurrentRow(int row);
    /// The column that takes the width left over; the others fit their texts.
    void setStretchColumn(int column);

    QTableView* view() const { return m_view; }

Q_SIGNALS:
    /// The user made another row current.
    void currentRowChanged(int row);
    /// The user moved to another cell of the current row.
    void cellChangedInRow(int row);

private:
    void fitColumns();

    QLabel* m_caption;
    QTableView* m_view;
    RecordTableModel* m_model;
    int m_stretchColumn = -1;
    bool m_moving = false;
};

} // namespace ui
