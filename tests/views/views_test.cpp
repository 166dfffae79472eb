/*
 * Drives the class, teacher and room timetable views through the running program and compares what
 * their widgets show with the rows saved in the database. A test first fills the database, then
 * logs in, which brings up the main menu, and opens a view with one of the menu's commands.
 * Widgets are looked up by object name, and a lesson is read from the grid by its day and period.
 * Since views open from the main menu, a view has to be closed before the next one is opened, and
 * tests that loop over the views end each round that way.
 */
#include "arrangedschool.h"
#include "expectedcells.h"
#include "support/runningprogram.h"
#include "views/timetableview.h"

#include "arranging/doubles/doubles.h"
#include "arranging/screen/arrangingwindow.h"
#include "arranging/singles/singleperiods.h"
#include "arranging/timetable.h"
#include "data/settings.h"
#include "reports/preview.h"
#include "sampleschool/sampleschool.h"

#include <QLabel>
#include <QListWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <set>

using namespace testing_support;
using views::Kind;

namespace {

struct ViewCase {
    Kind kind;
    const char* command; // of the main menu
    // Object name of the view's window, used to find it, to send clicks to it and to label
    // failures through SCOPED_TRACE.
    const char* name;
};

// Tests that need one particular view pick it by position, 0 for classes, 1 for teachers and 2 for
// rooms, so reordering these entries changes what those tests check.
const ViewCase viewCases[] = {
    {Kind::Class, "Command7", "fTableroom"},
    {Kind::Teacher, "Command8", "Tableteache"},
    {Kind::Room, "Command9", "Tablelab2"},
};

/// A program logged in with the main menu showing, over a school with its week arranged.
struct ArrangedProgram {
    explicit ArrangedProgram(int classes = 36) : school(classes)
    {
        // The school is written before logging in, so the program starts its session over a filled
        // database.
        school.writeTo(program.db());
        program.logIn();
    }

    views::TimetableView* open(const ViewCase& view) { return openIn(program, view); }

    // Static, so that tests holding a RunningProgram of their own can use it too. The main menu
    // must be showing, because the click goes to it. The cast is unchecked: a null result stays
    // null, which callers test with ASSERT_TRUE, but the name must belong to a TimetableView.
    static views::TimetableView* openIn(RunningProgram& program, const ViewCase& view)
    {
        program.click(QStringLiteral("main"), QString::fromUtf8(view.command));
        return static_cast<views::TimetableView*>(program.shown(QString::fromUtf8(view.name)));
    }

    // Declared before the school, so it is constructed first and destroyed last.
    RunningProgram program;
    ArrangedSchool school;
};

// Row 0 holds the period headings and column 0 the day names, so days and periods counted from 1
// serve as indexes without shifting: day 5, period 8 is row 5, column 8.
QString cellAt(QTableView* grid, int day, int period)
{
    return grid->model()->index(day, period).data().toString();
}

} // namespace

