/*
 * Drives the arranging screen with made-up mouse, key, menu and drag events, then checks what the
 * user would see and what was stored. The shared fixture fills a small school, opens the screen
 * and lays the double periods, so a test starts from lessons already in place. Answers to message
 * boxes are queued in the script before the gesture that raises them, because the box is answered
 * while the gesture is still running. The results are read from the week in memory, the handles,
 * the legend, the labels and the recorded messages. Most tests end by comparing the week with the
 * database, so a change made in only one of them is caught.
 */
#include "arranging/arrangement.h"
#include "arranging/editing/editcommand.h"
#include "arranging/screen/arrangingwindow.h"
#include "arranging/screen/draghandle.h"
#include "arranging/screen/handediting.h"
#include "arranging/screen/legend.h"
#include "arranging/screen/timetablegrid.h"
#include "arranging/screen/timetablemodel.h"
#include "data/records.h"

#include "arranging/editing/editedschool.h"
#include "smallschool.h"
#include "support/arrangingscreen.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testing_support;
using namespace arranging;

namespace {

// Both window() and click() take this key, so the clock and the buttons reach the same window.
const QString screenName = QStringLiteral("creattable");

// Keeps one program, one message script and a pointer to the open screen. The helpers reach the
// grids, the list and the handles through that pointer, so a test that opens the screen again has
// to assign it before using them.
class HandEditingTest : public ::testing::Test {
protected:
    // The order matters: the school is filled before the screen opens on it, and the clock is set
    // before anything is laid out. A failed ASSERT here makes the framework skip the test body, so
    // the tests may use the screen without checking it.
    void SetUp() override
    {
        program.nameSchool();
        fillSmallSchool(program.db());
        auto* window = static_cast<ArrangingWindow*>(program.window(screenName));
        // A constant clock makes runs repeatable. The fill tests below also count on its second
        // being odd, since that is what sends their search to the afternoon.
        window->setClock(Clock::fixed(17, {0.3, 0.8}));
        screen = openArrangingScreen(program, true, 8);
        ASSERT_TRUE(screen);
        program.click(screenName, QStringLiteral("Command36")); // the double periods, saved
        // Forgets whatever the opening and the button showed, so that texts() in a test begins
        // empty and can be compared with a complete list.
        script.clear();
    }

    // Asks the screen again at each call. After a test has opened a new screen this gives the new
    // week, while a reference kept from before would still name the old one.
    Arrangement& week() { return *screen->week(); }
    TimetableGrid* gridOf(Side side)
    {
        return side == Side::Class     ? screen->classGrid()
               : side == Side::Teacher ? screen->teacherGrid()
                                       : screen->roomGrid();
    }
    // Column 0 holds the class key and column 1 the subject; chooseInList relies on both.
    QTableView* list() { return child<QTableView>(screen, QStringLiteral("MSFlexGrid5")); }
    // Text2 carries the class cell, Text4 the teacher cell and Text7 the room cell of the picked
    // lesson.
    DragHandle* handle(const char* name) { return child<DragHandle>(screen, QString::fromUtf8(name)); }

    QPoint cellPoint(Side side, int entity, Slot slot)
    {
        // The namespace is needed: unqualified, the name would find this member first, and its
        // parameters do not accept a grid.
        return testing_support::cellPoint(gridOf(side), entity, slot);
    }
    // Reads the colour the model gives the cell, not the painted pixel. If the model gave none,
    // the default brush would read as black, so a missing colour cannot pass for white or green.
    QColor background(Side side, int entity, Slot slot)
    {
        // Two columns come before the periods, so period 1 is in column 2 and period 8 in column
        // 9.
        const QModelIndex index =
            gridOf(side)->view()->model()->index(TimetableModel::rowOf(entity, slot.day), slot.period + 1);
        return index.data(Qt::BackgroundRole).value<QBrush>().color();
    }
    void click(Side side, int entity, Slot slot)
    {
        QTest::mouseClick(gridOf(side)->view()->viewport(), Qt::LeftButton, {}, cellPoint(side, entity, slot));
    }
    // Moves no real pointer. sendEvent delivers the move before it returns, so the box, the legend
    // and the current cell can be checked on the next line.
    void hover(Side side, int entity, Slot slot)
    {
        QWidget* viewport = gridOf(side)->view()->viewport();
        const QPoint at = cellPoint(side, entity, slot);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    // Gives null when no menu opened, for instance after Cancel on the question about a room that
    // is not booked.
    QMenu* rightPress(Side side, int entity, Slot slot) { return openCellMenu(screen, gridOf(side), entity, slot); }
    // Searches by object name, so the labels do not matter. An unknown name is recorded as a
    // failure and gives null.
    QAction* item(QMenu* menu, const char* name)
    {
        for (QAction* action : menu->actions())
            if (action->objectName() == QString::fromUtf8(name))
                return action;
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    /// Drops a handle on a viewport, as the mouse would after dragging it there.
    void drop(const char* handle, QWidget* viewport, const QPoint& at)
    {
        // The receiver learns only the handle's name from the data, not the handle itself. Nothing
        // here asks whether that handle is visible, so a test can also drop one that has already
        // been hidden.
        QMimeData data;
        data.setData(DragHandle::mimeType, QByteArray(handle));
        // Enter, move and drop follow one another as in a real drag. The data and the events may
        // live on the stack because sendEvent does not return before they are handled.
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        QDropEvent dropped(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &dropped);
    }
    // Clicks the first row that matches both columns. The row must be listed: tests that want an
    // assignment with all its periods placed first press Option1 and Command28.
    void chooseInList(const QString& classKey, const QString& subject)
    {
        QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == classKey &&
                model->index(row, 1).data().toString() == subject) {
                // visualRect is given in viewport coordinates, so the click has to go to the
                // viewport and not to the view around it.
                QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                                  list()->visualRect(model->index(row, 0)).center());
                return;
            }
        ADD_FAILURE() << "no row " << classKey.toStdString() << " " << subject.toStdString();
    }
    // The number returned is the one that assignment() and place() take. It holds for the present
    // week only, and -1 means that no assignment matches.
    int assignmentOf(const QString& classKey, const QString& subject)
    {
        for (int i = 0; i < int(week().assignments().size()); ++i)
            if (week().assignment(i).classKey == classKey && week().assignment(i).subject == subject)
                return i;
        return -1;
    }
    /// The first slot of the class holding that subject.
    Slot slotOf(int classIndex, const QString& subject)
    {
        // Goes through the week day by day, so for a double period it gives the earlier half. Once
        // that half is removed, the same call finds the other one.
        for (int day = 1; day <= 5; ++day)
            for (int period = 1; period <= 8; ++period)
                if (week().cell(Side::Class, classIndex, {day, period}).parts().second == subject)
                    return {day, period};
        // Days count from 1, so day 0 in this value means that the subject was not found; callers
        // test for that.
        return {};
    }
    // Joined into one string, so that a failure prints the differences themselves, one to a line,
    // instead of just a count.
    void expectAgreement() { EXPECT_EQ(disagreements(week(), program.db()).join('\n').toStdString(), ""); }

