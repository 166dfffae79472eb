/*
 * Checks how a report spreads its bands over pages and where it puts them on paper. Probe bands of
 * known heights write their page and rectangle into a log that the test owns, and a painter on a
 * QPicture runs the pages without a printer. Some tests read the layout from bandsOnPage, others
 * compare the logged rectangles with the content area. Heights are mostly derived from
 * bodyHeight(), which is read after the page header and footer are set because they take their
 * share of it.
 */
#include "reports/bands.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

using namespace reports;

namespace {

struct Painted {
    // Bands are told apart by address, so the pointer must be compared while the band still lives.
    const Band* band;
    // Counted from 1, unlike the argument of paintPage and bandsOnPage.
    int page;
    QRectF rect; // on the sheet, in page units
};

/// A band of a fixed height that notes where it was painted.
class ProbeBand : public Band {
public:
    ProbeBand(double height, std::vector<Painted>& log) : m_height(height), m_log(log) {}
    double height(double) const override { return m_height; }
    void paint(QPainter& painter, const QRectF& rect, const PageInfo& page) const override
    {
        // Mapping through the painter's transform gives the place and size on the sheet, even if
        // the report has moved or scaled the painter before calling the band.
        m_log.push_back({this, page.number, painter.transform().mapRect(rect)});
    }

private:
    double m_height;
    // Declared before the report in the tests, so it outlives the bands that write to it.
    std::vector<Painted>& m_log;
};

void paintAll(const Report& report)
{
    // A QPicture records drawing commands, so no paper or pixels are needed. The painter starts
    // without a transform, which keeps the logged rectangles in page units.
    QPicture picture;
    QPainter painter(&picture);
    for (int page = 0; page < report.pageCount(); ++page)
        report.paintPage(painter, page);
}

// Keeps the order of painting, on which the checks for the first and last band of a page depend.
std::vector<Painted> paintedOn(const std::vector<Painted>& log, int page)
{
    std::vector<Painted> on;
    for (const Painted& p : log)
        if (p.page == page)
            on.push_back(p);
    return on;
}

} // namespace

TEST(Pagination, KeepsBandsWholeAndRepeatsThePageHeaderAndFooter)
{
    std::vector<Painted> log;
    Report report(QStringLiteral("ทดสอบ"));
    auto header = std::make_shared<ProbeBand>(600, log);
    auto footer = std::make_shared<ProbeBand>(300, log);
    report.setPageHeader(header);
    report.setPageFooter(footer);
    std::vector<std::shared_ptr<ProbeBand>> body;
    for (int i = 0; i < 60; ++i) {
        // Mixed heights from 150 to 849: i = 1 gives 150 + 137 = 287, i = 5 gives 150 + 685 = 835,
        // and i = 6 wraps round to 150 + 122 = 272.
        body.push_back(std::make_shared<ProbeBand>(150 + (i * 137) % 700, log));
        report.add(body.back());
    }
    const QRectF content = report.contentRect();
    // The body lies between the page header's 600 units and the footer's 300, so bodyHeight() must
    // be the content height less 900.
    const double top = content.top() + 600;
    const double bottom = content.bottom() - 300;
    EXPECT_DOUBLE_EQ(report.bodyHeight(), bottom - top);

    paintAll(report);
    ASSERT_GT(report.pageCount(), 3);
    // Runs on across the pages, so a band that is left out, repeated or out of order shows up as a
    // mismatch.
    size_t next = 0;
    for (int page = 1; page <= report.pageCount(); ++page) {
        const std::vector<Painted> on = paintedOn(log, page);
        // A header, at least one body band and a footer; the loop below skips the first and the
        // last.
        ASSERT_GE(on.size(), 3u) << page;
        EXPECT_EQ(on.front().band, header.get()) << page;
        EXPECT_DOUBLE_EQ(on.front().rect.top(), content.top()) << page;
        EXPECT_EQ(on.back().band, footer.get()) << page;
        EXPECT_DOUBLE_EQ(on.back().rect.bottom(), content.bottom()) << page;
        for (size_t i = 1; i + 1 < on.size(); ++i) {
            ASSERT_LT(next, body.size());
            EXPECT_EQ(on[i].band, body[next].get()) << "bands in their order";
            // The small margin allows for rounding when heights are added up.
            EXPECT_GE(on[i].rect.top(), top - 1e-6) << page;
            EXPECT_LE(on[i].rect.bottom(), bottom + 1e-6) << page;
            EXPECT_DOUBLE_EQ(on[i].rect.height(), body[next]->height(0)) << "painted whole";
            ++next;
        }
        // A page ends only where the next band would not have fitted.
        if (page < report.pageCount())
            EXPECT_GT(on[on.size() - 2].rect.bottom() + body[next]->height(0), bottom) << page;
    }
    EXPECT_EQ(next, body.size()) << "every band painted once";
}

