/*
 * Runs the doubles, singles and repair stages one after another on a filled sample school, once
 * with `split` off and once with it on, and checks the outcome both in memory and in the database.
 * Periods still to place are told by the assignments, by the work table in memory and by the table
 * read back after saving. The checks after the run hold these against each other and against the
 * cells of the week.
 */
#include "arranging/doubles/doubles.h"
#include "arranging/doubles/repairstages.h"
#include "arranging/pipeline/pipeline.h"
#include "arranging/repair/repair.h"
#include "arranging/repair/weekcheck.h"
#include "arranging/singles/leftoverretry.h"
#include "arranging/singles/singleperiods.h"
#include "arranging/timetable.h"
#include "sampleschool/sampleschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using namespace arranging::repair;
using testing_support::TempDatabase;
using testing_support::weekFaults;

// The stages in the order the full pipeline runs them after the split classes, on a real-sized school.
TEST(RealSchool, TheRepairStagesKeepOneCountFromTheAssignmentsToTheSavedFile)
{
    for (const bool split : {false, true}) {
        TempDatabase temp;
        sample::fillSchool(temp.db(), {.classes = 36, .split = split});
        const auto week = allocateWeek(temp.db(), 8);
        startNewTimetable(*week, temp.db());
        const Clock clock = Clock::fixed(31, {0.4, 0.6});
        pipeline::StageTables tables;
        // Refers into `tables`, so the rows the stages change are the very ones handed to
        // saveArrangedWeek; with a copy, the comparison with the table read back would no longer
        // hold.
        WorkTable& leftovers = tables.leftovers;
        pipeline::runAsOneCommand(*week, tables, [&] {
            doubles::placeDoublePeriods(*week, clock);
            doubles::resolveStuckDoubles(*week);
            doubles::placeDoubleLeftovers(*week);
            doubles::placeDoubleLeftoversWithLunchShift(*week);
            doubles::resolveStuckDoubleLeftovers(*week);
            doubles::placeOverflowInPeriod9(*week);
            for (const int periodsPerWeek : {5, 3, 2, 1})
                singles::placeSinglePeriods(*week, periodsPerWeek, clock);
            singles::retryUnplacedLessons(*week, leftovers, clock);
            resolveStuckLessons(*week, leftovers);
            placeLeftoversInPeriod9(*week, leftovers);
            pipeline::saveArrangedWeek(*week, tables, temp.db());
        });
        EXPECT_EQ(weekFaults(*week, &leftovers), "") << split;
        EXPECT_EQ(sample::timetableFaults(temp.db()), QStringList()) << split;
        EXPECT_GT(sample::placedPeriods(temp.db()).share(), 0.99) << split;
        EXPECT_TRUE(WorkTable::read(temp.db()) == leftovers);
        // What the table still counts is what the assignments have left.
        int counted = 0, left = 0;
        for (const WorkTable::Row& row : leftovers.rows())
            counted += row.periods;
        // Assignments whose key has no class row are left out, as weekFaults does. Equal sums
        // could hide two errors that cancel out; the row-by-row check in weekFaults covers that.
        for (const Assignment& a : week->assignments())
            if (week->indexOf(Side::Class, a.classKey))
                left += a.toPlace;
        EXPECT_EQ(counted, left) << split;
    }
}