    RunningProgram program;
    MessageScript script;
    // Not owned by the fixture, which never deletes it.
    ArrangingWindow* screen = nullptr;
};

} // namespace

// Follows a single pick from the click to the exchange: first the handles and colours, then three
// drops that must change nothing, then the one that is confirmed.
TEST_F(HandEditingTest, APickLaysTheHandlesPaintsItsOffersAndADropExchangesOnlyAnOfferedSlot)
{
    const Slot science = slotOf(0, QStringLiteral("S2")); // 1/01's double period of S2, by T02 in SCI
    ASSERT_NE(science.day, 0);
    click(Side::Class, 0, science);
    const auto& pick = screen->handEditing()->pick();
    ASSERT_TRUE(pick && pick->lesson);
    for (const char* name : {"Text2", "Text4", "Text7"}) {
        EXPECT_TRUE(handle(name)->isVisible()) << name;
        EXPECT_FALSE(handle(name)->text().isEmpty()) << name;
        // Takes the pixel from the painted widget, so the colour counts however the handle comes
        // by it.
        EXPECT_EQ(handle(name)->grab().toImage().pixelColor(1, 1), QColor(255, 255, 0)) << name << " is yellow";
    }
    EXPECT_EQ(handle("Text2")->text(), QStringLiteral("T02||S2||SCI"));
    EXPECT_EQ(child<QLabel>(screen, QStringLiteral("panel1"))->text(),
              QStringLiteral("อาจารย์    T02 มาลี ศรีงาม     วิชา  S2   ห้องปฏิบัติการ   SCI"));
    // The offers are green, the rest of the class's week white.
    ASSERT_FALSE(pick->targets.empty());
    // Copied, because pick refers to state kept by the screen, and the confirmed drop at the end
    // empties it while target is still needed.
    const Slot target = pick->targets.front();
    EXPECT_EQ(background(Side::Class, 0, target), QColor(0, 255, 0));
    Slot notOffered{};
    // Looks on the lesson's own day for a period that is not an offer. The picked slot is passed
    // over too, because dropping a lesson on itself would say nothing about refused slots.
    for (int period = 1; period <= 8 && notOffered.day == 0; ++period)
        if (!pick->offers({science.day, period}) && Slot{science.day, period} != science)
            notOffered = {science.day, period};
    ASSERT_NE(notOffered.day, 0);
    EXPECT_EQ(background(Side::Class, 0, notOffered), QColor(Qt::white));

    // A drop on a slot not offered asks nothing and changes nothing; Cancel changes nothing either.
    QWidget* classes = screen->classGrid()->view()->viewport();
    // Comparing the revision covers the whole week, not just the two cells at hand.
    const quint64 revision = week().revision();
    drop("Text2", classes, cellPoint(Side::Class, 0, notOffered));
    // Text4 is the teacher's handle. Over the class grid it does nothing, even on a slot that is
    // offered to the class handle.
    drop("Text4", classes, cellPoint(Side::Class, 0, target));
    EXPECT_TRUE(script.shown().empty());
    script.answer(ui::Answer::Cancel);
    drop("Text2", classes, cellPoint(Side::Class, 0, target));
    // One text in the list also shows that the two drops before this one asked nothing.
    ASSERT_EQ(script.texts(), QStringList{QStringLiteral("ท่านต้องการสลับคาบ แน่นอน หรือไม่")});
    EXPECT_EQ(week().revision(), revision);
    EXPECT_TRUE(handle("Text2")->isVisible());

    // OK exchanges the two slots, stores them, and ends the pick.
    const QString targetText = week().cell(Side::Class, 0, target).text();
    // Read before the exchange, because afterwards the target holds the science lesson. If the
    // target is free this is empty, and the exchange amounts to a move.
    script.clear();
    script.answer(ui::Answer::Ok);
    drop("Text2", classes, cellPoint(Side::Class, 0, target));
    EXPECT_EQ(week().cell(Side::Class, 0, target).text(), QStringLiteral("T02||S2||SCI"));
    EXPECT_EQ(week().cell(Side::Class, 0, science).text(), targetText);
    EXPECT_FALSE(screen->handEditing()->pick());
    EXPECT_FALSE(handle("Text2")->isVisible());
    // The slot the lesson left gets a colour of its own, neither the green of an offer nor the
    // plain white of the rest.
    EXPECT_EQ(background(Side::Class, 0, science), QColor(0, 255, 255));
    expectAgreement();
}

// The same gesture is tried twice: once with the picked lesson still in place, and once after
// another change has ended the pick.
TEST_F(HandEditingTest, AHandleDroppedOnTheListRemovesTheLessonItShowsOrNothing)
{
    const Slot science = slotOf(1, QStringLiteral("S2"));
    const int assignment = assignmentOf(QStringLiteral("1/02"), QStringLiteral("S2"));
    click(Side::Class, 1, science);
    ASSERT_TRUE(handle("Text4")->isVisible());
    script.answer(ui::Answer::Ok);
    drop("Text4", list()->viewport(), list()->rect().center());
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("แน่ใจไหมลูกเพ่   จะลบแน่เหรอ.......")});
    EXPECT_TRUE(week().isFree(Side::Class, 1, science));
    // S2 has two periods in this class and one was removed, so one is to be placed again and one
    // remains placed. The two numbers still add up to 2.
    EXPECT_EQ(week().assignment(assignment).toPlace, 1);
    EXPECT_EQ(week().assignment(assignment).placed, 1);
    for (const char* name : {"Text2", "Text4", "Text7"})
        EXPECT_FALSE(handle(name)->isVisible()) << name;
    expectAgreement();

    // A handle whose lesson has gone since removes nothing.
    const Slot other = slotOf(1, QStringLiteral("S2"));
    click(Side::Class, 1, other);
    // The entry goes to the class at index 2, while the pick is in the class at index 1. The pick
    // ends even though its own cells were not touched.
    ASSERT_TRUE(editing::runEdit(week(), program.db(), [&] {
        editing::require(week().setEntry(Side::Class, 2, {1, 1}, QStringLiteral("ชุมนุม")));
    }));
    EXPECT_FALSE(handle("Text2")->isVisible()); // the change ended the pick
    script.clear();
    // Only drop() makes this possible, since the handle is hidden by now. It imitates a drag that
    // was already under way when the lesson changed.
    drop("Text2", list()->viewport(), list()->rect().center());
    EXPECT_TRUE(script.shown().empty());
    EXPECT_FALSE(week().isFree(Side::Class, 1, other));
}

