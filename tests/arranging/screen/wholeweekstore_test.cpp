// Storing the whole week after the data windows have deleted a class, a teacher or a room that the saved
// timetable still names, and after a change of teacher of a teacher who supervises an activity.

#include "arranging/arrangement.h"
#include "arranging/editing/lessons.h"
#include "arranging/screen/arrangingwindow.h"
#include "arranging/screen/handediting.h"

#include "sampleschool/sampleschool.h"
#include "smallschool.h"
#include "support/arrangingscreen.h"
#include "support/user.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

using namespace testing_support;
using namespace arranging;

namespace {

const QString screenName = QStringLiteral("creattable");

/// The small school with its double periods placed and saved, and the arranging screen left.
struct ArrangedSchool {
    RunningProgram program;
    MessageScript script;
    ArrangingWindow* screen = nullptr;

    explicit ArrangedSchool(const std::function<void(data::Database&)>& adjust = {})
    {
        program.nameSchool();
        fillSmallSchool(program.db());
        if (adjust)
            adjust(program.db());
        static_cast<ArrangingWindow*>(program.window(screenName))->setClock(Clock::fixed(17, {0.3, 0.8}));
        open(true);
        program.click(screenName, QStringLiteral("Command36"));
        leave();
    }
    void open(bool newTimetable) { screen = openArrangingScreen(program, newTimetable, 8); }
    void leave()
    {
        script.answer(Answer::Yes);
        program.click(screenName, QStringLiteral("GradientButton3"));
        screen = nullptr;
    }
    void press(const char* button)
    {
        if (auto* b = child<QPushButton>(screen, QString::fromUtf8(button)))
            b->click();
        settle();
    }
    int savedRows(const char* table, const char* owner, const QString& key)
    {
        return program.db()
            .scalar(QStringLiteral("select count(*) from %1 where %2 = ?")
                        .arg(QString::fromUtf8(table), QString::fromUtf8(owner)),
                    {key})
            .toInt();
    }
    std::string faults() { return sample::timetableFaults(program.db()).join('\n').toStdString(); }
};

/// The ways the arranging screen stores the whole week.
enum class Store { DeveloperSave, HandEditAfterUnsavedStage, ConfirmedSave };

void storeWholeWeek(ArrangedSchool& school, Store store)
{
    switch (store) {
    case Store::DeveloperSave:
        school.press("Command29");
        break;
    case Store::HandEditAfterUnsavedStage: {
        school.press("Command33"); // the single periods of four a week, which store nothing
        ASSERT_FALSE(school.screen->week()->isSaved());
        Arrangement& week = *school.screen->week();
        std::optional<Slot> at;
        for (int day = 1; day <= 5 && !at; ++day)
            for (int period = 1; period <= 8 && !at; ++period)
                if (editing::classCellLesson(week, 0, {day, period}))
                    at = Slot{day, period};
        ASSERT_TRUE(at);
        school.script.answer(Answer::Ok);
        ASSERT_TRUE(takeCellMenuItem(school.screen, 0, *at, QStringLiteral("del")));
        ASSERT_TRUE(week.isSaved());
        break;
    }
    case Store::ConfirmedSave:
        school.script.answer(Answer::Ok);
        school.press("GradientButton2");
        school.script.answer(Answer::Yes);
        school.script.answer(Answer::Ok);
        // The assignments of a deleted class or room are left over, so then the save refuses: the file holds up
        // either way.
        school.press("GradientButton1");
        break;
    }
}

} // namespace

