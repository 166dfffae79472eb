/*
 * Builds the printed timetables as bands of a reports::Report and opens them in a preview. The
 * builder functions only pair sheets with bands and fix the band heights; measuring and drawing
 * wait until a band's paint() runs. Both grid bands work in the same order: heading lines, column
 * and row edges, type sizes that fit the boxes, then the cells, with the rules last. Every painted
 * box is collected on the way so that the rules know what to outline. The bands of one report
 * share a HeadSizes, which spares them measuring equal heads again.
 */
#include "views/timetablesheets.h"

#include "reports/bands.h"
#include "ui/widgets.h"
#include "views/cellpainter.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <numeric>

namespace views {

namespace {

using reports::unitsPerMm;
using reports::unitsPerPoint;

const QColor headFill(0xe4, 0xe4, 0xe4);

/// The sizes of a sheet's type, in points.
struct Look {
    double heading;
    double title;
    double term;
    double head;      // the period and day heads
    double cell;      // the largest size of a cell's lines
    // With eight periods and a share of 1.25 the shares add up to 9.25, so the day column takes
    // about 13.5 % of the width.
    double dayColumn; // the share of the day column against a period's 1
    double headRow;   // the share of the head row against a day's 1
};

constexpr Look largeLook{17, 14.5, 12.5, 11, 12, 1.25, 0.5};
constexpr Look smallLook{10, 9, 8, 7, 8, 1.1, 0.6};

/// The cuts of a length into shares.
std::vector<double> edges(double from, double length, const std::vector<double>& weights)
{
    // The weights are relative and need not add up to anything in particular, but their sum must
    // not be zero.
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    // One more position than there are weights, beginning with `from`: a length of 92.5 cut by
    // 1.25 and eight times 1 gives 0, 12.5, 22.5 and so on up to 92.5.
    std::vector<double> at{from};
    for (double weight : weights)
        at.push_back(at.back() + length * weight / sum);
    return at;
}

/// Centred lines one below the other from `top`, each shrunk to the width if need be; returns the bottom.
double paintHeadingLines(QPainter& painter, double left, double width, double top,
                         const std::vector<std::pair<QString, QFont>>& lines)
{
    for (const auto& [text, font] : lines) {
        // Taken from the font as passed in, before any shrinking, so a long or an empty text takes
        // the same height and the grid below starts at the same place on every sheet of a size.
        const double height = reports::lineHeight(font);
        paintLines(painter, QRectF(left, top, width, height), {text}, font, font.bold());
        top += height;
    }
    return top;
}

/// A grid of heads and cells: column 0 and row 0 are heads, the others the cells of `cellAt`.
struct Grid {
    // Edges, not widths: column c lies between xs[c] and xs[c + 1], and ys works alike for the
    // rows. Both therefore hold one entry more than the grid has columns or rows.
    std::vector<double> xs;
    std::vector<double> ys;

