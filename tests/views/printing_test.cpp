/*
 * Prints timetables through the running program's dialogs and checks the sheets against the rows
 * saved beforehand. A school is written to the database, the dialogs are clicked through to the
 * preview, and the previewed report is drawn on a recorder and read back as cells. These go into a
 * map keyed by sheet title, row and period, in which the saved rows are then looked up. The lookup
 * works by exact title, so the titles built here must match the printed ones to the blank.
 */
#include "arrangedschool.h"
#include "expectedcells.h"
#include "printedsheets.h"
#include "support/runningprogram.h"
#include "views/timetablesheets.h"

#include "data/settings.h"
#include "reports/preview.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace testing_support;
using views::Kind;

namespace {

// In the order of the saved day numbers, which start at 1: day 1 is dayNames[0].
const QStringList dayNames = {QStringLiteral("จันทร์"), QStringLiteral("อังคาร"), QStringLiteral("พุธ"),
                              QStringLiteral("พฤหัสบดี"), QStringLiteral("ศุกร์")};

// One way to a printed timetable: the button on the main window, the window it opens, and the
// words that begin the title of its sheets.
struct PrintCase {
    Kind kind;
    const char* command;
    const char* view;
    const char* titlePrefix;
};

const PrintCase printCases[] = {
    {Kind::Class, "Command7", "fTableroom", "ตารางเรียน  ชั้น "},
    {Kind::Teacher, "Command8", "Tableteache", "ตารางสอน  "},
    {Kind::Room, "Command9", "Tablelab2", "ตารางการใช้ห้อง  "},
};

/// The title a sheet of that entity carries, as the print dialog lists it.
QString titleOf(const PrintCase& print, const QString& owner, const ArrangedSchool& school)
{
    // A class goes by its key, a teacher by name and learning area, a room by its name with the id
    // in brackets. A room id the school does not have gives an empty title.
    switch (print.kind) {
    case Kind::Class:
        return QString::fromUtf8(print.titlePrefix) + owner;
    case Kind::Teacher: {
        const data::Teacher& teacher = school.teacher(owner);
        return QString::fromUtf8(print.titlePrefix) + teacher.name + QStringLiteral("   กลุ่มสาระการเรียนรู้") +
               teacher.learningArea;
    }
    case Kind::Room:
        for (const data::Room& room : school.rooms)
            if (room.id == owner)
                return QString::fromUtf8(print.titlePrefix) + room.name + QStringLiteral(" (") + owner +
                       QLatin1Char(')');
    }
    return {};
}

} // namespace

// Prints the three kinds in both sizes. The check runs from the saved rows to the paper: a row
// that is missing or stands in the wrong place fails, while extra text in a cell does not.
TEST(PrintedTimetables, EverySavedRowIsPrintedAtItsDayAndPeriodAndNothingRunsOver)
{
    RunningProgram program;
    const ArrangedSchool school;
    school.writeTo(program.db());
    program.logIn();
    for (const PrintCase& print : printCases) {
        program.click(QStringLiteral("main"), QString::fromUtf8(print.command));
        program.click(QString::fromUtf8(print.view), QStringLiteral("report"));
        QWidget* dialog = program.shown(QStringLiteral("Form6"));
        ASSERT_TRUE(dialog);
        program.click(QStringLiteral("Form6"), QStringLiteral("tickAll"));
        // With everything ticked, the length of the list is the number of sheets to expect.
        const int entities = child<QListWidget>(dialog, QStringLiteral("list"))->count();

        for (const char* size : {"printSmall", "printLarge"}) {
            const std::string where = std::string(print.view) + " " + size;
            SCOPED_TRACE(where);
            program.click(QStringLiteral("Form6"), QString::fromUtf8(size));
            auto* preview = qobject_cast<reports::Preview*>(visibleWindow(QStringLiteral("reportPreview")));
            ASSERT_TRUE(preview);
            const reports::Report& report = preview->report();
            const bool large = QByteArray(size) == "printLarge";
            EXPECT_EQ(report.orientation(), large ? QPageLayout::Landscape : QPageLayout::Portrait);
            // A large sheet fills a page, small ones go three to a page, rounded up: 36 entities
            // give 38 / 3 = 12 pages, 37 would give 39 / 3 = 13.
            EXPECT_EQ(report.pageCount(), large ? entities : (entities + 2) / 3);

            std::map<std::tuple<QString, QString, int>, QString> printed; // sheet, day, period: the cell's texts
            const auto isTitle = [&](const QString& text) {
                // The same words tell titles from other texts, so they must not begin any text
                // above a table that is not a title.
                return text.startsWith(QString::fromUtf8(print.titlePrefix));
            };
            const std::vector<PrintedPage> pages = printedPages(report);
            for (std::size_t page = 0; page < pages.size(); ++page) {
                expectNothingClippedOrOverlapping(pages[page], where + " page " + std::to_string(page + 1));
                // A cell that covers several days is entered under each of them: one that starts
                // at the first day with 5 rows fills the keys of the whole week. Without this,
                // rows saved for the later days would not be found.
                for (const PrintedCell& cell : printedCells(pages[page], isTitle, dayNames))
                    for (int day = 0; day < cell.rows; ++day)
                        printed[{cell.sheet, dayNames[dayNames.indexOf(cell.row) + day], cell.period}] = cell.joined();
            }
            int found = 0;
            for (const data::TimetableRow& row : savedRows(print.kind, school)) {
                // The key is built from the saved row alone, so finding it proves sheet, day and
                // period at once.
                const auto cell =
                    printed.find({titleOf(print, ownerOf(print.kind, row), school), dayNames[row.day - 1], row.period});
                // Has to stop the test, as the iterator is read right after.
                ASSERT_NE(cell, printed.end())
                    << ownerOf(print.kind, row).toStdString() << " day " << row.day << " period " << row.period;
                ++found;
                // Blanks are dropped on both sides because a long name may be broken over two
                // lines at its blank, and the lines are joined without one.
                for (const QString& piece : expectedPieces(print.kind, row, school))
                    EXPECT_TRUE(cell->second.contains(PrintedCell::withoutBlanks(piece)))
                        << piece.toStdString() << " not in " << cell->second.toStdString();
            }
            EXPECT_EQ(found, int(savedRows(print.kind, school).size()));
            // Closed before the other size is printed, so that the next search for a preview finds
            // the new one.
            preview->close();
            settle();
        }
        program.click(QStringLiteral("Form6"), QStringLiteral("close"));
        program.click(QString::fromUtf8(print.view), QStringLiteral("close"));
    }
}

