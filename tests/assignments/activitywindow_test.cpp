/*
 * Drives the activity window by its buttons, boxes and lists, and checks three things after a
 * step: what the widgets show, which messages came up, and which rows the database holds.
 * ActivityWindow seeds the activities in prepare() and reads them back with stored(), while its
 * script records messages and supplies answers. A save needs a mode first, adding by Command2 or
 * editing by Command7, and Command5 then writes or refuses. ActivityGrid adds one very long
 * activity, so that the last two tests can check how the table shares its width among the columns.
 */
#include "data/activities.h"
#include "reports/preview.h"

#include "windowtest.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>

#include <numeric>

using testing_support::settle;
using ui::Answer;
using ui::MessageScript;

namespace {

// One key serves both sides: the shell opens the window by it, and program.shown() finds the open
// window by it.
const QString funion2 = QStringLiteral("funion2");

// The tests count on the seeded rows and their order: พักเที่ยง1 is row 0 and the one shown at
// opening, ชุมนุม is row 1. Another seeded row would change the expected counts.
class ActivityWindow : public WindowTest {
protected:
    // The first activity holds classes 1/01 and 11/01 in periods 3 and 4 on every day, so a new
    // activity for them clashes there whatever day it picks. The second leaves 1/01 alone.
    void prepare(data::Database& db) override
    {
        school::addActivity(db, QStringLiteral("พักเที่ยง1"), QStringLiteral("1/01,11/01"), QStringLiteral("ทุกวัน"),
                            QStringLiteral("3,4"));
        school::addActivity(db, QStringLiteral("ชุมนุม"), QStringLiteral("1/02"), QStringLiteral("วันอังคาร"),
                            QStringLiteral("8"));
        // This staff row names the activity by its text. The delete test counts it afterwards.
        school::addStaff(db, QStringLiteral("T01"), QStringLiteral("ชุมนุม"));
    }

    QListWidget* list(const QString& name) { return find<QListWidget>(name); }
    QStringList items(const QString& name)
    {
        QStringList texts;
        for (int i = 0; i < list(name)->count(); ++i)
            texts << list(name)->item(i)->text();
        return texts;
    }
    // value(0) gives a null item when no entry has the text, where an index would read past the
    // end. A misspelt text therefore shows up as a failed expectation later on.
    void pick(const QString& listName, const QString& text)
    {
        QListWidget* l = list(listName);
        l->setCurrentItem(l->findItems(text, Qt::MatchExactly).value(0));
    }
    // Periods count from 1 and list rows from 0, so period 4 is row 3. Ticks are only added here:
    // a test that changes its periods must first untick the old ones itself.
    void tickPeriods(std::initializer_list<int> periods)
    {
        for (int p : periods)
            list(QStringLiteral("List1"))->item(p - 1)->setCheckState(Qt::Checked);
    }
    /// The class text, without the places where the box may wrap it.
    QString classText() { return find<QPlainTextEdit>(QStringLiteral("Text3"))->toPlainText().remove(QChar(0x200b)); }
    // Reads the table afresh on each call, so it shows what was really saved and not what the
    // window holds. A row is name, classes, day, periods and number of periods, all as text, to
    // compare with a plain list.
    std::vector<QStringList> stored()
    {
        std::vector<QStringList> rows;
        for (const data::Activity& a : data::readActivities(program.db()))
            rows.push_back({a.name, a.classes, a.day, a.periods, QString::number(a.periodCount)});
        return rows;
    }

    // Answers and typed texts must be queued before the click that needs them, because the click
    // does not return until the window has dealt with the question. Tests compare the whole list
    // of texts, hence the clear() between steps.
    MessageScript script;
};

} // namespace

