#include "reports/bands.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace reports {

namespace {

constexpr double thinRule = 0.5 * unitsPerPoint;
constexpr double smallestPoints = 3.0;

// Line breaks typed into a text are kept; a text layout knows them as line separators.
QString withLineSeparators(QString text)
{
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

struct Wrapped {
    std::unique_ptr<QTextLayout> layout;
    double height = 0;
};

Wrapped wrap(const QString& text, const QFont& font, double width, Align align)
{
    Wrapped wrapped{std::make_unique<QTextLayout>(withLineSeparators(text), font), 0};
    QTextOption option(toQt(align));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    wrapped.layout->setTextOption(option);

    const double step = lineHeight(font);
    const QFontMetricsF metrics(font);
    // Each line sits in the middle of its step, so the room above and below it is shared alike.
    const double lead = (step - metrics.ascent() - metrics.descent()) / 2;
    int lines = 0;
    wrapped.layout->beginLayout();
    for (QTextLine line = wrapped.layout->createLine(); line.isValid(); line = wrapped.layout->createLine()) {
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, lines * step + lead));
        ++lines;
    }
    wrapped.layout->endLayout();
    wrapped.height = std::max(1, lines) * step;
    return wrapped;
}

std::vector<double> shares(const std::vector<double>& weights, double total)
{
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<double> sizes;
    sizes.reserve(weights.size());
    for (double weight : weights)
        sizes.push_back(sum > 0 ? total * weight / sum : 0);
    return sizes;
}

// The two halves of a line broken where a line may break (between words, Thai words too), as evenly
// as the breaks allow; the line itself when it has no such place.
QStringList halves(const QString& line, const QFontMetricsF& metrics)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
    QStringList best{line};
    double narrowest = metrics.horizontalAdvance(line);
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < line.size(); at = breaks.toNextBoundary()) {
        const QString left = line.left(at).trimmed();
        const QString right = line.mid(at).trimmed();
        const double wider = std::max(metrics.horizontalAdvance(left), metrics.horizontalAdvance(right));
        if (!left.isEmpty() && !right.isEmpty() && wider < narrowest) {
            narrowest = wider;
            best = {left, right};
        }
    }
    return best;
}

// The size of the smallest line of a cell, when the lines share its height alike and a line too wide is
// set smaller on its own.
struct CellFit {
    double linePoints = 0; // the size the height allows each line
    double smallest = 0;   // the size of the smallest line
};

CellFit fitCell(const QStringList& lines, QSizeF size, double points, bool bold)
{
    CellFit fit;
    fit.linePoints = GridBand::fittingPoints(QStringList(lines.size(), QString()), size, points, bold);
    fit.smallest = fit.linePoints;
    const QSizeF row(size.width(), lineHeight(font(fit.linePoints, bold)));
    for (const QString& line : lines)
        fit.smallest = std::min(fit.smallest, GridBand::fittingPoints({line}, row, fit.linePoints, bold));
    return fit;
}

// A cell's lines as they are drawn: a line too wide for the cell may be broken in two, widest first, when
// that lets the cell's smallest line be larger.
QStringList spreadOverRows(const QStringList& lines, QSizeF size, double points, bool bold)
{
    const QFontMetricsF metrics(font(points, bold));
    QStringList best = lines;
    double bestSmallest = fitCell(lines, size, points, bold).smallest;
    QStringList tried = lines;
    for (int breaks = 0; breaks < 3; ++breaks) {
        qsizetype widest = -1;
        double widestWidth = size.width();
        for (qsizetype i = 0; i < tried.size(); ++i) {
            const double width = metrics.horizontalAdvance(tried[i]);
            if (width > widestWidth) {
                widest = i;
                widestWidth = width;
            }
        }
        if (widest < 0)
            break;
        const QStringList split = halves(tried[widest], metrics);
        if (split.size() < 2)
            break;
        tried.replace(widest, split[1]);
        tried.insert(widest, split[0]);
        const double smallest = fitCell(tried, size, points, bold).smallest;
        if (smallest > bestSmallest + 0.2) {
            best = tried;
            bestSmallest = smallest;
        }
    }
    return best;
}

void paintChild(QPainter& painter, const Band& band, const QRectF& rect, const PageInfo& page)
{
    painter.save();
    band.paint(painter, rect, page);
    painter.restore();
}

} // namespace