// Follows the dialog from an empty choice, which must end in a message and no preview, through
// ticking and unticking the whole list to a single teacher's sheet.
TEST(PrintDialogs, NothingTickedAsksForAChoiceAndTickAllTicksEveryOne)
{
    RunningProgram program;
    const ArrangedSchool school(6);
    school.writeTo(program.db());
    program.logIn();
    program.click(QStringLiteral("main"), QStringLiteral("Command8"));
    program.click(QStringLiteral("Tableteache"), QStringLiteral("report"));
    QWidget* dialog = program.shown(QStringLiteral("Form6"));
    ASSERT_TRUE(dialog);
    auto* list = child<QListWidget>(dialog, QStringLiteral("list"));
    // Counts afresh at each call, so it can be asked again after every click.
    const auto tickedCount = [&] {
        int ticked = 0;
        for (int i = 0; i < list->count(); ++i)
            ticked += list->item(i)->checkState() == Qt::Checked;
        return ticked;
    };
    {
        // The script lives in a block of its own, so it covers just the two refused prints and not
        // the real one further down.
        MessageScript script;
        for (const char* size : {"printSmall", "printLarge"})
            program.click(QStringLiteral("Form6"), QString::fromUtf8(size));
        // Two clicks, two messages; the count is asserted because the first message is read next.
        ASSERT_EQ(script.shown().size(), 2u);
        EXPECT_EQ(script.shown()[0].text, QStringLiteral("กรุณาเลือกรายการ"));
        EXPECT_EQ(script.shown()[0].title, QStringLiteral("Veltrano"));
        EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
        EXPECT_FALSE(visibleWindow(QStringLiteral("reportPreview")));
    }
    program.click(QStringLiteral("Form6"), QStringLiteral("tickAll"));
    EXPECT_EQ(tickedCount(), list->count());
    program.click(QStringLiteral("Form6"), QStringLiteral("untickAll"));
    EXPECT_EQ(tickedCount(), 0);

    // One ticked teacher, the third: one large sheet, of that teacher.
    list->item(2)->setCheckState(Qt::Checked);
    // The list was unticked before, so this one tick decides the page count.
    program.click(QStringLiteral("Form6"), QStringLiteral("printLarge"));
    auto* preview = qobject_cast<reports::Preview*>(visibleWindow(QStringLiteral("reportPreview")));
    ASSERT_TRUE(preview);
    ASSERT_EQ(preview->report().pageCount(), 1);
    // Taking the front page relies on the count of 1 asserted just above.
    const PrintedPage page = printedPages(preview->report()).front();
    // Finding the third teacher's name in a title shows that list entry 2 and teachers[2] are the
    // same person, so the dialog keeps the school's order there.
    EXPECT_TRUE(std::any_of(page.texts.begin(), page.texts.end(), [&](const PaintRecorder::Text& text) {
        return text.text.startsWith(QStringLiteral("ตารางสอน  ") + school.teachers[2].name);
    }));
    preview->close();
}

