#include "arranging/doubles/doubles.h"
#include "arranging/timetable.h"

#include "sampleschool/sampleschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using sample::timetableFaults;
using testing_support::TempDatabase;

namespace {

struct BlockPeriods {
    int wanted = 0;
    int left = 0;
};

BlockPeriods blockPeriods(const Arrangement& week)
{
    BlockPeriods periods;
    for (const Assignment& a : week.assignments()) {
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
    for (const int second : {0, 7, 30, 59}) {
        TempDatabase temp;
        sample::fillSchool(temp.db(), {.classes = 24});
        const auto week = allocateWeek(temp.db(), 8);
        ASSERT_TRUE(week);
        week->scanCounter().set(second);
        startNewTimetable(*week, temp.db());
        doubles::runDoublePeriodStage(*week, temp.db(), Clock::fixed(second));

        EXPECT_TRUE(week->lunchMayMove());
        EXPECT_EQ(timetableFaults(temp.db()), QStringList()) << second;
        const BlockPeriods periods = blockPeriods(*week);
        EXPECT_LE(periods.left * 100, periods.wanted) << second; // at least 99% placed
        // The file holds what the week holds.
        const auto reloaded = allocateWeek(temp.db(), 8);
        ASSERT_TRUE(loadSavedTimetable(*reloaded, temp.db()));
        for (int c = 0; c < week->count(Side::Class); ++c)
            for (int day = 1; day <= 5; ++day)
                for (int period = 1; period <= 10; ++period)
                    ASSERT_EQ(reloaded->cell(Side::Class, c, {day, period}), week->cell(Side::Class, c, {day, period}));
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
    week->scanCounter().set(11);
    const auto before = timetableRows(*week);
    const quint64 revision = week->revision();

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
    EXPECT_EQ(temp.db().scalar(QStringLiteral("select sum(kabin) from kabforuse where ac = 0")).toInt(), 0);

    // Run again, it works.
    doubles::runDoublePeriodStage(*week, temp.db(), Clock::fixed(3));
    EXPECT_EQ(timetableFaults(temp.db()), QStringList());
    EXPECT_GT(temp.db().scalar(QStringLiteral("select sum(kabin) from kabforuse where ac = 0")).toInt(), 0);
}