// S4 of 1/03 has a single period, so one placement from the menu uses up both the choice in the
// list and the assignment.
TEST_F(HandEditingTest, TheChosenAssignmentIsPlacedOnceFromTheCellMenuWhereItsLegendIsGreen)
{
    chooseInList(QStringLiteral("1/03"), QStringLiteral("S4"));
    ASSERT_TRUE(screen->handEditing()->selection());
    const int assignment = assignmentOf(QStringLiteral("1/03"), QStringLiteral("S4"));
    auto* legend = child<Legend>(screen, QStringLiteral("Frame4"));
    // Over the lunch break the class is busy; over a free period all three are free.
    hover(Side::Class, 2, {1, 5});
    EXPECT_TRUE(legend->isBusy(Legend::Class));
    hover(Side::Class, 2, {1, 1});
    EXPECT_FALSE(legend->isBusy(Legend::Teacher));
    EXPECT_FALSE(legend->isBusy(Legend::Class));
    EXPECT_FALSE(legend->isBusy(Legend::Room));

    QMenu* menu = rightPress(Side::Class, 2, {1, 5});
    ASSERT_TRUE(menu);
    // The lunch break occupies its cell, so it can be removed but nothing can be put there. On the
    // free cell below the items are the other way round.
    EXPECT_TRUE(item(menu, "del")->isEnabled());
    EXPECT_FALSE(item(menu, "inkab")->isEnabled());
    EXPECT_FALSE(item(menu, "diret")->isEnabled());
    menu->hide();
    menu = rightPress(Side::Class, 2, {1, 1});
    ASSERT_TRUE(menu);
    EXPECT_FALSE(item(menu, "del")->isEnabled());
    EXPECT_TRUE(item(menu, "diret")->isEnabled());
    // The lock stays disabled on the class grid even over a free cell; on the teacher grid a later
    // test finds it enabled.
    EXPECT_FALSE(item(menu, "prot")->isEnabled());
    ASSERT_TRUE(item(menu, "inkab")->isEnabled());
    item(menu, "inkab")->trigger();
    menu->hide();
    // A class cell reads teacher, subject and room. S4 books no room, and the third part says so
    // in place of a room key.
    EXPECT_EQ(week().cell(Side::Class, 2, {1, 1}).text(), QStringLiteral("T03||S4||ไม่จอง"));
    EXPECT_EQ(week().assignment(assignment).toPlace, 0);
    expectAgreement();
    // One choice, one placement.
    menu = rightPress(Side::Class, 2, {2, 1});
    ASSERT_TRUE(menu);
    EXPECT_FALSE(item(menu, "inkab")->isEnabled());
    menu->hide();
}

// Covers two separate questions: one raised by triggering the placement on a day that already has
// the subject, the other raised earlier, while the menu is being opened on a room the lesson does
// not use.
TEST_F(HandEditingTest, TheSameDayIsQuestionedAndARoomNotBookedIsConfirmedOnTheRoomGrid)
{
    chooseInList(QStringLiteral("1/01"), QStringLiteral("S1"));
    const int assignment = assignmentOf(QStringLiteral("1/01"), QStringLiteral("S1"));
    // S1 placed on Monday first, from the class grid.
    QMenu* menu = rightPress(Side::Class, 0, {1, 1});
    ASSERT_TRUE(menu && item(menu, "inkab")->isEnabled());
    item(menu, "inkab")->trigger();
    menu->hide();
    EXPECT_EQ(week().cell(Side::Class, 0, {1, 1}).text(), QStringLiteral("T01||S1||R101"));
    // Chosen again, on Monday once more: Cancel places nothing.
    chooseInList(QStringLiteral("1/01"), QStringLiteral("S1"));
    menu = rightPress(Side::Class, 0, {1, 2});
    ASSERT_TRUE(menu);
    // The question comes up inside trigger(), so its answer must be waiting by then.
    script.answer(ui::Answer::Cancel);
    item(menu, "inkab")->trigger();
    menu->hide();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("มีวิชานี้แล้วท่านต้องการยืนยันการลงตารางหรือไม่")});
    EXPECT_TRUE(week().isFree(Side::Class, 0, {1, 2}));

    // On the room grid, in room R102 which the lesson does not use: asked first, then placed there.
    script.clear();
    // Here the answer must be queued before the right press, since the question is asked before
    // the menu appears.
    script.answer(ui::Answer::Ok);
    const int r102 = *week().indexOf(Side::Room, QStringLiteral("R102"));
    menu = rightPress(Side::Room, r102, {3, 2});
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("คุณไม่ได้จองห้องนี้ คุณ ยืนยันจะทำต่อหรือไม่")});
    ASSERT_TRUE(menu && item(menu, "inkab")->isEnabled());
    item(menu, "inkab")->trigger();
    menu->hide();
    // The confirmed room replaces the home room R101 for this period only; the one placed at {1,
    // 1} was checked with R101 above.
    EXPECT_EQ(week().cell(Side::Class, 0, {3, 2}).text(), QStringLiteral("T01||S1||R102"));
    EXPECT_EQ(week().cell(Side::Room, r102, {3, 2}).text(), QStringLiteral("1/01||S1||T01"));
    // Counts {1, 1} and {3, 2}; the cancelled attempt at {1, 2} added nothing.
    EXPECT_EQ(week().assignment(assignment).placed, 2);
    expectAgreement();
    // Cancel on the question shows no menu.
    chooseInList(QStringLiteral("1/01"), QStringLiteral("S1"));
    // Choosing the assignment anew drops the confirmation given for R102, so the same room asks
    // again.
    script.answer(ui::Answer::Cancel);
    EXPECT_FALSE(rightPress(Side::Room, r102, {3, 3}));
}

TEST_F(HandEditingTest, FreeTextsLocksAndTheirRemovalGoToTheRowClicked)
{
    QMenu* menu = rightPress(Side::Class, 1, {2, 1});
    ASSERT_TRUE(menu);
    // The bar is refused because two bars separate the parts of a cell's text; one typed by the
    // user would blur where a part ends.
    script.type(QStringLiteral("a|b"));
    item(menu, "diret")->trigger();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ห้ามมีเครื่องหมาย  < | >  ครับ")});
    EXPECT_TRUE(week().isFree(Side::Class, 1, {2, 1}));
    script.type(QStringLiteral("ทัศนศึกษา"));
    item(menu, "diret")->trigger();
    menu->hide();
    // A free text takes the place of the subject, with a dash for the teacher and the room. That
    // is also the form of the lunch break.
    EXPECT_EQ(week().cell(Side::Class, 1, {2, 1}).text(), QStringLiteral("-||ทัศนศึกษา||-"));

    // Works on row 2 of the teacher grid. The lock must land in that teacher's cell, written like
    // a free text with its own word as the subject.
    menu = rightPress(Side::Teacher, 2, {2, 2});
    ASSERT_TRUE(menu && item(menu, "prot")->isEnabled());
    item(menu, "prot")->trigger();
    menu->hide();
    EXPECT_EQ(week().cell(Side::Teacher, 2, {2, 2}).text(), QStringLiteral("-||ล็อก||-"));
    expectAgreement();

    script.clear();
    // Removing a lock asks for confirmation just like removing a lesson, so an OK has to be ready.
    script.answer(ui::Answer::Ok);
    menu = rightPress(Side::Teacher, 2, {2, 2});
    ASSERT_TRUE(menu && item(menu, "del")->isEnabled());
    item(menu, "del")->trigger();
    menu->hide();
    EXPECT_TRUE(week().isFree(Side::Teacher, 2, {2, 2}));
    expectAgreement();
}