Qt::Alignment toQt(Align align)
{
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

double lineHeight(const QFont& font)
{
    const QFontMetricsF metrics(font);
    // The font's ascent and descent hold stacked marks above and below; a little more keeps lines apart.
    return metrics.ascent() + metrics.descent() + metrics.height() * 0.1;
}

double wrappedHeight(const QString& text, const QFont& font, double width)
{
    return wrap(text, font, width, Align::Left).height;
}

void drawWrapped(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, Align align)
{
    if (text.isEmpty())
        return;
    const Wrapped wrapped = wrap(text, font, rect.width(), align);
    wrapped.layout->draw(&painter, rect.topLeft());
}

TextBand::TextBand(QString text, QFont font, Align align, double spaceAbove, double spaceBelow)
    : m_text(std::move(text)), m_font(std::move(font)), m_align(align), m_above(spaceAbove), m_below(spaceBelow)
{
}

double TextBand::height(double width) const
{
    return m_above + wrappedHeight(m_text, m_font, width) + m_below;
}

void TextBand::paint(QPainter& painter, const QRectF& rect, const PageInfo&) const
{
    painter.setPen(Qt::black);
    drawWrapped(painter, rect.adjusted(0, m_above, 0, -m_below), m_text, m_font, m_align);
}

PageNumberBand::PageNumberBand(Align align) : m_align(align) {}

double PageNumberBand::height(double) const
{
    return 2 * unitsPerMm + lineHeight(font(9));
}

void PageNumberBand::paint(QPainter& painter, const QRectF& rect, const PageInfo& page) const
{
    painter.setPen(QPen(Qt::black, thinRule));
    painter.drawLine(rect.topLeft(), rect.topRight());
    drawWrapped(painter, rect.adjusted(0, 2 * unitsPerMm, 0, 0), QStringLiteral("หน้า %1").arg(page.number), font(9),
                m_align);
}

StackBand::StackBand(std::vector<BandPtr> bands) : m_bands(std::move(bands))
{
    std::erase(m_bands, nullptr);
}

double StackBand::height(double width) const
{
    double total = 0;
    for (const BandPtr& band : m_bands)
        total += band->height(width);
    return total;
}

void StackBand::paint(QPainter& painter, const QRectF& rect, const PageInfo& page) const
{
    double y = rect.top();
    for (const BandPtr& band : m_bands) {
        const double height = band->height(rect.width());
        paintChild(painter, *band, QRectF(rect.left(), y, rect.width(), height), page);
        y += height;
    }
}

RowBand::RowBand(std::vector<BandPtr> bands, double gap) : m_bands(std::move(bands)), m_gap(gap)
{
    std::erase(m_bands, nullptr);
}

double RowBand::height(double width) const
{
    if (m_bands.empty())
        return 0;
    const double each = (width - m_gap * double(m_bands.size() - 1)) / double(m_bands.size());
    double tallest = 0;
    for (const BandPtr& band : m_bands)
        tallest = std::max(tallest, band->height(each));
    return tallest;
}

void RowBand::paint(QPainter& painter, const QRectF& rect, const PageInfo& page) const
{
    if (m_bands.empty())
        return;
    const double each = (rect.width() - m_gap * double(m_bands.size() - 1)) / double(m_bands.size());
    double x = rect.left();
    for (const BandPtr& band : m_bands) {
        paintChild(painter, *band, QRectF(x, rect.top(), each, band->height(each)), page);
        x += each + m_gap;
    }
}

TableLineBand::TableLineBand(std::vector<double> widths, std::vector<Cell> cells, Look look)
    : m_widths(std::move(widths)), m_cells(std::move(cells)), m_look(std::move(look))
{
}

double TableLineBand::padding()
{
    return 1.5 * unitsPerMm;
}

std::vector<QRectF> TableLineBand::cellRects(const QRectF& rect) const
{
    const std::vector<double> widths = shares(m_widths, rect.width());
    std::vector<QRectF> rects;
    size_t column = 0;
    double x = rect.left();
    for (const Cell& cell : m_cells) {
        double width = 0;
        for (int i = 0; i < std::max(1, cell.span) && column < widths.size(); ++i)
            width += widths[column++];
        rects.emplace_back(x, rect.top(), width, rect.height());
        x += width;
    }
    return rects;
}

double TableLineBand::height(double width) const
{
    const std::vector<QRectF> rects = cellRects(QRectF(0, 0, width, 0));
    double tallest = lineHeight(m_look.font);
    for (size_t i = 0; i < m_cells.size(); ++i)
        tallest = std::max(tallest, wrappedHeight(m_cells[i].text, m_look.font, rects[i].width() - 2 * padding()));
    return tallest + padding();
}

void TableLineBand::paint(QPainter& painter, const QRectF& rect, const PageInfo&) const
{
    if (m_look.fill.isValid())
        painter.fillRect(rect, m_look.fill);
    painter.setPen(QPen(Qt::black, thinRule));
    const std::vector<QRectF> rects = cellRects(rect);
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (m_look.boxed)
            painter.drawRect(rects[i]);
        drawWrapped(painter, rects[i].adjusted(padding(), padding() / 2, -padding(), 0), m_cells[i].text, m_look.font,
                    m_cells[i].align);
    }
}

