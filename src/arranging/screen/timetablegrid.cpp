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
    m_view->setTextElideMode(Qt::ElideNone);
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
    connect(m_bar, &QScrollBar::valueChanged, this, [this, rest](int value) {
        align();
        if (m_bar->isSliderDown())
            Q_EMIT entityTracked(value);
        else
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

void TimetableGrid::fitColumns()
{
    const QAbstractItemModel* model = m_view->model();
    const int columns = model ? model->columnCount() : 0;
    if (columns == 0)
        return;
    const int width = static_cast<int>(std::nearbyint(double(m_view->viewport()->width()) / columns));
    for (int column = 0; column < columns; ++column)
        m_view->setColumnWidth(column, width);
    placeOverlay();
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