    // The box over `rows` rows from `row` down: box(2, 3, 2) reaches from ys[2] to ys[4] in column
    // 3. Nothing is checked, so row + rows must be an index of ys.
    QRectF box(int row, int column, int rows = 1) const
    {
        return QRectF(QPointF(xs[std::size_t(column)], ys[std::size_t(row)]),
                      QPointF(xs[std::size_t(column) + 1], ys[std::size_t(row + rows)]));
    }
};

// Has to come after all heads and cells, because a grey fill painted later would cover the inner
// half of a rule. A run of days is one box in the list, so no rule crosses it.
void paintRules(QPainter& painter, const Grid& grid, const std::vector<QRectF>& boxes)
{
    painter.setPen(QPen(Qt::black, 0.5 * unitsPerPoint));
    // drawRect() also fills with the current brush, which would paint over the cells.
    painter.setBrush(Qt::NoBrush);
    for (const QRectF& box : boxes)
        painter.drawRect(box);
    // The thick frame goes on top of the thin rules that share its edges.
    painter.setPen(QPen(Qt::black, 1.2 * unitsPerPoint));
    painter.drawRect(QRectF(QPointF(grid.xs.front(), grid.ys.front()), QPointF(grid.xs.back(), grid.ys.back())));
}

/// A head of a grid: grey, its first line in bold; its box is ruled with the others.
void paintGridHead(QPainter& painter, const QRectF& box, const QStringList& lines, const QFont& font,
                   std::vector<QRectF>& boxes)
{
    // The fill comes before the text, which it would otherwise hide.
    painter.fillRect(box, headFill);
    painter.setPen(Qt::black);
    paintHead(painter, box, lines, font);
    boxes.push_back(box);
}

/// A cell of a grid, its lines at most as large as the font.
void paintGridCell(QPainter& painter, const QRectF& box, const data::ReportLines& lines, const QFont& font,
                   std::vector<QRectF>& boxes)
{
    painter.setPen(Qt::black);
    paintCell(painter, box, lines, font);
    boxes.push_back(box);
}

/// The size of the heads, found once for all the sheets of a print that share their periods, times and boxes:
/// hundreds of sheets have the same heads.
class HeadSizes {
public:
    /// As headPixels() finds it.
    int week(const data::PeriodTimes& times, int periods, QSizeF periodHead, QSizeF dayHead, const QFont& font)
    {
        // The key holds the font's pixel size but neither family nor weight, so one store must be
        // used with fonts that differ in size alone. The last value keeps these entries apart from
        // those of day().
        return find({times, periods, periodHead, dayHead, font.pixelSize(), false},
                    [&] { return headPixels(times, periods, periodHead, dayHead, font); });
    }
    /// As fittingPixels() finds it for the heads of a day sheet's periods.
    int day(const data::PeriodTimes& times, int periods, const std::vector<QStringList>& heads, QSizeF periodHead,
            const QFont& font)
    {
        // The heads themselves are not part of the key. They must follow from the times and the
        // number of periods, as those of daySheetHead() do, or a size measured for other texts
        // would be returned.
        return find({times, periods, periodHead, {}, font.pixelSize(), true},
                    [&] { return fittingPixels(heads, periodHead, font); });
    }

private:
    struct Key {
        data::PeriodTimes times;
        int periods;
        QSizeF periodHead, dayHead;
        int pixels;
        bool daySheet;
        // QSizeF compares approximately, so boxes that differ only by rounding share an entry.
        bool operator==(const Key&) const = default;
    };

    // Calls `measure` only when the key is new. A plain search is enough, as sheets of one print
    // rarely differ in their keys; if measuring throws, nothing is stored.
    int find(const Key& key, const std::function<int()>& measure)
    {
        for (const auto& [known, pixels] : m_known)
            if (known == key)
                return pixels;
        return m_known.emplace_back(key, measure()).second;
    }

    std::vector<std::pair<Key, int>> m_known;
};

QStringList daySheetHead(const data::PeriodTimes& times, int period)
{
    QStringList lines = periodHead(times, period);
    // Only the first line gets the word, and front() needs periodHead() to return at least one
    // line.
    lines.front().prepend(QStringLiteral("คาบที่ "));
    return lines;
}

/// One week sheet: heading, then the grid of days and periods.
class WeekBand : public reports::Band {
public:
    // The band keeps its own copy of the sheet, so the caller's list may go once the report is
    // built.
    WeekBand(WeekSheet sheet, double height, const Look& look, double spaceBelow, std::shared_ptr<HeadSizes> heads)
        : m_sheet(std::move(sheet)), m_height(height), m_look(look), m_below(spaceBelow), m_heads(std::move(heads))
    {
    }

    // Fixed whatever the width, which is how timetables() gets an exact number of sheets onto a
    // page.
    double height(double) const override { return m_height; }