TEST_F(HandEditingTest, EnterOnAnEmptyPeriodFillsItFromAnotherDayAndSavesAtOnce)
{
    // 1/03 has only its lunch breaks and one period of S4 to place: Monday 7 first, then fill Tuesday 1. The
    // clock's second is odd, so the afternoon of each day is searched.
    const int assignment = assignmentOf(QStringLiteral("1/03"), QStringLiteral("S4"));
    // Places the period directly through the edit layer, so no choice in the list is needed and no
    // message is raised.
    ASSERT_TRUE(editing::runEdit(week(), program.db(), [&] { editing::require(week().place(assignment, {1, 7})); }));
    // Checked first because the move also needs the teacher to be free at the gap; otherwise a
    // silent refusal would look like a broken key.
    ASSERT_TRUE(week().isFree(Side::Teacher, *week().indexOf(Side::Teacher, QStringLiteral("T03")), {2, 1}));
    // The hover makes {2, 1} the current cell, and Enter acts on that cell.
    hover(Side::Class, 2, {2, 1});
    QTest::keyClick(screen->classGrid()->view(), Qt::Key_Return);
    ASSERT_EQ(script.texts(), QStringList{QStringLiteral("สลับได้")});
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("สลับคาบ"));
    EXPECT_EQ(week().cell(Side::Class, 2, {2, 1}).text(), QStringLiteral("T03||S4||ไม่จอง"));
    EXPECT_TRUE(week().isFree(Side::Class, 2, {1, 7}));
    // Still 1: the period was moved, not placed a second time.
    EXPECT_EQ(week().assignment(assignment).placed, 1);
    expectAgreement();
    // The period it left is the current cell now; nothing fits there, so nothing is said.
    script.clear();
    // The gap is now {1, 7}. The odd second searches the afternoon again, but the only S4 now sits
    // in period 1 of Tuesday, so nothing is found.
    QTest::keyClick(screen->classGrid()->view(), Qt::Key_Return);
    EXPECT_TRUE(script.shown().empty());
}

// Goes through the list menu's second item in three states: nothing chosen, a placed assignment
// confirmed for removal, and the dialog with and without a new teacher.
TEST_F(HandEditingTest, ChangingTheTeacherTakesTheLessonsOutAndNamesTheNewTeacher)
{
    // Nothing chosen yet.
    QTest::mousePress(list()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QMenu* chan = screen->handEditing()->listMenu();
    ASSERT_TRUE(chan->isVisible());
    chan->actions().at(1)->trigger();
    chan->hide();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือกรายการ")});

    // 1/01's science is placed (two periods): the question first, then the dialog.
    child<QRadioButton>(screen, QStringLiteral("Option1"))->click(); // all assignments are listed
    // S2 is fully placed, so the list has to be filled again with all assignments before its row
    // can be clicked.
    program.click(screenName, QStringLiteral("Command28"));
    chooseInList(QStringLiteral("1/01"), QStringLiteral("S2"));
    script.clear();
    script.answer(ui::Answer::Ok);
    chan->actions().at(1)->trigger();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ถ้าเปลี่ยนผู้สอน ชั่วโมงที่ลบออกแล้วต้องลบออกทั้งหมด")});
    QWidget* dialog = visibleWindow(QStringLiteral("Form3"));
    ASSERT_TRUE(dialog);
    // The lessons are taken out as soon as the question is confirmed, before a new teacher has
    // been named.
    EXPECT_EQ(slotOf(0, QStringLiteral("S2")).day, 0); // no lesson of it is left
    EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("Text1"))->text(), QStringLiteral("1/01"));
    EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("Text2"))->text(), QStringLiteral("T02  มาลี ศรีงาม"));
    EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("Text4"))->text(), QStringLiteral("SCI"));
    auto* teachers = child<QComboBox>(dialog, QStringLiteral("Combo1"));
    ASSERT_EQ(teachers->count(), 3);

    script.clear();
    // With no teacher selected the button only complains. The dialog stays open, which lets the
    // same one be used again just below.
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือกอาจารย์คนใหม่ด้วยนะ คร้า......บ")});
    teachers->setCurrentIndex(2); // T03
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(visibleWindow(QStringLiteral("Form3")));
    const Assignment& changed = week().assignment(assignmentOf(QStringLiteral("1/01"), QStringLiteral("S2")));
    EXPECT_EQ(changed.teacher, QStringLiteral("T03"));
    // Both periods of the double now wait to be placed again, under the new teacher.
    EXPECT_EQ(changed.toPlace, 2);
    EXPECT_FALSE(screen->handEditing()->selection()); // nothing is placed under the old teacher
    // Both teachers' rows are looked at, because the change concerns the one who loses the periods
    // as well as the one who gains them.
    EXPECT_EQ(program.db().scalar(QStringLiteral("select maxh from teacher where idtea = 'T03'")).toInt(), 6);
    EXPECT_EQ(program.db().scalar(QStringLiteral("select maxh from teacher where idtea = 'T02'")).toInt(), 2);
    expectAgreement();
}

TEST_F(HandEditingTest, HoveringAndPickingAskTheFileNothing)
{
    chooseInList(QStringLiteral("1/01"), QStringLiteral("S1"));
    const Slot science = slotOf(0, QStringLiteral("S2"));
    // The next statement fails: had hovering or picking run one, the file would have refused it.
    program.db().failStatement(1);
    for (int period = 1; period <= 8; ++period) {
        hover(Side::Class, 0, {2, period});
        hover(Side::Teacher, 0, {2, period});
        hover(Side::Room, 0, {2, period});
    }
    click(Side::Class, 0, science);
    click(Side::Teacher, 1, science);
    click(Side::Room, 0, science);
    EXPECT_TRUE(script.shown().empty());
    // Shows that the trap was still set. Had one of the gestures run a statement, that statement
    // would have used up the failure and this one would succeed.
    EXPECT_THROW(program.db().scalar(QStringLiteral("select 1")), data::DbError);
    // Zero switches the trap off, so later statements run normally.
    program.db().failStatement(0);
    EXPECT_TRUE(screen->handEditing()->pick());
}

