/*
 * Drives the arranging window through its controls, found by object name, and compares what it
 * shows with the week in memory and the tables in the database. The fixture gives each test its
 * own program with a small school; open() then starts a new timetable or continues the saved one.
 * Command36 places the double periods and enables Command37 for the single ones, and
 * GradientButton3 leaves after a question. A MessageScript records the messages and supplies the
 * answers, so answers are queued before the step that asks, and the script is cleared before a
 * step whose messages are checked.
 */
#include "arranging/arrangement.h"
#include "arranging/screen/arrangingwindow.h"
#include "arranging/screen/legend.h"
#include "arranging/screen/timetablegrid.h"
#include "arranging/screen/timetablemodel.h"
#include "data/records.h"

#include "arranging/editing/editedschool.h"
#include "arranging/screen/handediting.h"
#include "sampleschool/sampleschool.h"
#include "smallschool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testing_support;
using arranging::ArrangingWindow;

namespace {

// The name under which the program knows the arranging window; the fixture looks up its controls
// through it.
const QString screenName = QStringLiteral("creattable");

QStringList headers(QTableView* view)
{
    QStringList texts;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        texts << view->model()->headerData(c, Qt::Horizontal).toString();
    return texts;
}

// A cell without display data comes back as an empty string. Rows count days within entities, so
// with five days a row is entity * 5 + day - 1, and period p stands in column p + 1.
QString text(QTableView* view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

/// Every cell text of a grid, row by row.
QStringList cells(QTableView* view)
{
    QStringList all;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c)
            all << text(view, r, c);
    return all;
}

// The table name goes into the SQL as it is, so a caller may add a condition, as in "tableteacher
// where Sub = ...". It must not take text from outside the tests.
int rowCount(data::Database& db, const char* table)
{
    return db.scalar(QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(table))).toInt();
}

// Googletest builds a new fixture for each test, so rows deleted or weeks arranged in one test do
// not reach the next.
class ArrangingScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.nameSchool();
        // The school has to be in the database before a test opens the screen, because the week is
        // built from it on opening.
        fillSmallSchool(program.db());
        // A fixed clock, so that each run arranges the same week.
        static_cast<ArrangingWindow*>(program.window(screenName))->setClock(arranging::Clock::fixed(17, {0.3, 0.8}));
    }

    // Gives null when the screen refuses to open, as it does without classes, so callers assert
    // the result before using any control.
    ArrangingWindow* open(bool newTimetable, int periods = 8)
    {
        return openArrangingScreen(program, newTimetable, periods);
    }
    // Searches the screen shown at the moment of the call. A pointer kept from before the screen
    // was left does not belong to the one opened afterwards, so the tests ask again.
    template <typename T>
    T* control(const char* name)
    {
        return child<T>(program.shown(screenName), QString::fromUtf8(name));
    }
    QTableView* grid(const char* name) { return control<QTableView>(name); }
    void press(const char* button) { program.click(screenName, QString::fromUtf8(button)); }

    RunningProgram program;
};

