/*
 * The tests drive the arranging screen from outside: the fixture opens it with a new or a
 * continued timetable, presses the panel's buttons by object name, and compares the messages
 * shown, the week in memory and the rows in the database. The arranging steps change only the week
 * in memory, so a test presses Command29, the plain save, or confirms GradientButton1 before it
 * judges the file. GradientButton2 runs the full arrangement and Command26 tries again with what
 * is left. Answers to messages have to be queued in the MessageScript before the press that raises
 * them.
 */
#include "arranging/arrangement.h"
#include "arranging/screen/arrangingwindow.h"
#include "arranging/screen/developerpanel.h"
#include "arranging/screen/timetablegrid.h"
#include "data/records.h"
#include "data/settings.h"
#include "data/worktables.h"

#include "arranging/editing/editedschool.h"
#include "arranging/editing/lessons.h"

#include "sampleschool/sampleschool.h"
#include "smallschool.h"
#include "support/arrangingscreen.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testing_support;
using arranging::ArrangingWindow;
using arranging::DeveloperPanel;
using arranging::Side;

namespace {

// The screen is looked up by this exact text, so the spelling must stay as it is.
const QString screenName = QStringLiteral("creattable");

/// Every saved row of the three timetable tables, as text, in their order.
QStringList savedRows(data::Database& db)
{
    QStringList rows;
    // The table's number leads each text, so a row that turns up in another table counts as a
    // difference. Comparing two results also compares the order of the rows, not only their
    // content.
    for (auto table : {data::TimetableTable::ByClass, data::TimetableTable::ByTeacher, data::TimetableTable::ByRoom})
        for (const data::TimetableRow& r : data::readTimetable(db, table))
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                        .arg(int(table))
                        .arg(r.classKey, r.teacher, r.subject, r.room)
                        .arg(r.day)
                        .arg(r.period);
    return rows;
}

/// The saved class rows of split classes: those holding both halves, and those holding one alone.
std::pair<int, int> savedHalves(data::Database& db)
{
    int pairs = 0, alone = 0;
    for (const data::TimetableRow& r : data::readTimetable(db, data::TimetableTable::ByClass)) {
        // The saved row of a split lesson has a teacher text that opens with a parenthesis; every
        // other row is passed over.
        if (!r.teacher.startsWith(QStringLiteral("(")))
            continue;
        // A comma in that text means both halves share the row. Without one the row holds a single
        // half.
        ++(r.teacher.contains(QLatin1Char(',')) ? pairs : alone);
    }
    return {pairs, alone};
}

/// The periods the halves' work tables want, and those they still have to place.
std::pair<int, int> halfPeriods(data::Database& db)
{
    // The pattern '%/01_' wants exactly one more character after "/01": '1/01ก' matches, the whole
    // class '1/01' does not. Only halves of classes numbered 01 are therefore counted.
    int wanted = 0, left = 0;
    const data::Rows rows = db.select(QStringLiteral("select s.hweek from kabforuse k join subject s on s.idsubject = "
                                                     "k.sub where k.ac = 0 and k.hong like '%/01_'"));
    for (const data::Row& r : rows)
        wanted += r[0].toInt();
    // Each leftover is held at zero or above, so a negative row could not cancel out periods that
    // another assignment still lacks.
    for (auto table : {data::LeftoverTable::GroupA, data::LeftoverTable::GroupB})
        for (const data::Leftover& row : data::readLeftovers(db, table))
            left += std::max(0, row.periods);
    return {wanted, left};
}

int occupiedCells(const arranging::Arrangement& week)
{
    // One lesson is counted once on every side where it fills a cell, so the sum is not a number
    // of lessons. It serves for comparisons: zero means empty on all sides, and a larger sum means
    // more cells filled. The loop runs to maxPeriods, not to the length of the opened day, so a
    // stray cell beyond the day would count too.
    int cells = 0;
    for (Side side : {Side::Class, Side::Teacher, Side::Room})
        for (int entity = 0; entity < week.count(side); ++entity)
            for (int day = 1; day <= arranging::dayCount; ++day)
                for (int period = 1; period <= arranging::maxPeriods; ++period)
                    cells += !week.isFree(side, entity, {day, period});
    return cells;
}

// GoogleTest builds a new fixture for each test, so no school, window or week carries over from
// one test to the next. Within a test, the helpers that look up widgets start from `screen` and
// need open() to have succeeded first.
class DeveloperPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.nameSchool();
        // The clock is fixed before any test opens the screen, so that a run does not depend on
        // the real time.
        static_cast<ArrangingWindow*>(program.window(screenName))->setClock(arranging::Clock::fixed(17, {0.3, 0.8}));
    }

    // Tests assert on the returned pointer, because the helpers then use the member without
    // checking it. Loops in the tests that stop at period 8 rely on the default day length used
    // here.
    ArrangingWindow* open(bool newTimetable, int periods = 8)
    {
        screen = openArrangingScreen(program, newTimetable, periods);
        return screen;
    }
    void leave()
    {
        // The Yes for leaving is given by a script of its own, which ends with this method.
        MessageScript script;
        script.answer(Answer::Yes);
        program.click(screenName, QStringLiteral("GradientButton3"));
        // The pointer is cleared because the screen has been left; open() sets it again.
        screen = nullptr;
    }
    /// The small school with more periods than class 1/03 has in a week: some always stay left.
    void fillOverfullSchool()
    {
        // With eight periods a day, five days hold 40, so at least 5 of the 45 periods asked for
        // below can never be placed. Tests use this to get a leftover that no amount of arranging
        // removes.
        fillSmallSchool(program.db());
        program.db().exec(QStringLiteral("insert into subject (idsubject, name_sub, hweek, help, stype) values"
                                         " ('S9', 'ชุมนุม', 45, 1, 3)"));
        program.db().exec(QStringLiteral("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values"
                                         " ('T03', '1/03', 'S9', 'ไม่จอง', 0, 0, 0)"));
    }
    // The panel is found by object name each time and not kept, so the helper follows whichever
    // screen open() last returned.
    DeveloperPanel* panel() { return child<DeveloperPanel>(screen, QStringLiteral("Frame2")); }
    QPushButton* button(const char* name) { return child<QPushButton>(screen, QString::fromUtf8(name)); }
    /// Presses a button of the panel, shown or hidden, as its click does.
    void press(const char* name)
    {
        // click() works on a hidden button as well but does nothing on a disabled one. When the
        // name finds no button, only settle() runs.
        if (QPushButton* b = button(name))
            b->click();
        settle();
    }
    QAction* item(const char* name)
    {
        auto* menu = child<QMenu>(screen, QStringLiteral("cani"));
        return menu ? menu->findChild<QAction*>(QString::fromUtf8(name)) : nullptr;
    }
    // The check reads the database and not the week in memory. After steps that store nothing it
    // tells about the earlier save, so a save has to come first.
    QStringList faults() { return sample::timetableFaults(program.db()); }

    RunningProgram program;
    // Set by open() and null before it and after leave().
    ArrangingWindow* screen = nullptr;
};

} // namespace

