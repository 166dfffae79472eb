/*
 * Turns a report back into timetable cells that tests can look up. printedPages draws each page on
 * a recorder; the other functions work purely on the recorded geometry, assigning a text to a cell
 * by its centre and a cell to its day and period by the heads it lines up with. The report's own
 * table structures are not consulted, so the result is what a reader of the paper would see.
 */
#include "printedsheets.h"

#include <QPainter>
#include <QRegularExpression>

namespace testing_support {

namespace {

constexpr double slack = 0.5; // page units: a twentieth of a point

bool inside(const QRectF& inner, const QRectF& outer)
{
    return inner.left() >= outer.left() - slack && inner.right() <= outer.right() + slack &&
           inner.top() >= outer.top() - slack && inner.bottom() <= outer.bottom() + slack;
}

/// The smallest cell that holds the centre of the text, or -1.
int cellOf(const PrintedPage& page, const PaintRecorder::Text& text)
{
    // Rectangles may be nested, as when a table's frame surrounds its cells, so the smallest one
    // wins; of two equally large ones the first drawn is kept.
    int best = -1;
    for (std::size_t i = 0; i < page.rects.size(); ++i) {
        const QRectF& r = page.rects[i];
        if (r.contains(text.box.center()) &&
            (best < 0 ||
             r.width() * r.height() < page.rects[std::size_t(best)].width() * page.rects[std::size_t(best)].height()))
            best = int(i);
    }
    return best;
}

bool near(double a, double b)
{
    // Either edge may be off by the slack, so two edges that belong together may differ by twice
    // as much.
    return std::abs(a - b) <= 2 * slack;
}

} // namespace

std::vector<PrintedPage> printedPages(const reports::Report& report)
{
    std::vector<PrintedPage> pages;
    for (int i = 0; i < report.pageCount(); ++i) {
        // A new device for each page keeps the records of one page from running into the next.
        PaintRecorder device(report.pageSize().toSize());
        QPainter painter(&device);
        report.paintPage(painter, i);
        painter.end();
        pages.push_back({device.texts(), device.rects(), report.contentRect()});
    }
    return pages;
}

void expectNothingClippedOrOverlapping(const PrintedPage& page, const std::string& where)
{
    for (const PaintRecorder::Text& text : page.texts) {
        const int cell = cellOf(page, text);
        // A title stands in no cell and is held to the page margins instead.
        const QRectF room = cell >= 0 ? page.rects[std::size_t(cell)] : page.content;
        EXPECT_TRUE(inside(text.box, room)) << where << ": \"" << text.text.toStdString() << "\" runs out of its cell";
        // Ten units make a point, so 30 units are 3 points.
        EXPECT_GE(text.pixels, 30) << where << ": \"" << text.text.toStdString() << "\" is smaller than 3 points";
    }
    for (std::size_t i = 0; i < page.texts.size(); ++i)
        for (std::size_t j = i + 1; j < page.texts.size(); ++j) {
            const QRectF common = page.texts[i].box.intersected(page.texts[j].box);
            // Both sides of the common area must exceed the slack: boxes that merely touch, or
            // share a hairline, do not count as covering.
            EXPECT_FALSE(common.width() > slack && common.height() > slack)
                << where << ": \"" << page.texts[i].text.toStdString() << "\" covers \""
                << page.texts[j].text.toStdString() << "\"";
        }
}

std::vector<PrintedCell> printedCells(const PrintedPage& page, const std::function<bool(const QString&)>& isTitle,
                                      const QStringList& rowHeads)
{
    // A period's head: its number, after "คาบที่" on a day sheet, then its time; its lines may be broken.
    static const QRegularExpression periodNumber(QStringLiteral("^(คาบที่ )?(\\d+)( |$)"));
    // Both lists run parallel to page.rects, and the texts of a cell keep the order in which they
    // were drawn.
    std::vector<QStringList> textsOf(page.rects.size());
    std::vector<std::vector<double>> pixelsOf(page.rects.size());
    for (const PaintRecorder::Text& text : page.texts)
        if (const int cell = cellOf(page, text); cell >= 0) {
            textsOf[std::size_t(cell)] << text.text;
            pixelsOf[std::size_t(cell)].push_back(text.pixels);
        }

    struct Head {
        QRectF box;
        QString text;
        int period = 0;
    };
    std::vector<Head> columns, rows;
    for (std::size_t i = 0; i < page.rects.size(); ++i) {
        if (textsOf[i].isEmpty())
            continue;
        // The lines are joined with blanks first, so "1" above "08.30" reads "1 08.30" and gives
        // period 1. A subject such as "ค21102" starts with a letter and is no match.
        if (const auto match = periodNumber.match(textsOf[i].join(QLatin1Char(' '))); match.hasMatch())
            columns.push_back({page.rects[i], {}, match.captured(2).toInt()});
        else if (rowHeads.contains(textsOf[i].join(QLatin1Char(' '))))
            rows.push_back({page.rects[i], textsOf[i].join(QLatin1Char(' ')), 0});
    }

    std::vector<PrintedCell> cells;
    for (std::size_t i = 0; i < page.rects.size(); ++i) {
        const QRectF& box = page.rects[i];
        if (textsOf[i].isEmpty())
            continue;
        const Head* column = nullptr;
        // A page may carry several timetables with the same column edges; the lowest head that
        // still lies above the cell belongs to the cell's own table.
        for (const Head& head : columns)
            if (near(head.box.left(), box.left()) && near(head.box.right(), box.right()) &&
                head.box.bottom() <= box.top() + slack && (!column || head.box.top() > column->box.top()))
                column = &head;
        const Head* row = nullptr;
        // Tops are compared, not bottoms, so a cell that covers several days is found under the
        // first of them.
        for (const Head& head : rows)
            if (near(head.box.top(), box.top()) && head.box.right() <= box.left() + slack)
                row = &head;
        // Heads drop out here too: a period's head has no row head beside it, and a row's head
        // does not lie to the right of itself.
        if (!column || !row)
            continue;
        // The height tells how many rows are covered: a cell 500 high beside a head of 100 covers
        // 5. Rounding absorbs small differences from the rules.
        PrintedCell cell{{},         row->text,  column->period, int(std::lround(box.height() / row->box.height())),
                         textsOf[i], pixelsOf[i]};
        double titleBottom = -1;
        // Of the titles above the column heads the lowest is the nearest, and so the table's own.
        // When there is none, the sheet stays empty.
        for (const PaintRecorder::Text& text : page.texts)
            if (isTitle(text.text) && text.box.bottom() <= column->box.top() && text.box.bottom() > titleBottom) {
                titleBottom = text.box.bottom();
                cell.sheet = text.text;
            }
        cells.push_back(std::move(cell));
    }
    return cells;
}

} // namespace testing_support