TEST(Pagination, HeadersOpenAndFootersCloseTheReport)
{
    std::vector<Painted> log;
    Report report(QStringLiteral("ทดสอบ"), QPageLayout::Landscape);
    auto opening = std::make_shared<ProbeBand>(500, log);
    auto closing = std::make_shared<ProbeBand>(800, log);
    auto pageHeader = std::make_shared<ProbeBand>(200, log);
    report.setReportHeader(opening);
    report.setPageHeader(pageHeader);
    report.setReportFooter(closing);
    // Read once the page header is set, so its 200 units are already taken off.
    const double room = report.bodyHeight();
    // With the opening's 500 this fills page 1 exactly. The second band, of the same height,
    // leaves 500 on page 2, too little for the closing's 800, which goes to page 3.
    auto first = std::make_shared<ProbeBand>(room - 500, log);
    auto second = std::make_shared<ProbeBand>(room - 500, log);
    report.add(first);
    report.add(second);
    EXPECT_GT(report.pageSize().width(), report.pageSize().height());

    ASSERT_EQ(report.pageCount(), 3);
    EXPECT_EQ(report.bandsOnPage(0), (std::vector<const Band*>{opening.get(), first.get()}));
    EXPECT_EQ(report.bandsOnPage(1), (std::vector<const Band*>{second.get()}));
    EXPECT_EQ(report.bandsOnPage(2), (std::vector<const Band*>{closing.get()}));

    // On paper the report header stands first, the page header below it, the first body band below both;
    // later pages open with their page header.
    paintAll(report);
    // Finds the rectangle of a band on one page, since the page header is painted on several.
    const auto where = [&](const Band* band, int page) {
        for (const Painted& p : log)
            if (p.band == band && p.page == page)
                return p.rect;
        return QRectF();
    };
    EXPECT_DOUBLE_EQ(where(opening.get(), 1).bottom(), where(pageHeader.get(), 1).top());
    EXPECT_DOUBLE_EQ(where(pageHeader.get(), 1).bottom(), where(first.get(), 1).top());
    // Page 2 has no report header, so its page header moves up to where that stood on page 1.
    EXPECT_DOUBLE_EQ(where(pageHeader.get(), 2).top(), where(opening.get(), 1).top());
    EXPECT_DOUBLE_EQ(where(pageHeader.get(), 2).bottom(), where(second.get(), 2).top());
}

TEST(Pagination, KeepsABandWithTheNextAndBreaksWhereAsked)
{
    std::vector<Painted> log;
    Report report(QStringLiteral("ทดสอบ"));
    const double room = report.bodyHeight();
    auto filler = std::make_shared<ProbeBand>(room - 400, log);
    // The filler leaves 400 units. The group header's 300 would fit alone, but with its first line
    // it needs 600, so both move to page 2.
    auto groupHeader = std::make_shared<ProbeBand>(300, log);
    auto firstLine = std::make_shared<ProbeBand>(300, log);
    auto afterBreak = std::make_shared<ProbeBand>(100, log);
    report.add(filler);
    report.add(groupHeader, Report::Keep::WithNext);
    report.add(firstLine);
    // Page 2 still has room for the last band's 100 units; only the break sends it to page 3.
    report.pageBreak();
    report.add(afterBreak);

    ASSERT_EQ(report.pageCount(), 3);
    EXPECT_EQ(report.bandsOnPage(0), (std::vector<const Band*>{filler.get()}));
    EXPECT_EQ(report.bandsOnPage(1), (std::vector<const Band*>{groupHeader.get(), firstLine.get()}));
    EXPECT_EQ(report.bandsOnPage(2), (std::vector<const Band*>{afterBreak.get()}));
}

TEST(Pagination, KeptBandsTallerThanAPageStillGoOn)
{
    std::vector<Painted> log;
    Report report(QStringLiteral("ทดสอบ"));
    const double room = report.bodyHeight();
    std::vector<std::shared_ptr<ProbeBand>> chain;
    for (int i = 0; i < 5; ++i) {
        chain.push_back(std::make_shared<ProbeBand>(room / 3, log));
        // Every band asks to stay with the next, even the last, which has none. Together they need
        // five thirds of a page, so the wish cannot be met and must give way.
        report.add(chain.back(), Report::Keep::WithNext);
    }
    EXPECT_EQ(report.pageCount(), 2);
    // Only the total is fixed; which of the two pages takes more bands is left open.
    EXPECT_EQ(report.bandsOnPage(0).size() + report.bandsOnPage(1).size(), 5u);
}

TEST(Pagination, ShrinksABandTallerThanAPageInsteadOfCuttingIt)
{
    std::vector<Painted> log;
    Report report(QStringLiteral("ทดสอบ"));
    report.setPageFooter(std::make_shared<ProbeBand>(300, log));
    auto small = std::make_shared<ProbeBand>(500, log);
    // Twice the body height, so it has to be drawn at half size to fit a page.
    auto huge = std::make_shared<ProbeBand>(report.bodyHeight() * 2, log);
    report.add(small);
    report.add(huge);
    paintAll(report);

    ASSERT_EQ(report.pageCount(), 2);
    const auto painted = std::find_if(log.begin(), log.end(), [&](const Painted& p) { return p.band == huge.get(); });
    ASSERT_NE(painted, log.end());
    // It gets a page of its own and is not squeezed into what the small band left on page 1.
    EXPECT_EQ(painted->page, 2);
    EXPECT_NEAR(painted->rect.height(), report.bodyHeight(), 1e-6);
    EXPECT_GE(painted->rect.top(), report.contentRect().top() - 1e-6);
    // The shrunk band must also stay clear of the footer's 300 units.
    EXPECT_LE(painted->rect.bottom(), report.contentRect().bottom() - 300 + 1e-6);
}

TEST(Pagination, AnEmptyReportHasOnePage)
{
    Report report(QStringLiteral("ทดสอบ"));
    EXPECT_EQ(report.pageCount(), 1);
    // The single page exists but holds no body band.
    EXPECT_TRUE(report.bandsOnPage(0).empty());
}