TEST_F(DeveloperPanelTest, TheFullArrangementPlacesASplitSchoolWithItsHalvesSideBySide)
{
    sample::fillSchool(program.db(), {.classes = 36, .split = true});
    MessageScript script;
    ASSERT_TRUE(open(true));
    // Opening a new timetable raises a warning of its own. Dropping it here lets the next check
    // count the arrangement's messages alone.
    script.clear();

    press("GradientButton2");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "ลงข้อมูลได้ครบแล้ว ท่านสามารถคลิกขวาที่คาบว่างเพื่อสลับคาบได้อีก");
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
    // The panel itself is still hidden, so isVisible() would be false for each of its buttons.
    // isVisibleTo(panel()) asks whether the button would show if the panel did.
    EXPECT_FALSE(button("Command26")->isVisibleTo(panel()));
    EXPECT_TRUE(panel()->timetableArranged());

    // The confirming question comes up during the click, so its answer must be queued beforehand.
    script.answer(Answer::Yes);
    press("GradientButton1");
    EXPECT_EQ(script.texts().last(), "บันทึกตารางสอนเรียบร้อยแล้ว");
    EXPECT_EQ(faults(), QStringList());
    // The share over the whole school may fall slightly short of one, while the halves below must
    // be placed without exception.
    EXPECT_GT(sample::placedPeriods(program.db()).share(), 0.99);
    // `wanted` adds up the periods of both halves. If each half of a class wants 2, the sum is 4,
    // and when the halves stand side by side 4 / 2 = 2 rows hold them all, with no row for a lone
    // half.
    const auto [wanted, left] = halfPeriods(program.db());
    EXPECT_EQ(left, 0);
    EXPECT_EQ(savedHalves(program.db()), std::pair(wanted / 2, 0)); // every period holds both halves

    // Continued, the week saves again as it was.
    const QStringList saved = savedRows(program.db());
    leave();
    // Opening with false continues the saved timetable, so the save that follows writes back what
    // was just read. Any loss in reading or writing shows up as a changed row.
    ASSERT_TRUE(open(false));
    press("Command29");
    EXPECT_EQ(savedRows(program.db()), saved);
    EXPECT_EQ(child<QLabel>(screen, QStringLiteral("panel1"))->text(), "บันทึก!");

    // A second arrangement of the arranged week is as sound as the first.
    script.clear();
    press("GradientButton2");
    EXPECT_EQ(script.texts(), QStringList{"ลงข้อมูลได้ครบแล้ว ท่านสามารถคลิกขวาที่คาบว่างเพื่อสลับคาบได้อีก"});
    script.answer(Answer::Yes);
    press("GradientButton1");
    EXPECT_EQ(faults(), QStringList());
    EXPECT_GT(sample::placedPeriods(program.db()).share(), 0.99);
    EXPECT_EQ(halfPeriods(program.db()).second, 0);
    EXPECT_EQ(savedHalves(program.db()), std::pair(wanted / 2, 0));

    // The picture is taken only when the variable is set, and the result of the test does not
    // depend on it. save() does not create the directory.
    const QString shots = qEnvironmentVariable("KALVORA_SCREENSHOTS");
    if (!shots.isEmpty()) {
        // The panel is hidden until Co2 toggles it, so it has to be opened before the grab.
        button("Co2")->click();
        screen->grab().save(QDir(shots).filePath(QStringLiteral("developerpanel.png")));
    }
}

