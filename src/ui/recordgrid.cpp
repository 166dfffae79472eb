/*
 * Shows rows of texts in a read-only table under a caption and signals when the user moves to
 * another row or cell. RecordTableModel holds the heads and rows, and RecordGrid owns it together
 * with the view that displays it. Moves made by setRows() and setCurrentRow() run with m_moving
 * set, which keeps them from being signalled as the user's.
 */
#include "ui/recordgrid.h"

#include "ui/widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

/// Leaves a little room beside each text, so that columns fitted to their texts do not look cramped.
class RoomyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Columns in ResizeToContents mode take their width from this hint, so the 16 extra pixels
    // widen the column; the height is unchanged.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(16, 0);
    }
};

} // namespace

RecordTableModel::RecordTableModel(QStringList heads, QObject* parent)
    : QAbstractTableModel(parent), m_heads(std::move(heads))
{
}

void RecordTableModel::setRows(std::vector<QStringList> rows)
{
    // The reset makes attached views drop their current index and selection, which is why
    // RecordGrid::setRows() notes the current row beforehand.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void RecordTableModel::setHeads(QStringList heads)
{
    beginResetModel();
    m_heads = std::move(heads);
    endResetModel();
}

// Rows need not be as long as the heads: under three heads, a row of two texts shows an empty
// third cell. Texts beyond the last head are kept but get no column.
QString RecordTableModel::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const QStringList& cells = m_rows[size_t(row)];
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_heads.size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return cell(index.row(), index.column());
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_heads.size())
        return m_heads.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

RecordGrid::RecordGrid(const QString& objectName, const QString& caption, const QStringList& heads, QWidget* parent)
    : QWidget(parent)
{
    m_caption = new QLabel(caption);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setStyleSheet(QStringLiteral("background: #1f3a6e; color: white; font-weight: bold; padding: 3px;"));

    m_model = new RecordTableModel(heads, this);
    m_view = new QTableView;
    m_view->setObjectName(objectName);
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setAlternatingRowColors(true);
    m_view->setWordWrap(false);
    m_view->setItemDelegate(new RoomyDelegate(m_view));
    m_view->verticalHeader()->hide();
    // Every row gets the same height, worked out from the font, so no row is measured by its
    // contents.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(thaiLineHeight(m_view->font()) + 4);
    m_view->horizontalHeader()->setMinimumHeight(thaiLineHeight(m_view->font()) + 6);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 2px 8px; }"));
    fitColumns();

    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (m_moving || !current.isValid())
                    return;
                // Going from column 1 to 2 in row 5 emits cellChangedInRow(5); going on to row 6
                // emits currentRowChanged(6). With no previous cell, the move counts as a change
                // of row.
                if (previous.isValid() && previous.row() == current.row())
                    Q_EMIT cellChangedInRow(current.row());
                else
                    Q_EMIT currentRowChanged(current.row());
            });

    // The caption and the view were made without a parent; adding them to this layout makes the
    // grid their parent, which deletes them with it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_view, 1);
}

void RecordGrid::setRows(std::vector<QStringList> rows)
{
    // The current row is kept by number, not by content. If row 9 was current and four rows
    // arrive, row 3 becomes current; with no rows, or none current before, the result is -1 and
    // nothing is selected.
    const int before = currentRow();
    m_moving = true;
    m_model->setRows(std::move(rows));
    m_moving = false;
    setCurrentRow(std::min(before, rowCount() - 1));
}

int RecordGrid::rowCount() const
{
    return m_model->rowCount();
}

int RecordGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void RecordGrid::setCurrentRow(int row)
{
    m_moving = true;
    if (row < 0 || row >= rowCount()) {
        // clear() drops the current index as well as the selection, so currentRow() then returns
        // -1.
        m_view->selectionModel()->clear();
    } else {
        // The current column is kept. After a reset there is none, the index gives -1, and the
        // first column is used.
        const int column = std::max(0, m_view->currentIndex().column());
        const QModelIndex index = m_model->index(row, column);
        // The Rows flag is needed here because the view's SelectRows setting governs the user's
        // selecting, not calls to the selection model.
        m_view->selectionModel()->setCurrentIndex(index,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(index);
    }
    m_moving = false;
}

void RecordGrid::setStretchColumn(int column)
{
    m_stretchColumn = column;
    fitColumns();
}

// With three columns and stretch column 1, columns 0 and 2 fit their texts and 1 takes the
// remaining width. A negative stretch column leaves that to the last one.
void RecordGrid::fitColumns()
{
    QHeaderView* header = m_view->horizontalHeader();
    header->setStretchLastSection(m_stretchColumn < 0);
    for (int c = 0; c < m_model->columnCount(); ++c)
        header->setSectionResizeMode(c, c == m_stretchColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}

} // namespace ui
