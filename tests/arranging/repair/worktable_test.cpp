#include "arranging/repair/worktable.h"

#include "arranging/pipeline/pipeline.h"
#include "arranging/repair/repair.h"
#include "arranging/repair/unplaced.h"
#include "arranging/repair/weekcheck.h"
#include "arranging/singles/leftoverretry.h"
#include "arranging/timetable.h"
#include "arranging/weekbuilder.h"
#include "data/timetablestore.h"
#include "sampleschool/sampleschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using namespace arranging::repair;
using testing_support::TempDatabase;
using testing_support::weekFaults;

namespace {

WorkTable::Row row(const char* classKey, const char* subject, int periods)
{
    return {QString::fromUtf8(classKey),
            QStringLiteral("T1"),
            QString::fromUtf8(subject),
            data::marker::noRoom,
            periods,
            0};
}

} // namespace

TEST(WorkTable, KeepsOneCountWithTheAssignmentAndNeverBelowZero)
{
    testing_support::WeekBuilder b;
    b.classes({QStringLiteral("1/01=R5"), QStringLiteral("1/02")})
        .teachers({QStringLiteral("T1")})
        .rooms({QStringLiteral("R5")})
        .assign(QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S1"), 3)
        .assign(QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S4"), 2, 1, QStringLiteral("R9"));
    const auto week = b.build();
    const Assignment& s1 = week->assignment(0);
    WorkTable table({row("1/02", "S1", 2), row("1/01", "S1", 1), row("1/01", "S2", 3), row("1/01", "S1", 0)});
    table.countPlaced(s1, 2);
    EXPECT_EQ(table.row(0).periods, 2); // another class's
    EXPECT_EQ(table.row(1).periods, 0);
    EXPECT_EQ(table.row(3).periods, 0);
    table.countReturned(*week, s1);
    EXPECT_EQ(table.row(1).periods, 1);
    EXPECT_EQ(table.row(3).periods, 1);
    ASSERT_EQ(table.size(), 4);

    // A period sent back to an assignment without a row gets one, with the lesson's room as the booked room
    // stands, whether or not the week has it.
    table.countReturned(*week, week->assignment(1));
    ASSERT_EQ(table.size(), 5);
    EXPECT_EQ(table.row(4).subject, "S4");
    EXPECT_EQ(table.row(4).room, "R9");
    EXPECT_EQ(table.row(4).periods, 1);
    EXPECT_EQ(WorkTable::rowOf(*week, s1, 2).room, "R5"); // no booking: the class's home room

    // The rows left by class key, one class's rows in table order.
    EXPECT_EQ(table.rowsLeft(WorkTable::Order::ByClass), (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_EQ(table.rowsLeft(WorkTable::Order::Table), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(table.hasRowAbove(2));
    EXPECT_FALSE(table.hasRowAbove(3));
    table.append(row("1/03", "S3", -1));
    EXPECT_EQ(table.row(5).periods, 0);
}

TEST(SharedCount, APeriodPlacedFromARowCountsOnceOnTheAssignmentToo)
{
    testing_support::WeekBuilder b;
    b.classes({QStringLiteral("1/01=R5")})
        .teachers({QStringLiteral("T1")})
        .rooms({QStringLiteral("R5")})
        .assign(QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S1"), 2)
        .assign(QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S2"), 1);
    const auto week = b.build();
    WorkTable leftovers({row("1/01", "S1", 2), row("1/01", "S2", 1)});
    // The row's lesson stands without the class's home room, as the row has it.
    const std::vector<Unplaced> work = unplacedLeftovers(*week, leftovers, WorkTable::Order::Table);
    ASSERT_EQ(work.size(), 2u);
    EXPECT_FALSE(work[0].lesson.hasRoom());
    EXPECT_TRUE(placePeriod(*week, leftovers, work[0], {1, 1}));
    EXPECT_EQ(week->assignment(0).toPlace, 1);
    EXPECT_EQ(week->assignment(0).placed, 1);
    EXPECT_EQ(leftovers.row(0).periods, 1);
    EXPECT_EQ(leftovers.row(1).periods, 1);
    EXPECT_TRUE(week->isFree(Side::Room, 0, {1, 1}));

    // A lesson of another subject is not the assignment's; a period is placed no more often than counted.
    EXPECT_FALSE(week->place(1, work[0].lesson, {2, 1}));
    EXPECT_TRUE(week->place(1, work[1].lesson, {2, 1}));
    EXPECT_FALSE(week->place(1, work[1].lesson, {3, 1}));
    EXPECT_EQ(periodsLeft(*week, leftovers, work[1]), 0); // the row says 1, the assignment has none left
    EXPECT_TRUE(week->unplace(1, work[1].lesson, {2, 1}));
    EXPECT_EQ(week->assignment(1).toPlace, 1);
    EXPECT_FALSE(week->unplace(0, *week->lessonOf(week->assignment(0)), {1, 1})); // not as it stands
    EXPECT_EQ(weekFaults(*week), "");
}

TEST(WorkTable, IsSavedWithTheTimetableAndReadBackAsItWas)
{
    TempDatabase temp;
    sample::fillSchool(temp.db(), {.classes = 6});
    const auto week = allocateWeek(temp.db(), 8);
    startNewTimetable(*week, temp.db());
    WorkTable leftovers;
    singles::retryUnplacedLessons(*week, leftovers, Clock::fixed(13));
    leftovers.append({QStringLiteral("ม.1/01"), QStringLiteral("ครูสมศรี"), QStringLiteral("ว21101's"),
                      QStringLiteral("ห้อง 'ทดลอง'"), 3, 0});
    ASSERT_GT(leftovers.size(), 10);

    pipeline::saveArrangedWeek(*week, {leftovers, {}}, temp.db());
    EXPECT_TRUE(WorkTable::read(temp.db()) == leftovers);
    EXPECT_EQ(sample::timetableFaults(temp.db()), QStringList()); // the retry's periods are counted
    EXPECT_TRUE(week->changedCounts().empty());

    // Saved again, the table replaces what was there.
    leftovers.clear();
    pipeline::saveArrangedWeek(*week, {leftovers, {}}, temp.db());
    EXPECT_EQ(WorkTable::read(temp.db()).size(), 0);
}

TEST(WorkTable, AFailedSaveLeavesTheFileTheWeekAndTheTableAsBefore)
{
    TempDatabase temp;
    sample::fillSchool(temp.db(), {.classes = 6});
    const auto week = allocateWeek(temp.db(), 8);
    startNewTimetable(*week, temp.db());
    pipeline::StageTables tables{WorkTable({{week->assignment(0).classKey, week->assignment(0).teacher,
                                             week->assignment(0).subject, data::marker::noRoom, 1, 0}}),
                                 {}};
    WorkTable& leftovers = tables.leftovers;
    pipeline::saveArrangedWeek(*week, tables, temp.db());
    const auto savedRows = timetableRows(*week);
    const WorkTable savedTable = leftovers;

    Slot free{1, 1};
    while (!week->canPlace(*week->lessonOf(week->assignment(0)), free))
        free.period < 8 ? ++free.period : (++free.day, free.period = 1);
    const auto stage = [&] {
        ASSERT_TRUE(week->place(0, free));
        leftovers.countPlaced(week->assignment(0));
        leftovers.append({QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S1"), {}, 2, 0});
    };
    // The stage and the save as one command: a failed save undoes the stage too.
    const auto runAndSave = [&] {
        pipeline::runAsOneCommand(*week, tables, [&] {
            stage();
            pipeline::saveArrangedWeek(*week, tables, temp.db());
        });
    };
    // Fail at the first row of the work table, after the whole timetable has been written.
    const auto rowsAfter = [&] {
        Arrangement::Command probe(*week);
        stage();
        const auto rows = timetableRows(*week);
        return int(rows.byClass.size() + rows.byTeacher.size() + rows.byRoom.size() + week->changedCounts().size());
    }();
    leftovers = savedTable;
    temp.db().failStatement(3 + rowsAfter + 2);
    try {
        runAndSave();
        ADD_FAILURE() << "the save did not fail";
    } catch (const data::DbError& error) {
        EXPECT_TRUE(error.detail().contains(QStringLiteral("insert into hoho"))) << error.detail().toStdString();
    }
    temp.db().failStatement(0);

    EXPECT_TRUE(leftovers == savedTable);
    EXPECT_TRUE(week->isFree(Side::Class, 0, free));
    EXPECT_EQ(week->assignment(0).placed, 0);
    EXPECT_TRUE(WorkTable::read(temp.db()) == savedTable);
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByClass).size(), savedRows.byClass.size());

    // The same command succeeds once the disk does.
    runAndSave();
    EXPECT_FALSE(week->isFree(Side::Class, 0, free));
    EXPECT_EQ(WorkTable::read(temp.db()).size(), 2);
    EXPECT_EQ(WorkTable::read(temp.db()).row(0).periods, 0);
    EXPECT_EQ(sample::timetableFaults(temp.db()), QStringList());
}