    void paint(QPainter& painter, const QRectF& rect, const reports::PageInfo&) const override
    {
        // The space below is part of the band's height, not added to it: a small sheet has a third
        // of the page body less 7 mm for its heading and grid.
        const QRectF area = rect.adjusted(0, 0, 0, -m_below);
        painter.setPen(Qt::black);
        double top = paintHeadingLines(painter, area.left(), area.width(), area.top(),
                                       {{m_sheet.schoolHeading, reports::font(m_look.heading, true)},
                                        {m_sheet.title, reports::font(m_look.title, true)},
                                        {m_sheet.term, reports::font(m_look.term)}});
        top += reports::lineHeight(reports::font(m_look.term)) * 0.4;

        // At least one period, because the sizes below are measured on column 1, and at most as
        // many as a week's day holds, because the loops index it without a check.
        const int periods = std::clamp(m_sheet.periods, 1, data::maxPeriods);
        // The first share is the day column's; resize() then appends a 1 for each period. The rows
        // are made up the same way.
        std::vector<double> columns{m_look.dayColumn};
        columns.resize(std::size_t(periods) + 1, 1.0);
        std::vector<double> rows{m_look.headRow};
        rows.resize(data::weekDays + 1, 1.0);
        // The rows divide what the heading has left over, so the grid always ends at the bottom of
        // the area.
        const Grid grid{edges(area.left(), area.width(), columns), edges(top, area.bottom() - top, rows)};

        QFont head = reports::font(m_look.head);
        head.setPixelSize(m_heads->week(m_sheet.times, periods, grid.box(0, 1).size(), grid.box(1, 0).size(), head));
        QFont cell = reports::font(m_look.cell);
        // One box stands for all of them, since edges() gives the periods equal widths and the
        // days equal heights.
        cell.setPixelSize(sheetCellPixels(weekCells(m_sheet.week, periods), grid.box(1, 1).size(), cell));
        std::vector<QRectF> boxes;
        paintGridHead(painter, grid.box(0, 0), {QStringLiteral("คาบที่")}, head, boxes);
        for (int period = 1; period <= periods; ++period)
            paintGridHead(painter, grid.box(0, period), periodHead(m_sheet.times, period), head, boxes);
        for (int day = 1; day <= data::weekDays; ++day)
            paintGridHead(painter, grid.box(day, 0), {dayName(day)}, head, boxes);

        // A text down several days stands out in the sheet's largest size; the other cells, a text alone
        // among them, are set alike in the size that lets the lessons fit.
        std::vector<std::vector<bool>> covered(data::weekDays + 1, std::vector<bool>(std::size_t(periods) + 1));
        // Runs go first and mark their cells: a run in period 3 from day 2 over 3 days is painted
        // as one box over rows 2 to 4, and the loop below passes over those three cells. The text
        // comes from the first day, as the others hold the same.
        for (const DayRun& run : dayRuns(m_sheet.week, periods)) {
            paintGridCell(painter, grid.box(run.firstDay, run.period, run.days),
                          m_sheet.week[run.firstDay - 1][run.period - 1], reports::font(m_look.cell), boxes);
            for (int day = run.firstDay; day < run.firstDay + run.days; ++day)
                covered[std::size_t(day)][std::size_t(run.period)] = true;
        }
        for (int day = 1; day <= data::weekDays; ++day)
            for (int period = 1; period <= periods; ++period) {
                // Painting it again would print the text once more and add a box whose rule cuts
                // through the run.
                if (covered[std::size_t(day)][std::size_t(period)])
                    continue;
                paintGridCell(painter, grid.box(day, period), m_sheet.week[day - 1][period - 1], cell, boxes);
            }
        paintRules(painter, grid, boxes);
    }

private:
    WeekSheet m_sheet;
    double m_height;
    Look m_look;
    double m_below;
    // Shared by the bands of a report; paint() is const but can still add sizes through the
    // pointer.
    std::shared_ptr<HeadSizes> m_heads;
};

/// One page of a day sheet: heading, the heads of the periods, and a line per teacher of this page.
class DaySheetPageBand : public reports::Band {
public:
    static constexpr double headingPoints = 14;
    static constexpr double titlePoints = 13;
    static constexpr double termPoints = 11;
    static constexpr double headPoints = 9;
    static constexpr double cellPoints = 9;

    DaySheetPageBand(const DaySheet& sheet, std::size_t first, std::size_t count, double height, bool continued,
                     std::shared_ptr<HeadSizes> heads)
        : m_sheet(sheet), m_first(first), m_count(count), m_height(height), m_continued(continued),
          m_heads(std::move(heads))
    {
    }

    // Must agree with what paint() uses above the grid: three heading lines and a gap of half a
    // term line, hence the 1.5. The report's constructor works out the rows per page from it.
    static double headingHeight()
    {
        return reports::lineHeight(reports::font(headingPoints, true)) +
               reports::lineHeight(reports::font(titlePoints, true)) +
               reports::lineHeight(reports::font(termPoints)) * 1.5;
    }
    // High enough for a period's number above its time broken in two, as ten periods to a page need.
    static double headRowHeight() { return reports::lineHeight(reports::font(headPoints, true)) * 3.1; }
    // The same for every teacher, so a page with few of them ends early instead of stretching its
    // rows.
    static double teacherRowHeight() { return reports::lineHeight(reports::font(cellPoints)) * 3.3; }

    double height(double) const override { return m_height; }

