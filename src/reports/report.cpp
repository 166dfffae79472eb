#include "reports/report.h"

#include "pdf/writer.h"
#include "ui/style.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace reports {

namespace {

// Room between the edge of the sheet and what is printed; most printers reach no closer.
constexpr double marginMm = 12.0;
// Sums of band heights may differ from the room by rounding alone.
constexpr double tolerance = 1e-6;

// A band taller than a whole page is shrunk to fit it rather than cut.
struct Fitted {
    double height;
    double scale;
};

Fitted fit(double natural, double room)
{
    if (natural <= room + tolerance || natural <= 0)
        return {natural, 1.0};
    return {room, room / natural};
}

} // namespace

QFont font(double points, bool bold)
{
    QFont f;
    f.setFamilies(ui::paperFontFamilies());
    // Unshaped, each glyph stands for one character of the text. The PDF writer names a glyph in the text
    // layer by the character that leads to it, and a shaped mark (a tone mark moved over a vowel) has none:
    // shaped, "ชั้น" would read back as "ชั" + "น".
    f.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    f.setPixelSize(std::max(1, int(std::lround(points * unitsPerPoint))));
    f.setBold(bold);
    // Hinting would round advances to whole device pixels, so a line measured here would not be the line
    // drawn at another resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

Report::Report(QString title, QPageLayout::Orientation orientation)
    : m_title(std::move(title)), m_orientation(orientation)
{
}

QSizeF Report::pageSize() const
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter) * unitsPerMm;
    return m_orientation == QPageLayout::Portrait ? a4 : a4.transposed();
}

QRectF Report::contentRect() const
{
    const double margin = marginMm * unitsPerMm;
    return QRectF(QPointF(0, 0), pageSize()).adjusted(margin, margin, -margin, -margin);
}

double Report::heightOf(const BandPtr& band) const
{
    return band ? std::max(0.0, band->height(contentRect().width())) : 0.0;
}

double Report::bodyHeight() const
{
    return contentRect().height() - heightOf(m_pageHeader) - heightOf(m_pageFooter);
}

void Report::setReportHeader(BandPtr band)
{
    m_reportHeader = std::move(band);
    m_pages.reset();
}

void Report::setPageHeader(BandPtr band)
{
    m_pageHeader = std::move(band);
    m_pages.reset();
}

void Report::setPageFooter(BandPtr band)
{
    m_pageFooter = std::move(band);
    m_pages.reset();
}

void Report::setReportFooter(BandPtr band)
{
    m_reportFooter = std::move(band);
    m_pages.reset();
}

void Report::add(BandPtr band, Keep keep)
{
    if (!band)
        return;
    m_body.push_back({std::move(band), keep, m_breakPending});
    m_breakPending = false;
    m_pages.reset();
}

void Report::pageBreak()
{
    m_breakPending = !m_body.empty();
}

const std::vector<Report::Page>& Report::pages() const
{
    if (m_pages)
        return *m_pages;

    const QRectF content = contentRect();
    const double top = content.top() + heightOf(m_pageHeader);
    const double bottom = content.bottom() - heightOf(m_pageFooter);
    const double room = bottom - top;

    std::vector<Entry> entries = m_body;
    if (m_reportFooter)
        entries.push_back({m_reportFooter, Keep::Free, false});
    std::vector<double> heights;
    heights.reserve(entries.size());
    for (const Entry& entry : entries)
        heights.push_back(fit(heightOf(entry.band), room).height);

    std::vector<Page> pages(1);
    pages.back().headerTop = content.top();
    double y = top;
    if (m_reportHeader) {
        // The report header opens the report: above the first page's page header.
        const Fitted header = fit(heightOf(m_reportHeader), room);
        pages.back().bands.push_back({m_reportHeader.get(), content.top(), header.height});
        pages.back().headerTop += header.height;
        y += header.height;
    }
    const auto pageIsEmpty = [&] { return pages.back().bands.empty(); };
    const auto newPage = [&] {
        pages.emplace_back();
        pages.back().headerTop = content.top();
        y = top;
    };

    for (size_t i = 0; i < entries.size(); ++i) {
        // The band goes to a new page with every band it is kept with. A chain too long for any page goes
        // at least with the band after it.
        double together = heights[i];
        size_t last = i;
        while (last + 1 < entries.size() && entries[last].keep == Keep::WithNext && !entries[last + 1].breakBefore)
            together += heights[++last];
        if (together > room + tolerance)
            together = heights[i] + (last > i ? heights[i + 1] : 0.0);
        if (together > room + tolerance)
            together = heights[i];
        if (!pageIsEmpty() && (entries[i].breakBefore || y + together > bottom + tolerance))
            newPage();
        pages.back().bands.push_back({entries[i].band.get(), y, heights[i]});
        y += heights[i];
    }
    m_pages = std::move(pages);
    return *m_pages;
}