TEST_F(DeveloperPanelTest, ASplitPairSavedAndContinuedLeavesEverySideWhenRemovedFromAnyGrid)
{
    sample::fillSchool(program.db(), {.classes = 36, .split = true});
    MessageScript script;
    ASSERT_TRUE(open(true));
    press("GradientButton2");
    script.answer(Answer::Yes);
    press("GradientButton1");
    ASSERT_EQ(script.texts().last(), "บันทึกตารางสอนเรียบร้อยแล้ว");
    leave();
    // The week is reopened from the file, so the pairs removed below were rebuilt from saved rows
    // and are not the ones the arrangement left in memory.
    ASSERT_TRUE(open(false));
    arranging::Arrangement& week = *screen->week();

    // The cells of every side at the slot that name the class, bare or with a half's mark.
    const auto cellsOf = [&](int classIndex, arranging::Slot slot) {
        // The class cell always comes first in the result. Teacher and room cells are matched by
        // the whole first part: for class 1/01 that is "1/01", "1/01(ก)" or "1/01(ข)", so a key
        // that merely begins alike is not taken.
        const QString& key = week.key(Side::Class, classIndex);
        std::vector<std::pair<Side, int>> cells{{Side::Class, classIndex}};
        for (Side side : {Side::Teacher, Side::Room})
            for (int entity = 0; entity < week.count(side); ++entity)
                if (const QString first = week.cell(side, entity, slot).parts().first;
                    first == key || first == key + "(ก)" || first == key + "(ข)")
                    cells.emplace_back(side, entity);
        return cells;
    };
    // The pairs as the saved rows gave them back, each with its halves' teacher and room cells.
    std::vector<std::pair<int, arranging::Slot>> pairs;
    // Periods run to 8 because open() was called with its default. Split cells that are entries
    // are left out, as only arranged lessons are to be removed.
    for (int classIndex = 0; classIndex < week.count(Side::Class); ++classIndex)
        for (int day = 1; day <= arranging::dayCount; ++day)
            for (int period = 1; period <= 8; ++period)
                if (const arranging::Cell& cell = week.cell(Side::Class, classIndex, {day, period});
                    cell.isSplit() && !cell.isEntry())
                    pairs.emplace_back(classIndex, arranging::Slot{day, period});
    ASSERT_FALSE(pairs.empty());

    // Every pass removes one pair through a different grid, and all passes work on the same week.
    // A later pass therefore has to find its pair among those the earlier ones left.
    for (const Side grid : {Side::Class, Side::Teacher, Side::Room}) {
        // The first pair left that has a cell in that grid.
        std::vector<std::pair<Side, int>> cells;
        arranging::Slot slot;
        // A pair removed in an earlier pass is no longer split and is skipped. For the class grid
        // the first remaining pair fits at once; for rooms the walk goes on until a half has a
        // room cell. If none fits, `cells` keeps the last pair tried and the check below the loop
        // stops the test.
        for (const auto& [classIndex, at] : pairs)
            if (week.cell(Side::Class, classIndex, at).isSplit()) {
                cells = cellsOf(classIndex, at);
                slot = at;
                if (std::any_of(cells.begin(), cells.end(), [&](const auto& c) { return c.first == grid; }))
                    break;
            }
        const auto pressed = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.first == grid; });
        ASSERT_NE(pressed, cells.end()) << int(grid);
        // Two teacher cells prove that both halves were found before the removal. With fewer, the
        // later check for free cells could pass while one half still stood.
        ASSERT_EQ(std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c.first == Side::Teacher; }), 2)
            << int(grid);
        arranging::TimetableGrid* view = grid == Side::Class     ? screen->classGrid()
                                         : grid == Side::Teacher ? screen->teacherGrid()
                                                                 : screen->roomGrid();
        // The menu opens on the found cell of that grid: `second` is the class, teacher or room
        // index, depending on the pass.
        QMenu* menu = openCellMenu(screen, view, pressed->second, slot);
        ASSERT_TRUE(menu) << int(grid);
        script.answer(Answer::Ok);
        menu->findChild<QAction*>(QStringLiteral("del"))->trigger();
        menu->hide();
        // The cells were collected before the removal, so this covers the other half and the other
        // sides as well as the cell that was pressed.
        for (const auto& [side, entity] : cells)
            EXPECT_TRUE(week.isFree(side, entity, slot)) << int(grid) << " " << int(side) << " " << entity;
        // No save is pressed before this check: the removal by hand has to store the week itself.
        EXPECT_EQ(faults(), QStringList()) << int(grid);
        // The file holds the week as it stands.
        const data::SavedTimetable rows = arranging::timetableRows(week);
        // The array is indexed by the table's number below, so its order must stay class, teacher,
        // room, as in data::TimetableTable.
        const std::vector<data::TimetableRow>* wanted[] = {&rows.byClass, &rows.byTeacher, &rows.byRoom};
        for (auto table :
             {data::TimetableTable::ByClass, data::TimetableTable::ByTeacher, data::TimetableTable::ByRoom})
            EXPECT_EQ(testing_support::rowTexts(data::readTimetable(program.db(), table)),
                      testing_support::rowTexts(*wanted[int(table)]))
                << int(grid);
    }
}

TEST_F(DeveloperPanelTest, AHandEditAfterStepsThatStoreNothingLeavesTheFileHoldingTheWholeWeek)
{
    // Each run of steps changes the week without storing it; one hand edit follows.
    const struct {
        // The first three runs leave lessons in the week, one of which can be deleted. The last
        // run empties the week with Command1 and puts back only activities with Command3, so there
        // is no lesson to delete and a free cell is edited.
        std::vector<const char*> steps;
        const char* edit; // "del" on the first lesson of the first class, "diret" on its first free cell
    } cases[] = {
        {{"GradientButton2"}, "del"},
        {{"Command2"}, "del"},
        {{"Command2", "Command7", "Command33"}, "del"},
        {{"Command1", "Command3"}, "diret"},
    };
    // The school is filled once for all cases; each case starts over by opening a new timetable.
    sample::fillSchool(program.db(), {.classes = 6});
    for (const auto& c : cases) {
        const std::string name = c.steps.front() + std::string(" ") + c.edit;
        MessageScript script;
        ASSERT_TRUE(open(true)) << name;
        // Command29 is deliberately absent here: the file must still lag behind the week when the
        // hand edit comes.
        for (const char* step : c.steps)
            press(step);
        arranging::Arrangement& week = *screen->week();
        std::optional<arranging::Slot> at;
        // Both loop conditions test `at`, so the search ends at the first match: the earliest day,
        // and on it the earliest period.
        for (int day = 1; day <= arranging::dayCount && !at; ++day)
            for (int period = 1; period <= 8 && !at; ++period)
                if (std::string_view(c.edit) == "del"
                        ? bool(arranging::editing::classCellLesson(week, 0, {day, period}))
                        : week.isFree(Side::Class, 0, {day, period}))
                    at = arranging::Slot{day, period};
        ASSERT_TRUE(at) << name;
        script.clear();
        // An Ok and a text are both queued, so the same lines serve either kind of edit.
        script.answer(Answer::Ok);
        script.type(QStringLiteral("ทัศนศึกษา"));
        ASSERT_TRUE(takeCellMenuItem(screen, 0, *at, QString::fromUtf8(c.edit))) << name;
        // Two truth values are compared: after "del" the cell has to be free, after "diret" it has
        // to be filled.
        ASSERT_EQ(week.isFree(Side::Class, 0, *at), std::string_view(c.edit) == "del") << name;
        EXPECT_EQ(faults(), QStringList()) << name;
        // The whole week is compared with the file, not just the edited cell. An edit that stored
        // only its own change would leave out the steps before it and show up here.
        EXPECT_EQ(testing_support::disagreements(week, program.db()).join('\n').toStdString(), "") << name;
        leave();
    }
}