    void paint(QPainter& painter, const QRectF& rect, const reports::PageInfo&) const override
    {
        painter.setPen(Qt::black);
        const QString title = m_continued ? m_sheet.title + QStringLiteral("  (ต่อ)") : m_sheet.title;
        double top = paintHeadingLines(painter, rect.left(), rect.width(), rect.top(),
                                       {{m_sheet.schoolHeading, reports::font(headingPoints, true)},
                                        {title, reports::font(titlePoints, true)},
                                        {m_sheet.term, reports::font(termPoints)}});
        top += reports::lineHeight(reports::font(termPoints)) * 0.5;

        const int periods = std::clamp(m_sheet.periods, 1, data::maxPeriods);
        // The name column takes a long name on one line; the periods share the rest.
        std::vector<double> columns{2.7};
        columns.resize(std::size_t(periods) + 1, 1.0);
        // Starts with the two edges of the head row; each teacher adds one more, so a page of 16
        // teachers has 18.
        Grid grid{edges(rect.left(), rect.width(), columns), {top, top + headRowHeight()}};
        for (std::size_t i = 0; i < m_count; ++i)
            grid.ys.push_back(grid.ys.back() + teacherRowHeight());

        QFont head = reports::font(headPoints);
        std::vector<QStringList> heads;
        for (int period = 1; period <= periods; ++period)
            heads.push_back(daySheetHead(m_sheet.times, period));
        head.setPixelSize(m_heads->day(m_sheet.times, periods, heads, grid.box(0, 1).size(), head));
        QFont cell = reports::font(cellPoints);
        std::vector<data::ReportLines> cells;
        // Only this page's teachers are gathered, so each page finds its own cell size.
        for (std::size_t i = 0; i < m_count; ++i) {
            const data::ReportDay& day = m_sheet.teachers[m_first + i].periods;
            cells.insert(cells.end(), day.begin(), day.begin() + periods);
        }
        // Without teachers the grid has only its head row, and box(1, 1) would read past the end
        // of ys.
        if (m_count > 0)
            cell.setPixelSize(sheetCellPixels(cells, grid.box(1, 1).size(), cell));
        std::vector<QRectF> boxes;
        // Drawn by hand instead of with paintGridHead(), because this head has a size of its own
        // and must not follow the one found for the periods.
        painter.fillRect(grid.box(0, 0), headFill);
        paintLines(painter, grid.box(0, 0), {QStringLiteral("ชื่อ - สกุล")}, reports::font(headPoints + 1, true));
        boxes.push_back(grid.box(0, 0));
        for (int period = 1; period <= periods; ++period)
            paintGridHead(painter, grid.box(0, period), heads[std::size_t(period) - 1], head, boxes);
        for (std::size_t i = 0; i < m_count; ++i) {
            const data::TeacherDayRow& teacher = m_sheet.teachers[m_first + i];
            const int row = int(i) + 1;
            const QRectF nameBox = grid.box(row, 0);
            painter.setPen(Qt::black);
            // The name keeps 1 mm from the rule on its left, while the box that is ruled stays
            // whole.
            paintLines(painter, nameBox.adjusted(unitsPerMm, 0, 0, 0), {teacher.name}, reports::font(cellPoints + 1));
            boxes.push_back(nameBox);
            for (int period = 1; period <= periods; ++period)
                paintGridCell(painter, grid.box(row, period), teacher.periods[std::size_t(period - 1)], cell, boxes);
        }
        paintRules(painter, grid, boxes);
    }

private:
    // Refers into the m_sheets of the DaySheetsReport that made the band, so the pages of a sheet
    // share one copy; the band must not be painted after that report is gone.
    const DaySheet& m_sheet;
    std::size_t m_first;
    std::size_t m_count;
    double m_height;
    bool m_continued;
    std::shared_ptr<HeadSizes> m_heads;
};

/// The day sheets own what their page bands show.
class DaySheetsReport : public reports::Report {
public:
    DaySheetsReport(const QString& title, std::vector<DaySheet> sheets)
        : reports::Report(title, QPageLayout::Portrait), m_sheets(std::move(sheets))
    {
        const double room = bodyHeight() - DaySheetPageBand::headingHeight() - DaySheetPageBand::headRowHeight();
        // Rounded down to whole rows: a room of 1000 and rows of 60 give 16. The lower bound of 1
        // also keeps the loop below moving, since a count of 0 would never advance `first`.
        const std::size_t perPage = std::max<std::size_t>(1, std::size_t(room / DaySheetPageBand::teacherRowHeight()));
        const auto heads = std::make_shared<HeadSizes>();
        for (const DaySheet& sheet : m_sheets) {
            std::size_t first = 0;
            // Runs at least once, so a learning area without teachers still gets a page with its
            // heads. With 40 teachers and 16 to a page it makes pages of 16, 16 and 8, the last
            // two marked as continued.
            do {
                const std::size_t count = std::min(perPage, sheet.teachers.size() - first);
                pageBreak();
                add(std::make_shared<DaySheetPageBand>(sheet, first, count, bodyHeight(), first > 0, heads));
                first += count;
            } while (first < sheet.teachers.size());
        }
    }

private:
    // Must not be changed once the constructor has run, since the bands hold references to its
    // elements.
    std::vector<DaySheet> m_sheets;
};

// Shows an image as large as the band allows without distorting it, centred across and set against
// the top.
class ImageBand : public reports::Band {
public:
    ImageBand(QImage image, double height) : m_image(std::move(image)), m_height(height) {}

