/*
 * Runs the whole double-period stage on a week and its database and checks that the two agree
 * afterwards. The stage changes the week in memory and then saves it, so the tests load the file
 * again, count its rows or make a statement fail. A fixed clock, and in the school tests a set
 * scan counter, make the runs repeatable. Weeks read from a database go through allocateWeek() and
 * startNewTimetable() first; the last test builds its week by hand.
 */
#include "arranging/doubles/doubles.h"
#include "arranging/timetable.h"
#include "arranging/weekbuilder.h"

#include "sampleschool/sampleschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using sample::timetableFaults;
using testing_support::TempDatabase;
using testing_support::WeekBuilder;

namespace {

// Sums over the assignments taught in blocks: the periods they want in a week and those still to
// place.
struct BlockPeriods {
    int wanted = 0;
    int left = 0;
};

BlockPeriods blockPeriods(const Arrangement& week)
{
    BlockPeriods periods;
    for (const Assignment& a : week.assignments()) {
        // Assignments with a block length of 1 are not this stage's work, and counting them would
        // spoil the ratio tested below.
        if (a.blockLength >= 2) {
            periods.wanted += a.periodsPerWeek;
            periods.left += a.toPlace;
        }
    }
    return periods;
}

} // namespace

TEST(DoublePeriodCommand, PlacesTheBlockSubjectsOfASchoolAndSavesATrueTimetable)
{
    // Even and odd seconds are both tried, since the parity of the counter sets the scan
    // direction.
    for (const int second : {0, 7, 30, 59}) {
        TempDatabase temp;
        sample::fillSchool(temp.db(), {.classes = 24});
        const auto week = allocateWeek(temp.db(), 8);
        ASSERT_TRUE(week);
        week->scanCounter().set(second);
        startNewTimetable(*week, temp.db());
        doubles::runDoublePeriodStage(*week, temp.db(), Clock::fixed(second));

        // A successful run leaves the flag on; the failed run in the next test leaves it off.
        EXPECT_TRUE(week->lunchMayMove());
        EXPECT_EQ(timetableFaults(temp.db()), QStringList()) << second;
        const BlockPeriods periods = blockPeriods(*week);
        // Multiplying avoids integer division: with 300 periods wanted, at most 3 may be left.
        EXPECT_LE(periods.left * 100, periods.wanted) << second; // at least 99% placed
        // The file holds what the week holds.
        const auto reloaded = allocateWeek(temp.db(), 8);
        ASSERT_TRUE(loadSavedTimetable(*reloaded, temp.db()));
        for (int c = 0; c < week->count(Side::Class); ++c)
            for (int day = 1; day <= 5; ++day)
                for (int period = 1; period <= 10; ++period)
                    ASSERT_EQ(reloaded->cell(Side::Class, c, {day, period}), week->cell(Side::Class, c, {day, period}));
        // The counters are compared too, because equal cells with a wrong toPlace would make later
        // placing stop too early or go on too long.
        for (size_t i = 0; i < week->assignments().size(); ++i)
            ASSERT_EQ(reloaded->assignment(int(i)).toPlace, week->assignment(int(i)).toPlace);
    }
}

TEST(DoublePeriodCommand, AFailedSaveLeavesTheWeekAndTheFileAsBefore)
{
    TempDatabase temp;
    sample::fillSchool(temp.db(), {.classes = 6});
    const auto week = allocateWeek(temp.db(), 8);
    startNewTimetable(*week, temp.db());
    // This value differs from the clock second of the run, so finding 11 again afterwards means
    // the counter was put back.
    week->scanCounter().set(11);
    const auto before = timetableRows(*week);
    const quint64 revision = week->revision();

    // A number above 0 makes a statement fail, and 0 switches this off again for the queries
    // below.
    temp.db().failStatement(40);
    EXPECT_THROW(doubles::runDoublePeriodStage(*week, temp.db(), Clock::fixed(3)), data::DbError);
    temp.db().failStatement(0);

    EXPECT_FALSE(week->lunchMayMove());
    EXPECT_EQ(week->scanCounter().value(), 11);
    EXPECT_GT(week->revision(), revision); // the stages ran and were undone
    EXPECT_EQ(timetableRows(*week).byClass.size(), before.byClass.size());
    for (const Assignment& a : week->assignments())
        EXPECT_EQ(a.toPlace, a.periodsPerWeek);
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByClass).size(), before.byClass.size());
    // The same sum is above 0 after the successful run at the end, so 0 here shows that this table
    // is untouched as well.
    EXPECT_EQ(temp.db().scalar(QStringLiteral("select sum(kabin) from kabforuse where ac = 0")).toInt(), 0);

    // Run again, it works.
    doubles::runDoublePeriodStage(*week, temp.db(), Clock::fixed(3));
    EXPECT_EQ(timetableFaults(temp.db()), QStringList());
    EXPECT_GT(temp.db().scalar(QStringLiteral("select sum(kabin) from kabforuse where ac = 0")).toInt(), 0);
}