TEST_F(DeveloperPanelTest, EveryStageRunsOnACrowdedWeekWithAllSidesAgreeing)
{
    // Seven periods a day are too few for the lower grades, so every stage finds lessons left to place.
    sample::fillSchool(program.db(), {.classes = 36, .split = true});
    MessageScript script;
    ASSERT_TRUE(open(true, 7));
    // The order matters: halves go first, then doubles, then singles, and each group works on the
    // week and the leftovers the one before it left behind.
    const char* steps[] = {
        "Command11", "Command13", "Command14", "Command15", "Command16", "Command17",              // the halves
        "Command2",  "Command19", "Command20", "Command18", "Command21", "Command22",              // the doubles
        "Command7",  "Command33", "Command8",  "Command9",  "Command10", "Command34", "Command40", // the singles
        "Command25", "Command31", "Command32", "Command23", "Command12", "Command24", "Command6",
        "Command38", "Command3",  "Command5",  "Command4",
    };
    for (const char* step : steps) {
        const quint64 before = screen->week()->revision();
        press(step);
        // Saving after every step lets faults() judge that step alone, so a failure names the
        // stage that caused it.
        press("Command29");
        EXPECT_EQ(faults(), QStringList()) << step;
        EXPECT_EQ(script.shown().size(), 1u) << step; // the new timetable's warning alone: no step complains
        // Command2 is the one step required to change the week. The others are held to leaving the
        // sides in agreement and raising no message.
        if (std::string_view(step) == "Command2") {
            EXPECT_GT(screen->week()->revision(), before) << step;
        }
    }
    const auto* tables = panel()->stageTables();
    ASSERT_TRUE(tables);
    EXPECT_FALSE(tables->leftovers.rows().empty()); // the retry left what the week could not hold
    // Command29 stores the leftovers together with the week, so the table in memory and the one in
    // the file must have the same number of rows.
    EXPECT_EQ(tables->leftovers.rows().size(), data::readLeftovers(program.db(), data::LeftoverTable::Unplaced).size());
    // This guards the setup: without halves to place, the first group of steps would have had no
    // work.
    EXPECT_GT(halfPeriods(program.db()).first, 0);

    // The leftover list shows what is still unplaced under its headings.
    auto* list = child<QTableView>(screen, QStringLiteral("MSFlexGrid1"));
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isVisibleTo(panel()));
    EXPECT_EQ(list->model()->headerData(4, Qt::Horizontal).toString(), "จำนวนคาบลงไม่ได้");
    // Rows whose periods have come down to zero stay in the leftover table but are not listed, so
    // only those above zero are counted.
    int leftRows = 0;
    for (const data::Leftover& row : tables->leftovers.rows())
        leftRows += row.periods > 0;
    EXPECT_EQ(list->model()->rowCount(), leftRows);

    // Building anew: an empty week whose assignments have every period to place, then its activities.
    press("Command1");
    EXPECT_EQ(occupiedCells(*screen->week()), 0);
    // An emptied week must also give every period back to its assignment. Otherwise the next
    // arrangement would take lessons as placed that stand nowhere.
    for (const arranging::Assignment& a : screen->week()->assignments())
        EXPECT_EQ(a.toPlace, a.periodsPerWeek);
    press("Command3");
    // Cells filled by Command3 alone. Command5 must raise the count, which shows that it adds to
    // the week without clearing it first.
    const int classActivities = occupiedCells(*screen->week());
    EXPECT_GT(classActivities, 0);
    press("Command5");
    EXPECT_GT(occupiedCells(*screen->week()), classActivities);
    press("Command29");
    EXPECT_EQ(faults(), QStringList());
}

TEST_F(DeveloperPanelTest, TheConfirmedSaveWaitsForTheArrangementAndForEveryLeftover)
{
    fillOverfullSchool();
    MessageScript script;
    ASSERT_TRUE(open(true));
    // These are the rows stored when the timetable was opened. Comparing with them later shows
    // that a refused save wrote nothing.
    const QStringList started = savedRows(program.db());
    script.clear();

    // Nothing has been arranged yet, so the save is turned down with one warning and asks no
    // question.
    press("GradientButton1");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "คุณยังไม่ได้Kalvora");
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);

    script.clear();
    press("GradientButton2");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "Kalvoraใหม่");
    // The list stands in parentheses because the preprocessor would otherwise take the commas
    // between its braces as separators of macro arguments.
    EXPECT_EQ(
        script.shown()[0].text.split(QLatin1Char('\n')),
        (QStringList{"ไม่สามารถลงข้อมูลได้ทั้งหมด", "1. สลับคาบโดยการศคลิกขวาที่คาบว่างในตารางเรียนนักเรียน", "1. คิกปุ่ม ลงใหม่อีกครั้ง"}));
    EXPECT_TRUE(button("Command26")->isVisibleTo(panel()));
    EXPECT_FALSE(panel()->isVisible());
    auto* list = child<QTableView>(screen, QStringLiteral("MSFlexGrid1"));
    ASSERT_TRUE(list);
    // Only S9 is left over, so the list has a single row; column 2 holds the subject.
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 2).data().toString(), "S9");
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "ห้องเรียน");

    script.clear();
    // The button is hidden by hand, so that finding it shown after the press proves the refused
    // save brought it back.
    button("Command26")->hide();
    press("GradientButton1");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text.split(QLatin1Char('\n')).size(), 4);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("ยังลงตารางได้ไม่หมด กรุณาปฏิบัติดังนี้\n")));
    // A lone Ok button means the user is told what to do and is not offered a save.
    EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::Ok);
    EXPECT_TRUE(button("Command26")->isVisibleTo(panel()));
    EXPECT_EQ(savedRows(program.db()), started);

    // Arranging again cannot place a lesson that already stands on every day.
    script.clear();
    press("Command26");
    EXPECT_EQ(script.texts(), QStringList{"ยังลงได้ไม่ครบ ทำซ้ำอีกครั้ง"});
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
    EXPECT_TRUE(button("Command26")->isVisibleTo(panel()));
    press("Command29");
    EXPECT_EQ(faults(), QStringList());
    EXPECT_EQ(data::readLeftovers(program.db(), data::LeftoverTable::Unplaced).size(),
              panel()->stageTables()->leftovers.rows().size());
}