int Report::pageCount() const
{
    return int(pages().size());
}

std::vector<const Band*> Report::bandsOnPage(int page) const
{
    std::vector<const Band*> bands;
    if (page < 0 || page >= pageCount())
        return bands;
    for (const Placed& placed : pages()[size_t(page)].bands)
        bands.push_back(placed.band);
    return bands;
}

void Report::paintBand(QPainter& painter, const Band& band, const QRectF& rect, const PageInfo& page) const
{
    const double natural = band.height(rect.width());
    const Fitted fitted = fit(natural, rect.height());
    painter.save();
    painter.setFont(font(10));
    painter.setPen(QPen(Qt::black, 0.5 * unitsPerPoint));
    painter.setBrush(Qt::NoBrush);
    if (fitted.scale < 1.0) {
        // Shrunk to the page, centred across it.
        const double width = rect.width() * fitted.scale;
        painter.translate(rect.left() + (rect.width() - width) / 2, rect.top());
        painter.scale(fitted.scale, fitted.scale);
        band.paint(painter, QRectF(0, 0, rect.width(), natural), page);
    } else {
        band.paint(painter, rect, page);
    }
    painter.restore();
}

void Report::paintPage(QPainter& painter, int page) const
{
    const std::vector<Page>& all = pages();
    if (page < 0 || page >= int(all.size()))
        return;
    const PageInfo info{page + 1, int(all.size())};
    const QRectF content = contentRect();
    const double width = content.width();

    if (m_pageHeader)
        paintBand(painter, *m_pageHeader,
                  QRectF(content.left(), all[size_t(page)].headerTop, width, heightOf(m_pageHeader)), info);
    for (const Placed& placed : all[size_t(page)].bands)
        paintBand(painter, *placed.band, QRectF(content.left(), placed.top, width, placed.height), info);
    if (m_pageFooter) {
        const double height = heightOf(m_pageFooter);
        paintBand(painter, *m_pageFooter, QRectF(content.left(), content.bottom() - height, width, height), info);
    }
}

void Report::paintPages(QPainter& painter, const QRectF& sheet, int first, int last,
                        const std::function<void()>& newPage) const
{
    // The sheet may not be A4: the page is scaled to it and centred.
    const QSizeF page = pageSize();
    const double scale = std::min(sheet.width() / page.width(), sheet.height() / page.height());
    for (int i = first; i <= last; ++i) {
        if (i != first)
            newPage();
        painter.save();
        painter.translate(sheet.left() + (sheet.width() - page.width() * scale) / 2,
                          sheet.top() + (sheet.height() - page.height() * scale) / 2);
        painter.scale(scale, scale);
        paintPage(painter, i);
        painter.restore();
    }
}

std::pair<int, int> Report::rangeOf(const QPrinter& printer) const
{
    const int count = pageCount();
    int first = 0;
    int last = count - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, count - 1);
        last = std::clamp(printer.toPage() > 0 ? printer.toPage() - 1 : last, first, count - 1);
    }
    return {first, last};
}

bool Report::print(QPrinter& printer) const
{
    printer.setFullPage(true);
    printer.setPageOrientation(m_orientation);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const auto [first, last] = rangeOf(printer);
    paintPages(painter, printer.paperRect(QPrinter::DevicePixel), first, last, [&] { printer.newPage(); });
    return painter.end();
}

bool Report::writePdf(const QString& path, QSizeF sheet, int first, int last, bool grayscale) const
{
    pdf::Writer writer(path, sheet, unitsPerPoint);
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("Kalvora"));
    writer.setGrayscale(grayscale);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paintPages(painter, QRectF(QPointF(0, 0), sheet * unitsPerPoint), first, last, [&] { writer.newPage(); });
    return painter.end();
}

bool Report::writePdf(const QString& path) const
{
    return writePdf(path, pageSize() / unitsPerPoint, 0, pageCount() - 1, false);
}

bool Report::writePdf(QPrinter& printer) const
{
    printer.setFullPage(true);
    printer.setPageOrientation(m_orientation);
    const auto [first, last] = rangeOf(printer);
    return writePdf(printer.outputFileName(), printer.pageLayout().fullRect(QPageLayout::Point).size(), first, last,
                    printer.colorMode() == QPrinter::GrayScale);
}

} // namespace reports