// Prints the sheets that show one learning area on one day, with teachers as rows, and looks up
// the teachers' saved rows in them. The row added by hand shows whether the sheets follow the
// saved timetable or an older teacher table.
TEST(DaySheets, TheMenuRebuildsTheTeacherTableAndEveryTeacherRowIsPrintedOnItsAreasDay)
{
    RunningProgram program;
    // Not const, unlike in the other tests, because a row is added before the school is written.
    ArrangedSchool school(36);
    // Saved after the teacher table was last built: the day sheets must show it.
    school.byTeacher.push_back(
        {QStringLiteral("-"), school.teachers[5].id, QStringLiteral("อบรมครู"), QStringLiteral("-"), 1, 4});
    school.writeTo(program.db());
    program.logIn();
    program.click(QStringLiteral("main"), QStringLiteral("Command17"));
    // The main window stays open behind this dialog, unlike a step that replaces it.
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
    QWidget* dialog = program.shown(QStringLiteral("Form7"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("รายการพิมพ์ตารางหมวด"));

    auto* areas = child<QListWidget>(dialog, QStringLiteral("areas"));
    auto* days = child<QListWidget>(dialog, QStringLiteral("days"));
    // The two counts are the factors of the page count expected below.
    ASSERT_EQ(areas->count(), 8);
    EXPECT_EQ(areas->item(0)->text(), school.teachers[0].learningArea);
    ASSERT_EQ(days->count(), 5);
    {
        // The tick on the first area is left in place; it does no harm, as both lists are ticked
        // in full afterwards.
        MessageScript script;
        areas->item(0)->setCheckState(Qt::Checked); // an area without a day is nothing to print
        program.click(QStringLiteral("Form7"), QStringLiteral("print"));
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือกรายการ")});
        EXPECT_FALSE(visibleWindow(QStringLiteral("reportPreview")));
    }
    for (QListWidget* list : {areas, days})
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Checked);
    program.click(QStringLiteral("Form7"), QStringLiteral("print"));
    auto* preview = qobject_cast<reports::Preview*>(visibleWindow(QStringLiteral("reportPreview")));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->report().orientation(), QPageLayout::Portrait);

    // The teachers' names take the part the day names have on the other sheets: printedCells
    // recognizes a row by them, even when a name is broken at a blank, since it joins the lines
    // with one.
    QStringList names;
    for (const data::Teacher& teacher : school.teachers)
        names << teacher.name;
    const auto isTitle = [](const QString& text) { return text.startsWith(QStringLiteral("กลุ่มสาระการเรียนรู้")); };
    std::map<std::tuple<QString, QString, int>, QString> printed; // sheet, teacher, period: the cell's texts
    const std::vector<PrintedPage> pages = printedPages(preview->report());
    // One page for an area on a day: 8 areas times 5 days are 40 pages.
    EXPECT_EQ(pages.size(), 8u * 5u);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        expectNothingClippedOrOverlapping(pages[page], "day sheet page " + std::to_string(page + 1));
        // The number of rows a cell covers is not used here, since the rows are teachers and a
        // cell is entered for the one it starts at.
        for (const PrintedCell& cell : printedCells(pages[page], isTitle, names))
            printed[{cell.sheet, cell.row, cell.period}] = cell.joined();
    }
    for (const data::TimetableRow& row : school.byTeacher) {
        const data::Teacher& teacher = school.teacher(row.teacher);
        // Area and day are both part of the title, so a lesson printed on another day's page, or
        // under another area, is not found.
        const QString sheet =
            QStringLiteral("กลุ่มสาระการเรียนรู้") + teacher.learningArea + QStringLiteral("   วัน") + dayNames[row.day - 1];
        const auto cell = printed.find({sheet, teacher.name, row.period});
        ASSERT_NE(cell, printed.end()) << teacher.name.toStdString() << " day " << row.day << " period " << row.period;
        // The teacher's own name is not among the pieces; it was already matched as the head of
        // the row.
        for (const QString& piece : expectedPieces(Kind::Teacher, row, school))
            EXPECT_TRUE(cell->second.contains(PrintedCell::withoutBlanks(piece)))
                << piece.toStdString() << " not in " << cell->second.toStdString();
    }
    preview->close();

    program.click(QStringLiteral("Form7"), QStringLiteral("close"));
    // Closing the dialog must take away the dialog alone and leave the main window in view.
    EXPECT_FALSE(program.shown(QStringLiteral("Form7")));
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
}