TEST_F(DeveloperPanelTest, AllPlacedTheConfirmedSaveAsksFirstAndTheRearrangingHidesItself)
{
    fillSmallSchool(program.db());
    MessageScript script;
    ASSERT_TRUE(open(true));
    press("GradientButton2");
    // The script has not been cleared since opening, so the last text is checked, not the only
    // one.
    ASSERT_EQ(script.texts().last(), "ลงข้อมูลได้ครบแล้ว ท่านสามารถคลิกขวาที่คาบว่างเพื่อสลับคาบได้อีก");
    const QStringList started = savedRows(program.db());

    script.clear();
    // Answering No must leave the file as it was, although the week in memory is fully arranged.
    script.answer(Answer::No);
    press("GradientButton1");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(script.shown()[0].text.split(QLatin1Char('\n')),
              (QStringList{"คุณสามารถสลับคาบเรียนได้อีกด้วยสายตาตามความเหมาะสม", "คุณต้องการบันทึกตอนนี้หรือไม่"}));
    EXPECT_EQ(savedRows(program.db()), started);

    // A failed save stores nothing and may be tried again.
    script.clear();
    script.answer(Answer::Yes);
    // The failure strikes within the save. Unchanged rows afterwards show that the timetable is
    // stored as a whole or not at all.
    program.db().failStatement(3);
    press("GradientButton1");
    EXPECT_EQ(script.shown().back().title, "ผิดพลาด");
    EXPECT_EQ(savedRows(program.db()), started);
    // The earlier Yes was used up by the failed try, and the second try asks again.
    script.answer(Answer::Yes);
    press("GradientButton1");
    EXPECT_EQ(script.texts().last(), "บันทึกตารางสอนเรียบร้อยแล้ว");
    EXPECT_EQ(faults(), QStringList());
    EXPECT_NE(savedRows(program.db()), started);

    script.clear();
    // With everything placed the button is already hidden. It is shown by hand, so that its
    // absence afterwards is the work of the press.
    button("Command26")->show();
    press("Command26");
    EXPECT_EQ(script.texts(), QStringList{"ลงได้ครบเรียบร้อย แต่คุณยังสามารถสลับคาบด้วยมือได้ด้วยความเหมาะสม"});
    EXPECT_FALSE(button("Command26")->isVisibleTo(panel()));
}

namespace {

/// A day of four periods. Class 1/01 sits in activities but for Tuesday's periods 1 and 2 and Thursday's period
/// 1, which S2 (T2, two a week) and S3 (T3, one a week) fill, S3 at Tuesday 1, the only one where T3 is neither
/// on duty nor in a meeting. T1, on duty at the other two, could give its one period of S1 only at Tuesday 2,
/// and finds no place. Displacing S2 from there for S1 sends S2 to take Tuesday 1 from S3, and the two take it
/// in turns until the passes end with S3 left out.
void fillCrowdedClassSchool(data::Database& db)
{
    // The class has three free cells and wants four periods, 1 of S1, 2 of S2 and 1 of S3, so one
    // period is left whatever the order. "Union" is quoted because it is an SQL keyword.
    // Activities with an empty class concern teachers only and reach them through the rows of
    // subunion that repeat their name.
    const char* statements[] = {
        "insert into class values ('1/01', 'ทั่วไป', 'ไม่มี', '')",
        "insert into teacher (idtea, nametea) values ('T1', 'มาลี'), ('T2', 'ปิยะ'), ('T3', 'สมชาย')",
        "insert into subject (idsubject, name_sub, unit, hweek, help, stype) values"
        " ('S1', 'ศิลปะ', 0.5, 1, 1, 3), ('S2', 'ภาษาไทย', 1, 2, 1, 3), ('S3', 'ดนตรี', 0.5, 1, 1, 3)",
        "insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values"
        " ('T1', '1/01', 'S1', 'ไม่จอง', 0, 0, 0), ('T2', '1/01', 'S2', 'ไม่จอง', 0, 0, 0),"
        " ('T3', '1/01', 'S3', 'ไม่จอง', 0, 0, 0)",
        "insert into \"Union\" values ('ชุมนุม', '1/01', 'วันจันทร์', '1,2,3,4,5,6,7,8,9', 9),"
        " ('ลูกเสือ', '1/01', 'วันอังคาร', '3,4,5,6,7,8,9', 7), ('แนะแนว', '1/01', 'วันพุธ', '1,2,3,4,5,6,7,8,9', 9),"
        " ('จริยธรรม', '1/01', 'วันพฤหัสบดี', '2,3,4,5,6,7,8,9', 8),"
        " ('โฮมรูม', '1/01', 'วันศุกร์', '1,2,3,4,5,6,7,8,9', 9), ('เวรเช้า', '', 'วันอังคาร', '1', 1),"
        " ('เวรพฤหัส', '', 'วันพฤหัสบดี', '1', 1), ('ประชุม', '', 'วันอังคาร', '2', 1)",
        "insert into subunion values ('T1', 'เวรเช้า', 'ไม่จอง'), ('T1', 'เวรพฤหัส', 'ไม่จอง'),"
        " ('T3', 'เวรพฤหัส', 'ไม่จอง'), ('T3', 'ประชุม', 'ไม่จอง')",
    };
    for (const char* statement : statements)
        db.exec(QString::fromUtf8(statement));
    data::writeAcademicYear(db, {2567, 1});
}

} // namespace

