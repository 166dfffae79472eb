/*
 * Shows a week sheet as a table whose rows, columns and text sizes follow the space available.
 * WeekGrid hands the sheet to the model, merges the runs of days that dayRuns reports, then
 * refits; a resize refits without touching the sheet. Fitting settles row and column sizes first,
 * because the text sizes are measured against them, and leaves the results in the delegate. While
 * painting, the delegate asks the model through its two own roles which lines to draw and in which
 * style.
 */
#include "views/weekgrid.h"

#include "ui/widgets.h"
#include "views/cellpainter.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QPainter>

namespace views {

namespace {

const QColor headFill(0xdc, 0xe6, 0xf4);

} // namespace

// A full reset, since a new sheet may have another number of periods and so of columns.
void WeekModel::setSheet(const WeekSheet& sheet)
{
    beginResetModel();
    m_sheet = sheet;
    endResetModel();
}

int WeekModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + data::weekDays;
}

int WeekModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + m_sheet.periods;
}

QVariant WeekModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    const int column = index.column();
    const bool head = row == 0 || column == 0;
    if (role == headRole)
        return head;
    if (role != Qt::DisplayRole && role != linesRole)
        return {};

    QStringList lines;
    if (row == 0 && column == 0)
        lines = {QStringLiteral("คาบที่")};
    else if (row == 0)
        lines = periodHead(m_sheet.times, column);
    else if (column == 0)
        lines = {dayName(row)};
    else {
        // The head row and the day column shift the indices by one: model cell (2, 3) is
        // week[1][2].
        const data::ReportLines& cell = m_sheet.week[row - 1][column - 1];
        // Three entries even when some are empty; paint() knows a lesson cell by that count.
        if (role == linesRole)
            return QStringList{cell[0], cell[1], cell[2]};
        return cellText(cell).join(QLatin1Char('\n'));
    }
    return role == linesRole ? QVariant(lines) : QVariant(lines.join(QLatin1Char('\n')));
}

void WeekDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    const bool head = index.data(WeekModel::headRole).toBool();
    if (head)
        painter->fillRect(option.rect, headFill);
    QFont font = option.font;
    // A font set in points reports -1 as its pixel size, so QFontInfo supplies the resolved one.
    font.setPixelSize(QFontInfo(option.font).pixelSize());
    painter->setPen(option.palette.color(QPalette::Text));
    const QStringList lines = index.data(WeekModel::linesRole).toStringList();
    if (head) {
        if (m_headPixels > 0)
            font.setPixelSize(m_headPixels);
        paintHead(*painter, option.rect, lines, font);
    } else if (lines.size() == 3) {
        // Every cell in the one size, a text alone or down several days too (the lines fit their own cell).
        if (m_cellPixels > 0)
            font.setPixelSize(m_cellPixels);
        paintCell(*painter, option.rect, {lines[0], lines[1], lines[2]}, font);
    }
    painter->restore();
}

WeekGrid::WeekGrid(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("grid"));
    setModel(&m_model);
    setItemDelegate(&m_delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setMinimumSectionSize(40);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: #404040; background: white; color: black; }"));
}

void WeekGrid::setSheet(const WeekSheet& sheet)
{
    m_model.setSheet(sheet);
    // Spans belong to the view, not the model, so those of the previous sheet must go first. A
    // run's firstDay serves directly as the row, as row 0 is the head.
    clearSpans();
    for (const DayRun& run : dayRuns(sheet.week, sheet.periods))
        setSpan(run.firstDay, run.period, run.days, 1);
    fitRows();
}

void WeekGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitRows();
}

void WeekGrid::fitRows()
{
    // The day column is as wide as its longest name; the periods share the rest. The head row takes two
    // lines, the days share the height left, each at least three lines high.
    const int line = ui::thaiLineHeight(font());
    const int dayWidth = fontMetrics().horizontalAdvance(dayName(4)) + line * 2;
    // The header stretches its sections; the day column must leave that mode before a width set on
    // it can hold.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    setColumnWidth(0, dayWidth);
    const int head = line * 2 + line / 2;
    const int free = viewport()->height() - head;
    // With a line of 20 the head is 50. A viewport 453 high leaves 403, so a day gets 80 and the
    // last one 83, taking the remainder; at 300 each day keeps the minimum of 70 and the table
    // outgrows the viewport.
    const int day = std::max(line * 3 + line / 2, free / data::weekDays);
    setRowHeight(0, head);
    for (int row = 1; row <= data::weekDays; ++row)
        setRowHeight(row, row < data::weekDays ? day : std::max(day, free - day * (data::weekDays - 1)));

    const WeekSheet& sheet = m_model.sheet();
    const std::vector<data::ReportLines> cells = weekCells(sheet.week, std::clamp(sheet.periods, 1, data::maxPeriods));
    QFont cellFont = font();
    cellFont.setPixelSize(QFontInfo(font()).pixelSize() * 3 / 2);
    // The periods share the width to a pixel or so: the narrowest sets the size of all.
    int period = sheet.periods > 0 ? columnWidth(1) : 0;
    for (int column = 2; column <= sheet.periods && column < m_model.columnCount(); ++column)
        period = std::min(period, columnWidth(column));
    const int cellPixels = sheetCellPixels(cells, QSizeF(period, day), cellFont);
    m_delegate.setCellPixels(cellPixels);
    // The heads grow with the cells, up to a little larger than the window's text, as far as they fit.
    const int text = QFontInfo(font()).pixelSize();
    QFont headFont = font();
    // With window text of 16 the heads start between 16 and 20: cells of 24 give 20, cells of 12
    // give 16.
    headFont.setPixelSize(std::clamp(cellPixels, text, text * 5 / 4));
    m_delegate.setHeadPixels(
        headPixels(sheet.times, sheet.periods, QSizeF(period, head), QSizeF(dayWidth, day), headFont));
    // The delegate's sizes are plain fields, so changing them repaints nothing by itself.
    viewport()->update();
}

} // namespace views