// Checks the state a new timetable starts from: activities laid down, no lesson placed, and only
// the first of the two commands on offer.
TEST_F(ArrangingScreenTest, ANewTimetableLaysOutTheGridsWithTheActivitiesInRed)
{
    MessageScript script;
    ArrangingWindow* screen = open(true, 8);
    ASSERT_TRUE(screen);
    // Both messages about missing data begin with "ยัง" (not yet), so this one filter shows that
    // neither appeared.
    EXPECT_TRUE(script.texts().filter(QStringLiteral("ยัง")).isEmpty());

    QTableView* classes = grid("MSFlexGrid2");
    EXPECT_EQ(headers(classes), (QStringList{QStringLiteral("ห้องเรียน"), QStringLiteral("วัน"), QStringLiteral("คาบ 1"),
                                             QStringLiteral("คาบ 2"), QStringLiteral("คาบ 3"), QStringLiteral("คาบ 4"),
                                             QStringLiteral("คาบ 5"), QStringLiteral("คาบ 6"), QStringLiteral("คาบ 7"),
                                             QStringLiteral("คาบ 8")}));
    EXPECT_EQ(headers(grid("MSFlexGrid3")).first(), QStringLiteral("อาจารย์"));
    EXPECT_EQ(headers(grid("MSFlexGrid4")).first(), QStringLiteral("ห้องปฏิบัติการ"));
    // Three classes with five days each.
    EXPECT_EQ(classes->model()->rowCount(), 15);
    EXPECT_EQ(text(classes, 12, 0), QStringLiteral("1/03")); // class 3, Wednesday
    EXPECT_EQ(text(classes, 12, 1), QStringLiteral("พุธ"));
    // The name cell is merged over the five days, beginning at row 10, the Monday of the third
    // class.
    EXPECT_EQ(classes->rowSpan(10, 0), 5);

    // The lunch break of every class, every day, at period 5 (column 6), red; its supervisor's cells too.
    const QString lunch = QStringLiteral("-||พักเที่ยง||-");
    for (int row = 0; row < 15; ++row) {
        EXPECT_EQ(text(classes, row, 6), lunch) << row;
        EXPECT_EQ(classes->model()->index(row, 6).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    }
    QTableView* teachers = grid("MSFlexGrid3");
    EXPECT_EQ(text(teachers, 10, 0), QStringLiteral("T03     ปิยะ"));
    EXPECT_EQ(text(teachers, 10, 6), lunch);
    // The teacher grid shares the text of the activity but not its colour: the model gives no
    // foreground, so the cell is drawn in the view's own.
    EXPECT_EQ(teachers->model()->index(10, 6).data(Qt::ForegroundRole), QVariant());

    // A bar moves by whole entities, so three of them give the positions 0 to 2.
    EXPECT_EQ(control<QScrollBar>("VScroll1")->maximum(), 2);
    EXPECT_EQ(control<QScrollBar>("VScroll2")->maximum(), 2);
    EXPECT_EQ(control<QScrollBar>("VScroll3")->maximum(), 2);
    EXPECT_EQ(control<QLabel>("Text6")->text(), QStringLiteral("อาจารย์ผู้สอน\nT01 \nสมชาย \nใจดี"));
    EXPECT_TRUE(control<QPushButton>("Command36")->isEnabled());
    // Single periods wait until the double ones are in, as those need two free slots side by side.
    EXPECT_FALSE(control<QPushButton>("Command37")->isEnabled());
    EXPECT_FALSE(screen->settings().lunchMayMove);

    // Every subject assignment is to be placed in full.
    auto* list = grid("MSFlexGrid5");
    EXPECT_EQ(headers(list),
              (QStringList{QStringLiteral("ชั้น"), QStringLiteral("รหัสวิชา"), QStringLiteral("รหัสอาจารย์"),
                           QStringLiteral("ห้องปฏิบัติการ"), QStringLiteral("คาบยังไม่ลง"), QStringLiteral("คาบที่ลงแล้ว"),
                           QStringLiteral("คาบต่อวัน"), QStringLiteral("ต่อสัปดาห์")}));
    ASSERT_EQ(list->model()->rowCount(), 6);
    EXPECT_EQ(text(list, 0, 0), QStringLiteral("1/01"));
    EXPECT_EQ(text(list, 0, 1), QStringLiteral("S1"));
    // Column 4 holds the periods not yet placed, here the full 4 of S1.
    EXPECT_EQ(text(list, 0, 4), QStringLiteral("4"));
    EXPECT_EQ(text(list, 5, 0), QStringLiteral("1/03"));
}

// Follows the normal course from the first command to the second and checks after it that screen,
// week and database tell the same.
TEST_F(ArrangingScreenTest, BothCommandsPlaceSaveAndHandOver)
{
    MessageScript script;
    ArrangingWindow* screen = open(true, 8);
    ASSERT_TRUE(screen);
    // Drops whatever opening the screen has shown, so that the count below covers the command
    // alone.
    script.clear();
    press("Command36");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("จัดคาบคู่แล้ว  ตรวจสอบและโยกย้ายได้ ตามเหมาะสม ก่อนจัดคาบเดี่ยว"));
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Information);
    EXPECT_FALSE(control<QPushButton>("Command36")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("Command37")->isEnabled());
    // The lunch break may move only from here on; on opening, the setting was false.
    EXPECT_TRUE(screen->settings().lunchMayMove);
    EXPECT_EQ(control<QLabel>("panel1")->text(), QStringLiteral("บันทึก!"));
    // The double periods are in, and the list, which shows what is left, no longer offers them.
    for (const arranging::Assignment& assignment : screen->week()->assignments()) {
        if (assignment.subject == QStringLiteral("S2")) {
            EXPECT_EQ(assignment.placed, 2) << assignment.classKey.toStdString();
        }
    }
    // The row count is read anew from the model, so the loop covers the list as it stands after
    // the command.
    for (int row = 0; row < grid("MSFlexGrid5")->model()->rowCount(); ++row)
        EXPECT_NE(text(grid("MSFlexGrid5"), row, 1), QStringLiteral("S2"));

    script.clear();
    press("Command37");
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("จัดตารางลงคาบเดี่ยวแล้ว   คาบที่เหลืออยู่ในตารางด้านล่างนี้"));
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::None);
    EXPECT_FALSE(control<QPushButton>("Command37")->isEnabled());

    // The saved tables hold one row per occupied cell, and the counts are what the cells hold.
    const arranging::Arrangement& week = *screen->week();
    // Indexed by side: 0 for classes, 1 for teachers, 2 for rooms. The scan goes to period 10
    // although the day has 8, so a lesson standing past the end of the day would be counted too.
    int occupied[3] = {};
    for (int side = 0; side < 3; ++side)
        for (int entity = 0; entity < week.count(arranging::Side(side)); ++entity)
            for (int day = 1; day <= 5; ++day)
                for (int period = 1; period <= 10; ++period)
                    occupied[side] += !week.isFree(arranging::Side(side), entity, {day, period});
    // Despite its name, tableroom is the class timetable; the special rooms are saved in tablelab.
    EXPECT_EQ(rowCount(program.db(), "tableroom"), occupied[0]);
    EXPECT_EQ(rowCount(program.db(), "tableteacher"), occupied[1]);
    EXPECT_EQ(rowCount(program.db(), "tablelab"), occupied[2]);
    for (const data::Assignment& row : data::readAssignments(program.db())) {
        if (row.isActivity)
            continue;
        // Class and subject are enough to find the cells of an assignment, since no class of this
        // school has one subject twice.
        int cellsHeld = 0;
        for (const data::TimetableRow& saved : data::readTimetable(program.db(), data::TimetableTable::ByClass))
            cellsHeld += saved.classKey == row.classKey && saved.subject == row.subject;
        EXPECT_EQ(row.placed, cellsHeld) << row.classKey.toStdString() << row.subject.toStdString();
        // Placing moves periods from one count to the other, so their sum stays the subject's
        // weekly number: 4 for S1, 2 for S2, 3 for S3 and 1 for S4.
        EXPECT_EQ(row.toPlace + row.placed, row.subject == QStringLiteral("S1")   ? 4
                                            : row.subject == QStringLiteral("S2") ? 2
                                            : row.subject == QStringLiteral("S3") ? 3
                                                                                  : 1);
    }
    // So small a school fits whole, and the list of what is left is empty.
    for (const arranging::Assignment& assignment : screen->week()->assignments())
        EXPECT_EQ(assignment.toPlace, 0) << assignment.classKey.toStdString() << assignment.subject.toStdString();
    EXPECT_EQ(grid("MSFlexGrid5")->model()->rowCount(), 0);
}