TEST_F(DeveloperPanelTest, EveryPeriodLeftToPlaceKeepsTheArrangementFromSayingAllIsPlaced)
{
    const struct {
        const char* name;
        // Lambdas that capture nothing convert to this plain function pointer, so a lambda and a
        // named function can stand in the same table.
        void (*school)(data::Database&);
        int periods;
        std::vector<const char*> steps; // after the full arrangement
    } cases[] = {
        {"a booked room deleted since",
         [](data::Database& db) {
             fillSmallSchool(db);
             // The room goes after the school is filled, so assignments that book it stay behind
             // and have nowhere to be placed.
             db.exec(QStringLiteral("delete from lab where idLAB = 'SCI'"));
         },
         8,
         {}},
        {"a lesson displaced for another", fillCrowdedClassSchool, 4, {"Command38"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share the fixture's database. The tables are emptied so that the second
        // school does not run into rows of the first.
        program.db().exec(QStringLiteral("delete from class"));
        program.db().exec(QStringLiteral("delete from kabforuse"));
        program.db().exec(QStringLiteral("delete from \"Union\""));
        program.db().exec(QStringLiteral("delete from subunion"));
        program.db().exec(QStringLiteral("delete from subject"));
        program.db().exec(QStringLiteral("delete from teacher"));
        program.db().exec(QStringLiteral("delete from lab"));
        c.school(program.db());
        MessageScript script;
        ASSERT_TRUE(open(true, c.periods));
        script.clear();
        press("GradientButton2");
        ASSERT_FALSE(script.shown().empty());
        EXPECT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].title, "Kalvoraใหม่");
        // For the crowded class, Command38 runs after the full arrangement and gives lessons the
        // chance to displace one another. The tallies below are taken after that.
        for (const char* step : c.steps)
            press(step);

        // Every period still to place is on a row of the leftover table.
        const arranging::Arrangement& week = *screen->week();
        // The same amount is counted from two sources: what the assignments in the week still
        // lack, and what the leftover rows say. A lesson that was displaced without being recorded
        // would make the second sum smaller.
        int left = 0, counted = 0;
        for (const arranging::Assignment& a : week.assignments())
            left += a.toPlace;
        for (const data::Leftover& row : panel()->stageTables()->leftovers.rows())
            counted += row.periods;
        // Without this check, two sums of zero would agree and prove nothing.
        EXPECT_GT(left, 0);
        EXPECT_EQ(counted, left);

        script.clear();
        button("Command26")->hide();
        press("GradientButton1");
        ASSERT_FALSE(script.shown().empty());
        EXPECT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("ยังลงตารางได้ไม่หมด กรุณาปฏิบัติดังนี้\n")));
        EXPECT_TRUE(button("Command26")->isVisibleTo(panel()));

        script.clear();
        press("Command26");
        EXPECT_EQ(script.texts(), QStringList{"ยังลงได้ไม่ครบ ทำซ้ำอีกครั้ง"});
        EXPECT_TRUE(button("Command26")->isVisibleTo(panel()));
        press("Command29");
        EXPECT_EQ(faults(), QStringList());
        leave();
    }
}

TEST_F(DeveloperPanelTest, TheLeftoverListShowsTheRowsLeftByClassUnderItsSixHeadings)
{
    fillSmallSchool(program.db());
    // Periods of lessons that no assignment holds any more: arranging again places none of them.
    const QString none = QStringLiteral("ไม่จอง");
    // The rows are written with 1/03 ahead of 1/01 and with one row of zero periods, so the list
    // shows whether it sorts by class and leaves out what needs no place.
    data::replaceLeftovers(program.db(), data::LeftoverTable::Unplaced,
                           {{QStringLiteral("1/03"), QStringLiteral("T99"), QStringLiteral("S1"), none, 2, 0},
                            {QStringLiteral("1/01"), QStringLiteral("T99"), QStringLiteral("S2"), none, 0, 0},
                            {QStringLiteral("1/01"), QStringLiteral("T98"), QStringLiteral("S3"), none, 1, 0}});
    MessageScript script;
    ASSERT_TRUE(open(true));
    script.clear();
    press("Command26");
    EXPECT_EQ(script.texts(), QStringList{"ยังลงได้ไม่ครบ ทำซ้ำอีกครั้ง"});

    auto* list = child<QTableView>(screen, QStringLiteral("MSFlexGrid1"));
    ASSERT_TRUE(list);
    const QAbstractItemModel* model = list->model();
    QStringList headings;
    for (int column = 0; column < model->columnCount(); ++column)
        headings << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList{"ห้องเรียน", "รหัสอาจารย์", "รหัสวิชา", "จองห้อง", "จำนวนคาบลงไม่ได้", ""}));
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    // Of the three rows, the one with 0 periods is missing, and 1/01 comes ahead of 1/03 although
    // it was written later. The column under the empty heading shows the last value of each row.
    EXPECT_EQ(rows, (QStringList{"1/01|T98|S3|ไม่จอง|1|0", "1/03|T99|S1|ไม่จอง|2|0"}));

    // A click on the list brings it in front of the panel's buttons, and changes nothing else.
    const auto frontWidget = [&] {
        // Qt keeps sibling widgets in stacking order within the parent's children, and raise()
        // moves a widget to the end. The last child that is a widget is therefore the one in
        // front.
        QWidget* front = nullptr;
        for (QObject* object : panel()->children())
            if (auto* widget = qobject_cast<QWidget*>(object))
                front = widget;
        return front;
    };
    for (QObject* object : panel()->children())
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget != list)
            widget->raise();
    // The list must not be in front beforehand, or the check after the click would hold even if
    // the click did nothing.
    ASSERT_NE(frontWidget(), list);
    const quint64 revision = screen->week()->revision();
    // The list is hidden and cannot take a real mouse click, so its signal is emitted directly.
    emit list->clicked(model->index(0, 0));
    EXPECT_EQ(frontWidget(), list);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(screen->week()->revision(), revision);
    EXPECT_FALSE(list->isVisibleTo(panel()));
}

