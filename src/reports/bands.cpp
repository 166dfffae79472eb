/*
 * Measures and paints the pieces a report page is made of: wrapped texts, the page number, stacks,
 * side-by-side rows and table lines. A band is first asked for its height at a width and then
 * painted into a rectangle, and both steps must wrap the same text in the same font to the same
 * width, or the text would not fit the room measured for it. The bands that hold other bands ask
 * their children's heights again while painting and give each its own rectangle. A table line
 * instead keeps its wrapped cells from one step to the next.
 */
#include "reports/bands.h"

#include "typeset/textbox.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace reports {

namespace {

constexpr double thinRule = 0.5 * unitsPerPoint;

/// A text wrapped to a width: its lines and the height they take.
struct Wrapped {
    QStringList lines;
    double height = 0;
};

// The width is raised to at least 1, since a narrow cell less its padding can come out negative.
// An empty text still counts as one line, so blank cells and bands keep their height.
Wrapped wrap(const QString& text, const QFont& font, double width)
{
    Wrapped wrapped{typeset::wrap(text, font, std::max(1.0, width))};
    wrapped.height = double(std::max<qsizetype>(1, wrapped.lines.size())) * lineHeight(font);
    return wrapped;
}

/// Draws wrapped lines from the top of `rect`, each in the middle of its step, so the room above and below
/// it is shared alike.
void draw(QPainter& painter, const QRectF& rect, const Wrapped& wrapped, const QFont& font, Align align)
{
    const double step = lineHeight(font);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // With an ascent of 30 and a descent of 10 the step is 44: the spare 4 is split in two, the
    // first baseline lies 32 below the top and the next one 76.
    double baseline = rect.top() + (step - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    for (const QString& line : wrapped.lines) {
        // Negative when a line is wider than the box; a centred line then sticks out on both
        // sides, a right-aligned one on the left.
        const double free = rect.width() - typeset::width(font, line);
        const double x = align == Align::Left ? 0 : align == Align::Center ? free / 2 : free;
        painter.drawText(QPointF(rect.left() + x, baseline), line);
        baseline += step;
    }
}

// Scales the weights to fill `total`: 1 and 3 over 200 give 50 and 150. Weights that sum to zero
// give zero sizes instead of a division by zero.
std::vector<double> shares(const std::vector<double>& weights, double total)
{
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<double> sizes;
    sizes.reserve(weights.size());
    for (double weight : weights)
        sizes.push_back(sum > 0 ? total * weight / sum : 0);
    return sizes;
}

// Saving and restoring the painter keeps the pen and font one child sets from reaching the next.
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

// Shares wrap() with drawWrapped(), so measured and drawn lines agree. An empty text measures one
// line here, though nothing is drawn for it.
double wrappedHeight(const QString& text, const QFont& font, double width)
{
    return wrap(text, font, width).height;
}

void drawWrapped(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font, Align align)
{
    if (text.isEmpty())
        return;
    draw(painter, rect, wrap(text, font, rect.width()), font, align);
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
    // Takes off the same spaces that height() adds, which leaves the text exactly the height it
    // was measured at.
    drawWrapped(painter, rect.adjusted(0, m_above, 0, -m_below), m_text, m_font, m_align);
}

PageNumberBand::PageNumberBand(Align align) : m_align(align) {}

// The gap of 2 mm and the font must match those in paint(). The width is ignored, as the label is
// taken to fit on one line.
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
    // Callers may pass null for a band they leave out; dropping it here lets height() and paint()
    // use each pointer unchecked.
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
    // Guards the next line, which would divide by zero and take one from an unsigned zero.
    if (m_bands.empty())
        return 0;
    // Two bands in a width of 1000 with a gap of 40 get (1000 - 40) / 2 = 480 each. paint() must
    // share out the width in the same way.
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
        // A span below 1 counts as 1, and a cell left without columns gets no width. With columns
        // of 100, 200 and 300, spans of 2 and 1 give two cells of 300.
        for (int i = 0; i < std::max(1, cell.span) && column < widths.size(); ++i)
            width += widths[column++];
        rects.emplace_back(x, rect.top(), width, rect.height());
        x += width;
    }
    return rects;
}

// Widths are compared exactly, so any other width lays the line out again and replaces what
// earlier references point to. The starting width of -1 matches no real one.
const TableLineBand::LaidOut& TableLineBand::laidOut(double width) const
{
    // The writer asks a line's height to break the pages and then paints it at that width: it is laid out
    // once for both.
    if (m_laidOut.width == width && m_laidOut.cells.size() == m_cells.size())
        return m_laidOut;
    const std::vector<QRectF> rects = cellRects(QRectF(0, 0, width, 0));
    // Replacing the whole record drops the old cells before new ones are added. Starting from one
    // line's height gives even a line without cells some height.
    m_laidOut = {width, {}, lineHeight(m_look.font)};
    for (size_t i = 0; i < m_cells.size(); ++i) {
        // The padding comes off both sides, as in paint().
        Wrapped wrapped = wrap(m_cells[i].text, m_look.font, rects[i].width() - 2 * padding());
        m_laidOut.tallest = std::max(m_laidOut.tallest, wrapped.height);
        m_laidOut.cells.push_back(std::move(wrapped.lines));
    }
    return m_laidOut;
}

// One padding in all: half lies above the text, where paint() starts it, and half below.
double TableLineBand::height(double width) const
{
    return laidOut(width).tallest + padding();
}

void TableLineBand::paint(QPainter& painter, const QRectF& rect, const PageInfo&) const
{
    // The fill comes first, so that the rules and texts lie on top of it.
    if (m_look.fill.isValid())
        painter.fillRect(rect, m_look.fill);
    painter.setPen(QPen(Qt::black, thinRule));
    const std::vector<QRectF> rects = cellRects(rect);
    const LaidOut& laid = laidOut(rect.width());
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (m_look.boxed)
            painter.drawRect(rects[i]);
        if (m_cells[i].text.isEmpty())
            continue;
        // The height of 0 is only a filler, as draw() reads nothing but the lines.
        draw(painter, rects[i].adjusted(padding(), padding() / 2, -padding(), 0), {laid.cells[i], 0}, m_look.font,
             m_cells[i].align);
    }
}

} // namespace reports