GridBand::GridBand(std::vector<double> columnWidths, std::vector<double> rowHeights, double height, double points)
    : m_columnWidths(std::move(columnWidths)), m_rowHeights(std::move(rowHeights)), m_height(height), m_points(points)
{
}

void GridBand::setCell(int row, int column, Cell cell)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return;
    cell.rowSpan = std::clamp(cell.rowSpan, 1, rowCount() - row);
    cell.columnSpan = std::clamp(cell.columnSpan, 1, columnCount() - column);
    m_cells[{row, column}] = std::move(cell);
}

double GridBand::height(double) const
{
    return m_height;
}

double GridBand::fittingPoints(const QStringList& lines, QSizeF size, double points, bool bold)
{
    const auto fits = [&](double candidate) {
        const QFont f = font(candidate, bold);
        if (lineHeight(f) * double(lines.size()) > size.height())
            return false;
        const QFontMetricsF metrics(f);
        return std::all_of(lines.begin(), lines.end(),
                           [&](const QString& line) { return metrics.horizontalAdvance(line) <= size.width(); });
    };
    if (fits(points))
        return points;
    // Text grows with its size, so halving the range finds the largest size that fits, to a tenth of a point.
    double low = smallestPoints;
    double high = points;
    while (high - low > 1 / unitsPerPoint) {
        const double middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return std::floor(low * unitsPerPoint) / unitsPerPoint;
}

void GridBand::paint(QPainter& painter, const QRectF& rect, const PageInfo&) const
{
    const std::vector<double> widths = shares(m_columnWidths, rect.width());
    const std::vector<double> heights = shares(m_rowHeights, rect.height());
    std::vector<double> xs{rect.left()};
    for (double width : widths)
        xs.push_back(xs.back() + width);
    std::vector<double> ys{rect.top()};
    for (double height : heights)
        ys.push_back(ys.back() + height);

    std::vector<std::vector<bool>> covered(size_t(rowCount()), std::vector<bool>(size_t(columnCount()), false));
    for (const auto& [at, cell] : m_cells)
        for (int r = at.first; r < at.first + cell.rowSpan; ++r)
            for (int c = at.second; c < at.second + cell.columnSpan; ++c)
                if (r != at.first || c != at.second)
                    covered[size_t(r)][size_t(c)] = true;

    const double inset = 0.8 * unitsPerMm;
    static const Cell blank;
    painter.setPen(QPen(Qt::black, thinRule));
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            if (covered[size_t(r)][size_t(c)])
                continue;
            const auto found = m_cells.find({r, c});
            const Cell& cell = found == m_cells.end() ? blank : found->second;
            const QRectF box(QPointF(xs[size_t(c)], ys[size_t(r)]),
                             QPointF(xs[size_t(c + cell.columnSpan)], ys[size_t(r + cell.rowSpan)]));
            if (cell.fill.isValid())
                painter.fillRect(box, cell.fill);
            painter.drawRect(box);
            if (cell.lines.isEmpty())
                continue;

            // The lines share the height alike; a line too wide for the cell is set smaller on its own.
            const QRectF inner = box.adjusted(inset, inset / 2, -inset, -inset / 2);
            const QStringList lines = spreadOverRows(cell.lines, inner.size(), m_points, cell.bold);
            const double linePoints = fitCell(lines, inner.size(), m_points, cell.bold).linePoints;
            const double step = lineHeight(font(linePoints, cell.bold));
            double y = inner.center().y() - step * double(lines.size()) / 2;
            for (const QString& line : lines) {
                const QFont f =
                    font(fittingPoints({line}, QSizeF(inner.width(), step), linePoints, cell.bold), cell.bold);
                painter.setFont(f);
                const QString shown = QFontMetricsF(f).elidedText(line, Qt::ElideRight, inner.width());
                painter.drawText(QRectF(inner.left(), y, inner.width(), step), Qt::AlignCenter, shown);
                y += step;
            }
        }
    }
}

} // namespace reports
