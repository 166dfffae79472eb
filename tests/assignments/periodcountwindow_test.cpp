/*
 * Drives the period-count window through its own widgets and checks what comes out: picker texts,
 * grid rows, headings, messages, and the report tables in the database. The fixture seeds a small
 * school and opens the window, and the tests then choose, click and compare. Expected figures
 * follow from the seeded rows, so a change to prepare() shifts numbers and row order in several
 * tests at once. Messages pile up in one script, which the tests clear between phases so that each
 * comparison covers just the latest clicks.
 */
#include "assignments/periodcountwindow.h"
#include "data/periodreports.h"
#include "reports/preview.h"

#include "windowtest.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using assignments::PeriodCountWindow;
using testing_support::settle;
using ui::MessageScript;

namespace {

class PeriodCheckWindow : public WindowTest {
protected:
    void prepare(data::Database& db) override
    {
        // Row order matters here: the checks list assignments as inserted, so TH101 comes before
        // M101 for class 1/01, and 1/02 before 1/01 for teacher T01.
        school::addAssignment(db, QStringLiteral("T02"), QStringLiteral("1/01"), QStringLiteral("TH101"));
        school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("1/02"), QStringLiteral("M101"));
        school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("1/01"), QStringLiteral("M101"));
        // The trailing 1 marks an activity assignment, and no activity of this name is added. It
        // gives T01 a line of 0 periods and brings up the not-found message.
        school::addAssignment(db, QStringLiteral("T01"), QStringLiteral("1/01"), QStringLiteral("ลบไปแล้ว"),
                              QStringLiteral("ไม่จอง"), 1);
        // A daily break, which the class figures leave out: 1/01 comes to 4 + 3 + 2 = 9 and 1/02
        // to 3, with nothing for period 4.
        school::addActivity(db, QStringLiteral("พักเที่ยง1"), QStringLiteral("1/01,1/02"), QStringLiteral("ทุกวัน"),
                            QStringLiteral("4"));
        school::addActivity(db, QStringLiteral("ชุมนุม"), QStringLiteral("1/01"), QStringLiteral("วันอังคาร"),
                            QStringLiteral("7,8"));
        // T10 staffs an activity but has no assignment, so the teacher picker must stay at two
        // entries.
        school::addStaff(db, QStringLiteral("T10"), QStringLiteral("ชุมนุม"));
        // What an earlier opening left in the report tables.
        db.exec(QStringLiteral("insert into repotrteachclass (tea, sub) values ('old', 'old')"));
    }
    void SetUp() override { open(QStringLiteral("Form1")); }

    PeriodCountWindow* counts() { return static_cast<PeriodCountWindow*>(window); }
    // Joins each row's cells with '|', so an empty cell still shows as a gap between separators
    // and a whole grid compares as one string list.
    QStringList gridRows()
    {
        QStringList rows;
        const QAbstractItemModel* model = grid(QStringLiteral("MSFlexGrid2"))->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(row, c).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    void choose(QComboBox* picker, int index)
    {
        picker->setFocus();
        settle();
        // Setting the index from code does not emit activated(), which a user's pick does, so the
        // signal is raised by hand afterwards. Without it a handler connected to activated() would
        // not run.
        picker->setCurrentIndex(index);
        Q_EMIT picker->activated(index);
        settle();
    }
    QString heading() { return find<QLabel>(QStringLiteral("Label3"))->text(); }
    /// The title of the report shown, closing its preview; "" when none is shown.
    QString shownReport()
    {
        auto* preview =
            qobject_cast<reports::Preview*>(testing_support::visibleWindow(QStringLiteral("reportPreview")));
        if (!preview)
            return {};
        // The title is copied out before close(), so the result does not depend on the preview
        // living on.
        const QString title = preview->report().title();
        preview->close();
        settle();
        return title;
    }

    // As a fixture member it exists before SetUp() opens the window, and each test starts with a
    // fresh one.
    MessageScript script;
};

} // namespace

TEST_F(PeriodCheckWindow, OpeningRebuildsTheAssignmentReportTablesAndFillsThePickers)
{
    // Four assignments were seeded and one stale row was already there. A count of 4 shows that
    // opening empties the table before filling it; appending would give 5.
    EXPECT_EQ(school::count(program.db(), QStringLiteral("repotrteachclass")), 4);
    EXPECT_EQ(school::count(program.db(), QStringLiteral("reportkabclass")), 4);
    QComboBox* teachers = combo(QStringLiteral("Combo1"));
    ASSERT_EQ(teachers->count(), 2);
    EXPECT_EQ(teachers->itemText(0), QStringLiteral("T01  สมชาย ใจดี"));
    // The prompt is the picker's text and not one of its entries, since the two entries are
    // accounted for by T01 and T02.
    EXPECT_EQ(teachers->currentText(), QStringLiteral("เลือกอาจารย์"));
    EXPECT_EQ(combo(QStringLiteral("DBCombo1"))->currentText(), QStringLiteral("เลือกห้องเรียน"));
    EXPECT_EQ(combo(QStringLiteral("DBCombo1"))->count(), 3);
    EXPECT_EQ(find<QListWidget>(QStringLiteral("List2"))->count(), 2);
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("Option1"))->isChecked());
    EXPECT_EQ(heading(), QStringLiteral("จำนวนคาบห้องเรียน"));
}