TEST_F(HandEditingTest, TheHiddenFillItemsAnswerTheirKeysOnTheClassGrid)
{
    // 1/03's one period of S4 moves about between gaps; the clock's second is odd.
    const int assignment = assignmentOf(QStringLiteral("1/03"), QStringLiteral("S4"));
    ASSERT_TRUE(editing::runEdit(week(), program.db(), [&] { editing::require(week().place(assignment, {1, 7})); }));
    // Looked up just to show at the end that the menu itself stayed hidden while its keys worked.
    QMenu* lon = screen->findChild<QMenu*>(QStringLiteral("lon"));
    ASSERT_TRUE(lon);
    // The rows form a chain and must keep their order, because they share the one period of S4. It
    // starts at {1, 7} and moves to {2, 1}, {3, 3}, back to {1, 7} and at last to {2, 2}. A row
    // with an empty origin leaves it where it was. Key A searches the morning, B the afternoon,
    // and C lets the clock decide.
    const struct {
        Slot gap;
        Qt::Key key;
        Slot from; // {} when nothing may move
    } cases[] = {
        {{2, 1}, Qt::Key_A, {}},     // the morning holds nothing
        {{2, 1}, Qt::Key_C, {1, 7}}, // by the clock: an odd second searches the afternoon
        {{3, 3}, Qt::Key_B, {}},     // the afternoon holds nothing now
        {{3, 3}, Qt::Key_C, {}},     {{3, 3}, Qt::Key_A, {2, 1}},
        {{1, 7}, Qt::Key_A, {3, 3}}, {{2, 2}, Qt::Key_B, {1, 7}},
    };
    const QString lesson = QStringLiteral("T03||S4||ไม่จอง");
    for (const auto& c : cases) {
        script.clear();
        hover(Side::Class, 2, c.gap);
        QTest::keyClick(screen->classGrid()->view(), c.key, Qt::ControlModifier);
        // Names the row in a failure message; the key appears as its number.
        const std::string at =
            "key " + std::to_string(c.key) + " gap " + std::to_string(c.gap.day) + "/" + std::to_string(c.gap.period);
        if (c.from.day == 0) {
            EXPECT_TRUE(script.shown().empty()) << at;
            EXPECT_TRUE(week().isFree(Side::Class, 2, c.gap)) << at;
            continue;
        }
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("สลับได้")}) << at;
        EXPECT_EQ(week().cell(Side::Class, 2, c.gap).text(), lesson) << at;
        EXPECT_TRUE(week().isFree(Side::Class, 2, c.from)) << at;
    }
    EXPECT_FALSE(lon->isVisible());
    EXPECT_EQ(week().assignment(assignment).placed, 1);
    expectAgreement();
}

// One lesson is described from three sides. Each text leaves out the grid's own entity: the class
// grid names teacher and room, the teacher grid class and room, the room grid class and teacher.
TEST_F(HandEditingTest, TheBoxBesideTheMouseDescribesTheCellOfEachGrid)
{
    auto* box = child<QLabel>(screen, QStringLiteral("Text3"));
    const Slot science = slotOf(0, QStringLiteral("S2"));
    const int t02 = *week().indexOf(Side::Teacher, QStringLiteral("T02"));
    const int sci = *week().indexOf(Side::Room, QStringLiteral("SCI"));
    const struct {
        Side side;
        int entity;
        QString text;
    } cases[] = {
        {Side::Class, 0, QStringLiteral("อาจารย์    T02มาลี ศรีงาม\nวิชา  S2\nห้องปฏิบัติการ   SCI")},
        {Side::Teacher, t02, QStringLiteral("ชั้น    1/01\n  วิชา  S2\n   ห้องปฏิบัติการ   SCI")},
        {Side::Room, sci, QStringLiteral("ชั้น    1/01\nวิชา  S2\nอาจารย์   T02")},
    };
    for (const auto& c : cases) {
        // Hidden by hand, so that finding it visible afterwards must be the work of this hover and
        // not of the one before.
        box->hide();
        hover(c.side, c.entity, science);
        EXPECT_EQ(box->text(), c.text) << int(c.side);
        EXPECT_TRUE(box->isVisible()) << int(c.side);
    }
    // An empty cell empties the box and hides it.
    Slot empty{};
    // Uses Monday's first free period. The lunch break does not qualify, because its entry makes
    // the cell occupied.
    for (int period = 1; period <= 8 && empty.day == 0; ++period)
        if (week().isFree(Side::Class, 0, {1, period}))
            empty = {1, period};
    ASSERT_NE(empty.day, 0);
    hover(Side::Class, 0, empty);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(box->isVisible());

    // Over the teacher grid's day column the box names the day, a little left of the mouse and below it.
    QTableView* teachers = screen->teacherGrid()->view();
    // Brings the teacher's rows into view first, so that the point worked out next lies inside the
    // viewport.
    screen->teacherGrid()->showEntity(t02);
    // Column 1 is the day column. Day 3 is Wednesday, counting from Monday as 1, and that is the
    // name expected in the box.
    const QPoint at = teachers->visualRect(teachers->model()->index(TimetableModel::rowOf(t02, 3), 1)).center();
    QMouseEvent move(QEvent::MouseMove, at, teachers->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(teachers->viewport(), &move);
    EXPECT_EQ(box->text(), QStringLiteral("พุธ"));
    // The box is placed in the screen's coordinates, while the mouse point belongs to the
    // viewport, so it has to be mapped before the two are compared.
    const QPoint mouse = teachers->viewport()->mapTo(screen, at);
    EXPECT_EQ(box->pos(), QPoint(mouse.x() - 3, mouse.y() + 20));
}

// Cancel always keeps the lesson here, but the handles left on show depend on which one was
// dropped. The last part turns to an empty cell, where only the class handle appears.
TEST_F(HandEditingTest, ACancelledRemovalKeepsTheLessonAndHidesOnlyWhatItsWayHides)
{
    const Slot science = slotOf(0, QStringLiteral("S2"));
    // Returns the three states together in the order class, teacher, room, so one comparison
    // checks them and a failure prints them all.
    const auto visible = [&] {
        std::vector<bool> shown;
        for (const char* name : {"Text2", "Text4", "Text7"})
            shown.push_back(handle(name)->isVisible());
        return shown;
    };
    // Dropped on the list, then Cancel: the teacher handle hides the class handle first; the room handle ends
    // all three.
    const struct {
        const char* dropped;
        std::vector<bool> shownAfter;
    } drops[] = {{"Text2", {true, true, true}}, {"Text4", {false, true, true}}, {"Text7", {false, false, false}}};
    for (const auto& [dropped, shownAfter] : drops) {
        // Picks again in each round, because the round before may have hidden some of the handles.
        click(Side::Class, 0, science);
        ASSERT_EQ(visible(), (std::vector<bool>{true, true, true})) << dropped;
        script.clear();
        script.answer(ui::Answer::Cancel);
        drop(dropped, list()->viewport(), list()->rect().center());
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("แน่ใจไหมลูกเพ่   จะลบแน่เหรอ.......")}) << dropped;
        EXPECT_EQ(visible(), shownAfter) << dropped;
        EXPECT_FALSE(week().isFree(Side::Class, 0, science)) << dropped;
    }
    // Cancel in the cell menu changes nothing at all.
    click(Side::Class, 0, science);
    script.answer(ui::Answer::Cancel);
    // The menu's removal, unlike two of the handles, hides nothing when it is cancelled.
    QMenu* menu = rightPress(Side::Class, 0, science);
    ASSERT_TRUE(menu);
    item(menu, "del")->trigger();
    menu->hide();
    EXPECT_EQ(visible(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(week().isFree(Side::Class, 0, science));

    // The class handle over an empty cell: dropping it asks nothing.
    script.answer(ui::Answer::Ok);
    menu = rightPress(Side::Class, 0, science);
    item(menu, "del")->trigger();
    menu->hide();
    ASSERT_TRUE(week().isFree(Side::Class, 0, science));
    click(Side::Class, 0, science);
    // A free cell still gives a class handle, but an empty one. The teacher and the room have no
    // cell to show, so their handles stay away.
    EXPECT_TRUE(handle("Text2")->isVisible());
    EXPECT_TRUE(handle("Text2")->text().isEmpty());
    EXPECT_FALSE(handle("Text4")->isVisible());
    EXPECT_FALSE(handle("Text7")->isVisible());
    EXPECT_TRUE(child<QLabel>(screen, QStringLiteral("panel1"))->text().isEmpty());
    script.clear();
    drop("Text2", list()->viewport(), list()->rect().center());
    EXPECT_TRUE(script.shown().empty());
    expectAgreement();
}

// Checks the two ways round the dialog: a Cancel that never opens it, and an assignment with
// nothing placed that opens it without a question.
TEST_F(HandEditingTest, TheTeacherChangeAsksOnlyWhenPeriodsArePlacedAndSaysNoWhenTheBoxesNameNoAssignment)
{
    child<QRadioButton>(screen, QStringLiteral("Option1"))->click(); // all assignments are listed
    program.click(screenName, QStringLiteral("Command28"));
    QMenu* chan = screen->handEditing()->listMenu();
    // Placed periods: Cancel on the question removes nothing and opens no dialog.
    chooseInList(QStringLiteral("1/01"), QStringLiteral("S2"));
    script.answer(ui::Answer::Cancel);
    chan->actions().at(1)->trigger();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("กรุณายืน ถีบ (ยัน)"));
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Question);
    EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::OkCancel);
    EXPECT_FALSE(visibleWindow(QStringLiteral("Form3")));
    // The lessons are still there, whereas OK on the same question would have taken them out at
    // once.
    EXPECT_NE(slotOf(0, QStringLiteral("S2")).day, 0);

    // Nothing placed: no question; the room shown is the class's home room.
    chooseInList(QStringLiteral("1/01"), QStringLiteral("S1"));
    script.clear();
    chan->actions().at(1)->trigger();
    EXPECT_TRUE(script.shown().empty());
    QWidget* dialog = visibleWindow(QStringLiteral("Form3"));
    ASSERT_TRUE(dialog);
    // S1 books no room of its own, so the dialog falls back to the home room of 1/01.
    EXPECT_EQ(child<QLineEdit>(dialog, QStringLiteral("Text4"))->text(), QStringLiteral("R101"));
    // No class has this key, so the class and subject in the boxes no longer match an assignment.
    child<QLineEdit>(dialog, QStringLiteral("Text1"))->setText(QStringLiteral("9/99"));
    // A teacher is chosen as well, so that the complaint about a missing teacher is not what gets
    // tested.
    child<QComboBox>(dialog, QStringLiteral("Combo1"))->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("no")});
    EXPECT_EQ(script.shown()[0].icon, ui::Icon::Warning);
    EXPECT_TRUE(visibleWindow(QStringLiteral("Form3")));
    // The second button closes the dialog without a change, which is why S1 still has T01 below.
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_FALSE(visibleWindow(QStringLiteral("Form3")));
    EXPECT_EQ(week().assignment(assignmentOf(QStringLiteral("1/01"), QStringLiteral("S1"))).teacher,
              QStringLiteral("T01"));
}