TEST_F(ArrangingScreenTest, LeavingAndContinuingShowsTheSameThreeGrids)
{
    MessageScript script;
    ASSERT_TRUE(open(true, 8));
    press("Command36");
    press("Command37");
    // The texts are copied out now, because the comparison comes after this screen has been left
    // and another opened.
    const QStringList before[] = {cells(grid("MSFlexGrid2")), cells(grid("MSFlexGrid3")), cells(grid("MSFlexGrid4"))};

    script.clear();
    // With No the screen has to stay; the same button is pressed again further down with Yes.
    script.answer(Answer::No);
    press("GradientButton3");
    EXPECT_EQ(script.shown().at(0).text, QStringLiteral("คุณต้องการออกจากVeltranoหรือไม่ "));
    EXPECT_EQ(script.shown().at(0).title, QStringLiteral("โปรแกรมKalvora"));
    EXPECT_EQ(script.shown().at(0).defaultAnswer, Answer::Yes);
    ASSERT_TRUE(program.shown(screenName));

    // Leaving must neither add nor remove saved rows. The commands have already saved the week.
    const int savedRows = rowCount(program.db(), "tableroom");
    script.answer(Answer::Yes);
    press("GradientButton3");
    EXPECT_FALSE(program.shown(screenName));
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
    EXPECT_EQ(rowCount(program.db(), "tableroom"), savedRows);

    script.clear();
    ASSERT_TRUE(open(false, 8));
    // A continued timetable opens without a word; any message here, such as the one for a week not
    // yet arranged, would be printed.
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cells(grid("MSFlexGrid2")), before[0]);
    EXPECT_EQ(cells(grid("MSFlexGrid3")), before[1]);
    EXPECT_EQ(cells(grid("MSFlexGrid4")), before[2]);
    // A continued timetable goes on by hand, and its activities are in the grid's ordinary colour.
    EXPECT_FALSE(control<QPushButton>("Command36")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("Command37")->isEnabled());
    // Row 0, column 6 is the first class's Monday lunch break, which is red in a new timetable.
    EXPECT_EQ(grid("MSFlexGrid2")->model()->index(0, 6).data(Qt::ForegroundRole), QVariant());
}

// The command changes the week in memory as well as the database, so both must be back where they
// were, and the user must be able to try again.
TEST_F(ArrangingScreenTest, AFailedSaveLeavesTheWeekTheFileAndTheCommandAsBefore)
{
    MessageScript script;
    ArrangingWindow* screen = open(true, 8);
    ASSERT_TRUE(screen);
    const QStringList before = cells(grid("MSFlexGrid2"));
    const auto countsBefore = data::readAssignments(program.db());
    const int savedRows = rowCount(program.db(), "tableroom");
    script.clear();
    // The third statement from here on fails, so the command breaks off in the middle of its
    // database work. The 0 after the click ends the failures, otherwise the reads below could be
    // hit.
    program.db().failStatement(3);
    press("Command36");
    program.db().failStatement(0);
    // One message only: the error takes the place of the report that the double periods are in.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("ผิดพลาด"));
    // The grid shows the week in memory, so equal cells mean that the placed lessons were taken
    // out again.
    EXPECT_EQ(cells(grid("MSFlexGrid2")), before);
    EXPECT_TRUE(control<QPushButton>("Command36")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("Command37")->isEnabled());
    EXPECT_EQ(control<QLabel>("panel1")->text(), QString()); // nothing is said to be saved
    EXPECT_EQ(rowCount(program.db(), "tableroom"), savedRows);
    const auto countsAfter = data::readAssignments(program.db());
    // The rows are compared by position, which makes sense only when both reads return equally
    // many.
    ASSERT_EQ(countsAfter.size(), countsBefore.size());
    for (size_t i = 0; i < countsAfter.size(); ++i)
        EXPECT_EQ(countsAfter[i].toPlace, countsBefore[i].toPlace);
    for (const arranging::Assignment& assignment : screen->week()->assignments())
        EXPECT_EQ(assignment.placed, 0);
}

// Takes the school apart step by step. The blocks share one database, so what a block deletes is
// still missing in the later ones, while each has a message script of its own.
TEST_F(ArrangingScreenTest, WhatIsMissingIsSaidAndTheScreenStaysSafe)
{
    {
        MessageScript script;
        ASSERT_TRUE(open(false, 8)); // nothing saved yet
        // Continuing with nothing saved gives a message and still opens the screen, which is why
        // it has to be left again below.
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ยังไม่ได้จัดตาราง")});
        EXPECT_EQ(script.shown()[0].title, QStringLiteral("ตารางสอน"));
        script.answer(Answer::Yes);
        press("GradientButton3");
    }
    {
        program.db().exec(QStringLiteral("delete from lab"));
        MessageScript script;
        ASSERT_TRUE(open(true, 8));
        // Without rooms only the room grid is out of use; the classes can still be worked on.
        EXPECT_FALSE(grid("MSFlexGrid4")->isEnabled());
        EXPECT_EQ(grid("MSFlexGrid4")->model()->rowCount(), 0);
        EXPECT_TRUE(grid("MSFlexGrid2")->isEnabled());
        script.answer(Answer::Yes);
        press("GradientButton3");
    }
    {
        program.db().exec(QStringLiteral("delete from class"));
        MessageScript script;
        // Without classes there is no screen at all: open() gives null and the main menu stays, so
        // this block has nothing to leave.
        EXPECT_FALSE(open(true, 8));
        EXPECT_EQ(script.texts().last(), QStringLiteral("ไม่มีข้อมูลชั้นเรียนเลย"));
        EXPECT_EQ(script.shown().back().icon, ui::Icon::Warning);
        EXPECT_TRUE(program.shown(QStringLiteral("main")));
    }
    {
        program.db().exec(QStringLiteral("delete from kabforuse"));
        MessageScript script;
        // The classes are still gone here, yet the screen opens. Missing assignments are therefore
        // noticed before missing classes, and they lead to a disabled screen instead of a refusal.
        ASSERT_TRUE(open(true, 8));
        EXPECT_EQ(script.texts().last(), QStringLiteral("ยังไม่มีข้อมูล"));
        EXPECT_FALSE(control<QPushButton>("Command36")->isEnabled());
        EXPECT_FALSE(grid("MSFlexGrid2")->isEnabled());
        EXPECT_FALSE(grid("MSFlexGrid3")->isEnabled());
        script.answer(Answer::Yes);
        press("GradientButton3");
        EXPECT_TRUE(program.shown(QStringLiteral("main")));
    }
}

