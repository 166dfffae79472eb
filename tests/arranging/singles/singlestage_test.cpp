/*
 * Runs the single-period stage on a one-class school in a temporary database and checks what it
 * leaves in the week and in the file. Both tests fill the file, allocate a week from it and start
 * a new timetable, so that breaks and weekly counts are in place before the stage runs. One then
 * reads back the results of a good run, the other makes a statement fail and expects the state
 * from before the stage.
 */
#include "arranging/singles/singleperiods.h"
#include "arranging/timetable.h"
#include "data/records.h"

#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using testing_support::TempDatabase;

namespace {

// Class 1/01 (home room R5) with a lunch break at period 4; three single-period subjects and a double one.
void fillSchool(data::Database& db)
{
    const auto run = [&](const char* sql) { db.exec(QString::fromUtf8(sql)); };
    run("insert into class values ('1/01', 'ไม่มี', 'R5', '-')");
    run("insert into lab (idLAB, namelab, Type) values ('R5', 'ห้อง 5', '2')");
    run("insert into teacher (idtea, nametea) values ('T01', 'สมชาย ใจดี'), ('T02', 'สมหญิง ใจงาม')");
    run("insert into subject (idsubject, name_sub, hweek, help, stype) values ('M1', 'คณิต', 5, 1, 1),"
        " ('T1', 'ไทย', 3, 1, 3), ('P1', 'พลศึกษา', 1, 1, 2), ('S1', 'วิทย์', 2, 2, 3)");
    // Both counts start at 0; the 5 periods of M1 read back after the failed save come from hweek,
    // written when the new timetable is started.
    run("insert into kabforuse (tea, hong, sub, lab, kab, kabin, ac) values ('T01', '1/01', 'M1', 'ไม่จอง', 0, 0, 0),"
        " ('T02', '1/01', 'T1', 'ไม่จอง', 0, 0, 0), ('T02', '1/01', 'P1', 'ไม่จอง', 0, 0, 0),"
        " ('T01', '1/01', 'S1', 'ไม่จอง', 0, 0, 0)");
    run("insert into \"Union\" values ('พักเที่ยง', '1/01', 'ทุกวัน', '4', 1)");
}

struct Counts {
    int toPlace, placed;
    friend bool operator==(const Counts&, const Counts&) = default;
};

Counts stored(data::Database& db, const char* subject)
{
    // Takes the first matching row, so the subject must have one in kabforuse; here each of the
    // four has exactly one.
    const data::Rows rows =
        db.select(QStringLiteral("select kab, kabin from kabforuse where sub = ?"), {QString::fromUtf8(subject)});
    return {rows.at(0).at(0).toInt(), rows.at(0).at(1).toInt()};
}

} // namespace

TEST(SinglePeriodStage, SavesTheTimetableAndTheCountsWithThePasses)
{
    TempDatabase temp;
    fillSchool(temp.db());
    auto week = allocateWeek(temp.db(), 8);
    startNewTimetable(*week, temp.db());

    singles::runSinglePeriodStage(*week, temp.db(), Clock::fixed(3, {0.2}));

    EXPECT_EQ(stored(temp.db(), "M1"), (Counts{0, 5}));
    EXPECT_EQ(stored(temp.db(), "T1"), (Counts{0, 3}));
    EXPECT_EQ(stored(temp.db(), "P1"), (Counts{0, 1}));
    EXPECT_EQ(stored(temp.db(), "S1"), (Counts{2, 0})); // double periods are not this stage's
    // Nine lessons and five breaks by class and by teacher; the lessons in the home room.
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByClass).size(), 14u);
    // No staff row is stored for the break, so it takes class cells alone: 5 + 3 + 1 = 9 rows here
    // against 9 + 5 = 14 by class.
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByTeacher).size(), 9u);
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByRoom).size(), 9u);
    // Physical education goes to Tuesday, the class's freest day then, scanned down by the odd second.
    EXPECT_EQ(week->cell(Side::Class, 0, {2, 8}).text(), "T02||P1||R5");
}

TEST(SinglePeriodStage, AFailedSaveLeavesTheWeekAndTheFileAsTheyWere)
{
    TempDatabase temp;
    fillSchool(temp.db());
    auto week = allocateWeek(temp.db(), 8);
    startNewTimetable(*week, temp.db());
    const auto before = timetableRows(*week);

    // The third statement fails, so the run breaks off partway; 0 switches the failure off before
    // the file is read again.
    temp.db().failStatement(3);
    EXPECT_THROW(singles::runSinglePeriodStage(*week, temp.db(), Clock::fixed(3)), data::DbError);
    temp.db().failStatement(0);

    EXPECT_EQ(timetableRows(*week).byClass.size(), before.byClass.size());
    EXPECT_EQ(week->assignment(0).toPlace, 5);
    EXPECT_EQ(stored(temp.db(), "M1"), (Counts{5, 0}));
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByClass).size(), 5u);
}