// A break is no lesson, so clicking it only shows its parts. The earlier pick keeps its slot and
// its handles, and a drag can still be made from it.
TEST_F(HandEditingTest, AClickOnABreakTellsItsPartsAndLeavesThePickInForce)
{
    const Slot science = slotOf(0, QStringLiteral("S2"));
    click(Side::Class, 0, science);
    ASSERT_TRUE(screen->handEditing()->pick());
    const Slot lunch{science.day, 5};
    // Makes sure that period 5 really holds the lunch break on the lesson's day, as the rest of
    // the test depends on it.
    ASSERT_EQ(week().cell(Side::Class, 0, lunch).text(), QStringLiteral("-||พักเที่ยง||-"));
    click(Side::Class, 0, lunch);
    EXPECT_EQ(child<QLabel>(screen, QStringLiteral("panel1"))->text(), QStringLiteral("ไม่มีข้อมูล"));
    EXPECT_EQ(child<QLabel>(screen, QStringLiteral("Text3"))->text(),
              QStringLiteral("อาจารย์    -  วิชา  พักเที่ยง   ห้องปฏิบัติการ   -"));
    const auto& pick = screen->handEditing()->pick();
    ASSERT_TRUE(pick);
    EXPECT_EQ(pick->slot, science);
    EXPECT_EQ(handle("Text2")->text(), QStringLiteral("T02||S2||SCI"));
    EXPECT_TRUE(handle("Text2")->isVisible());
}

TEST_F(HandEditingTest, APlacementFromTheRoomGridKeepsTheRoomConfirmedEarlierAndNeverOverwritesIt)
{
    // 1/01's S1 has the home room R101. R102 is confirmed once, then the menu is opened on R101's own row: it
    // asks nothing, and the lesson goes to R102 all the same.
    chooseInList(QStringLiteral("1/01"), QStringLiteral("S1"));
    const int assignment = assignmentOf(QStringLiteral("1/01"), QStringLiteral("S1"));
    const int r101 = *week().indexOf(Side::Room, QStringLiteral("R101"));
    const int r102 = *week().indexOf(Side::Room, QStringLiteral("R102"));
    script.answer(ui::Answer::Ok);
    QMenu* menu = rightPress(Side::Room, r102, {4, 2});
    ASSERT_TRUE(menu);
    // The menu is closed unused. Only the confirmation of R102 is wanted, and it stays with the
    // choice.
    menu->hide();
    script.clear();
    menu = rightPress(Side::Room, r101, {4, 3});
    ASSERT_TRUE(menu && item(menu, "inkab")->isEnabled());
    EXPECT_TRUE(script.shown().empty());
    item(menu, "inkab")->trigger();
    menu->hide();
    // The room confirmed earlier wins over the row that was clicked: the menu was opened on R101,
    // the lesson goes to R102.
    EXPECT_EQ(week().cell(Side::Class, 0, {4, 3}).text(), QStringLiteral("T01||S1||R102"));
    EXPECT_EQ(week().cell(Side::Teacher, 0, {4, 3}).text(), QStringLiteral("1/01||S1||R102"));
    EXPECT_EQ(week().cell(Side::Room, r102, {4, 3}).text(), QStringLiteral("1/01||S1||T01"));
    EXPECT_TRUE(week().isFree(Side::Room, r101, {4, 3}));
    expectAgreement();

    // R102 taken by 1/03's S4 while 1/01, T01 and R101 are free: the menu offers the placement, and the
    // placement into R102 writes nothing.
    const int t01 = *week().indexOf(Side::Teacher, QStringLiteral("T01"));
    const int t03 = *week().indexOf(Side::Teacher, QStringLiteral("T03"));
    // Needs a slot where both classes, both teachers and both rooms are free, so that after S4
    // takes R102 nothing but that room stands in the way of S1.
    std::optional<Slot> taken;
    for (int day = 1; day <= 5 && !taken; ++day)
        for (int period = 1; period <= 8 && !taken; ++period) {
            const Slot slot{day, period};
            if (week().isFree(Side::Class, 0, slot) && week().isFree(Side::Class, 2, slot) &&
                week().isFree(Side::Teacher, t01, slot) && week().isFree(Side::Teacher, t03, slot) &&
                week().isFree(Side::Room, r101, slot) && week().isFree(Side::Room, r102, slot))
                taken = slot;
        }
    ASSERT_TRUE(taken);
    chooseInList(QStringLiteral("1/03"), QStringLiteral("S4"));
    // S4 does not use R102 either, so this placement asks first as well.
    script.answer(ui::Answer::Ok);
    menu = rightPress(Side::Room, r102, *taken);
    ASSERT_TRUE(menu && item(menu, "inkab")->isEnabled());
    item(menu, "inkab")->trigger();
    menu->hide();
    ASSERT_EQ(week().cell(Side::Room, r102, *taken).text(), QStringLiteral("1/03||S4||T03"));
    const QString r102Holds = week().cell(Side::Room, r102, *taken).text();
    // S1 was used up by its first placement. It is chosen again, and R102 is confirmed again on a
    // different slot before the real attempt.
    chooseInList(QStringLiteral("1/01"), QStringLiteral("S1"));
    script.answer(ui::Answer::Ok);
    menu = rightPress(Side::Room, r102, {4, 2});
    ASSERT_TRUE(menu);
    menu->hide();
    script.clear();
    menu = rightPress(Side::Room, r101, *taken);
    // The item is enabled by the row clicked, and R101 is free there. That R102 is taken only
    // matters when the placement is tried.
    ASSERT_TRUE(menu && item(menu, "inkab")->isEnabled());
    item(menu, "inkab")->trigger();
    menu->hide();
    EXPECT_EQ(week().cell(Side::Room, r102, *taken).text(), r102Holds);
    // The refusal must leave no half-written lesson: class and teacher stay free, and the count
    // stays at the one period placed at {4, 3}.
    EXPECT_TRUE(week().isFree(Side::Class, 0, *taken));
    EXPECT_TRUE(week().isFree(Side::Teacher, t01, *taken));
    EXPECT_EQ(week().assignment(assignment).placed, 1);
    EXPECT_TRUE(script.shown().empty());
    expectAgreement();
}