// Choosing in a selector and filling the list are two steps: the choice empties the other
// selectors and scrolls to the entity, and only Command28 changes the list.
TEST_F(ArrangingScreenTest, SelectorsAndFiltersChooseTheListAndScrollTheGrid)
{
    MessageScript script;
    ArrangingWindow* screen = open(true, 8);
    ASSERT_TRUE(screen);
    auto* list = grid("MSFlexGrid5");
    auto* classSelector = control<QComboBox>("DBCombo1");
    auto* teacherSelector = control<QComboBox>("dbCombo2");
    auto* roomSelector = control<QComboBox>("DBCombo3");
    EXPECT_EQ(classSelector->count(), 3);
    ASSERT_EQ(teacherSelector->count(), 3);
    EXPECT_EQ(teacherSelector->itemText(1), QStringLiteral("T02  มาลี ศรีงาม"));
    // This selector offers the rooms that assignments name, "ไม่จอง" (not booked) among them,
    // while Combo1 below offers the school's three rooms.
    EXPECT_EQ(roomSelector->count(), 2); // ไม่จอง and SCI
    EXPECT_EQ(control<QComboBox>("Combo1")->count(), 3);

    // The list as "class subject" lines, read anew on each call.
    const auto listed = [&] {
        QStringList rows;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            rows << text(list, r, 0) + QLatin1Char(' ') + text(list, r, 1);
        return rows;
    };

    // Choosing a teacher empties the other selectors; the list changes on "แสดงข้อมูล".
    classSelector->setEditText(QStringLiteral("1/02"));
    teacherSelector->setCurrentIndex(2);
    // Qt emits activated only when the user chooses an item, so setting the index from code has to
    // be followed by the signal.
    Q_EMIT teacherSelector->activated(2);
    EXPECT_EQ(classSelector->currentText(), QString());
    EXPECT_EQ(screen->activeGrid(), 2);
    // Still the six assignments from the opening, although a teacher has been chosen.
    EXPECT_EQ(list->model()->rowCount(), 6);
    press("Command28");
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1/01 S3"), QStringLiteral("1/03 S4")}));
    EXPECT_EQ(headers(list).last(), QStringLiteral("คาบต่อสัปดาห์"));
    // T03 is the third teacher, hence position 2 of the bar.
    EXPECT_EQ(control<QScrollBar>("VScroll2")->value(), 2);
    // A name of one word goes on the last line and leaves the line for the first name blank.
    EXPECT_EQ(control<QLabel>("Text6")->text(), QStringLiteral("อาจารย์ผู้สอน\nT03 \n\nปิยะ"));

    // One choice of filters and the rows expected from it. A weekly text of "" sets no limit, and
    // doubles keeps only subjects taught in blocks of two.
    const struct {
        const char* selector;
        int item;
        const char* weekly;
        bool all;
        bool doubles;
        QStringList rows;
    } cases[] = {
        {"DBCombo1",
         0,
         "",
         false,
         false,
         {QStringLiteral("1/01 S1"), QStringLiteral("1/01 S2"), QStringLiteral("1/01 S3")}},
        {"DBCombo1", 0, "", false, true, {QStringLiteral("1/01 S2")}}, // blocks of 3 are not double periods
        {"DBCombo3", 1, "", false, false, {QStringLiteral("1/01 S2"), QStringLiteral("1/02 S2")}},
        {"DBCombo1", 1, "04", false, false, {QStringLiteral("1/02 S1")}},
    };
    for (const auto& c : cases) {
        auto* selector = control<QComboBox>(c.selector);
        selector->setCurrentIndex(c.item);
        Q_EMIT selector->activated(c.item);
        program.type(screenName, QStringLiteral("Text5"), QString::fromUtf8(c.weekly));
        // Option2 lists only assignments with periods left, Option1 the fully placed ones as well.
        // Nothing is placed in this test, so Option2 hides no row.
        control<QRadioButton>(c.all ? "Option1" : "Option2")->setChecked(true);
        control<QCheckBox>("Check1")->setChecked(c.doubles);
        press("Command28");
        EXPECT_EQ(listed(), c.rows) << c.selector << c.item;
    }
    // The "04" of the last case was read as a number and written back without its zero.
    EXPECT_EQ(control<QLineEdit>("Text5")->text(), QStringLiteral("4"));
    EXPECT_EQ(control<QScrollBar>("VScroll1")->value(), 1);
    // The class at position 1 begins at row 1 * 5.
    EXPECT_EQ(grid("MSFlexGrid2")->rowAt(0), 5);
    // The last heading goes with the selector used: the longer wording after a teacher, the
    // opening one again after a class.
    EXPECT_EQ(headers(list).last(), QStringLiteral("ต่อสัปดาห์"));

    // A weekly filter outside 0 to 6 is questioned when the box is left.
    program.type(screenName, QStringLiteral("Text5"), QStringLiteral("7"));
    script.clear();
    // Moving the focus away is what sets off the check; typing alone does not. The focus then has
    // to return to the box, so that the value can be corrected.
    control<QPushButton>("Command28")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("คาบต่อสัปดาห์ ที่ป้อนมีค่าไม่น่าถูกต้อง")});
    EXPECT_TRUE(control<QLineEdit>("Text5")->hasFocus());
}