namespace {

/// Opens the view from the main menu, shows each entity in turn and checks that every saved row is in its cell
/// and no other cell holds anything; then closes the view again.
void expectEverySavedRowShown(RunningProgram& program, const ViewCase& view,
                              const std::vector<data::TimetableRow>& rows, const std::vector<data::Teacher>& teachers)
{
    SCOPED_TRACE(view.name);
    program.click(QStringLiteral("main"), QString::fromUtf8(view.command));
    auto* window = static_cast<views::TimetableView*>(program.shown(QString::fromUtf8(view.name)));
    ASSERT_TRUE(window);
    EXPECT_FALSE(program.shown(QStringLiteral("main")));
    auto* picker = child<QListWidget>(window, QStringLiteral("picker"));
    auto* grid = child<QTableView>(window, QStringLiteral("grid"));
    // Picker line i stands for rows()[i]. The loop below relies on this to learn whose week the
    // grid is showing.
    ASSERT_EQ(picker->count(), int(window->rows().size()));

    // Groups the rows by the owner this kind of view lists. The map holds pointers into rows,
    // which therefore has to outlive it. Lookup is by exact spelling, so an owner in a saved row
    // must be written just as the view's key.
    std::map<QString, std::vector<const data::TimetableRow*>> byOwner;
    for (const data::TimetableRow& row : rows)
        byOwner[ownerOf(view.kind, row)].push_back(&row);
    // Counts the picker entries that own saved rows. Without the comparison after the loop, rows
    // whose owner is missing from the picker would go unnoticed, since the loop visits just the
    // owners on offer.
    std::size_t visited = 0;
    for (int i = 0; i < picker->count(); ++i) {
        // Changing the current line makes the grid show that entity, so the cells and the column
        // count have to be read afterwards.
        picker->setCurrentRow(i);
        const QString owner = window->rows()[std::size_t(i)].key;
        const auto saved = byOwner.find(owner);
        std::set<std::pair<int, int>> filled;
        if (saved != byOwner.end()) {
            ++visited;
            for (const data::TimetableRow* row : saved->second) {
                // A set, so two rows saved for the same day and period count as one filled cell.
                filled.insert({row->day, row->period});
                // Column 0 is taken by the day names, so a lesson in period 8 needs at least 9
                // columns.
                ASSERT_LT(row->period, grid->model()->columnCount()) << owner.toStdString();
                const QString shown = cellAt(grid, row->day, row->period);
                // Looks for pieces within the text instead of comparing the whole, so a cell may
                // hold further text, such as that of another row at the same day and period.
                for (const QString& piece : expectedPieces(view.kind, *row, teachers))
                    EXPECT_TRUE(shown.contains(piece))
                        << owner.toStdString() << " day " << row->day << " period " << row->period << ": "
                        << piece.toStdString() << " not in " << shown.toStdString();
            }
        }
        // The reverse check: a cell has text exactly when a row was saved for it. An entity
        // without saved rows leaves the set empty, so its whole week must be blank.
        for (int day = 1; day <= 5; ++day)
            for (int period = 1; period < grid->model()->columnCount(); ++period)
                EXPECT_EQ(cellAt(grid, day, period).isEmpty(), !filled.count({day, period}))
                    << owner.toStdString() << " day " << day << " period " << period;
    }
    EXPECT_EQ(visited, byOwner.size());
    program.click(QString::fromUtf8(view.name), QStringLiteral("close"));
    EXPECT_FALSE(program.shown(QString::fromUtf8(view.name)));
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
}

} // namespace

TEST(TimetableViews, EverySavedRowAppearsInItsViewAtItsDayAndPeriod)
{
    // One program serves the three views, because the helper closes each and confirms that the
    // main menu is back.
    ArrangedProgram arranged;
    for (const ViewCase& view : viewCases)
        expectEverySavedRowShown(arranged.program, view, savedRows(view.kind, arranged.school),
                                 arranged.school.teachers);
}

TEST(TimetableViews, AWeekArrangedByTheArrangingCommandsIsShownWhole)
{
    RunningProgram program;
    sample::fillSchool(program.db(), {.classes = 36});
    {
        // The week lives in this inner block alone, so what is compared later comes from the
        // database and not from the arranger's memory. Double periods are placed before single
        // ones, and a fixed clock is handed to both stages.
        auto week = arranging::allocateWeek(program.db(), 8);
        arranging::startNewTimetable(*week, program.db());
        const arranging::Clock clock = arranging::Clock::fixed(17, {0.3, 0.8, 0.6});
        arranging::doubles::runDoublePeriodStage(*week, program.db(), clock);
        arranging::singles::runSinglePeriodStage(*week, program.db(), clock);
    }
    const std::vector<data::TimetableRow> byClass = data::readTimetable(program.db(), data::TimetableTable::ByClass);
    // Requires more than 36 * 30 = 1080 rows. An empty timetable would pass the helper's checks,
    // with no owners to visit and blank cells throughout, so this keeps the test from succeeding
    // on nothing.
    ASSERT_GT(byClass.size(), 36u * 30u);
    program.logIn();
    const std::vector<data::Teacher> teachers = data::readTeachers(program.db());
    for (const ViewCase& view : viewCases)
        expectEverySavedRowShown(program, view, data::readTimetable(program.db(), views::savedTable(view.kind)),
                                 teachers);
}