TEST_F(DeveloperPanelTest, AHalfLeftUnplacedIsReportedThoughNoLeftoverRowIs)
{
    fillSmallSchool(program.db());
    // A half booked into a room the school does not have finds no place.
    program.db().exec(QStringLiteral("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values"
                                     " ('T01', '1/01ก', 'S4', 'R999', 0, 0, 0)"));
    MessageScript script;
    ASSERT_TRUE(open(true));
    script.clear();
    press("GradientButton2");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "Kalvoraใหม่");
    // The table of unplaced lessons has no row with periods, yet the incomplete message was shown
    // and Command26 offered. The arrangement's report thus counts the halves, which have leftover
    // tables of their own.
    EXPECT_FALSE(panel()->stageTables()->leftovers.hasRowAbove(0));
    EXPECT_TRUE(button("Command26")->isVisibleTo(panel()));

    // The confirmed save goes by the leftover table alone.
    script.answer(Answer::Yes);
    press("GradientButton1");
    EXPECT_EQ(script.texts().last(), "บันทึกตารางสอนเรียบร้อยแล้ว");
    EXPECT_EQ(faults(), QStringList());
    // The half 1/01ก is recorded in the table of group A with its one period still to place, so
    // the save keeps it although it was not refused on its account.
    ASSERT_EQ(data::readLeftovers(program.db(), data::LeftoverTable::GroupA).size(), 1u);
    EXPECT_EQ(data::readLeftovers(program.db(), data::LeftoverTable::GroupA)[0].periods, 1);
}

TEST_F(DeveloperPanelTest, AFailedArrangementChangesNothing)
{
    fillSmallSchool(program.db());
    MessageScript script;
    ASSERT_TRUE(open(true));
    // The week must hold something first. In an empty week, an arrangement that failed after
    // clearing it would look the same as one that changed nothing.
    press("Command2"); // a double or two in the week
    // Both the address and the revision are kept: the first would show a week that was swapped for
    // another, the second a change made in place.
    const arranging::Arrangement* week = screen->week();
    const quint64 revision = week->revision();
    const QStringList saved = savedRows(program.db());
    script.clear();

    program.db().failStatement(2);
    press("GradientButton2");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "ผิดพลาด");
    EXPECT_EQ(screen->week(), week);
    EXPECT_EQ(week->revision(), revision);
    EXPECT_FALSE(panel()->timetableArranged());
    EXPECT_EQ(savedRows(program.db()), saved);

    // The failed run must not count as an arrangement either, so the confirmed save is still
    // turned down.
    script.clear();
    press("GradientButton1");
    EXPECT_EQ(script.texts(), QStringList{"คุณยังไม่ได้Kalvora"});
}

TEST_F(DeveloperPanelTest, WithoutAClassTheStepsThatBuildTheWeekLeaveForTheMainMenu)
{
    fillSmallSchool(program.db());
    // The classes are copied in rowid order, and put back in that order, so the next round opens
    // the same school.
    program.db().exec(QStringLiteral("create table kept as select * from class order by rowid"));
    for (const char* step : {"Command1", "GradientButton2"}) {
        MessageScript script;
        ASSERT_TRUE(open(true)) << step;
        const QStringList saved = savedRows(program.db());
        // The classes go only after the screen is open, because the step itself has to notice that
        // there are none.
        program.db().exec(QStringLiteral("delete from class"));
        script.clear();
        press(step);
        EXPECT_EQ(script.texts(), QStringList{"ไม่มีข้อมูลชั้นเรียนเลย"}) << step;
        EXPECT_EQ(script.shown().back().icon, ui::Icon::Warning) << step;
        EXPECT_FALSE(program.shown(screenName)) << step;
        EXPECT_TRUE(program.shown(QStringLiteral("main"))) << step;
        EXPECT_EQ(savedRows(program.db()), saved) << step;
        // The next round needs classes to open with. leave() is not called, since the step has
        // already closed the screen, and open() replaces the pointer.
        program.db().exec(QStringLiteral("insert into class select * from kept order by rowid"));
    }
}

TEST_F(DeveloperPanelTest, TheAssistItemsPlaceAndThoseThatSaySoSave)
{
    fillSmallSchool(program.db());
    MessageScript script;
    ASSERT_TRUE(open(true));
    auto* menu = child<QMenu>(screen, QStringLiteral("cani"));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), "ให้ผมช่วยจัดไหมครับ ??");
    QStringList items;
    // Name and text are joined so that one comparison covers both, together with the order.
    // Separators have no text, hence "li=" and "lin1=".
    for (QAction* action : menu->actions())
        items << action->objectName() + QLatin1Char('=') + action->text();
    EXPECT_EQ(items, (QStringList{"li=", "twice=ลองจัดวิชาคาบคู่", "htwice=ลงวิชาที่เหลือจากคาบคู่", "once=ลงวิชาคาบเดี่ยว",
                                  "hjg=ghjgh", "hj=gj", "fgh=fgh", "lin1="}));
    EXPECT_TRUE(item("li")->isSeparator());
    EXPECT_TRUE(item("lin1")->isSeparator());

    const QStringList started = savedRows(program.db());
    for (const char* saving : {"twice", "htwice", "once"}) {
        // The room rows and the label are wiped before each item. Only an item that saves the
        // whole week brings both back; one that merely places would leave the tables at odds.
        program.db().exec(QStringLiteral("delete from tableroom"));
        child<QLabel>(screen, QStringLiteral("panel1"))->clear();
        item(saving)->trigger();
        settle();
        EXPECT_EQ(faults(), QStringList()) << saving; // the whole week saved again
        EXPECT_EQ(child<QLabel>(screen, QStringLiteral("panel1"))->text(), "บันทึก!");
    }
    EXPECT_NE(savedRows(program.db()), started); // the doubles were placed

    // The one-period-a-day items place without saving.
    const QStringList saved = savedRows(program.db());
    const quint64 revision = screen->week()->revision();
    // These are triggered one after another without a save between them, so the revision must move
    // while the file stays the same.
    for (const char* placing : {"hjg", "hj", "fgh"})
        item(placing)->trigger();
    settle();
    EXPECT_GT(screen->week()->revision(), revision);
    EXPECT_EQ(savedRows(program.db()), saved);
    press("Command29");
    EXPECT_EQ(faults(), QStringList());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(script.texts().size() == 1); // the new timetable's warning alone
}