// Builds lessons whose teacher or class no longer has a row in the week, and removes them from a
// side that does. The removal has to clear the remaining cells and also the stored rows of the
// missing side.
TEST_F(HandEditingTest, TheCellMenuRemovesALessonWhoseTeacherOrClassWasDeletedFromTheSidesTheWeekHolds)
{
    // T01 teaches 1/02 one period of S1; then the data windows delete T02's assignments (his only ones) and
    // class 1/02, while the saved timetable keeps their lessons.
    int s1 = assignmentOf(QStringLiteral("1/02"), QStringLiteral("S1"));
    Slot mathematics{};
    for (int day = 1; day <= 5 && mathematics.day == 0; ++day)
        for (int period = 1; period <= 8 && mathematics.day == 0; ++period)
            if (editing::runEdit(week(), program.db(), [&] { editing::require(week().place(s1, {day, period})); }))
                mathematics = {day, period};
    ASSERT_NE(mathematics.day, 0);
    const Slot science = slotOf(0, QStringLiteral("S2"));
    ASSERT_NE(science.day, 0);
    script.answer(ui::Answer::Yes);
    program.click(screenName, QStringLiteral("GradientButton3"));
    program.db().exec(QStringLiteral("delete from kabforuse where tea = 'T02'"));
    program.db().exec(QStringLiteral("delete from class where \"ชั้น\" = '1/02'"));
    // Opened with false, so that the saved timetable is loaded instead of a new one being started;
    // the deleted names survive only in its lessons.
    screen = openArrangingScreen(program, false, 8);
    ASSERT_TRUE(screen);
    ASSERT_FALSE(week().indexOf(Side::Teacher, QStringLiteral("T02")));
    ASSERT_FALSE(week().indexOf(Side::Class, QStringLiteral("1/02")));
    // Numbers taken before the screen was opened again no longer hold, since the assignments and
    // the teachers have become fewer.
    s1 = assignmentOf(QStringLiteral("1/02"), QStringLiteral("S1"));
    ASSERT_GE(s1, 0);
    const int sci = *week().indexOf(Side::Room, QStringLiteral("SCI"));
    const int r102 = *week().indexOf(Side::Room, QStringLiteral("R102"));
    const int t01 = *week().indexOf(Side::Teacher, QStringLiteral("T01"));
    ASSERT_EQ(week().cell(Side::Class, 0, science).text(), QStringLiteral("T02||S2||SCI"));
    ASSERT_EQ(week().cell(Side::Teacher, t01, mathematics).text(), QStringLiteral("1/02||S1||R102"));
    // Counts the saved rows of one owner at one slot. Table and column names cannot be bound as
    // parameters, so they are put into the text, while the key, day and period are bound.
    const auto stored = [&](const char* table, const char* owner, const QString& key, Slot slot) {
        return program.db()
            .scalar(QStringLiteral("select count(*) from %1 where %2 = ? and day = ? and kab = ?")
                        .arg(QString::fromUtf8(table), QString::fromUtf8(owner)),
                    {key, slot.day, slot.period})
            .toInt();
    };
    // Takes a picture of 40 slots, each joining the text of class 1/01 with that of room SCI, so
    // that an unwanted change to any other slot of either shows up.
    const auto classRow = [&](const Arrangement& w) {
        QStringList cells;
        for (int day = 1; day <= 5; ++day)
            for (int period = 1; period <= 8; ++period)
                cells << w.cell(Side::Class, 0, {day, period}).text() + w.cell(Side::Room, sci, {day, period}).text();
        return cells;
    };

    // Picking the cell offers nothing to exchange with and changes nothing.
    const quint64 revision = week().revision();
    click(Side::Class, 0, science);
    // An exchange would need the teacher's row, and T02 has none in this week, so no pick begins.
    EXPECT_FALSE(screen->handEditing()->pick());
    EXPECT_EQ(week().revision(), revision);

    // From the class grid: the class and room cells and their saved rows go, and so does the deleted teacher's
    // row of that period; the double's other period stays.
    QStringList before = classRow(week());
    script.clear();
    script.answer(ui::Answer::Ok);
    QMenu* menu = rightPress(Side::Class, 0, science);
    ASSERT_TRUE(menu && item(menu, "del")->isEnabled());
    item(menu, "del")->trigger();
    menu->hide();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("แน่ใจไหมลูกเพ่   จะลบแน่เหรอ.......")});
    EXPECT_TRUE(week().isFree(Side::Class, 0, science));
    EXPECT_TRUE(week().isFree(Side::Room, sci, science));
    EXPECT_EQ(stored("tableroom", "hong", QStringLiteral("1/01"), science), 0);
    EXPECT_EQ(stored("tablelab", "lab", QStringLiteral("SCI"), science), 0);
    EXPECT_EQ(stored("tableteacher", "teacher", QStringLiteral("T02"), science), 0);
    // slotOf now finds the other half of the double, whose row for the deleted teacher must still
    // be stored.
    EXPECT_EQ(stored("tableteacher", "teacher", QStringLiteral("T02"), slotOf(0, QStringLiteral("S2"))), 1);
    // The list runs by day and then by period, eight to a day: {2, 3} is entry 8 + 3 - 1 = 10.
    // That entry alone is expected to become empty.
    before[(science.day - 1) * 8 + science.period - 1].clear();
    EXPECT_EQ(classRow(week()).join('\n').toStdString(), before.join('\n').toStdString());
    EXPECT_EQ(slotOf(0, QStringLiteral("S2")).day, science.day);

    // From the teacher grid: the teacher and room cells and rows go with the deleted class's row of that period,
    // and the period goes back to 1/02's S1.
    const int placed = week().assignment(s1).placed;
    script.answer(ui::Answer::Ok);
    menu = rightPress(Side::Teacher, t01, mathematics);
    ASSERT_TRUE(menu);
    item(menu, "del")->trigger();
    menu->hide();
    EXPECT_TRUE(week().isFree(Side::Teacher, t01, mathematics));
    EXPECT_TRUE(week().isFree(Side::Room, r102, mathematics));
    EXPECT_EQ(stored("tableteacher", "teacher", QStringLiteral("T01"), mathematics), 0);
    EXPECT_EQ(stored("tablelab", "lab", QStringLiteral("R102"), mathematics), 0);
    EXPECT_EQ(stored("tableroom", "hong", QStringLiteral("1/02"), mathematics), 0);
    // Class 1/02 is gone but its assignment is not, so the period is given back to it, here and in
    // the stored count below.
    EXPECT_EQ(week().assignment(s1).placed, placed - 1);
    EXPECT_EQ(
        program.db().scalar(QStringLiteral("select kabin from kabforuse where hong = '1/02' and sub = 'S1'")).toInt(),
        placed - 1);
}