TEST(TimetableViews, HeadedWithTheSchoolTermAndPeriodTimes)
{
    ArrangedProgram arranged(6);
    data::writePeriodsPerDay(arranged.program.db(), 6);
    views::TimetableView* window = arranged.open(viewCases[0]);
    ASSERT_TRUE(window);
    // Looks the label up and reads it at each call, so the title can be asked for again after the
    // pick changes.
    const auto text = [&](const char* name) { return child<QLabel>(window, QString::fromUtf8(name))->text(); };
    EXPECT_EQ(text("heading"), QStringLiteral("โรงเรียนบ้านริมธารวิทยาคมเฉลิมพระเกียรติ  อ.เมืองขอนแก่น  จ.ขอนแก่น"));
    EXPECT_EQ(text("term"), QStringLiteral("ภาคเรียนที่ 2  ปีการศึกษา 2569"));
    // Nothing has been picked by the test yet: the view opens on its first entity.
    EXPECT_EQ(text("title"), QStringLiteral("ตารางเรียน  ชั้น 1/01"));
    EXPECT_FALSE(child<QLabel>(window, QStringLiteral("notice"))->isVisible());

    auto* grid = child<QTableView>(window, QStringLiteral("grid"));
    const auto head = [&](int column) { return grid->model()->index(0, column).data().toString(); };
    EXPECT_EQ(head(0), QStringLiteral("คาบที่"));
    EXPECT_EQ(head(1), QStringLiteral("1\n8.30 - 9.20"));
    EXPECT_EQ(grid->model()->index(5, 0).data().toString(), QStringLiteral("ศุกร์"));
    // Six periods a day, but the first class has lessons up to period 8 in the saved week.
    EXPECT_EQ(grid->model()->columnCount(), 1 + 8);
    EXPECT_EQ(grid->rowSpan(1, 4), 5); // the lunch break down the week, as one cell

    auto* picker = child<QListWidget>(window, QStringLiteral("picker"));
    picker->setCurrentRow(1);
    EXPECT_EQ(text("title"), QStringLiteral("ตารางเรียน  ชั้น 2/01"));
    // The width follows the picked class: this one needs 10 periods plus the day column, where the
    // previous one had 8.
    ASSERT_EQ(grid->model()->columnCount(), 1 + 10);
    EXPECT_EQ(head(9), QStringLiteral("9\n15.10 - 16.00"));
    // Period 9 still carries its times, while period 10 is headed by its number alone.
    EXPECT_EQ(head(10), QStringLiteral("10"));
}

TEST(TimetableViews, ShowTheLengthOfDayTheLaunchDialogTookFromWhatWasTyped)
{
    // The dialog stores the box's text as typed; the first class has lessons up to period 5 alone.
    RunningProgram program;
    ArrangedSchool(6, 5).writeTo(program.db());
    program.logIn();
    // The number at the start of the text counts, a leading space is skipped and what follows is
    // ignored. Halves go to the even neighbour, so 6.5 gives 6 but 7.5 gives 8. Each length
    // exceeds the 5 periods in use, so the lessons cannot widen the grid and hide a wrong setting.
    const struct {
        const char* typed;
        int periods;
    } cases[] = {{"6abc", 6}, {"6.5", 6}, {"7.5 คาบ", 8}, {" 9", 9}, {"8", 8}};
    for (const auto& [typed, periods] : cases) {
        SCOPED_TRACE(typed);
        MessageScript script;
        program.click(QStringLiteral("main"), QStringLiteral("Command6"));
        program.type(QStringLiteral("Form4"), QStringLiteral("Text3"), QString::fromUtf8(typed));
        program.click(QStringLiteral("Form4"), QStringLiteral("Command1"));
        auto* screen = static_cast<arranging::ArrangingWindow*>(program.shown(QStringLiteral("creattable")));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->settings().periodsPerDay, periods);
        // The view is opened from the main menu, so the arranging screen is closed and the menu
        // brought back first. The screen pointer is not used after this.
        screen->closeWindow();
        program.shell().showMainMenu();
        settle();

        views::TimetableView* window = ArrangedProgram::openIn(program, viewCases[0]);
        ASSERT_TRUE(window);
        EXPECT_EQ(child<QTableView>(window, QStringLiteral("grid"))->model()->columnCount(), 1 + periods);
        program.click(QStringLiteral("fTableroom"), QStringLiteral("close"));
    }
}