TEST_F(ArrangingScreenTest, TeachersWhoseIdsDifferInTheCaseOfANonAsciiLetterAreTwoTeachers)
{
    // To the file "Ä01" and "ä01" are two teachers: it folds the case of ASCII letters alone.
    program.db().exec(QStringLiteral("insert into teacher (idtea, nametea) values ('Ä01', 'ครูเอก'), ('ä01', 'ครูบุญ')"));
    // Both assignments are stored with no periods to place. Opening a new timetable sets the
    // counts from the subject's weekly number, so 1/02 S3 has 3 periods by the time the command
    // runs.
    program.db().exec(
        QStringLiteral("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values"
                       " ('Ä01', '1/02', 'S3', 'ไม่จอง', 0, 0, 0), ('ä01', '1/03', 'S1', 'ไม่จอง', 0, 0, 0)"));
    MessageScript script;
    ArrangingWindow* screen = open(true, 8);
    ASSERT_TRUE(screen);
    press("Command36");
    auto* list = grid("MSFlexGrid5");
    auto* teacherSelector = control<QComboBox>("dbCombo2");
    // A failed ASSERT leaves only this lambda, not the test, so the comparisons after a call still
    // run and would fail as well.
    const auto pickTeacher = [&](const QString& item) {
        const int index = teacherSelector->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        teacherSelector->setCurrentIndex(index);
        Q_EMIT teacherSelector->activated(index);
        // Fully placed assignments have to be listed too: Command36 has placed all 3 periods of
        // 1/02 S3, which would drop out of the list under Option2.
        control<QRadioButton>("Option1")->setChecked(true);
        press("Command28");
    };
    const auto listed = [&] {
        QStringList rows;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            rows << text(list, r, 0) + QLatin1Char(' ') + text(list, r, 1);
        return rows;
    };

    QStringList offered;
    for (int i = 0; i < teacherSelector->count(); ++i)
        offered << teacherSelector->itemText(i);
    // Had the two ids been taken for one teacher, only one of these entries would be offered.
    EXPECT_TRUE(offered.contains(QStringLiteral("Ä01  ครูเอก"))) << offered.join(',').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("ä01  ครูบุญ"))) << offered.join(',').toStdString();
    pickTeacher(QStringLiteral("ä01  ครูบุญ"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("1/03 S1")});
    pickTeacher(QStringLiteral("Ä01  ครูเอก"));
    ASSERT_EQ(listed(), QStringList{QStringLiteral("1/02 S3")});

    // Ä01's lesson, placed, goes to ä01.
    const auto assignment = [&] {
        for (const arranging::Assignment& a : screen->week()->assignments())
            if (a.classKey == QStringLiteral("1/02") && a.subject == QStringLiteral("S3"))
                return a;
        return arranging::Assignment{};
    };
    ASSERT_EQ(assignment().placed, 3);
    // The menu works on the row selected in the list, so the row is clicked first. visualRect is
    // in viewport coordinates, which is why the click goes to the viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    script.clear();
    script.answer(ui::Answer::Ok);
    // The item is taken by position, so a change in the order of this menu also needs a change
    // here. It opens the dialog Form3.
    screen->handEditing()->listMenu()->actions().at(1)->trigger();
    QWidget* dialog = visibleWindow(QStringLiteral("Form3"));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("Text2"))->text(), QStringLiteral("Ä01  ครูเอก"));
    auto* teachers = child<QComboBox>(dialog, QStringLiteral("Combo1"));
    teachers->setCurrentIndex(teachers->findText(QStringLiteral("ä01  ครูบุญ")));
    script.clear();
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(script.texts(), QStringList());
    EXPECT_FALSE(visibleWindow(QStringLiteral("Form3")));
    EXPECT_EQ(assignment().teacher, QStringLiteral("ä01"));
    // The 3 placed periods did not move to the new teacher's cells: they were taken back and are
    // all to be placed again.
    EXPECT_EQ(assignment().toPlace, 3);
    EXPECT_EQ(
        program.db().scalar(QStringLiteral("select tea from kabforuse where hong = '1/02' and sub = 'S3'")).toString(),
        QStringLiteral("ä01"));
    // The first check holds the week in memory against the database, the second the saved tables
    // against each other and the stored counts.
    EXPECT_EQ(disagreements(*screen->week(), program.db()).join('\n').toStdString(), "");
    EXPECT_EQ(sample::timetableFaults(program.db()), QStringList());
}

TEST_F(ArrangingScreenTest, TheHiddenPartsStayHiddenAndTheLegendStartsBusy)
{
    MessageScript script;
    ArrangingWindow* screen = open(true, 8);
    ASSERT_TRUE(screen);
    auto* toggle = control<QPushButton>("Co2");
    auto* panel = control<QWidget>("Frame2");
    EXPECT_FALSE(toggle->isVisible());
    EXPECT_FALSE(panel->isVisible());
    // click() works on a button that is hidden, as long as it is enabled, so the toggle can be
    // tested although a user never sees it.
    toggle->click();
    EXPECT_TRUE(panel->isVisible());
    toggle->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(control<QWidget>("Text3")->isVisible());
    ASSERT_TRUE(screen->findChild<QMenu*>(QStringLiteral("cani")));
    EXPECT_FALSE(screen->findChild<QMenu*>(QStringLiteral("cani"))->isVisible());
    auto* legend = control<arranging::Legend>("Frame4");
    EXPECT_TRUE(legend->isVisible());
    for (auto circle : {arranging::Legend::Teacher, arranging::Legend::Class, arranging::Legend::Room})
        EXPECT_TRUE(legend->isBusy(circle));
}

