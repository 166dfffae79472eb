#include "ui/columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <numeric>
#include <vector>

namespace ui {

namespace {

// Rows whose texts are measured: lists of thousands of rows hold texts of the same few kinds throughout.
constexpr int measuredRows = 200;

/// Widths for columns that need `needs` in `room`; what is left over goes to column `rest`, or to all alike.
std::vector<int> sharedWidths(const std::vector<int>& needs, int room, int rest)
{
    const int count = int(needs.size());
    const int total = std::accumulate(needs.begin(), needs.end(), 0);
    std::vector<int> widths = needs;
    if (total <= room) {
        const int left = room - total;
        if (rest >= 0) {
            widths[std::size_t(rest)] += left;
            return widths;
        }
        for (int i = 0; i < count; ++i)
            widths[std::size_t(i)] += left / count + (i < left % count ? 1 : 0);
        return widths;
    }
    // Short of room: the columns that need the least are served whole while they need no more than an even
    // share of what is left; the others share the rest evenly.
    std::vector<int> order(needs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return needs[std::size_t(a)] < needs[std::size_t(b)]; });
    int left = std::max(room, 0);
    int served = 0;
    while (served < count && needs[std::size_t(order[std::size_t(served)])] * (count - served) <= left)
        left -= needs[std::size_t(order[std::size_t(served++)])];
    const int others = count - served;
    for (int i = served; i < count; ++i)
        widths[std::size_t(order[std::size_t(i)])] = left / others + (i - served < left % others ? 1 : 0);
    return widths;
}

class ColumnSharing : public QObject {
public:
    ColumnSharing(QTableView* view, int rest) : QObject(view), m_view(view), m_rest(rest)
    {
        m_view->horizontalHeader()->setStretchLastSection(false);
        m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        m_view->viewport()->installEventFilter(this);
        if (QAbstractItemModel* model = m_view->model()) {
            connect(model, &QAbstractItemModel::modelReset, this, &ColumnSharing::share);
            connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnSharing::share);
            connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnSharing::share);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnSharing::share);
            connect(model, &QAbstractItemModel::columnsInserted, this, &ColumnSharing::share);
            connect(model, &QAbstractItemModel::dataChanged, this, &ColumnSharing::share);
            connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnSharing::share);
        }
        share();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            share();
        return false;
    }

private:
    int need(int column) const
    {
        const QAbstractItemModel* model = m_view->model();
        int width = m_view->horizontalHeader()->sectionSizeHint(column);
        const QFontMetrics metrics(m_view->font());
        const int margin = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 4;
        const int rows = std::min(model->rowCount(), measuredRows);
        for (int row = 0; row < rows; ++row) {
            const QString text = model->index(row, column).data().toString();
            width = std::max(width, metrics.horizontalAdvance(text) + margin);
        }
        return width;
    }

    void share()
    {
        const QAbstractItemModel* model = m_view->model();
        if (!model)
            return;
        std::vector<int> columns;
        for (int column = 0; column < model->columnCount(); ++column)
            if (!m_view->isColumnHidden(column))
                columns.push_back(column);
        if (columns.empty())
            return;
        std::vector<int> needs;
        for (int column : columns)
            needs.push_back(need(column));
        const auto rest = std::find(columns.begin(), columns.end(), m_rest);
        const std::vector<int> widths =
            sharedWidths(needs, m_view->viewport()->width(), rest == columns.end() ? -1 : int(rest - columns.begin()));
        for (std::size_t i = 0; i < columns.size(); ++i)
            m_view->setColumnWidth(columns[i], widths[i]);
    }

    QTableView* m_view;
    int m_rest;
};

} // namespace

void shareColumnsByNeed(QTableView* view, int rest)
{
    new ColumnSharing(view, rest);
}

} // namespace ui