TEST(TimetableViews, KeysAreTheFilesOwnLettersOfOtherScriptsKeepTheirCase)
{
    // To the file "ÄT1" and "äT1" are two teachers (likewise the rooms and classes), while "Ät1" is "ÄT1": it
    // folds the letter case of ASCII letters alone.
    RunningProgram program;
    program.nameSchool();
    data::Database& db = program.db();
    db.exec(QStringLiteral("insert into teacher (idtea, nametea) values ('ÄT1', 'ครูเอก'), ('äT1', 'ครูบุญ')"));
    db.exec(
        QStringLiteral("insert into lab (idLAB, namelab, Type) values ('ÖR1', 'ห้องเอก', '1'), ('öR1', 'ห้องบุญ', '1')"));
    db.exec(QStringLiteral("insert into class values ('ÜA', 'ทั่วไป', 'ไม่มี', '-'), ('üA', 'ทั่วไป', 'ไม่มี', '-')"));
    // The same three rows go into the three tables, so each view has the same week to show. The
    // third row spells its keys with the other ASCII case, and so belongs to the first entity in
    // each view, on day 2, period 1.
    for (const char* table : {"tableroom", "tableteacher", "tablelab"})
        db.exec(QStringLiteral("insert into %1 (hong, teacher, Sub, lab, day, kab) values"
                               " ('ÜA', 'ÄT1', 'ว21101', 'ÖR1', 1, 1), ('üA', 'äT1', 'ค21101', 'öR1', 1, 2),"
                               " ('Üa', 'Ät1', 'ส21101', 'Ör1', 2, 1)")
                    .arg(QString::fromUtf8(table)));
    program.logIn();

    const struct {
        ViewCase view;
        QStringList captions;
        QStringList first, second; // pieces of the first entity's lessons, of the second's
    } cases[] = {
        {viewCases[0], {"ÜA", "üA"}, {"ว21101", "ครูเอก", "ส21101"}, {"ค21101", "ครูบุญ"}},
        {viewCases[1], {"ÄT1  ครูเอก", "äT1  ครูบุญ"}, {"ว21101", "ÜA", "ส21101", "Üa"}, {"ค21101", "üA"}},
        {viewCases[2], {"ÖR1  ห้องเอก", "öR1  ห้องบุญ"}, {"ว21101", "ครูเอก", "ส21101"}, {"ค21101", "ครูบุญ"}},
    };
    for (const auto& [view, captions, first, second] : cases) {
        SCOPED_TRACE(view.name);
        views::TimetableView* window = ArrangedProgram::openIn(program, view);
        ASSERT_TRUE(window);
        auto* picker = child<QListWidget>(window, QStringLiteral("picker"));
        auto* grid = child<QTableView>(window, QStringLiteral("grid"));
        QStringList shown;
        for (int i = 0; i < picker->count(); ++i)
            shown << picker->item(i)->text();
        EXPECT_EQ(shown, captions);

        // Picks an entity and flattens its filled cells into one string, each led by day.period,
        // such as "2.1 " for day 2, period 1. simplified() turns line breaks within a cell into
        // single spaces.
        const auto week = [&](int entity) {
            picker->setCurrentRow(entity);
            QStringList cells;
            for (int day = 1; day <= 5; ++day)
                for (int period = 1; period < grid->model()->columnCount(); ++period)
                    if (const QString cell = cellAt(grid, day, period); !cell.isEmpty())
                        cells << QStringLiteral("%1.%2 ").arg(day).arg(period) + cell.simplified();
            return cells.join(QStringLiteral(" | "));
        };
        // Each call moves the pick before reading, so the first week is captured in full before
        // the second replaces it in the grid.
        const QString firstWeek = week(0), secondWeek = week(1);
        for (const QString& piece : first) {
            EXPECT_TRUE(firstWeek.contains(piece)) << piece.toStdString() << " not in " << firstWeek.toStdString();
            // Presence alone would also hold if the two entities were merged into one, so each
            // week must lack the other's pieces as well.
            EXPECT_FALSE(secondWeek.contains(piece)) << piece.toStdString() << " in " << secondWeek.toStdString();
        }
        for (const QString& piece : second) {
            EXPECT_TRUE(secondWeek.contains(piece)) << piece.toStdString() << " not in " << secondWeek.toStdString();
            EXPECT_FALSE(firstWeek.contains(piece)) << piece.toStdString() << " in " << firstWeek.toStdString();
        }
        program.click(QString::fromUtf8(view.name), QStringLiteral("close"));
    }
}