    double height(double) const override { return m_height; }

    void paint(QPainter& painter, const QRectF& rect, const reports::PageInfo&) const override
    {
        if (m_image.isNull())
            return;
        // An image of 1600 x 1000 in a band of 1200 x 600 is limited by the height: it becomes 960
        // x 600 and starts 120 from the left.
        const QSizeF size = QSizeF(m_image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        const QRectF target(rect.left() + (rect.width() - size.width()) / 2, rect.top(), size.width(), size.height());
        // Without smoothing, scaling would leave the thin lines and small type of a screen image
        // jagged.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }

private:
    QImage m_image;
    double m_height;
};

} // namespace

std::shared_ptr<reports::Report> timetables(const QString& title, const std::vector<WeekSheet>& sheets, SheetSize size)
{
    const bool large = size == SheetSize::Large;
    auto report = std::make_shared<reports::Report>(title, large ? QPageLayout::Landscape : QPageLayout::Portrait);
    constexpr int smallPerPage = 3;
    const double height = large ? report->bodyHeight() : report->bodyHeight() / smallPerPage;
    const double below = large ? 0 : 7 * unitsPerMm;
    const auto heads = std::make_shared<HeadSizes>();
    for (const WeekSheet& sheet : sheets) {
        // Small sheets need no break of their own: three bands of a third of the body height fill
        // a page.
        if (large)
            report->pageBreak();
        report->add(std::make_shared<WeekBand>(sheet, height, large ? largeLook : smallLook, below, heads));
    }
    return report;
}

std::shared_ptr<reports::Report> daySheets(const QString& title, const std::vector<DaySheet>& sheets)
{
    // The report takes a copy of the sheets, because its bands are painted long after the caller's
    // list may be gone.
    return std::make_shared<DaySheetsReport>(title, sheets);
}

std::shared_ptr<reports::Report> imageSheet(const QString& title, const QImage& image)
{
    auto report = std::make_shared<reports::Report>(title, QPageLayout::Landscape);
    report->add(std::make_shared<ImageBand>(image, report->bodyHeight()));
    return report;
}

QImage imageOf(QWidget& widget)
{
    constexpr double sharpness = 2.0;
    // Twice in each direction: a widget of 800 x 500 gives 1600 x 1000 pixels.
    QImage image(widget.size() * sharpness, QImage::Format_ARGB32_Premultiplied);
    // Has to be set before render(), which then draws in the widget's own coordinates; otherwise
    // the widget would fill only the top left quarter.
    image.setDevicePixelRatio(sharpness);
    // A new QImage holds undefined pixels, which would show wherever the widget paints nothing.
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

// Hundreds of sheets take seconds to measure and lay out: the hourglass shows meanwhile.

reports::Preview* showTimetables(QWidget* parent, const QString& title, const std::vector<WeekSheet>& sheets,
                                 SheetSize size)
{
    const ui::WaitCursor wait;
    return reports::showReport(parent, timetables(title, sheets, size));
}

reports::Preview* showDaySheets(QWidget* parent, const QString& title, const std::vector<DaySheet>& sheets)
{
    const ui::WaitCursor wait;
    return reports::showReport(parent, daySheets(title, sheets));
}

reports::Preview* showSheetImage(QWidget* parent, QWidget& area, const QString& title)
{
    const ui::WaitCursor wait;
    // The view is drawn into the image before the preview opens, so later changes in the window do
    // not reach the print.
    return reports::showReport(parent, imageSheet(title, imageOf(area)));
}

} // namespace views
