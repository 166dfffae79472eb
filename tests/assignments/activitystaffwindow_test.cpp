/*
 * Drives the window that assigns teachers to activities, with clicks and picks as a user would
 * make them. The fixture fills the database with activities and staff rows, opens the window, and
 * offers helpers that read the grid as short strings. Tests compare those strings with what the
 * database holds after a save, since ticks in the grid and stored rows are separate until then.
 * Messages are answered and recorded through a script. A second fixture adds ids that differ only
 * in letter case.
 */
#include "data/activities.h"

#include "windowtest.h"

#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>

using testing_support::settle;
using ui::Answer;
using ui::MessageScript;

namespace {

class ActivityStaffWindow : public WindowTest {
protected:
    // Two of the staff rows have no match in the window: T99 is not among the teachers in the
    // grid, and the row of T01 names an activity that is not added here.
    void prepare(data::Database& db) override
    {
        school::addActivity(db, QStringLiteral("พักเที่ยง1"), QStringLiteral("1/01"), QStringLiteral("ทุกวัน"),
                            QStringLiteral("4"));
        school::addActivity(db, QStringLiteral("ชุมนุม"), QStringLiteral("1/02"), QStringLiteral("วันอังคาร"),
                            QStringLiteral("8"));
        school::addStaff(db, QStringLiteral("T02"), QStringLiteral("ชุมนุม"), QStringLiteral("LAB2"));
        school::addStaff(db, QStringLiteral("T99"), QStringLiteral("ชุมนุม"));
        school::addStaff(db, QStringLiteral("T01"), QStringLiteral("ลบไปแล้ว"));
    }
    void SetUp() override { open(QStringLiteral("Funion")); }

    // Column 0 shows "OK" for a ticked teacher and is empty otherwise, column 1 holds the id and
    // column 3 the room.
    QTableWidget* teachers() { return find<QTableWidget>(QStringLiteral("MSFlexGrid1")); }
    QListWidget* activities() { return find<QListWidget>(QStringLiteral("List2")); }
    void pick(int row)
    {
        activities()->setCurrentRow(row);
        settle();
    }
    // The click goes to the viewport because visualRect() gives viewport coordinates and that is
    // where an item view takes its mouse events. Clicking a ticked row unticks it.
    void clickRow(int row)
    {
        QTest::mouseClick(teachers()->viewport(), Qt::LeftButton, {},
                          teachers()->visualRect(teachers()->model()->index(row, 2)).center());
        settle();
    }
    // One "tick:room" string for each row, so an unticked teacher reads ":" and a ticked one
    // "OK:LAB2".
    QStringList ticks()
    {
        QStringList shown;
        for (int row = 0; row < teachers()->rowCount(); ++row)
            shown << teachers()->item(row, 0)->text() + QLatin1Char(':') + teachers()->item(row, 3)->text();
        return shown;
    }
    // Reads the database and not the grid, so it shows what a save really stored.
    QStringList staff(const QString& activity)
    {
        QStringList rows;
        for (const data::ActivityStaff& s : data::staffOf(program.db(), activity))
            rows << s.teacher + QLatin1Char(':') + s.room;
        return rows;
    }

    // A new fixture object is made for each test, so recorded messages do not carry over from one
    // test to another.
    MessageScript script;
};

} // namespace

