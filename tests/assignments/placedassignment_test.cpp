// The assignment window over a school whose timetable has been arranged: an edit of an assignment and its
// lessons already placed.

#include "arranging/clock.h"
#include "arranging/screen/arrangingwindow.h"
#include "assignments/lookuplist.h"
#include "data/assignments.h"
#include "data/records.h"
#include "sampleschool/sampleschool.h"
#include "support/arrangingscreen.h"
#include "support/runningprogram.h"

#include "school.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

const QString fm100 = QStringLiteral("Fm100");

/// A school of three classes arranged by both placing commands and saved, with the assignment window open on
/// its first assignment, whose lessons are placed. With halves, the first class of each grade learns two subjects
/// in two halves, which the full arrangement places before the two commands.
class ArrangedSchool {
public:
    void arrange(bool halves = false)
    {
        sample::fillSchool(program.db(), {.classes = 3, .split = halves});
        auto* screen = static_cast<arranging::ArrangingWindow*>(program.window(QStringLiteral("creattable")));
        screen->setClock(arranging::Clock::fixed(17, {0.3, 0.8}));
        MessageScript script;
        ASSERT_EQ(openArrangingScreen(program, true, std::nullopt), screen);
        if (halves)
            program.click(QStringLiteral("creattable"), QStringLiteral("GradientButton2"));
        program.click(QStringLiteral("creattable"), QStringLiteral("Command36"));
        program.click(QStringLiteral("creattable"), QStringLiteral("Command37"));
        script.answer(Answer::Yes);
        program.click(QStringLiteral("creattable"), QStringLiteral("GradientButton3"));
        program.click(QStringLiteral("main"), QStringLiteral("Command5"));
        window = program.shown(fm100);
        ASSERT_TRUE(window);
        ASSERT_EQ(sample::timetableFaults(program.db()), QStringList());
        shown = data::readAssignmentsByTeacher(program.db()).front();
        ASSERT_GT(shown.placed, 0);
        ASSERT_EQ(child<QLineEdit>(window, QStringLiteral("Text1"))->text(), shown.teacher);
        ASSERT_GT(savedLessonsOfShown(), 0);
    }

    /// Everything the save may write: the assignments, the loads and the three saved tables.
    QStringList stored()
    {
        QStringList rows;
        for (const QString& query :
             {QStringLiteral("select tea, hong, sub, lab, kab, kabin, ac from kabforuse order by rowid"),
              QStringLiteral("select idtea, maxh from teacher order by rowid"),
              QStringLiteral("select * from tableroom order by rowid"),
              QStringLiteral("select * from tableteacher order by rowid"),
              QStringLiteral("select * from tablelab order by rowid")})
            for (const data::Row& row : program.db().select(query)) {
                QStringList fields;
                for (const QVariant& field : row)
                    fields << field.toString();
                rows << fields.join(QLatin1Char('|'));
            }
        return rows;
    }

    /// The saved rows of the shown assignment's class and subject, in all three tables.
    int savedLessonsOfShown()
    {
        int rows = 0;
        for (const char* table : {"tableroom", "tableteacher", "tablelab"})
            rows += program.db()
                        .scalar(QStringLiteral("select count(*) from %1 where hong = ? and Sub = ?").arg(table),
                                {shown.classKey, shown.subject})
                        .toInt();
        return rows;
    }

    /// The first value of a column other than the shown assignment's.
    QString another(const QString& query, const QString& shownValue)
    {
        return program.db().scalar(query, {shownValue}).toString();
    }

    void press(const char* button)
    {
        QTest::mouseClick(child<QPushButton>(window, QString::fromUtf8(button)), Qt::LeftButton);
        settle();
    }
    void save() { press("Command3"); }

    /// "ลบ", answered Yes.
    void deleteShown()
    {
        MessageScript script;
        script.answer(Answer::Yes);
        press("Command2");
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("ยืนยันการลบ")});
    }

    /// Makes the assignment of that teacher, class and subject the shown one, through the search by teacher.
    void showAssignment(const QString& teacher, const QString& classKey, const QString& subject)
    {
        child<QLineEdit>(window, QStringLiteral("Text8"))->setText(teacher);
        press("Command4");
        auto* results = child<assignments::LookupList>(window, QStringLiteral("DBGrid3"));
        for (int row = 0; row < results->rows(); ++row)
            if (results->table().cell(row, 3) == classKey && results->table().cell(row, 2) == subject) {
                results->setCurrentRow(row);
                settle();
                return;
            }
        ADD_FAILURE() << "no line " << classKey.toStdString() << " " << subject.toStdString();
    }

    /// The saved rows that a teacher's lessons of the subject to the class have in one of the three tables: on the
    /// class side with the teacher's name in the row, prefixed or not; on the room side with the class's key
    /// bare or marked.
    int savedRowsOf(const char* table, const QString& teacher, const QString& classKey, const QString& subject)
    {
        return program.db()
            .scalar(QStringLiteral("select count(*) from %1 where (hong = ? or hong like ? || '(_)')"
                                   " and Sub like '%' || ? || '%' and (teacher = ? or teacher like '%)' || ? || '%')")
                        .arg(QString::fromUtf8(table)),
                    {classKey, classKey, subject, teacher, teacher})
            .toInt();
    }

    RunningProgram program;
    QWidget* window = nullptr;
    data::Assignment shown;
};

} // namespace

TEST(PlacedAssignment, ASaveThatChangesNothingWritesNothing)
{
    ArrangedSchool school;
    ASSERT_NO_FATAL_FAILURE(school.arrange());
    const QStringList before = school.stored();
    MessageScript script;
    school.save();
    EXPECT_EQ(school.stored(), before);
    EXPECT_EQ(script.texts(), QStringList());
}

