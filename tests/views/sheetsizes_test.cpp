#include "printedsheets.h"
#include "support/runningprogram.h"

#include "arranging/pipeline/pipeline.h"
#include "arranging/timetable.h"
#include "data/records.h"
#include "data/settings.h"
#include "reports/preview.h"
#include "sampleschool/sampleschool.h"

#include <QListWidget>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const QStringList dayNames = {QStringLiteral("จันทร์"), QStringLiteral("อังคาร"), QStringLiteral("พุธ"),
                              QStringLiteral("พฤหัสบดี"), QStringLiteral("ศุกร์")};

/// The made-up school of 36 classes, its first class of each grade learning in two halves, arranged by the
/// placing commands, with the main menu showing.
struct ArrangedSampleSchool {
    explicit ArrangedSampleSchool(int periodsPerDay)
    {
        sample::fillSchool(program.db(), {.classes = 36, .split = true});
        {
            const auto current = arranging::allocateWeek(program.db(), 8);
            auto arranged =
                arranging::pipeline::runFullPipeline(program.db(), *current, arranging::Clock::fixed(17, {0.3, 0.8}));
            arranging::pipeline::saveArrangedWeek(*arranged->week, arranged->tables, program.db());
        }
        data::writePeriodsPerDay(program.db(), periodsPerDay);
        program.logIn();
    }
    RunningProgram program;
};

/// Every page of the report in the preview, which it closes.
std::vector<PrintedPage> previewPages()
{
    auto* preview = qobject_cast<reports::Preview*>(visibleWindow(QStringLiteral("reportPreview")));
    if (!preview) {
        ADD_FAILURE() << "no preview";
        return {};
    }
    std::vector<PrintedPage> pages = printedPages(preview->report());
    preview->close();
    settle();
    return pages;
}

std::vector<PrintedPage> everyClassSheet(RunningProgram& program, const char* size)
{
    program.click(QStringLiteral("main"), QStringLiteral("Command7"));
    program.click(QStringLiteral("fTableroom"), QStringLiteral("report"));
    program.click(QStringLiteral("Form6"), QStringLiteral("tickAll"));
    program.click(QStringLiteral("Form6"), QString::fromUtf8(size));
    return previewPages();
}

bool isHalf(const QString& text)
{
    return text.startsWith(QStringLiteral("(ก)")) || text.startsWith(QStringLiteral("(ข)"));
}

/// The sizes, in points, of a sheet's lesson lines and of its halves' lines.
struct SheetSizes {
    QString sheet;
    std::vector<double> lessons; // every line of a cell of three lines, or of two when it has no room
    std::vector<double> halves;  // every line of a cell of two halves
};

std::vector<SheetSizes> sizesOf(const std::vector<PrintedPage>& pages)
{
    std::map<QString, SheetSizes> sheets;
    for (const PrintedPage& page : pages) {
        for (const PrintedCell& cell : printedCells(
                 page, [](const QString& text) { return text.startsWith(QStringLiteral("ตารางเรียน")); }, dayNames)) {
            SheetSizes& sizes = sheets[cell.sheet];
            sizes.sheet = cell.sheet;
            const bool halves = std::any_of(cell.texts.begin(), cell.texts.end(), isHalf);
            if (cell.rows != 1 || (!halves && cell.texts.size() < 2))
                continue; // a text alone, an activity say
            for (double pixels : cell.pixels)
                (halves ? sizes.halves : sizes.lessons).push_back(pixels / reports::unitsPerPoint);
        }
    }
    std::vector<SheetSizes> list;
    for (auto& [title, sizes] : sheets)
        list.push_back(std::move(sizes));
    return list;
}

} // namespace

/// The sizes, in points, of the periods' times in the heads of every sheet.
std::vector<double> headSizes(const std::vector<PrintedPage>& pages)
{
    static const QRegularExpression time(QStringLiteral("^\\d+\\.\\d+ - \\d+\\.\\d+$"));
    std::vector<double> sizes;
    for (const PrintedPage& page : pages)
        for (const PaintRecorder::Text& text : page.texts)
            if (time.match(text.text).hasMatch())
                sizes.push_back(text.pixels / reports::unitsPerPoint);
    return sizes;
}

TEST(SheetSizes, SmallSheetsUseTheRoomOfTheirCellsAndKeepTheirHalvesNearTheLessonSize)
{
    ArrangedSampleSchool school(8);
    const std::vector<PrintedPage> pages = everyClassSheet(school.program, "printSmall");
    // The heads take the room of theirs too: a period's time is set at no less than this.
    const std::vector<double> heads = headSizes(pages);
    ASSERT_FALSE(heads.empty());
    EXPECT_GE(*std::min_element(heads.begin(), heads.end()), 6.5);

    const std::vector<SheetSizes> sheets = sizesOf(pages);
    ASSERT_EQ(sheets.size(), 36u);
    int withHalves = 0;
    for (const SheetSizes& sheet : sheets) {
        SCOPED_TRACE(sheet.sheet.toStdString());
        ASSERT_FALSE(sheet.lessons.empty());
        const auto [least, most] = std::minmax_element(sheet.lessons.begin(), sheet.lessons.end());
        EXPECT_GE(*least, 6.0);
        for (double half : sheet.halves)
            EXPECT_GE(half, *most * 0.75);
        withHalves += !sheet.halves.empty();
    }
    EXPECT_GT(withHalves, 0);
}