// One activity goes through a clash, a successful save and a refused duplicate name, each step
// starting from the state the last one left.
TEST_F(ActivityWindow, AnAddedActivityIsCheckedAgainstTheStoredOnesAndSaved)
{
    open(funion2);
    // The first activity is shown.
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("พักเที่ยง1"));
    EXPECT_EQ(items(QStringLiteral("List3")), (QStringList{QStringLiteral("1/01"), QStringLiteral("11/01")}));
    EXPECT_EQ(list(QStringLiteral("List1"))->count(), 9);
    // Row 2 is period 3 and row 3 is period 4; the tick comes from the stored periods "3,4".
    EXPECT_EQ(list(QStringLiteral("List1"))->item(2)->text(), QStringLiteral("คาบที่3"));
    EXPECT_EQ(list(QStringLiteral("List1"))->item(3)->checkState(), Qt::Checked);

    // Add mode empties the form and switches off deleting and finding until the save is done.
    click(QStringLiteral("Command2"));
    EXPECT_FALSE(button(QStringLiteral("Command3"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("Command4"))->isEnabled());
    EXPECT_EQ(combo(QStringLiteral("Combo2"))->currentText(), QStringLiteral("เลือกวัน"));
    EXPECT_TRUE(items(QStringLiteral("List3")).isEmpty());

    // Classes go in text order; a class chosen twice is refused.
    pick(QStringLiteral("List2"), QStringLiteral("11/01"));
    click(QStringLiteral("Command12"));
    pick(QStringLiteral("List2"), QStringLiteral("1/01"));
    click(QStringLiteral("Command12"));
    // List2 still has 1/01 as its current item, so this click offers the same class again. List3
    // must stay at two entries.
    click(QStringLiteral("Command12"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ห้องเรียนซ้ำ")});
    EXPECT_EQ(items(QStringLiteral("List3")), (QStringList{QStringLiteral("1/01"), QStringLiteral("11/01")}));
    EXPECT_EQ(classText(), QStringLiteral("1/01,11/01"));

    script.clear();
    box(QStringLiteral("Text1"))->setText(QStringLiteral("แนะแนว"));
    combo(QStringLiteral("Combo2"))->setCurrentIndex(2);
    // Ticked as 4 then 3, yet the message names period 3. Both periods and both classes clash with
    // พักเที่ยง1, but one message with the first clash is all that appears.
    tickPeriods({4, 3});
    click(QStringLiteral("Command5"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("   วันพุธ   คาบที่3   1/01,ไม่ว่าง")});
    // The clash stopped the save before the write: the two seeded rows are still all there is.
    EXPECT_EQ(stored().size(), 2u);

    script.clear();
    // The refusal keeps add mode and the form, so the old periods have to be unticked by hand
    // before others are tried.
    list(QStringLiteral("List1"))->item(2)->setCheckState(Qt::Unchecked);
    list(QStringLiteral("List1"))->item(3)->setCheckState(Qt::Unchecked);
    tickPeriods({7, 6});
    click(QStringLiteral("Command5"));
    EXPECT_TRUE(script.texts().isEmpty());
    // Ticked as 7 then 6, the periods are stored in rising order, with 2 as their count.
    EXPECT_EQ(stored().back(), (QStringList{"แนะแนว", "1/01,11/01", "วันพุธ", "6,7", "2"}));
    EXPECT_TRUE(button(QStringLiteral("Command3"))->isEnabled());
    EXPECT_EQ(grid(QStringLiteral("dbgrid1"))->model()->rowCount(), 3);

    // The same name again, in add mode, is refused before any clash is looked for.
    click(QStringLiteral("Command2"));
    box(QStringLiteral("Text1"))->setText(QStringLiteral("แนะแนว"));
    // Command10 takes all three classes at once. With Wednesday period 6 the form now also clashes
    // with the แนะแนว just saved, so the single message about the name proves which check comes
    // first.
    click(QStringLiteral("Command10"));
    combo(QStringLiteral("Combo2"))->setCurrentIndex(2);
    tickPeriods({6});
    click(QStringLiteral("Command5"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กิจกรรมนี้มีแล้ว")});
    EXPECT_EQ(items(QStringLiteral("List3")).size(), 3);
}

// The steps build on each other: a refused character, a good edit, a name already in use, and a
// save with no mode chosen.
TEST_F(ActivityWindow, AnEditRewritesTheActivityTheBoxesShow)
{
    open(funion2);
    QTableView* activities = grid(QStringLiteral("dbgrid1"));
    // visualRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the table widget around it.
    QTest::mouseClick(activities->viewport(), Qt::LeftButton, {},
                      activities->visualRect(activities->model()->index(1, 0)).center());
    settle();
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("ชุมนุม"));
    click(QStringLiteral("Command7"));
    EXPECT_FALSE(button(QStringLiteral("Command2"))->isEnabled());
    box(QStringLiteral("Text1"))->setText(QStringLiteral("ชุมนุม|"));
    click(QStringLiteral("Command5"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ห้ามมีเครื่องหมาย  < | >  ครับ")});

    // The refusal leaves edit mode on, which is why Command5 works again below without another
    // Command7.
    script.clear();
    box(QStringLiteral("Text1"))->setText(QStringLiteral("ชุมนุมวิชาการ"));
    // The activity already has 1/02. Taking all classes adds the other two and does not double it.
    click(QStringLiteral("Command10"));
    click(QStringLiteral("Command5"));
    EXPECT_TRUE(script.texts().isEmpty());
    // Still two rows: the edit rewrote row 1 under its new name, and the day and period it did not
    // touch are unchanged.
    EXPECT_EQ(stored(), (std::vector<QStringList>{{"พักเที่ยง1", "1/01,11/01", "ทุกวัน", "3,4", "2"},
                                                  {"ชุมนุมวิชาการ", "1/01,1/02,11/01", "วันอังคาร", "8", "1"}}));

    // Taking a stored name through an edit is refused by the table, and said so.
    click(QStringLiteral("Command7"));
    box(QStringLiteral("Text1"))->setText(QStringLiteral("พักเที่ยง1"));
    click(QStringLiteral("Command5"));
    // Asserted, not just expected, because the next line reads the first message and would run
    // past an empty list.
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("ผิดพลาด"));
    // The stored name survives the refused write, while the box keeps what was typed so the user
    // can correct it.
    EXPECT_EQ(stored()[1][0], QStringLiteral("ชุมนุมวิชาการ"));
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("พักเที่ยง1"));

    // Without a mode the save asks for one.
    script.clear();
    click(QStringLiteral("Command1"));
    click(QStringLiteral("Command5"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("คุณต้องเลือกจะป้อนใหม่ หรือ แก้ไขก่อน")});
}

// Deleting an activity removes its own row and leaves the staff rows that name it.
TEST_F(ActivityWindow, FindAndDeleteLeaveTheStaffAlone)
{
    open(funion2);
    // No activity has this name, so the find must leave the first activity on show.
    script.type(QStringLiteral("ไม่มี"));
    click(QStringLiteral("Command4"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("    ไม่พบข้อมูล")});
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("พักเที่ยง1"));
    script.type(QStringLiteral("ชุมนุม"));
    click(QStringLiteral("Command4"));
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("ชุมนุม"));
    EXPECT_EQ(combo(QStringLiteral("Combo2"))->currentText(), QStringLiteral("วันอังคาร"));

    script.clear();
    script.answer(Answer::Yes);
    click(QStringLiteral("Command3"));
    EXPECT_EQ(stored().size(), 1u);
    // With the shown activity gone, the window falls back to the one that is left.
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("พักเที่ยง1"));
    EXPECT_EQ(school::count(program.db(), QStringLiteral("subunion")), 1);
}

