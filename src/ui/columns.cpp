#include "ui/columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <map>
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
        QHeaderView* header = m_view->horizontalHeader();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::Interactive);
        // A width the user has dragged is theirs while the window is open: the sharing works around it.
        connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
            if (!m_sharing)
                m_chosen[column] = width;
        });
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
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
            share();
            break;
        case QEvent::Hide:
            // The window has closed: it opens again with the widths shared by need.
            if (!m_view->window()->isVisible())
                m_chosen.clear();
            break;
        default:
            break;
        }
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
        // The columns whose width the user chose keep it; the others share the room those leave.
        std::vector<int> shared;
        int room = m_view->viewport()->width();
        for (int column : columns) {
            if (const auto chosen = m_chosen.find(column); chosen != m_chosen.end())
                room -= chosen->second;
            else
                shared.push_back(column);
        }
        if (shared.empty())
            return;
        std::vector<int> needs;
        for (int column : shared)
            needs.push_back(need(column));
        const auto rest = std::find(shared.begin(), shared.end(), m_rest);
        const std::vector<int> widths =
            sharedWidths(needs, room, rest == shared.end() ? -1 : int(rest - shared.begin()));
        m_sharing = true;
        for (std::size_t i = 0; i < shared.size(); ++i)
            m_view->setColumnWidth(shared[i], widths[i]);
        m_sharing = false;
    }

    QTableView* m_view;
    int m_rest;
    std::map<int, int> m_chosen; // the user's width of a column, by the column
    bool m_sharing = false;
};

} // namespace

void shareColumnsByNeed(QTableView* view, int rest)
{
    new ColumnSharing(view, rest);
}

} // namespace ui