TEST(TimetableViews, WithoutASavedTimetableTheWeekIsEmpty)
{
    ArrangedProgram arranged(6);
    for (const char* table : {"tableroom", "tableteacher", "tablelab"})
        arranged.program.db().exec(QStringLiteral("delete from %1").arg(QString::fromUtf8(table)));
    for (const ViewCase& view : viewCases) {
        SCOPED_TRACE(view.name);
        views::TimetableView* window = arranged.open(view);
        ASSERT_TRUE(window);
        auto* notice = child<QLabel>(window, QStringLiteral("notice"));
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text(), QStringLiteral("ยังไม่ได้จัดตาราง"));
        // The entities are still listed, as just the saved timetables were deleted.
        EXPECT_GT(child<QListWidget>(window, QStringLiteral("picker"))->count(), 0);
        auto* grid = child<QTableView>(window, QStringLiteral("grid"));
        // With no lessons to widen it, the grid has eight periods beside the day column.
        EXPECT_EQ(grid->model()->columnCount(), 1 + 8);
        for (int day = 1; day <= 5; ++day)
            for (int period = 1; period <= 8; ++period)
                EXPECT_TRUE(cellAt(grid, day, period).isEmpty());
        arranged.program.click(QString::fromUtf8(view.name), QStringLiteral("close"));
    }
}

TEST(TimetableViews, EachOpeningShowsTheTimetableAsLastSaved)
{
    ArrangedProgram arranged(6);
    const ViewCase& teachers = viewCases[1];
    views::TimetableView* window = arranged.open(teachers);
    ASSERT_TRUE(window);
    auto* picker = child<QListWidget>(window, QStringLiteral("picker"));
    picker->setCurrentRow(2);
    // The key is copied, so it can be compared after the view has been closed and opened again.
    const QString picked = window->rows()[2].key;
    arranged.program.click(QString::fromUtf8(teachers.name), QStringLiteral("close"));

    // The values follow the table's column order: class, teacher, subject, room, day, period. Just
    // the subject has real text here, so the cell is expected to equal it exactly.
    arranged.program.db().exec(QStringLiteral("insert into tableteacher values ('-', ?, 'ประชุมผู้ปกครอง', '-', 3, 4)"),
                               {picked});
    window = arranged.open(teachers);
    ASSERT_TRUE(window);
    // The picker was fetched at the first opening, so this relies on the view's widgets outliving
    // its closing.
    EXPECT_EQ(window->rows()[std::size_t(picker->currentRow())].key, picked); // the pick stays
    EXPECT_EQ(cellAt(child<QTableView>(window, QStringLiteral("grid")), 3, 4), QStringLiteral("ประชุมผู้ปกครอง"));
    // The report table counts from 0: [2] is the third teacher, the one picked, and week[2][3] is
    // day 3, period 4.
    EXPECT_EQ(data::readReportTable(arranged.program.db(), data::ReportTable::ByTeacher)[2].week[2][3][0],
              QStringLiteral("ประชุมผู้ปกครอง"));
}