TEST(DoublePeriodCommand, ALeftoverTheFirstSwapRepairLeavesGetsASecondTry)
{
    // Two leftovers share room R1, free at Monday 4 and Wednesday 1 alone, and their teachers are busy there.
    // 1/03 has its lunch at Monday 4 and the single S3 at Monday 5, S4 at Tuesday 1. The first repair can give
    // 1/01's leftover nothing: S3 stands where T1 is busy, and S4 cannot take Monday 4 while 1/03's lunch has
    // no free side. 1/02's leftover sends S3 to Wednesday 1; the second repair then moves S4 to Monday 4, the
    // lunch stepping to Monday 5, and 1/01's leftover takes Tuesday 1.
    WeekBuilder b;
    // The first two assignments want 3 periods and count 2 as placed, so each has 1 left. That is
    // too little for a double, which leaves them to the repair. alreadyPlaced() sets counters
    // only; no cells are filled for it.
    b.classes({QStringLiteral("1/01"), QStringLiteral("1/02"), QStringLiteral("1/03")})
        .teachers({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")})
        .rooms({QStringLiteral("R1")})
        .periods(5)
        .assign(QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S1"), 3, 2, QStringLiteral("R1"))
        .alreadyPlaced(2)
        .assign(QStringLiteral("1/02"), QStringLiteral("T2"), QStringLiteral("S2"), 3, 2, QStringLiteral("R1"))
        .alreadyPlaced(2)
        .assign(QStringLiteral("1/03"), QStringLiteral("T3"), QStringLiteral("S3"), 1, 1, QStringLiteral("R1"))
        .assign(QStringLiteral("1/03"), QStringLiteral("T4"), QStringLiteral("S4"), 1, 1, QStringLiteral("R1"));
    const auto week = b.build();
    // Both lessons must stand before the room is closed below, since place() would find R1 busy
    // afterwards.
    ASSERT_TRUE(week->place(2, {1, 5}));
    ASSERT_TRUE(week->place(3, {2, 1}));
    ASSERT_TRUE(week->setEntry(Side::Class, 2, {1, 4}, QStringLiteral("พักเที่ยง")));
    // Closes the room for the whole week first and then opens two slots again. The results are not
    // checked because the two slots with lessons are expected to refuse.
    for (int day = 1; day <= 5; ++day)
        for (int period = 1; period <= 5; ++period)
            week->setEntry(Side::Room, 0, {day, period}, QStringLiteral("ซ่อม")); // refused where a lesson stands
    ASSERT_TRUE(week->clearEntry(Side::Room, 0, {1, 4}));
    ASSERT_TRUE(week->clearEntry(Side::Room, 0, {3, 1}));
    // T1 is locked at Monday 5 too, so 1/01's leftover cannot use that slot when S3 leaves it.
    for (const Slot slot : {Slot{1, 4}, Slot{3, 1}, Slot{1, 5}})
        week->setEntry(Side::Teacher, 0, slot, QStringLiteral("ล็อก"));
    for (const Slot slot : {Slot{1, 4}, Slot{3, 1}})
        week->setEntry(Side::Teacher, 1, slot, QStringLiteral("ล็อก"));
    // T4 cannot take Wednesday 1, which leaves Monday 4 as the only open room slot for S4.
    week->setEntry(Side::Teacher, 3, {3, 1}, QStringLiteral("ล็อก"));

    TempDatabase temp;
    doubles::runDoublePeriodStage(*week, temp.db(), Clock::fixed(0));

    // These five cells follow the chain: S2 takes Monday 5 from S3, S3 goes to Wednesday 1, S1
    // takes Tuesday 1 from S4, S4 goes to Monday 4 and the lunch steps to Monday 5.
    EXPECT_EQ(week->cell(Side::Class, 1, {1, 5}).text(), QStringLiteral("T2||S2||R1"));
    EXPECT_EQ(week->cell(Side::Class, 2, {3, 1}).text(), QStringLiteral("T3||S3||R1"));
    EXPECT_EQ(week->cell(Side::Class, 0, {2, 1}).text(), QStringLiteral("T1||S1||R1"));
    EXPECT_EQ(week->cell(Side::Class, 2, {1, 4}).text(), QStringLiteral("T4||S4||R1"));
    EXPECT_EQ(week->cell(Side::Class, 2, {1, 5}).text(), QStringLiteral("-||พักเที่ยง||-"));
    EXPECT_EQ(week->cell(Side::Room, 0, {2, 1}).text(), QStringLiteral("1/01||S1||T1"));
    EXPECT_EQ(week->assignment(0).toPlace, 0);
    EXPECT_EQ(week->assignment(1).toPlace, 0);
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByClass).size(),
              timetableRows(*week).byClass.size());
}