TEST_F(HandEditingTest, AnAssignmentWhoseRoomWasDeletedIsNotPlacedByHandAndTheMessageNamesTheRoom)
{
    // 1/01's S2 is booked in SCI; 1/02's S1 books no room and goes to the class's home room R102.
    const struct {
        const char* room;
        const char* classKey;
        const char* subject;
    } cases[] = {{"SCI", "1/01", "S2"}, {"R102", "1/02", "S1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        const QString room = QString::fromUtf8(c.room), classKey = QString::fromUtf8(c.classKey),
                      subject = QString::fromUtf8(c.subject);
        script.answer(ui::Answer::Yes);
        program.click(screenName, QStringLiteral("GradientButton3"));
        program.db().exec(QStringLiteral("delete from lab where idLAB = ?"), {room});
        // Queued before the screen is opened with true, because opening it that way asks about the
        // timetable saved a moment ago.
        script.answer(ui::Answer::Ok); // the new timetable replaces the saved one
        screen = openArrangingScreen(program, true, 8);
        ASSERT_TRUE(screen);
        ASSERT_FALSE(week().indexOf(Side::Room, room));
        const int assignment = assignmentOf(classKey, subject);
        const int classIndex = *week().indexOf(Side::Class, classKey);
        const int toPlace = week().assignment(assignment).toPlace;
        // The double periods are not laid in this new timetable, so S2 still has periods to place
        // as well.
        ASSERT_GT(toPlace, 0);

        chooseInList(classKey, subject);
        script.clear();
        QMenu* menu = rightPress(Side::Class, classIndex, {1, 1});
        ASSERT_TRUE(menu);
        // The menu does not look at the missing room. The refusal comes only when the item is
        // triggered.
        ASSERT_TRUE(item(menu, "inkab")->isEnabled());
        item(menu, "inkab")->trigger();
        menu->hide();
        EXPECT_EQ(script.texts().size(), 1);
        EXPECT_TRUE(script.texts().join(QString()).contains(room)) << script.texts().join(QString()).toStdString();
        EXPECT_TRUE(week().isFree(Side::Class, classIndex, {1, 1}));
        EXPECT_EQ(week().assignment(assignment).toPlace, toPlace);
        // A dash as teacher marks breaks and free texts, so the query counts real lessons only,
        // and none may be left in any of the three tables.
        for (const char* table : {"tableroom", "tableteacher", "tablelab"})
            EXPECT_EQ(program.db()
                          .scalar(QStringLiteral("select count(*) from %1 where day = 1 and kab = 1 and teacher <> '-'")
                                      .arg(QString::fromUtf8(table)))
                          .toInt(),
                      0)
                << table;
        expectAgreement();
    }
}

// Removes four lessons in four ways, each time with the box describing the very cell that is
// emptied. The box must not go on showing a lesson that no longer exists.
TEST_F(HandEditingTest, TheBoxBesideTheMouseForgetsALessonRemovedByHand)
{
    auto* box = child<QLabel>(screen, QStringLiteral("Text3"));
    const auto nextLesson = [&]() -> std::pair<Slot, int> {
        for (int day = 1; day <= 5; ++day)
            for (int period = 1; period <= 8; ++period) {
                const Cell& cell = week().cell(Side::Class, 0, {day, period});
                // Breaks, free texts and split cells are passed over, and so is a lesson whose
                // teacher has no row, because the teacher grid must be able to show it too.
                if (!cell.isFree() && !cell.isEntry() && !cell.isSplit())
                    if (const auto teacher = week().indexOf(Side::Teacher, cell.parts().first))
                        return {{day, period}, *teacher};
            }
        // Day 0 says that no lesson is left; the loop below checks for it, as each round uses one
        // up.
        return {};
    };
    // Each way of removing a lesson by hand, from the cell the box describes.
    const struct {
        const char* way;
        Side side;
        const char* dropped; // a handle dropped on the list, or the cell menu's removal
    } ways[] = {{"the class grid's menu", Side::Class, nullptr},
                {"the teacher grid's menu", Side::Teacher, nullptr},
                {"the class handle", Side::Class, "Text2"},
                {"the teacher handle", Side::Teacher, "Text4"}};
    for (const auto& [way, side, dropped] : ways) {
        const auto [slot, teacher] = nextLesson();
        ASSERT_NE(slot.day, 0) << way;
        const int entity = side == Side::Class ? 0 : teacher;
        // Read before the removal, since the cell is empty afterwards.
        const QString subject = week().cell(side, entity, slot).parts().second;
        hover(side, entity, slot);
        // Only the ways that use a handle need a pick; the menu works from the cell alone.
        if (dropped)
            click(side, entity, slot);
        ASSERT_TRUE(box->isVisible()) << way;
        ASSERT_TRUE(box->text().contains(subject)) << way;
        script.answer(ui::Answer::Ok);
        if (dropped) {
            drop(dropped, list()->viewport(), list()->rect().center());
        } else {
            QMenu* menu = rightPress(side, entity, slot);
            ASSERT_TRUE(menu) << way;
            item(menu, "del")->trigger();
            menu->hide();
        }
        // Confirms the removal first, so that an empty box cannot be put down to some other cause.
        ASSERT_TRUE(week().isFree(side, entity, slot)) << way;
        EXPECT_TRUE(box->text().isEmpty()) << way << ": " << box->text().toStdString();
        EXPECT_FALSE(box->isVisible()) << way;
    }
    expectAgreement();
}
