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
        // A dash or slash ends the first half rather than opening the second ("9.30 -" over "10.20").
        if (!left.isEmpty() && !right.isEmpty() && right.front().isLetterOrNumber() && wider < narrowest) {
            narrowest = wider;
            best = {left, right};
        }
    }
    return best;
}

// Sets the lines of grid cells at most at one size. Text grows in proportion to its size (fonts are not
// hinted), so what is measured once at the largest size gives the size at which a line fits.
class CellSetter {
public:
    struct Setting {
        QStringList lines;
        double step = 0;            // from one line to the next
        std::vector<double> points; // each line's size
        double smallest = 0;
    };

    CellSetter(double points, bool bold)
        : m_points(points), m_metrics(font(points, bold)), m_lineHeight(lineHeight(font(points, bold)))
    {
    }

    /// The lines set in a box, those too wide broken in two where that lets the smallest line be larger.
    Setting set(const QStringList& lines, QSizeF box) const
    {
        Setting best = setAsTheyAre(lines, box);
        QStringList tried = lines;
        for (int breaks = 0; breaks < 3; ++breaks) {
            const qsizetype widest = widestOver(tried, box.width());
            if (widest < 0)
                break;
            const QStringList split = halves(tried[widest], m_metrics);
            if (split.size() < 2)
                break;
            tried.replace(widest, split[1]);
            tried.insert(widest, split[0]);
            Setting setting = setAsTheyAre(tried, box);
            // Broken lines read worse than whole ones: a break has to gain more than a little.
            if (setting.smallest > best.smallest * 1.15)
                best = std::move(setting);
        }
        return best;
    }

private:
    // A little short of the box, for the rounding of glyph positions.
    static constexpr double slack = 1.0;

    static double tenths(double points) { return std::floor(points * unitsPerPoint) / unitsPerPoint; }

    Setting setAsTheyAre(const QStringList& lines, QSizeF box) const
    {
        Setting setting{lines, 0, {}, 0};
        const double rows = std::max<double>(1, double(lines.size()));
        const double linePoints =
            std::clamp(tenths(m_points * (box.height() - slack) / (m_lineHeight * rows)), smallestPoints, m_points);
        setting.step = m_lineHeight * linePoints / m_points;
        setting.smallest = linePoints;
        for (const QString& line : lines) {
            const double width = m_metrics.horizontalAdvance(line);
            const double fitting = width <= 0 ? linePoints : tenths(m_points * (box.width() - slack) / width);
            setting.points.push_back(std::clamp(fitting, smallestPoints, linePoints));
            setting.smallest = std::min(setting.smallest, setting.points.back());
        }
        return setting;
    }

    qsizetype widestOver(const QStringList& lines, double width) const
    {
        qsizetype widest = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const double advance = m_metrics.horizontalAdvance(lines[i]);
            if (advance > width) {
                widest = i;
                width = advance;
            }
        }
        return widest;
    }

    double m_points;
    QFontMetricsF m_metrics;
    double m_lineHeight;
};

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
    // Text grows in proportion to its size, so one measure gives the size closely; steps of a tenth of a
    // point then make sure of it.
    const QFont f = font(points, bold);
    const QFontMetricsF metrics(f);
    double widest = 1;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const double tallest = std::max(1.0, lineHeight(f) * double(lines.size()));
    const double step = 1 / unitsPerPoint;
    double candidate =
        std::floor(points * std::min(size.width() / widest, size.height() / tallest) * unitsPerPoint) / unitsPerPoint;
    while (candidate > smallestPoints && !fits(candidate))
        candidate -= step;
    while (candidate + step < points && fits(candidate + step))
        candidate += step;
    return std::max(candidate, smallestPoints);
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
    const CellSetter plain(m_points, false);
    const CellSetter bold(m_points, true);
    std::map<std::pair<int, bool>, QFont> fonts;
    const auto fontOf = [&](double points, bool isBold) -> const QFont& {
        const auto key = std::make_pair(int(std::lround(points * unitsPerPoint)), isBold);
        auto found = fonts.find(key);
        if (found == fonts.end())
            found = fonts.emplace(key, font(points, isBold)).first;
        return found->second;
    };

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

            const QRectF inner = box.adjusted(inset, inset / 2, -inset, -inset / 2);
            const CellSetter::Setting setting = (cell.bold ? bold : plain).set(cell.lines, inner.size());
            double y = inner.center().y() - setting.step * double(setting.lines.size()) / 2;
            for (qsizetype i = 0; i < setting.lines.size(); ++i) {
                const QFont& f = fontOf(setting.points[size_t(i)], cell.bold);
                painter.setFont(f);
                // Only a line too long even at the smallest size loses its end.
                const QString shown =
                    setting.points[size_t(i)] > smallestPoints
                        ? setting.lines[i]
                        : QFontMetricsF(f).elidedText(setting.lines[i], Qt::ElideRight, inner.width());
                painter.drawText(QRectF(inner.left(), y, inner.width(), setting.step), Qt::AlignCenter, shown);
                y += setting.step;
            }
        }
    }
}

} // namespace reports