TEST(PlacedAssignment, AnotherTeacherOrRoomTakesTheAssignmentsLessonsOffTheSavedTimetable)
{
    for (const bool room : {false, true}) {
        SCOPED_TRACE(room ? "another room" : "another teacher");
        ArrangedSchool school;
        ASSERT_NO_FATAL_FAILURE(school.arrange());
        const data::Assignment shown = school.shown;
        data::Assignment expected = shown;
        if (room) {
            expected.room = school.another(
                QStringLiteral("select idLAB from lab where idLAB <> ? order by rowid limit 1"), shown.room);
            child<QComboBox>(school.window, QStringLiteral("Combo2"))->setEditText(expected.room);
        } else {
            expected.teacher = school.another(
                QStringLiteral("select idtea from teacher where idtea <> ? order by rowid limit 1"), shown.teacher);
            child<QLineEdit>(school.window, QStringLiteral("Text1"))->setText(expected.teacher);
        }
        expected.placed = 0;
        expected.toPlace = school.program.db()
                               .scalar(QStringLiteral("select hweek from subject where idsubject = ?"), {shown.subject})
                               .toInt();
        MessageScript script;
        school.save();
        EXPECT_EQ(script.texts(), QStringList{QStringLiteral("เสร็จสิ้นการบันทึก")});
        const std::vector<data::Assignment> rows = data::readAssignments(school.program.db());
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&shown](const data::Assignment& a) { return a.rowId == shown.rowId; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(std::tie(row->teacher, row->room, row->toPlace, row->placed),
                  std::tie(expected.teacher, expected.room, expected.toPlace, expected.placed));
        // Its lessons have gone from every side, so that counts and cells agree.
        EXPECT_EQ(school.savedLessonsOfShown(), 0);
        EXPECT_EQ(sample::timetableFaults(school.program.db()), QStringList());
    }
}

TEST(PlacedAssignment, ADeletedAssignmentTakesItsLessonsOffTheSavedTimetableAndComesBackWithAnotherTeacherUnplaced)
{
    ArrangedSchool school;
    ASSERT_NO_FATAL_FAILURE(school.arrange());
    const data::Assignment shown = school.shown;
    const QString teacher = school.another(
        QStringLiteral("select idtea from teacher where idtea <> ? order by rowid limit 1"), shown.teacher);
    school.deleteShown();
    EXPECT_EQ(school.savedLessonsOfShown(), 0);
    EXPECT_EQ(sample::timetableFaults(school.program.db()), QStringList());

    // Added again with another teacher, as a change of teacher is naturally made.
    school.press("Command1");
    child<QComboBox>(school.window, QStringLiteral("Combo1"))->setEditText(shown.classKey);
    child<QLineEdit>(school.window, QStringLiteral("Text1"))->setText(teacher);
    child<QLineEdit>(school.window, QStringLiteral("Text4"))->setText(shown.subject);
    child<QComboBox>(school.window, QStringLiteral("Combo2"))->setEditText(shown.room);
    MessageScript script;
    school.save();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("เสร็จสิ้นการบันทึก")});
    const auto row = data::assignmentOf(school.program.db(), teacher, shown.subject, shown.classKey);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->toPlace, shown.toPlace + shown.placed);
    EXPECT_EQ(row->placed, 0);
    EXPECT_EQ(school.savedLessonsOfShown(), 0);
    EXPECT_EQ(sample::timetableFaults(school.program.db()), QStringList());
}

TEST(PlacedAssignment, ADeletedHalfTakesItsOwnLessonsOffTheSavedTimetableAndLeavesTheOtherHalfWhereItIs)
{
    ArrangedSchool school;
    ASSERT_NO_FATAL_FAILURE(school.arrange(true));
    data::Database& db = school.program.db();
    // A subject taught in two halves, group A "ก" and group B "ข", by two teachers.
    const data::Row half = db.select(QStringLiteral("select a.tea, a.hong, a.sub, b.tea from kabforuse a"
                                                    " join kabforuse b on b.sub = a.sub and b.hong ="
                                                    " substr(a.hong, 1, length(a.hong) - 1) || 'ข'"
                                                    " where a.hong like '%ก' order by a.rowid limit 1"))
                               .at(0);
    const QString teacherA = half[0].toString(), entry = half[1].toString(), subject = half[2].toString(),
                  teacherB = half[3].toString();
    const QString classKey = entry.chopped(1);
    const auto rowsOf = [&](const QString& teacher) {
        QList<int> rows;
        for (const char* table : {"tableroom", "tableteacher", "tablelab"})
            rows << school.savedRowsOf(table, teacher, classKey, subject);
        return rows;
    };
    const QList<int> otherHalf = rowsOf(teacherB);
    ASSERT_GT(rowsOf(teacherA).at(0), 0);
    ASSERT_GT(otherHalf.at(0), 0);
    ASSERT_EQ(sample::timetableFaults(db), QStringList());

    school.showAssignment(teacherA, entry, subject);
    ASSERT_EQ(child<QLineEdit>(school.window, QStringLiteral("Text4"))->text(), subject);
    school.deleteShown();
    EXPECT_FALSE(data::assignmentOf(db, teacherA, subject, entry));
    EXPECT_EQ(rowsOf(teacherA), (QList<int>{0, 0, 0}));
    EXPECT_EQ(rowsOf(teacherB), otherHalf);
    EXPECT_EQ(sample::timetableFaults(db), QStringList());
}
