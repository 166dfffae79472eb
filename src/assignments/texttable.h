#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace assignments {

/// A read-only grid of texts under a row of headings: what the lists and grids of these windows show.
class TextTable : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TextTable(QStringList headings, QObject* parent = nullptr);

    /// Replaces every row; a row shorter than the headings leaves the rest of its cells empty.
    void setRows(std::vector<QStringList> rows);
    void setHeadings(QStringList headings);
    const QStringList& row(int index) const { return m_rows.at(size_t(index)); }
    QString cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_headings;
    std::vector<QStringList> m_rows;
};

} // namespace assignments
