/*
 * Serves rows of texts to Qt views as a flat table model. setRows and setHeadings swap the content
 * inside a model reset, and data reads through cell, which answers an empty text outside the
 * stored cells.
 */
#include "assignments/texttable.h"

namespace assignments {

TextTable::TextTable(QStringList headings, QObject* parent)
    : QAbstractTableModel(parent), m_headings(std::move(headings))
{
}

void TextTable::setRows(std::vector<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TextTable::setHeadings(QStringList headings)
{
    beginResetModel();
    m_headings = std::move(headings);
    endResetModel();
}

QString TextTable::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const QStringList& cells = m_rows[size_t(row)];
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

int TextTable::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextTable::columnCount(const QModelIndex& parent) const
{
    // The headings set the width: a row of four cells under three headings shows three.
    return parent.isValid() ? 0 : int(m_headings.size());
}

QVariant TextTable::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return cell(index.row(), index.column());
}

QVariant TextTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_headings.size() ? m_headings[section] : QVariant();
    // Row labels count from 1, while sections count from 0.
    return section + 1;
}

} // namespace assignments