TEST(TimetableViews, ReportOpensThePrintDialogAndClosingItReturnsToTheView)
{
    ArrangedProgram arranged(6);
    for (const ViewCase& view : viewCases) {
        SCOPED_TRACE(view.name);
        views::TimetableView* window = arranged.open(view);
        ASSERT_TRUE(window);
        arranged.program.click(QString::fromUtf8(view.name), QStringLiteral("report"));
        QWidget* dialog = arranged.program.shown(QStringLiteral("Form6"));
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isModal());
        auto* list = child<QListWidget>(dialog, QStringLiteral("list"));
        ASSERT_EQ(list->count(), int(window->rows().size()));
        EXPECT_EQ(list->item(0)->text(), child<QListWidget>(window, QStringLiteral("picker"))->item(0)->text());
        arranged.program.click(QStringLiteral("Form6"), QStringLiteral("close"));
        EXPECT_FALSE(arranged.program.shown(QStringLiteral("Form6")));
        // Closing the dialog must lead back to the view and not on to the main menu, which stays
        // hidden until the view itself is closed.
        EXPECT_TRUE(arranged.program.shown(QString::fromUtf8(view.name)));
        EXPECT_FALSE(arranged.program.shown(QStringLiteral("main")));
        arranged.program.click(QString::fromUtf8(view.name), QStringLiteral("close"));
    }
}

TEST(TimetableViews, PrintShowsTheViewAsItIsOnALandscapePage)
{
    ArrangedProgram arranged(6);
    views::TimetableView* window = arranged.open(viewCases[0]);
    ASSERT_TRUE(window);
    arranged.program.click(QStringLiteral("fTableroom"), QStringLiteral("print"));
    // qobject_cast gives null for a window of another class as well as for none, so the assertion
    // below covers both.
    auto* preview = qobject_cast<reports::Preview*>(visibleWindow(QStringLiteral("reportPreview")));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->report().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(preview->report().pageCount(), 1);
    EXPECT_TRUE(window->isVisible());
    preview->close();
}

TEST(TimetableViews, AFailedRebuildIsShownAndPrintingWaitsForATableBuilt)
{
    ArrangedProgram arranged(6);
    arranged.program.db().failStatement(8); // the third row of the class table
    // Set up before the view opens, since the message appears during the opening.
    MessageScript script;
    views::TimetableView* window = arranged.open(viewCases[0]);
    // Switches the failure off again before the checks, which run statements of their own, and
    // before the second opening, which has to succeed.
    arranged.program.db().failStatement(0);
    ASSERT_TRUE(window);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("ผิดพลาด"));
    EXPECT_FALSE(child<QPushButton>(window, QStringLiteral("print"))->isEnabled());
    EXPECT_FALSE(child<QPushButton>(window, QStringLiteral("report"))->isEnabled());
    // The failure strikes at the third row, yet the two before it must not remain: a rebuild
    // leaves either the complete table or none of it.
    EXPECT_TRUE(data::readReportTable(arranged.program.db(), data::ReportTable::ByClass).empty());

    arranged.program.click(QStringLiteral("fTableroom"), QStringLiteral("close"));
    // Opening the view again repeats the rebuild, this time to the end, which enables printing and
    // leaves one entry for each of the 6 classes.
    window = arranged.open(viewCases[0]);
    EXPECT_TRUE(child<QPushButton>(window, QStringLiteral("print"))->isEnabled());
    EXPECT_EQ(data::readReportTable(arranged.program.db(), data::ReportTable::ByClass).size(), 6u);
}
