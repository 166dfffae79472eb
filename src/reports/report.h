#pragma once

#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

/// The banded report writer.
///
/// A Report is a stack of bands laid on A4 pages: the report header opens the first page, above its page
/// header; the page header and page footer are repeated on every page, the body bands follow one another in
/// order, and the report footer closes the last page. A band is never cut by a page break: one that does not fit on
/// what is left of a page goes whole to the next one, and a band added with Keep::WithNext goes over together with the
/// band after it (a group header is never left alone at the foot of a page).
///
/// A report holds its texts itself, so once made it shows the data as it was at that moment.
///
/// Geometry is in page units of a tenth of a point (1/720 inch), device-independent: the same report lays
/// out the same on the screen, in a PDF and on paper. Fonts for bands come from reports::font(), which sizes
/// them in these units; measure them with QFontMetricsF(font) or QTextLayout without a paint device.
///
/// A band of one's own (a timetable grid, say) derives from Band:
///
/// ```cpp
/// class WeekBand : public reports::Band {
/// public:
///     double height(double width) const override { return width * 0.45; }
///     void paint(QPainter& painter, const QRectF& rect, const reports::PageInfo&) const override
///     {
///         painter.setFont(reports::font(10));
///         painter.drawText(rect, Qt::AlignCenter, m_text);
///     }
/// };
/// report.add(std::make_shared<WeekBand>());
/// ```
///
/// bands.h has bands ready for use: wrapped text, a stack, a row of bands side by side, and a cell grid
/// whose lines shrink to fit their cells.
namespace reports {

constexpr double unitsPerPoint = 10.0;
constexpr double unitsPerMm = 720.0 / 25.4;

/// The report font at that size in points, in page units.
QFont font(double points, bool bold = false);

/// The page a band is painted on, counted from 1.
struct PageInfo {
    int number = 1;
    int count = 1;
};

/// One band of a report: it says how tall it is at a given width and paints itself into that rectangle.
class Band {
public:
    virtual ~Band() = default;
    /// The band's height in page units when it is `width` wide (the width between the page margins, or
    /// its share of a RowBand). Asked again whenever the report is laid out; keep it cheap and pure.
    virtual double height(double width) const = 0;
    /// Paints the band into `rect` (page units). The painter's state is saved before and restored after;
    /// the painter is not clipped to `rect`, so stay inside it.
    virtual void paint(QPainter& painter, const QRectF& rect, const PageInfo& page) const = 0;
};

using BandPtr = std::shared_ptr<const Band>;

class Report {
public:
    enum class Keep {
        Free,     // may end a page
        WithNext, // goes to a new page together with the band after it
    };

    explicit Report(QString title, QPageLayout::Orientation orientation = QPageLayout::Portrait);

    /// The report's name: the caption of its preview and the title of its PDF.
    const QString& title() const { return m_title; }
    QPageLayout::Orientation orientation() const { return m_orientation; }

    /// The sheet in page units, and the part of it inside the margins.
    QSizeF pageSize() const;
    QRectF contentRect() const;
    /// The height a body band may take on a page after the first (between page header and page footer):
    /// a band this tall fills a page.
    double bodyHeight() const;

    void setReportHeader(BandPtr band);
    void setPageHeader(BandPtr band);
    void setPageFooter(BandPtr band);
    void setReportFooter(BandPtr band);

    /// Adds a body band after the ones added so far.
    void add(BandPtr band, Keep keep = Keep::Free);
    /// The next body band starts a new page (one timetable per page, say).
    void pageBreak();

    /// The number of pages, at least one.
    int pageCount() const;
    /// Paints one page (counted from 0) with the painter in page units, its origin at the sheet's corner.
    void paintPage(QPainter& painter, int page) const;

    /// Prints the pages the printer's range asks for (all when none is set), each scaled to its sheet.
    /// False when the printer could not be started.
    bool print(QPrinter& printer) const;
    /// Writes the whole report to a PDF file of A4 sheets, without a dialog. False when the file cannot be
    /// written; a file already there is then left as it was.
    bool writePdf(const QString& path) const;
    /// Writes the pages the printer's range asks for to the PDF file it names, on its paper, in grey when it
    /// prints in grey: what print() would have the printer write, written by the program's own PDF writer.
    bool writePdf(QPrinter& printer) const;

    /// The bands placed on a page (counted from 0) between its page header and footer, in order: the report
    /// header first on the first page, the report footer last on the last.
    std::vector<const Band*> bandsOnPage(int page) const;

private:
    struct Entry {
        BandPtr band;
        Keep keep = Keep::Free;
        bool breakBefore = false;
    };
    struct Placed {
        const Band* band;
        double top;
        double height;
    };
    struct Page {
        std::vector<Placed> bands;
        double headerTop = 0; // where the page header stands: below the report header on the first page
    };

    const std::vector<Page>& pages() const;
    /// Pages first to last, each scaled to the sheet (in the painter's units) and centred on it.
    void paintPages(QPainter& painter, const QRectF& sheet, int first, int last,
                    const std::function<void()>& newPage) const;
    /// The pages, counted from 0, that a printer's range asks for.
    std::pair<int, int> rangeOf(const QPrinter& printer) const;
    bool writePdf(const QString& path, QSizeF sheet, int first, int last, bool grayscale) const;
    double heightOf(const BandPtr& band) const;
    void paintBand(QPainter& painter, const Band& band, const QRectF& rect, const PageInfo& page) const;

    QString m_title;
    QPageLayout::Orientation m_orientation;
    BandPtr m_reportHeader;
    BandPtr m_pageHeader;
    BandPtr m_pageFooter;
    BandPtr m_reportFooter;
    std::vector<Entry> m_body;
    bool m_breakPending = false;
    mutable std::optional<std::vector<Page>> m_pages;
};

} // namespace reports