// Reaches the hidden start button and the three menu writers by name and runs them more often than
// needed, to show that repeating them adds no rows and changes no counts.
TEST_F(ArrangingScreenTest, TheHiddenStartAndTableWritersNeverDoubleAnything)
{
    MessageScript script;
    ArrangingWindow* screen = open(true, 8);
    ASSERT_TRUE(screen);
    press("Command36");
    const arranging::Arrangement& week = *screen->week();
    // The counts after the double periods. Had the start run again, it would have set them back to
    // nothing placed.
    std::vector<std::pair<int, int>> counts;
    for (const arranging::Assignment& assignment : week.assignments())
        counts.emplace_back(assignment.toPlace, assignment.placed);
    const QStringList before = cells(grid("MSFlexGrid2"));

    // The start ran once for this opening: pressed again, it lays nothing down and resets no count.
    auto* start = control<QPushButton>("Command27");
    ASSERT_TRUE(start);
    EXPECT_FALSE(start->isVisible());
    script.clear();
    start->click();
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(cells(grid("MSFlexGrid2")), before);
    for (size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(std::pair(week.assignment(int(i)).toPlace, week.assignment(int(i)).placed), counts[i]);

    // Each writer of the never-shown menu rewrites its own table from the week, however often it runs.
    const auto saved = [&](data::TimetableTable table) {
        QStringList rows;
        for (const data::TimetableRow& row : data::readTimetable(program.db(), table))
            rows << QStringList{row.classKey,
                                row.teacher,
                                row.subject,
                                row.room,
                                QString::number(row.day),
                                QString::number(row.period)}
                        .join(QLatin1Char('|'));
        return rows;
    };
    // Command36 has just saved the week, so these tables are what each writer has to bring back.
    const QStringList expected[] = {saved(data::TimetableTable::ByClass), saved(data::TimetableTable::ByTeacher),
                                    saved(data::TimetableTable::ByRoom)};
    // Puts a row that the week does not have into each table. A writer that only added rows, or
    // did nothing, would leave it there.
    for (const char* table : {"tableroom", "tableteacher", "tablelab"})
        program.db().exec(QStringLiteral("insert into %1 (hong, teacher, Sub, lab, day, kab) values"
                                         " ('1/01', 'T01', 'old', 'SCI', 1, 1)")
                              .arg(QString::fromUtf8(table)));
    auto* menu = screen->findChild<QMenu*>(QStringLiteral("lon"));
    ASSERT_TRUE(menu);
    const struct {
        const char* item;
        const char* caption;
        data::TimetableTable table;
    } writers[] = {{"save", "บันทึก", data::TimetableTable::ByClass},
                   {"save2", "[[[[", data::TimetableTable::ByTeacher},
                   {"save3", "pppp", data::TimetableTable::ByRoom}};
    const data::TimetableTable tables[] = {data::TimetableTable::ByClass, data::TimetableTable::ByTeacher,
                                           data::TimetableTable::ByRoom};
    for (const auto& writer : writers) {
        auto* item = menu->findChild<QAction*>(QString::fromUtf8(writer.item));
        ASSERT_TRUE(item) << writer.item;
        EXPECT_EQ(item->text(), QString::fromUtf8(writer.caption));
        // Taken anew for each writer, because the tables are cleaned one after the other: when the
        // second runs, tableroom is already right while tablelab still has its extra row.
        QStringList rowsBefore[3];
        for (int t = 0; t < 3; ++t)
            rowsBefore[t] = saved(tables[t]);
        // Triggered twice, so that a writer which failed to empty its table first would double the
        // rows.
        item->trigger();
        item->trigger();
        for (int t = 0; t < 3; ++t) // its own table is the week's, the others are left as they were
            EXPECT_EQ(saved(tables[t]), tables[t] == writer.table ? expected[t] : rowsBefore[t]) << writer.item;
    }
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(script.texts().isEmpty());

    // On a week built afresh by the developer panel, the start lays the activities down again.
    control<QPushButton>("Command1")->click();
    ASSERT_TRUE(screen->week()->isEmpty());
    start->click();
    EXPECT_EQ(text(grid("MSFlexGrid2"), 0, 6), QStringLiteral("-||พักเที่ยง||-"));
    // The periods placed by Command36 went with the old week, so the full weekly number is to be
    // placed again.
    for (const arranging::Assignment& assignment : screen->week()->assignments())
        EXPECT_EQ(assignment.toPlace, assignment.periodsPerWeek);
    EXPECT_EQ(rowCount(program.db(), "tableroom"), 15); // the fresh week's lunch breaks alone
    EXPECT_TRUE(control<QPushButton>("Command36")->isEnabled());

    // A continued week built afresh no longer holds the counts stored with the saved timetable, so the saved
    // timetable does not come back into it.
    press("Command36");
    script.answer(Answer::Yes);
    press("GradientButton3");
    // The old pointer belongs to the screen just left, so it is replaced before further use.
    screen = open(false, 8);
    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->week()->isEmpty());
    control<QPushButton>("Command1")->click();
    control<QPushButton>("Command27")->click();
    // Other than in a new timetable, the start lays nothing down here, not even the lunch breaks.
    EXPECT_TRUE(screen->week()->isEmpty());
}