// The second argument of open() withholds the right to change data. The five buttons that start,
// save, cancel or delete go dead; find, print and close stay usable.
TEST_F(ActivityWindow, WithoutRightsItOnlyShowsFindsAndPrints)
{
    open(funion2, false);
    for (const char* name : {"Command2", "Command7", "Command3", "Command5", "Command1"})
        EXPECT_FALSE(button(QString::fromUtf8(name))->isEnabled()) << name;
    for (const char* name : {"Command4", "Command8", "Command6"})
        EXPECT_TRUE(button(QString::fromUtf8(name))->isEnabled()) << name;
    click(QStringLiteral("Command8"));
    auto* preview = qobject_cast<reports::Preview*>(testing_support::visibleWindow(QStringLiteral("reportPreview")));
    // The cast gives null when the window found is not a preview, so this must stop the test
    // before the report is read.
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->report().title(), QStringLiteral("รายการลงทะเบียนกิจกรรม"));
    preview->close();
}

// The set-up is done by hand, because the request to the shell has to carry the typed name under
// addFromAssignment. The school is filled before prepare() adds the activities, and both come
// before the window opens.
TEST_F(ActivityWindow, OpenedFromTheAssignmentWindowItStartsAddingTheTypedName)
{
    program.nameSchool();
    school::fillSmall(program.db());
    prepare(program.db());
    program.logIn();
    program.shell().open({funion2, {{QStringLiteral("addFromAssignment"), QStringLiteral("ค่ายวิชาการ")}}, true});
    settle();
    window = program.shown(funion2);
    ASSERT_TRUE(window);
    EXPECT_EQ(box(QStringLiteral("Text1"))->text(), QStringLiteral("ค่ายวิชาการ"));
    EXPECT_TRUE(items(QStringLiteral("List3")).isEmpty());
    // Editing is switched off without a click on Command2: the window is in add mode from the
    // start.
    EXPECT_FALSE(button(QStringLiteral("Command7"))->isEnabled());
    pick(QStringLiteral("List2"), QStringLiteral("1/02"));
    click(QStringLiteral("Command12"));
    combo(QStringLiteral("Combo2"))->setCurrentIndex(0);
    tickPeriods({5});
    click(QStringLiteral("Command5"));
    EXPECT_EQ(stored().back(), (QStringList{"ค่ายวิชาการ", "1/02", "วันจันทร์", "5", "1"}));
    click(QStringLiteral("Command6"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
}

namespace {

/// The activities beside a long Thai name and a long list of classes.
class ActivityGrid : public ActivityWindow {
protected:
    // The base rows come first, so the long activity is the third. Six grades of twelve rooms give
    // 72 classes, with the room padded to two digits: grade 1, room 3 is "1/03". Joined, they are
    // far wider than the window.
    void prepare(data::Database& db) override
    {
        ActivityWindow::prepare(db);
        QStringList classes;
        for (int grade = 1; grade <= 6; ++grade)
            for (int room = 1; room <= 12; ++room)
                classes << QStringLiteral("%1/%2").arg(grade).arg(room, 2, 10, QLatin1Char('0'));
        school::addActivity(db, longName, classes.join(QLatin1Char(',')), QStringLiteral("วันศุกร์"),
                            QStringLiteral("7,8"));
    }

    // Kept as a member so that the width test measures the very text that was stored.
    const QString longName = QStringLiteral("กิจกรรมคุณธรรมจริยธรรมและจิตสาธารณะ");
};

} // namespace

TEST_F(ActivityGrid, ShowsTheNamesWholeAndGivesTheClassesWhatIsLeft)
{
    open(funion2);
    // How the columns share the width depends on the window, so the test fixes a size before it
    // measures.
    window->resize(1366, 768 - 40);
    settle();
    QTableView* activities = grid(QStringLiteral("dbgrid1"));
    const QFontMetrics metrics(activities->font());
    const QHeaderView* header = activities->horizontalHeader();
    int total = 0;
    for (int column = 0; column < 5; ++column) {
        EXPECT_GE(activities->columnWidth(column), header->sectionSizeHint(column)) << "heading " << column;
        total += activities->columnWidth(column);
    }
    // Strictly wider than the bare text, as a cell also needs some margin around it; at equal
    // width the name could be cut short.
    EXPECT_GT(activities->columnWidth(0), metrics.horizontalAdvance(longName));
    EXPECT_GT(activities->columnWidth(2), metrics.horizontalAdvance(QStringLiteral("วันศุกร์")));
    // The classes, too long to stand whole, take the rest of the width and no more.
    EXPECT_LE(total, activities->viewport()->width());
    for (int column : {0, 2, 3, 4})
        EXPECT_GT(activities->columnWidth(1), activities->columnWidth(column)) << column;
}

// The test measures the widths by need, drags one column, then disturbs the table in two ways and
// compares with the first measurement.
TEST_F(ActivityGrid, AWidthTheUserDragsHoldsUntilTheWindowCloses)
{
    open(funion2);
    window->resize(1366, 768 - 40);
    settle();
    QTableView* activities = grid(QStringLiteral("dbgrid1"));
    QHeaderView* header = activities->horizontalHeader();
    const auto widths = [&] {
        std::vector<int> all;
        for (int column = 0; column < 5; ++column)
            all.push_back(activities->columnWidth(column));
        return all;
    };
    const std::vector<int> byNeed = widths();

    // The user drags the right edge of the day column 80 pixels to the right.
    const int edge = header->sectionViewportPosition(2) + header->sectionSize(2) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, {edge, y});
    // Four moves of 20 pixels, since the header follows the mouse as it moves; the release comes
    // at the same 80.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(header->viewport(), {edge + 20 * step, y});
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, {edge + 80, y});
    settle();
    const int dragged = activities->columnWidth(2);
    // More than 60 is asked for, not exactly 80, to allow some slack. Without a real drag the rest
    // would prove nothing.
    ASSERT_GT(dragged, byNeed[2] + 60);

    // A new activity in the list and a smaller window leave that width alone; the other columns share the rest.
    click(QStringLiteral("Command2"));
    box(QStringLiteral("Text1"))->setText(QStringLiteral("แนะแนว"));
    pick(QStringLiteral("List2"), QStringLiteral("1/01"));
    click(QStringLiteral("Command12"));
    combo(QStringLiteral("Combo2"))->setCurrentIndex(2);
    // Wednesday 6 and 7 are free for 1/01: the seeded rows hold 3 and 4 daily and 7 and 8 on
    // Friday. A clash would leave the table at three rows.
    tickPeriods({6, 7});
    click(QStringLiteral("Command5"));
    ASSERT_EQ(activities->model()->rowCount(), 4);
    window->resize(1200, 700);
    settle();
    EXPECT_EQ(activities->columnWidth(2), dragged);
    const std::vector<int> after = widths();
    EXPECT_LE(std::accumulate(after.begin(), after.end(), 0), activities->viewport()->width());
    // The classes column pays for both the wider day column and the narrower window.
    EXPECT_LT(after[1], byNeed[1]);

    // Opened again, the window shares the widths by need once more.
    click(QStringLiteral("Command6"));
    program.shell().open({funion2});
    settle();
    // The pointer is fetched again, since the reopened window need not be the same object.
    window = program.shown(funion2);
    ASSERT_TRUE(window);
    // Back to the first size, as widths by need can be compared only at equal window width.
    window->resize(1366, 768 - 40);
    settle();
    EXPECT_EQ(grid(QStringLiteral("dbgrid1"))->columnWidth(2), byNeed[2]);
}