TEST(WholeWeekStore, KeepsTheLessonsOfADeletedClassTeacherOrRoomInAllThreeTables)
{
    // The record window's first row is the one deleted: class 1/01, teacher T02, room SCI (where T02 teaches
    // 1/01 and 1/02 science).
    const struct {
        const char* menuButton;
        const char* window;
        const char* deleteButton;
        const char* closeButton;
        const char* table;
        const char* owner;
        const char* key;
    } deletions[] = {
        {"Command2", "classroom", "Command2", "Command7", "tableroom", "hong", "1/01"},
        {"Command1", "frm2", "Comdel", "Command2", "tableteacher", "teacher", "T02"},
        {"Command3", "frm3", "Comdel", "Command2", "tablelab", "lab", "SCI"},
    };
    for (const auto& d : deletions)
        for (const Store store : {Store::DeveloperSave, Store::HandEditAfterUnsavedStage, Store::ConfirmedSave}) {
            SCOPED_TRACE(std::string(d.window) + " store " + std::to_string(int(store)));
            ArrangedSchool school([](data::Database& db) {
                // T02 first in the teacher window; and no blocks of three, which the full arrangement cannot place.
                db.exec(QStringLiteral("delete from teacher where idtea = 'T01'"));
                db.exec(QStringLiteral("insert into teacher (idtea, nametea) values ('T01', 'สมชาย ใจดี')"));
                db.exec(QStringLiteral("delete from kabforuse where sub = 'S3'"));
            });
            const QString key = QString::fromUtf8(d.key);
            ASSERT_GT(school.savedRows(d.table, d.owner, key), 0);
            const auto window = QString::fromUtf8(d.window);
            school.program.click(QStringLiteral("main"), QString::fromUtf8(d.menuButton));
            ASSERT_TRUE(school.program.shown(window));
            User user(school.program);
            school.script.answer(Answer::Yes);
            user.click(window, QString::fromUtf8(d.deleteButton));
            user.click(window, QString::fromUtf8(d.closeButton));

            school.open(false);
            ASSERT_TRUE(school.screen);
            storeWholeWeek(school, store);
            EXPECT_EQ(school.faults(), "");
            // What the arranging screen kept of the deleted one's lessons is still saved; only a new arrangement
            // of the week lets them go.
            if (store != Store::ConfirmedSave) {
                EXPECT_GT(school.savedRows(d.table, d.owner, key), 0);
            }
        }
}

TEST(WholeWeekStore, ASupervisorWhoseOnlyAssignmentGoesToAnotherTeacherKeepsTheActivityCells)
{
    // T03 supervises the lunch break only through its staff row, and teaches 1/03 physical education alone.
    ArrangedSchool school(
        [](data::Database& db) { db.exec(QStringLiteral("delete from kabforuse where tea = 'T03' and sub <> 'S4'")); });
    const auto lunchRows = [&] {
        return school.program.db()
            .scalar(QStringLiteral("select count(*) from tableteacher where teacher = 'T03' and Sub = 'พักเที่ยง'"))
            .toInt();
    };
    ASSERT_EQ(lunchRows(), 5);

    school.open(false);
    auto* list = child<QTableView>(school.screen, QStringLiteral("MSFlexGrid5"));
    child<QRadioButton>(school.screen, QStringLiteral("Option1"))->click(); // every assignment is listed
    school.program.click(screenName, QStringLiteral("Command28"));
    User user(school.program);
    ASSERT_TRUE(user.clickRow(screenName, QStringLiteral("MSFlexGrid5"), QStringLiteral("1/03")));
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QMenu* chan = school.screen->handEditing()->listMenu();
    chan->actions().at(1)->trigger();
    chan->hide();
    QWidget* dialog = visibleWindow(QStringLiteral("Form3"));
    ASSERT_TRUE(dialog);
    child<QComboBox>(dialog, QStringLiteral("Combo1"))->setCurrentIndex(0); // T01
    QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("Command1")), Qt::LeftButton);
    ASSERT_EQ(school.program.db().scalar(QStringLiteral("select tea from kabforuse where hong = '1/03'")).toString(),
              QStringLiteral("T01"));
    school.leave();

    school.open(false);
    const Arrangement& week = *school.screen->week();
    const auto t03 = week.indexOf(Side::Teacher, QStringLiteral("T03"));
    ASSERT_TRUE(t03);
    for (int day = 1; day <= 5; ++day)
        EXPECT_EQ(week.cell(Side::Teacher, *t03, {day, 5}).text(), QStringLiteral("-||พักเที่ยง||-"));
    school.press("Command29");
    EXPECT_EQ(lunchRows(), 5);
    EXPECT_EQ(school.faults(), "");
}