TEST_F(PeriodCheckWindow, TheChecksCountOneClassOrOneTeacher)
{
    click(QStringLiteral("Command1"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือกห้องเรียน   หรืออาจารย์")});

    script.clear();
    choose(combo(QStringLiteral("DBCombo1")), 0);
    EXPECT_EQ(counts()->view(), PeriodCountWindow::View::ClassCheck);
    click(QStringLiteral("Command1"));
    EXPECT_EQ(heading(), QStringLiteral("สรุปคาบเรียนชั้น 1/01"));
    // TH101 has 4 periods, M101 has 3, and the activity in periods "7,8" has 2 and no teacher. The
    // activity assignment seeded for T01 gets no line here.
    EXPECT_EQ(gridRows(), (QStringList{"TH101|สุดา รักเรียน|4", "M101|สมชาย ใจดี|3", "ชุมนุม||2", "|รวม|9"}));

    // The teacher picker puts the class picker back to its prompt.
    choose(combo(QStringLiteral("Combo1")), 0);
    EXPECT_EQ(combo(QStringLiteral("DBCombo1"))->currentText(), QStringLiteral("เลือกห้องเรียน"));
    EXPECT_TRUE(find<QRadioButton>(QStringLiteral("Option2"))->isChecked());
    click(QStringLiteral("Command1"));
    EXPECT_EQ(heading(), QStringLiteral("T01สมชาย ใจดี"));
    // 3 + 3 + 0 = 6. The unknown activity keeps its line with 0 periods instead of being dropped.
    EXPECT_EQ(gridRows(), (QStringList{"M101|1/02|3", "M101|1/01|3", "ลบไปแล้ว|1/01|0", "|รวม|6"}));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ไม่พบ")});

    // A typed teacher who has no assignment leaves what is shown.
    combo(QStringLiteral("Combo1"))->setEditText(QStringLiteral("T10  มาลี ศรีสุข"));
    click(QStringLiteral("Command1"));
    EXPECT_EQ(heading(), QStringLiteral("T01สมชาย ใจดี"));

    script.clear();
    QTest::mouseClick(find<QRadioButton>(QStringLiteral("Option1")), Qt::LeftButton);
    click(QStringLiteral("Command1"));
    // Choosing a teacher had reset the class picker to its prompt, so going back to the class
    // option leaves no class to count.
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือกห้องเรียนก่อน เด้อ..........")});
    EXPECT_EQ(script.shown()[0].title, QStringLiteral("ผิดแล่วเด้อ....."));
}

class PeriodCheckOfLongActivity : public PeriodCheckWindow {
protected:
    void prepare(data::Database& db) override
    {
        PeriodCheckWindow::prepare(db);
        school::addActivity(db, activity, QStringLiteral("1/01"), QStringLiteral("วันศุกร์"), QStringLiteral("8"));
    }
    // Both prepare() and the test use this text, so the seeded name and the expected row cannot
    // drift apart.
    const QString activity = QStringLiteral("คุณธรรมจริยธรรม");
};

TEST_F(PeriodCheckOfLongActivity, TheClassCheckShowsAnActivitysNameWholeInTheCodeColumn)
{
    choose(combo(QStringLiteral("DBCombo1")), 0);
    click(QStringLiteral("Command1"));
    // An assertion that stops the test, because the width below means nothing unless the long name
    // is in the grid.
    ASSERT_TRUE(gridRows().contains(activity + QStringLiteral("||1")));
    QTableView* sheet = grid(QStringLiteral("MSFlexGrid2"));
    EXPECT_GE(sheet->columnWidth(0), sheet->fontMetrics().horizontalAdvance(activity));
}

TEST_F(PeriodCheckWindow, SummariesFillTheirReportTablesAndStayChosenAcrossAReopening)
{
    click(QStringLiteral("Command4"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาคลิกปุ่มเพื่อแสดงข้อมูลก่อน")});

    script.clear();
    click(QStringLiteral("Command2"));
    // The second press shows that a summary replaces its earlier totals: two teachers must still
    // give two rows, not four.
    click(QStringLiteral("Command2"));
    EXPECT_EQ(gridRows(), (QStringList{"T01|สมชาย ใจดี|6", "T02|สุดา รักเรียน|4", "||"}));
    std::vector<std::pair<QString, int>> totals;
    for (const data::TeacherTotal& t : data::readTeacherTotals(program.db()))
        totals.emplace_back(t.teacher + QLatin1Char(' ') + t.learningArea, t.periods);
    EXPECT_EQ(totals, (std::vector<std::pair<QString, int>>{{QStringLiteral("T01 คณิตศาสตร์"), 6},
                                                            {QStringLiteral("T02 ภาษาไทย"), 4}}));
    // One message per press, both caused by the activity assignment that matches no activity.
    EXPECT_EQ(script.texts(), (QStringList{QStringLiteral("ไม่พบ"), QStringLiteral("ไม่พบ")}));

    click(QStringLiteral("Command4"));
    EXPECT_EQ(shownReport(), QStringLiteral("รายงานแสดงจำนวนคาบสอนครู-อาจารย์"));
    click(QStringLiteral("Command3"));
    // Class 11/01 has no lessons and is still listed with 0, whereas the teacher summary leaves
    // out T10, who has no assignment. The last row is blank.
    EXPECT_EQ(gridRows(), (QStringList{"1/01|9", "1/02|3", "11/01|0", "|"}));
    EXPECT_EQ(school::count(program.db(), QStringLiteral("reportclass")), 3);
    EXPECT_EQ(heading(), QStringLiteral("จำนวนคาบห้องเรียน"));

    // Closed by its close button and opened again: the prompts are back, the last summary still chosen.
    click(QStringLiteral("Command8"));
    EXPECT_FALSE(program.shown(QStringLiteral("Form1")));
    EXPECT_TRUE(program.shown(QStringLiteral("main")));
    program.shell().open({QStringLiteral("Form1")});
    settle();
    EXPECT_EQ(counts()->view(), PeriodCountWindow::View::ClassSummary);
    EXPECT_EQ(combo(QStringLiteral("Combo1"))->currentText(), QStringLiteral("เลือกอาจารย์"));
    // One row with empty text means at most one column, as two blank cells would read "|".
    EXPECT_EQ(gridRows(), QStringList{QString("")});
    // The grid is blank at this point, so the report printed depends on the summary still chosen
    // and not on what the grid shows.
    click(QStringLiteral("Command4"));
    EXPECT_EQ(shownReport(), QStringLiteral("แบบสรุปคาบเรียนแต่ละชั้นเรียน"));

    script.clear();
    QTest::mouseClick(find<QRadioButton>(QStringLiteral("Option2")), Qt::LeftButton);
    click(QStringLiteral("Command7"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาเลือกรายการ")});
    click(QStringLiteral("Command5"));
    auto* teachers = find<QListWidget>(QStringLiteral("List2"));
    // Ticking all reaches just the list of the chosen option: the teachers are ticked while the
    // class list stays unticked.
    EXPECT_EQ(teachers->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(find<QListWidget>(QStringLiteral("List1"))->item(0)->checkState(), Qt::Unchecked);
    click(QStringLiteral("Command7"));
    EXPECT_EQ(shownReport(), QStringLiteral("คำสั่งจัดครูเจ้าสอน"));
    click(QStringLiteral("Command6"));
    EXPECT_EQ(teachers->item(1)->checkState(), Qt::Unchecked);
    QTest::mouseClick(find<QRadioButton>(QStringLiteral("Option1")), Qt::LeftButton);
    find<QListWidget>(QStringLiteral("List1"))->item(2)->setCheckState(Qt::Checked);
    click(QStringLiteral("Command7"));
    EXPECT_EQ(shownReport(), QStringLiteral("แบบสรุปคาบสอนชั้นเรียน"));
    // After a choice of list the summary is no longer what "รายงาน" prints.
    script.clear();
    click(QStringLiteral("Command4"));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("กรุณาคลิกปุ่มเพื่อแสดงข้อมูลก่อน")});
}

TEST_F(PeriodCheckWindow, AClickOnTheTitleTellsHowTheTeacherReportAsksForItsRowsAndChangesNothing)
{
    // Taken before either click, so the comparisons at the end cover both labels.
    const QStringList before = gridRows();
    const PeriodCountWindow::View shown = counts()->view();
    QTest::mouseClick(find<QLabel>(QStringLiteral("Label3")), Qt::LeftButton);
    EXPECT_TRUE(script.texts().isEmpty());

    QTest::mouseClick(find<QLabel>(QStringLiteral("Label1")), Qt::LeftButton);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, QStringLiteral("1"));
    EXPECT_EQ(script.shown()[0].title, ui::programTitle);
    EXPECT_EQ(script.shown()[0].buttons, ui::Buttons::Ok);
    EXPECT_EQ(gridRows(), before);
    EXPECT_EQ(counts()->view(), shown);
    EXPECT_EQ(school::count(program.db(), QStringLiteral("repotrteachclass")), 4);
}