TEST_F(ArrangingScreenTest, WhileTheScreenIsOpenNoOtherWindowChangesWhatTheWeekIsBuiltFrom)
{
    MessageScript script;
    program.logIn();
    // The activity staff stay open beside the menu, and so beside the screen that the menu opens.
    program.click(QStringLiteral("main"), QStringLiteral("Command20"));
    QWidget* staff = program.shown(QStringLiteral("Funion"));
    ASSERT_TRUE(staff);
    ASSERT_TRUE(open(true));
    // The staff window stays in view beside the screen but takes no input.
    EXPECT_FALSE(staff->isEnabled());

    // "ลบทั้งหมด" answered with OK would empty the staff that the teachers' activity cells were laid from.
    script.answer(Answer::Ok);
    // Qt does not pass mouse input to a disabled widget. Should the click get through all the
    // same, the Ok queued above would confirm the deletion and the row count below would fall to
    // 0.
    QTest::mouseClick(child<QPushButton>(staff, QStringLiteral("Command3")), Qt::LeftButton);
    settle();
    EXPECT_EQ(rowCount(program.db(), "subunion"), 1);
    press("Command36");
    EXPECT_EQ(rowCount(program.db(), "subunion"), 1);
    // The supervisor's lunch breaks are in the saved teacher table, so the staff they come from
    // were still there when the command ran.
    EXPECT_GT(rowCount(program.db(), "tableteacher where Sub = 'พักเที่ยง'"), 0);

    // Left, the screen gives the other windows back.
    script.answer(Answer::Yes);
    press("GradientButton3");
    ASSERT_TRUE(program.shown(QStringLiteral("main")));
    EXPECT_TRUE(program.window(QStringLiteral("main"))->isEnabled());
    EXPECT_TRUE(staff->isEnabled());
}

TEST_F(ArrangingScreenTest, ComingBackFromAnotherWindowRefillsTheSelectorsAndKeepsTheGrids)
{
    MessageScript script;
    ArrangingWindow* screen = open(true, 8);
    ASSERT_TRUE(screen);
    // Kept to compare the address later: returning to the window must not build another week.
    const arranging::Arrangement* week = screen->week();
    QTableView* classes = grid("MSFlexGrid2");
    classes->setColumnWidth(3, classes->columnWidth(3) + 40); // the user drags a column border
    // The changed column and its neighbour, so that a new layout of the columns would be noticed
    // even if it kept one of them.
    const int widths[] = {classes->columnWidth(2), classes->columnWidth(3)};
    control<QScrollBar>("VScroll2")->setValue(1);
    // Class 1/09 occurs in no other row. The class selector is filled from the assignments, so
    // this one row is enough to give it a fourth entry.
    program.db().exec(QStringLiteral("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac)"
                                     " values ('T02', '1/09', 'S4', 'ไม่จอง', 1, 0, 0)"));

    // The refill hangs on the window becoming active, which the window system may report late;
    // hence the wait before the pending events are handled.
    const auto activate = [](QWidget* window) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        settle();
    };
    QWidget* menu = program.window(QStringLiteral("main"));
    menu->show();
    // The screen has to lose the focus to the menu first, otherwise activating it would change
    // nothing.
    activate(menu);
    activate(screen);
    menu->hide();

    EXPECT_EQ(control<QComboBox>("DBCombo1")->count(), 4);
    EXPECT_EQ(screen->week(), week); // the model stays as it was
    EXPECT_EQ(classes->columnWidth(2), widths[0]);
    EXPECT_EQ(classes->columnWidth(3), widths[1]);
    EXPECT_EQ(control<QScrollBar>("VScroll2")->value(), 1);
    EXPECT_EQ(control<QLabel>("Text6")->text(), QStringLiteral("อาจารย์ผู้สอน\nT02 \nมาลี \nศรีงาม"));
}

TEST_F(ArrangingScreenTest, OnASmallScreenTheLabelsAndTheLessonsOfTenPeriodsStandWhole)
{
    MessageScript script;
    ArrangingWindow* screen = open(true, 10);
    ASSERT_TRUE(screen);
    // A window cannot be made smaller than its minimum size, so the resize below takes full effect
    // only when the hint fits.
    EXPECT_LE(screen->minimumSizeHint().width(), 1366);
    EXPECT_LE(screen->minimumSizeHint().height(), 768 - 40); // below a title bar
    screen->resize(1366, 768 - 40);
    settle();
    QTableView* classes = grid("MSFlexGrid2");
    const QString widestLesson = QStringLiteral("T02||S2||SCI");
    for (const char* name : {"MSFlexGrid2", "MSFlexGrid3", "MSFlexGrid4"}) {
        QTableView* view = grid(name);
        // Widths are measured in the view's own font, so the test holds for whichever font the
        // machine supplies.
        const QFontMetrics metrics(view->font());
        EXPECT_GT(view->columnWidth(0),
                  metrics.horizontalAdvance(view->model()->headerData(0, Qt::Horizontal).toString()))
            << name;
        // Thursday has the longest name of the five days.
        EXPECT_GT(view->columnWidth(1), metrics.horizontalAdvance(QStringLiteral("พฤหัสบดี"))) << name;
        // Column 11 is the tenth period, the last one, after the entity and day columns.
        EXPECT_GT(view->columnWidth(11), metrics.horizontalAdvance(widestLesson)) << name;
        // The periods stand one under the other in the three grids.
        for (int column = 0; column < 12; ++column)
            EXPECT_EQ(view->columnWidth(column), classes->columnWidth(column)) << name << " column " << column;
    }
}

TEST_F(ArrangingScreenTest, OnASmallScreenEveryHeadingOfTheListStandsWhole)
{
    MessageScript script;
    // The number of periods changes the width of the grids, so the list is checked for a short, a
    // usual and the longest day.
    for (int periods : {7, 8, 10}) {
        SCOPED_TRACE(periods);
        ArrangingWindow* screen = open(true, periods);
        ASSERT_TRUE(screen);
        screen->resize(1366, 768 - 40);
        settle();
        QTableView* list = grid("MSFlexGrid5");
        const QHeaderView* header = list->horizontalHeader();
        int total = 0;
        for (int column = 0; column < list->model()->columnCount(); ++column) {
            const QString heading = list->model()->headerData(column, Qt::Horizontal).toString();
            // The size hint includes the margins of the heading, so a column of at least that
            // width shows its text uncut.
            EXPECT_GE(list->columnWidth(column), header->sectionSizeHint(column)) << heading.toStdString();
            total += list->columnWidth(column);
        }
        // The columns together must also fit the view, or the last headings would lie out of sight
        // to the right.
        EXPECT_LE(total, list->viewport()->width());
        // Closed directly instead of with the leave button, so no answer has to be queued. The
        // main menu is then brought back for the next round.
        screen->closeWindow();
        program.shell().showMainMenu();
        settle();
    }
}

