#include "arranging/screen/timetablegrid.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QWheelEvent>

#include <cmath>

namespace arranging {

TimetableGrid::TimetableGrid(const QString& gridName, const QString& barName, QWidget* parent)
    : QWidget(parent), m_view(new QTableView), m_bar(new QScrollBar(Qt::Vertical))
{
    m_view->setObjectName(gridName);
    m_bar->setObjectName(barName);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setWordWrap(false);
    // A text longer than its cell (the two halves of a split class) says so; the lesson box shows it whole.
    m_view->setTextElideMode(Qt::ElideRight);
    m_view->verticalHeader()->hide();
    m_view->setStyleSheet(QStringLiteral("QTableView { gridline-color: #ff00ff; }"));

    const int row = rowHeight();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setMinimumSectionSize(row);
    m_view->verticalHeader()->setDefaultSectionSize(row);
    QHeaderView* header = m_view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setFixedHeight(row);
    header->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    header->setHighlightSections(false);
    // The header row and one entity's five days, nothing more.
    const int frame = 2 * m_view->frameWidth();
    m_view->setFixedHeight(row * (daysPerWeek + 1) + frame);

    m_bar->setSingleStep(1);
    m_bar->setPageStep(1);
    m_bar->setRange(0, -1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_bar);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // While the thumb is dragged the grid follows it; the bar comes to rest when the thumb is let go.
    const auto rest = [this] {
        if (m_bar->value() == m_lastShown)
            return;
        m_lastShown = m_bar->value();
        Q_EMIT entityShown(m_lastShown);
    };
    connect(m_bar, &QScrollBar::valueChanged, this, [this, rest] {
        align();
        if (!m_bar->isSliderDown())
            rest();
    });
    connect(m_bar, &QScrollBar::sliderReleased, this, rest);
    // The table never scrolls by itself: it comes back to its bar's entity.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { align(); });
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
}

int TimetableGrid::rowHeight() const
{
    // The cells hold one line each; the font's own height already spans the marks above and below.
    return QFontMetrics(font()).height() + 6;
}

void TimetableGrid::setModel(QAbstractItemModel* model)
{
    m_view->setModel(model);
    relayout();
}

int TimetableGrid::entityCount() const
{
    const QAbstractItemModel* model = m_view->model();
    return model ? model->rowCount() / daysPerWeek : 0;
}

void TimetableGrid::relayout()
{
    m_view->clearSpans();
    const int entities = entityCount();
    for (int entity = 0; entity < entities; ++entity)
        m_view->setSpan(entity * daysPerWeek, 0, daysPerWeek, 1);
    fitColumns();
    // The bar's maximum is the entity count − 1; the bar of an empty grid holds only 0.
    m_bar->setRange(0, entities - 1);
    align();
}

void TimetableGrid::setColumnPlan(const ColumnPlan& plan)
{
    m_plan = plan;
    fitColumns();
}

void TimetableGrid::fitColumns()
{
    const QAbstractItemModel* model = m_view->model();
    const int columns = model ? model->columnCount() : 0;
    if (columns == 0)
        return;
    const int width = m_view->viewport()->width();
    const int periods = columns - 2;
    int entity = m_plan.entity;
    int day = m_plan.day;
    if (entity <= 0 || day <= 0 || periods <= 0) {
        entity = day = static_cast<int>(std::nearbyint(double(width) / columns));
    } else if (entity + day > width / 3) {
        // A narrow window: the labels give way before the periods do.
        const double share = double(width / 3) / (entity + day);
        entity = int(entity * share);
        day = int(day * share);
    }
    m_view->setColumnWidth(0, entity);
    m_view->setColumnWidth(1, day);
    const int rest = std::max(0, width - entity - day);
    const int period = periods > 0 ? rest / periods : 0;
    for (int column = 2; column < columns; ++column)
        m_view->setColumnWidth(column, period + (column - 2 < rest - period * periods ? 1 : 0));
    fitCellFont(period);
    placeOverlay();
}

void TimetableGrid::fitCellFont(int periodWidth)
{
    // Narrow periods (many of them on a small screen) set the cells somewhat smaller, so that a lesson's
    // three parts stay readable whole; the rows keep their height.
    constexpr double smallest = 0.8;
    const int margins = 2 * (m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 1;
    const int room = periodWidth - margins;
    QFont cells = font();
    if (m_plan.widestCell > room && room > 0)
        cells.setPointSizeF(cells.pointSizeF() * std::max(smallest, double(room) / m_plan.widestCell));
    if (cells == m_view->font())
        return;
    m_view->setFont(cells);
    // What stands over the cells (the teacher box, the room picker, the drag handles) is set alike; under
    // the grid's style sheet it does not follow the grid's font by itself.
    for (QWidget* over : m_view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        over->setFont(cells);
}

void TimetableGrid::align()
{
    if (m_aligning)
        return;
    m_aligning = true;
    const int top = std::max(0, m_bar->value()) * daysPerWeek;
    if (m_view->model() && top < m_view->model()->rowCount())
        m_view->verticalScrollBar()->setValue(top);
    m_aligning = false;
    // Scrolling carries the viewport's children along: the overlay comes back over the entity in view.
    placeOverlay();
}

void TimetableGrid::setEntityColumnOverlay(QWidget* overlay, Qt::Alignment where)
{
    m_overlay = overlay;
    m_overlayPlace = where;
    overlay->setParent(m_view->viewport());
    overlay->show();
    placeOverlay();
}

void TimetableGrid::placeOverlay()
{
    if (!m_overlay)
        return;
    const int width = m_view->columnWidth(0);
    const int blockHeight = rowHeight() * daysPerWeek;
    if (m_overlayPlace & Qt::AlignBottom) {
        const int height = std::min(m_overlay->sizeHint().height(), blockHeight);
        m_overlay->setGeometry(0, blockHeight - height, width, height);
    } else {
        m_overlay->setGeometry(0, 0, width, blockHeight);
    }
}

bool TimetableGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::Wheel) {
        // The wheel moves the bar, one entity a notch.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int notches = wheel->angleDelta().y() / 120;
        if (notches != 0)
            m_bar->setValue(m_bar->value() - notches);
        return true;
    }
    if (watched == m_view && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void TimetableGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

} // namespace arranging