TEST_F(ActivityStaffWindow, PickingAnActivityShowsItsStaffAndASaveReplacesThem)
{
    ASSERT_EQ(activities()->count(), 2);
    EXPECT_TRUE(activities()->selectedItems().isEmpty());
    EXPECT_EQ(ticks(), (QStringList{":", ":", ":"}));
    pick(1);
    // Only T02 is ticked. The row of T99 has no line in the grid to show it.
    EXPECT_EQ(ticks(), (QStringList{":", "OK:LAB2", ":"}));
    EXPECT_EQ(teachers()->item(1, 0)->foreground().color(), QColor(255, 0, 0));

    // Ticking a teacher puts the room box on the teacher's room cell, at "ไม่จอง" until a room is chosen.
    clickRow(2);
    QComboBox* rooms = combo(QStringLiteral("Combo1"));
    EXPECT_TRUE(rooms->isVisible());
    EXPECT_EQ(rooms->currentText(), QStringLiteral("ไม่จอง"));
    EXPECT_EQ(rooms->geometry(), teachers()->visualRect(teachers()->model()->index(2, 3)));
    rooms->setCurrentIndex(rooms->findText(QStringLiteral("LAB1")));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it itself.
    Q_EMIT rooms->activated(rooms->currentIndex());
    // Row 1 was ticked from the stored staff, so this click takes T02 off and hides the room box.
    // The room chosen for row 2 must survive that.
    clickRow(1);
    EXPECT_FALSE(rooms->isVisible());
    EXPECT_EQ(ticks(), (QStringList{":", ":", "OK:LAB1"}));
    click(QStringLiteral("Command7"));
    EXPECT_TRUE(script.texts().isEmpty());
    // The staff row of a teacher who is gone goes with the save.
    EXPECT_EQ(staff(QStringLiteral("ชุมนุม")), QStringList{QStringLiteral("T10:LAB1")});

    // Ticking everyone puts each room back to "ไม่จอง", even the LAB1 chosen before. Unticking
    // everyone and saving is then refused, and the stored staff stays as it was.
    click(QStringLiteral("Command1"));
    EXPECT_EQ(ticks(), (QStringList{"OK:ไม่จอง", "OK:ไม่จอง", "OK:ไม่จอง"}));
    click(QStringLiteral("Command2"));
    click(QStringLiteral("Command7"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือกรายชื่ออาจารย์")});
    EXPECT_EQ(staff(QStringLiteral("ชุมนุม")), QStringList{QStringLiteral("T10:LAB1")});
}

TEST_F(ActivityStaffWindow, SaveNeedsAnActivityAndDeleteAllEmptiesEveryActivitysStaff)
{
    // A teacher is ticked first, so the missing activity is the only thing left to refuse.
    clickRow(0);
    click(QStringLiteral("Command7"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือกรายการกิจกรรม")});

    pick(1);
    // The button under the grid drops the pick.
    QPushButton* unpick = button(QStringLiteral("Command4"));
    EXPECT_FALSE(unpick->isVisible());
    // QAbstractButton::click() works on a hidden button as long as it is enabled.
    unpick->click();
    EXPECT_TRUE(activities()->selectedItems().isEmpty());

    // The earlier refusal is cleared so that the confirmation is the only message counted below.
    // The answer has to be set before the click that asks for it.
    script.clear();
    script.answer(Answer::Cancel);
    click(QStringLiteral("Command3"));
    EXPECT_EQ(school::count(program.db(), QStringLiteral("subunion")), 3);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("ยืนยันหน่อย"));
    script.answer(Answer::Ok);
    // No activity is picked any more, yet all three staff rows go, including those the window
    // could not show.
    click(QStringLiteral("Command3"));
    EXPECT_EQ(school::count(program.db(), QStringLiteral("subunion")), 0);
}

TEST_F(ActivityStaffWindow, OpensWithEveryColumnOfTheStaffWholeOnTheSmallestScreen)
{
    QTableWidget* grid = teachers();
    settle();
    // A maximum of 0 means there is nothing to scroll sideways, so all columns fit.
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    const QString roomHeading = grid->horizontalHeaderItem(3)->text();
    EXPECT_GE(grid->columnWidth(3), grid->horizontalHeader()->fontMetrics().horizontalAdvance(roomHeading));
    EXPECT_GE(grid->viewport()->height(), 10 * grid->verticalHeader()->defaultSectionSize());
    // frameGeometry() includes the title bar and borders, so the whole window has to fit in 1366
    // by 768, not just its contents.
    EXPECT_LE(window->frameGeometry().width(), 1366);
    EXPECT_LE(window->frameGeometry().height(), 768);
}

namespace {

/// Two teachers whose ids differ only in the case of a letter outside ASCII, and one staff row written in
/// another case of an ASCII letter.
class ActivityStaffOfCasedKeys : public ActivityStaffWindow {
protected:
    void prepare(data::Database& db) override
    {
        // The base rows come first, which leaves the new activity last in the list, where the test
        // picks it.
        ActivityStaffWindow::prepare(db);
        school::addTeacher(db, QStringLiteral("Ä01"), QStringLiteral("ครูเอก"), QStringLiteral("ภาษาไทย"));
        school::addTeacher(db, QStringLiteral("ä01"), QStringLiteral("ครูบุญ"), QStringLiteral("ภาษาไทย"));
        school::addActivity(db, QStringLiteral("ลูกเสือ"), QStringLiteral("1/01"), QStringLiteral("วันพุธ"),
                            QStringLiteral("7"));
        school::addStaff(db, QStringLiteral("ä01"), QStringLiteral("ลูกเสือ"), QStringLiteral("LAB1"));
        school::addStaff(db, QStringLiteral("t01"), QStringLiteral("ลูกเสือ"));
    }
    // The ids are taken from the grid, so they show the spelling of the teacher and not that of
    // the staff row.
    QStringList ticked()
    {
        QStringList ids;
        for (int row = 0; row < teachers()->rowCount(); ++row)
            if (!teachers()->item(row, 0)->text().isEmpty())
                ids << teachers()->item(row, 1)->text() + QLatin1Char(':') + teachers()->item(row, 3)->text();
        return ids;
    }
};

} // namespace

TEST_F(ActivityStaffOfCasedKeys, TicksTheTeachersTheFileNamesAndSavesNoOther)
{
    // To the file "t01" is T01, while "Ä01" and "ä01" are two teachers.
    pick(activities()->count() - 1);
    // Folding every letter would tick "Ä01" as well, and comparing exactly would miss T01. After
    // the save the row written as "t01" reads "T01", the teacher's own spelling.
    EXPECT_EQ(ticked(), (QStringList{"T01:ไม่จอง", "ä01:LAB1"}));
    click(QStringLiteral("Command7"));
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_EQ(staff(QStringLiteral("ลูกเสือ")), (QStringList{"T01:ไม่จอง", "ä01:LAB1"}));
}