TEST_F(ArrangingScreenTest, EachGridScrollsOneEntityAtATime)
{
    MessageScript script;
    ASSERT_TRUE(open(true, 8));
    QTableView* classes = grid("MSFlexGrid2");
    auto* bar = control<QScrollBar>("VScroll1");
    bar->setValue(2);
    // Position 2 puts row 2 * 5 at the top.
    EXPECT_EQ(classes->rowAt(0), 10);
    // The table scrolled by itself comes back to its bar's class.
    classes->verticalScrollBar()->setValue(3);
    // Three rows further down would cut through a class; the view has to return to the first row
    // of its entity.
    EXPECT_EQ(classes->rowAt(0), 10);
    // Choosing the third room in the picker shows the third room.
    auto* picker = control<QComboBox>("Combo1");
    picker->setCurrentIndex(2);
    // As with the other selectors, the signal is sent by hand because setting the index does not
    // emit it.
    Q_EMIT picker->activated(2);
    EXPECT_EQ(control<QScrollBar>("VScroll3")->value(), 2);
    EXPECT_EQ(grid("MSFlexGrid4")->rowAt(0), 10);
    EXPECT_EQ(text(grid("MSFlexGrid4"), 10, 0), QStringLiteral("R102"));
    // The teacher box follows the teacher bar.
    control<QScrollBar>("VScroll2")->setValue(1);
    EXPECT_EQ(control<QLabel>("Text6")->text(), QStringLiteral("อาจารย์ผู้สอน\nT02 \nมาลี \nศรีงาม"));
    // Both stay over the entity column of the entity in view, the box at its top and the picker at its foot.
    const QRect box = control<QLabel>("Text6")->geometry();
    EXPECT_EQ(box.top(), 0);
    EXPECT_EQ(box.width(), grid("MSFlexGrid3")->columnWidth(0));
    const QRect pickerPlace = picker->geometry();
    // Below three of the five day rows, so the picker does not cover the entity's name at the top
    // of the merged cell.
    EXPECT_GT(pickerPlace.top(), grid("MSFlexGrid4")->rowHeight(10) * 3);
    EXPECT_LE(pickerPlace.bottom(), grid("MSFlexGrid4")->viewport()->height());
}

TEST_F(ArrangingScreenTest, TheTeacherCheckListsBusyDaysAndShowsTheTeacherClicked)
{
    MessageScript script;
    ASSERT_TRUE(open(true, 8)); // only the lunch break is laid down: T03 supervises it every day
    auto* panel = control<QWidget>("Frame3");
    EXPECT_FALSE(panel->isVisible());
    press("Command35");
    EXPECT_TRUE(panel->isVisible());
    auto* lines = control<QListWidget>("List1");
    // The lines as they stand at the call, since each run of the check fills the list anew.
    const auto texts = [lines] {
        QStringList all;
        for (int i = 0; i < lines->count(); ++i)
            all << lines->item(i)->text();
        return all;
    };
    // The answer is the least number of periods a day must have to be listed. With 1, only T03's
    // five days with a lunch break count; with 0, all 3 * 5 teacher days do. Anything that is not
    // a whole number lists nothing.
    const struct {
        const char* answer;
        int lines;
    } cases[] = {{"1", 5}, {"0", 15}, {"2.5", 0}, {"", 0}, {"abc", 0}};
    for (const auto& c : cases) {
        // The answer has to be waiting before the button is pressed, because the prompt comes up
        // during the click.
        script.type(QString::fromUtf8(c.answer));
        press("Command39");
        EXPECT_EQ(lines->count(), c.lines) << c.answer;
    }
    EXPECT_EQ(script.prompts().back(), QStringLiteral("จำนวนคาบต่อวันที่ต้องการตรวจสอบ"));
    script.type(QStringLiteral("1"));
    press("Command39");
    EXPECT_EQ(texts().first(), QStringLiteral("T03  ปิยะ  \t1"));
    // Item 3 is T03's fourth day. The click looks up the teacher of the line, so the bar goes to 2
    // and not to the number of the line.
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->visualItemRect(lines->item(3)).center());
    EXPECT_EQ(control<QScrollBar>("VScroll2")->value(), 2);
    press("Command35");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(lines->count(), 5); // kept while hidden
}

// Needs no window: the label is made from id and name, and the box text from the label alone, so
// the spacing in the label must keep the parts apart. After the id come two spaces before a name
// of two words and five before a single word, which then goes on the last line of the box.
TEST(TeacherLabel, PutsTheIdAndTheNameOnSeparateLines)
{
    const struct {
        const char* id;
        const char* name;
        const char* label;
        const char* box;
    } cases[] = {
        {"001", "Aaa Bbb", "001  Aaa    Bbb", "อาจารย์ผู้สอน\n001 \nAaa \nBbb"},
        {"007", "Ccc", "007     Ccc", "อาจารย์ผู้สอน\n007 \n\nCcc"},
        {"T9", "", "T9     ", "อาจารย์ผู้สอน\nT9 \n\n"},
    };
    for (const auto& c : cases) {
        const QString label = arranging::teacherLabel(QString::fromUtf8(c.id), QString::fromUtf8(c.name));
        EXPECT_EQ(label, QString::fromUtf8(c.label));
        EXPECT_EQ(arranging::teacherBoxText(label), QString::fromUtf8(c.box));
    }
}

} // namespace