TEST_F(DeveloperPanelTest, ThePanelHoldsEveryStepUnderItsNameAndHidesWhatItShould)
{
    fillSmallSchool(program.db());
    MessageScript script;
    ASSERT_TRUE(open(true));
    // Buttons are found by object name because captions repeat: Command7 and Command33 share one,
    // and so do Command29 and GradientButton1. `shown` applies while the panel is open.
    const struct {
        const char* name;
        const char* caption;
        bool shown;
    } buttons[] = {
        {"Command1", "จองหน่วยความจำ1", true},  {"Command4", "ทำตาราง4", true},
        {"Command3", "ลงกิจกรรมห้อง3", true},    {"Command5", "ลงกิจกรรม อ.+แลบ5", true},
        {"Command11", "เอก ก2 11", true},      {"Command13", "เอก ข 2 13", true},
        {"Command14", "เกลี่ย ก 14", true},      {"Command15", "เกลี่ย ข 15", true},
        {"Command16", "เดี่ยว ก 16", true},      {"Command17", "เดี่ยวข 17", true},
        {"Command2", "ลงคาบคู่ 2", true},        {"Command18", "เคลียร์คาบคู่ที่ยังลงไม่ได้ (ติด) 18", true},
        {"Command19", "เคลียร์ 19", true},       {"Command20", "เคลียร์คาบที่เหลือคาบเดียว 20", true},
        {"Command21", "เคลียร์ 21", true},       {"Command22", "Command22", true},
        {"Command7", "Command7", true},        {"Command33", "Command7", true},
        {"Command8", "Command8", true},        {"Command9", "Command9", true},
        {"Command10", "Command10", true},      {"Command34", "สุ่มลงรายวิชา", false},
        {"Command40", "สุ่มลงรายวิชา", false},    {"Command25", "Command25", true},
        {"Command23", "Command23", true},      {"Command6", "Command6", true},
        {"Command24", "เพิ่มใหม่", true},         {"Command31", "Command31", true},
        {"Command32", "วันที่ยังไม่ลงเต็่ม", true},   {"Command38", "สลับคาบกันในวัน", true},
        {"Command12", "Command12", false},     {"Command26", "จัดตารางใหม่", false},
        {"Command29", "บันทึก", true},           {"GradientButton1", "บันทึก", false},
        {"GradientButton2", "จัดตาราง", false},
    };
    EXPECT_FALSE(panel()->isVisible());
    button("Co2")->click();
    ASSERT_TRUE(panel()->isVisible());
    for (const auto& b : buttons) {
        QPushButton* found = button(b.name);
        ASSERT_TRUE(found) << b.name;
        EXPECT_EQ(found->text(), QString::fromUtf8(b.caption)) << b.name;
        // The panel is open here, so isVisible() gives the button's own state, which the tests
        // with a hidden panel have to ask for through isVisibleTo().
        EXPECT_EQ(found->isVisible(), b.shown) << b.name;
    }
    EXPECT_FALSE(child<QTableView>(screen, QStringLiteral("MSFlexGrid1"))->isVisible());
    button("Co2")->click();
    EXPECT_FALSE(panel()->isVisible());

    // Opening the screen again starts the panel afresh.
    press("GradientButton2");
    EXPECT_TRUE(panel()->timetableArranged());
    leave();
    ASSERT_TRUE(open(false));
    EXPECT_FALSE(panel()->timetableArranged());
    // The stage tables do not exist yet on a freshly opened screen, so a step has to run before a
    // test may read through this pointer.
    EXPECT_FALSE(panel()->stageTables());
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(DeveloperPanelTest, TheLeftoverTableHoldsOneRowOfWhatIsLeftPerAssignmentAfterAnyOrderOfSteps)
{
    fillOverfullSchool(); // every step finds work
    MessageScript script;
    ASSERT_TRUE(open(true));
    press("GradientButton2");
    // Command25 comes back between the other steps because repeating a step, or changing the
    // order, is what could add a second row for an assignment.
    const char* steps[] = {"Command25", "Command25", "Command26", "Command25", "Command38",
                           "Command25", "Command12", "Command6",  "Command23", "Command25"};
    for (const char* step : steps) {
        press(step);
        press("Command29");
        // What the file says is left of each assignment is what it has not placed, on one row.
        QHash<QString, int> rows;
        for (const data::Leftover& row : data::readLeftovers(program.db(), data::LeftoverTable::Unplaced)) {
            // Class, teacher and subject together identify an assignment. The key is folded the
            // same way here and below, so that the two lookups meet.
            const QString lesson = data::foldedKey(row.classKey + '|' + row.teacher + '|' + row.subject);
            EXPECT_FALSE(rows.contains(lesson)) << step << ": a second row for " << lesson.toStdString();
            rows[lesson] += row.periods;
        }
        // The columns used below are kab at 3, kabin at 4 and hweek at 5. Where a leftover row
        // exists, its periods and kabin must add up to hweek: with 45 a week and a kabin of 5, the
        // row has to say 40. Where there is none, kab must be 0.
        for (const data::Row& a : program.db().select(
                 QStringLiteral("select k.hong, k.tea, k.sub, k.kab, k.kabin, s.hweek from kabforuse k join subject s"
                                " on s.idsubject = k.sub where k.ac = 0"))) {
            const QString lesson = data::foldedKey(a[0].toString() + '|' + a[1].toString() + '|' + a[2].toString());
            if (rows.contains(lesson))
                EXPECT_EQ(rows[lesson] + a[4].toInt(), a[5].toInt()) << step << ": " << lesson.toStdString();
            else
                EXPECT_EQ(a[3].toInt(), 0) << step << ": " << lesson.toStdString();
        }
        EXPECT_EQ(faults(), QStringList()) << step;
    }
}
