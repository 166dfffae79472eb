/*
 * Edits a small stored school through runEdit and checks the week in memory and the database
 * against each other. Each test starts from one class with two assignments and three placed
 * lessons, runs a subject removal or a teacher change as one command, then reads cells, counts and
 * loads back. The week and the database must tell the same story after a success and after a
 * failed write.
 */
#include "arranging/editing/editcommand.h"
#include "arranging/editing/teacherchange.h"

#include "arranging/weekbuilder.h"
#include "editedschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using namespace arranging::editing;
using testing_support::text;
using testing_support::WeekBuilder;

namespace {

struct TeacherChangeTest : ::testing::Test {
    void SetUp() override
    {
        week = WeekBuilder()
                   .classes({QStringLiteral("1/01=R1")})
                   .teachers({QStringLiteral("T01"), QStringLiteral("T02")})
                   .rooms({QStringLiteral("R1")})
                   .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S1"), 3)
                   .assign(QStringLiteral("1/01"), QStringLiteral("T02"), QStringLiteral("S2"), 2)
                   .periods(10)
                   .build();
        // Assignment 0 keeps one of its three periods unplaced: 3 - 2 = 1. Period 10 is the last
        // of the day, so a clearing loop that stops short of it would show in the tests.
        ASSERT_TRUE(week->place(0, {1, 1}));
        ASSERT_TRUE(week->place(0, {3, 10}));
        ASSERT_TRUE(week->place(1, {2, 2}));
        testing_support::storeSchool(db(), *week);
        // T09 goes in after the week was stored, so the database has a row for this teacher while
        // the week does not know T09 yet.
        db().exec(QStringLiteral("insert into teacher (idtea, nametea) values ('T09', 'ครู ใหม่')"));
        db().exec(QStringLiteral("insert into \"Union\" (\"กิจกรรม\", \"ชั้น\", \"วัน\", \"คาบ\") values"
                                 " ('ประชุมครู', '', 'วันพุธ', '7')"));
        // The activity is linked to 't09' in lower case although the teacher's row says 'T09', so
        // the link has to be found regardless of case.
        db().exec(QStringLiteral("insert into subunion (idtea, idunion, idLAB) values ('t09', 'ประชุมครู', 'R1')"));
    }
    data::Database& db() { return file.db(); }
    int load(const char* teacher)
    {
        return db()
            .scalar(QStringLiteral("select maxh from teacher where idtea = ?"), {QString::fromUtf8(teacher)})
            .toInt();
    }

    testing_support::TempDatabase file;
    std::unique_ptr<Arrangement> week;
};

} // namespace

TEST_F(TeacherChangeTest, TheSubjectLeavesTheClassOnAllTenPeriods)
{
    int removed = 0;
    ASSERT_TRUE(runEdit(*week, db(), [&] { removed = removeSubjectFromClass(*week, 0, QStringLiteral("S1")); }));
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(text(*week, Side::Class, 0, 3, 10), QString());
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 2), QStringLiteral("T02||S2||R1"));
    // One period was still to place and two came back from the grid: 1 + 2 = 3.
    EXPECT_EQ(week->assignment(0).toPlace, 3);
    // Joining the disagreements into one string makes a failing test print them.
    EXPECT_EQ(testing_support::disagreements(*week, db()).join('\n').toStdString(), "");
}

TEST_F(TeacherChangeTest, ANewTeacherJoinsTheWeekWithHisActivitiesAndBothLoadsAreRecounted)
{
    TeacherChange outcome{};
    ASSERT_TRUE(runEdit(*week, db(), [&] {
        // The subject and the old teacher are typed in lower case and still have to find S1 and
        // T01.
        outcome = changeTeacher(*week, db(), QStringLiteral("1/01"), QStringLiteral("s1"), QStringLiteral("t01"),
                                QStringLiteral("T09"));
    }));
    ASSERT_EQ(outcome, TeacherChange::Changed);
    const auto t09 = week->indexOf(Side::Teacher, QStringLiteral("T09"));
    ASSERT_TRUE(t09);
    EXPECT_EQ(week->teachers().at(size_t(*t09)).name, QStringLiteral("ครู ใหม่"));
    // The activity's day is Wednesday, which is day 3 of the week, and its period is 7.
    EXPECT_EQ(text(*week, Side::Teacher, *t09, 3, 7), QStringLiteral("-||ประชุมครู||-"));
    EXPECT_EQ(text(*week, Side::Room, 0, 3, 7), QString()); // the room's activity is not laid again
    // No lesson of the old teacher is left, and the assignment has all its periods to place.
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), QString());
    EXPECT_EQ(text(*week, Side::Teacher, 0, 1, 1), QString());
    EXPECT_EQ(week->assignment(0).teacher, QStringLiteral("T09"));
    EXPECT_EQ(week->assignment(0).toPlace, 3);
    EXPECT_EQ(week->assignment(0).placed, 0);
    // All three weekly periods of S1 move from one load to the other, placed or not, and T01 has
    // no other assignment.
    EXPECT_EQ(load("T01"), 0);
    EXPECT_EQ(load("T09"), 3);
    EXPECT_EQ(testing_support::disagreements(*week, db()).join('\n').toStdString(), "");
}

TEST_F(TeacherChangeTest, RefusesATeacherWithoutARowOrAnAssignmentThatIsNotThere)
{
    const quint64 revision = week->revision();
    TeacherChange outcome{};
    ASSERT_TRUE(runEdit(*week, db(), [&] {
        outcome = changeTeacher(*week, db(), QStringLiteral("1/01"), QStringLiteral("S1"), QStringLiteral("T01"),
                                QStringLiteral("T77"));
    }));
    EXPECT_EQ(outcome, TeacherChange::UnknownTeacher);
    ASSERT_TRUE(runEdit(*week, db(), [&] {
        // T02 has a teacher row but teaches S2, so class, subject and old teacher together match
        // no assignment.
        outcome = changeTeacher(*week, db(), QStringLiteral("1/01"), QStringLiteral("S1"), QStringLiteral("T02"),
                                QStringLiteral("T02"));
    }));
    EXPECT_EQ(outcome, TeacherChange::NoAssignment);
    // A refused change still lets runEdit succeed, but it must not count as a change of the week.
    EXPECT_EQ(week->revision(), revision);
}

TEST_F(TeacherChangeTest, AFailedWriteUndoesTheNewTeacherToo)
{
    const int teachers = week->count(Side::Teacher);
    // Counting starts at this call: the fourth statement from here fails, in the midst of the
    // command.
    db().failStatement(4);
    EXPECT_THROW(runEdit(*week, db(),
                         [&] {
                             changeTeacher(*week, db(), QStringLiteral("1/01"), QStringLiteral("S1"),
                                           QStringLiteral("T01"), QStringLiteral("T09"));
                         }),
                 data::DbError);
    // Zero switches the planned failure off before the comparison below uses the database.
    db().failStatement(0);
    EXPECT_EQ(week->count(Side::Teacher), teachers);
    EXPECT_EQ(week->assignment(0).teacher, QStringLiteral("T01"));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), QStringLiteral("T01||S1||R1"));
    EXPECT_EQ(testing_support::disagreements(*week, db()).join('\n').toStdString(), "");
}
