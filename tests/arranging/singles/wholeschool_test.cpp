/*
 * Fills the weeks of generated schools of 36, 96 and 480 classes and checks that the result is
 * consistent and more than 99 percent placed. Each round takes a new temporary file, lays down the
 * activities through freshWeek, and runs either the single-period passes on the week alone or the
 * double and single stages with the database. The week is then walked cell by cell for
 * contradictions between its sides and its counts, and the placed share is summed from the
 * assignments.
 */
#include "arranging/doubles/doubles.h"
#include "arranging/singles/singleperiods.h"

#include "arranging/timetable.h"
#include "arranging/weekbuilder.h"
#include "sampleschool/sampleschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using testing_support::TempDatabase;

namespace {

/// What is wrong with the week: a lesson missing from one of its sides, or an assignment whose counts are not
/// the periods it holds.
QStringList faults(const Arrangement& week)
{
    QStringList found;
    const int lastPeriod = week.periodsPerDay();
    int lessonCells = 0;
    for (int c = 0; c < week.count(Side::Class); ++c) {
        for (int day = 1; day <= dayCount; ++day) {
            // Goes on to maxPeriods instead of stopping at the day's length, so a lesson put at
            // period 9 of an 8-period day is found and reported.
            for (int period = 1; period <= maxPeriods; ++period) {
                const Slot slot{day, period};
                const Cell& cell = week.cell(Side::Class, c, slot);
                if (cell.isFree() || cell.isEntry())
                    continue;
                ++lessonCells;
                const Cell::Parts parts = cell.parts();
                // The cell yields only keys; resolving its three parts gives the indices needed to
                // look up the teacher's and the room's cell in the same slot. Parts that resolve
                // to no lesson make the cell a fault.
                const auto lesson = week.halfLesson(week.key(Side::Class, c), parts.first, parts.second, parts.third);
                const bool whole =
                    lesson &&
                    week.cell(Side::Teacher, lesson->teacherIndex, slot) == Cell::lesson(Side::Teacher, *lesson) &&
                    (!lesson->hasRoom() ||
                     week.cell(Side::Room, lesson->roomIndex, slot) == Cell::lesson(Side::Room, *lesson));
                if (period > lastPeriod || !whole)
                    found << QStringLiteral("%1 day %2 period %3: %4")
                                 .arg(week.key(Side::Class, c))
                                 .arg(day)
                                 .arg(period)
                                 .arg(cell.text());
            }
        }
    }
    // Every lesson cell of a teacher stands for a class cell found above.
    int teacherCells = 0;
    for (int t = 0; t < week.count(Side::Teacher); ++t)
        for (int day = 1; day <= dayCount; ++day)
            for (int period = 1; period <= maxPeriods; ++period)
                if (const Cell& cell = week.cell(Side::Teacher, t, {day, period}); !cell.isFree() && !cell.isEntry())
                    ++teacherCells;
    // Equal totals are enough: the walk above has matched each sound class cell with its own
    // teacher cell, so one more on the teacher side would have no class behind it.
    if (teacherCells != lessonCells)
        found << QStringLiteral("%1 teacher cells for %2 class cells").arg(teacherCells).arg(lessonCells);

    for (const Assignment& assignment : week.assignments()) {
        const auto lesson = week.lessonOf(assignment);
        const Cell classCell = Cell::lesson(Side::Class, *lesson);
        int held = 0;
        for (int day = 1; day <= dayCount; ++day)
            for (int period = 1; period <= maxPeriods; ++period)
                held += week.cell(Side::Class, lesson->classIndex, {day, period}) == classCell;
        // Both counts are tied to the cells: with 5 periods a week and 3 held, placed must be 3
        // and toPlace 2.
        if (held != assignment.placed || assignment.toPlace != assignment.periodsPerWeek - held)
            found << QStringLiteral("%1 %2: %3 to place, %4 placed, %5 held")
                         .arg(assignment.classKey, assignment.subject)
                         .arg(assignment.toPlace)
                         .arg(assignment.placed)
                         .arg(held);
    }
    return found;
}

/// The school's week with its activities laid down and every assignment still to place.
std::unique_ptr<Arrangement> freshWeek(TempDatabase& file, int classes)
{
    sample::fillSchool(file.db(), {.classes = classes});
    auto week = allocateWeek(file.db(), 8);
    startNewTimetable(*week, file.db());
    return week;
}

struct Share {
    int placed = 0;
    int wanted = 0;
    // The 100.0 keeps the division floating. With nothing wanted the result is NaN, which is not
    // greater than 99, so a selection that matches no assignment fails the checks instead of
    // passing them.
    double percent() const { return 100.0 * placed / wanted; }
};

Share periodsPlaced(const Arrangement& week, bool singlesOnly)
{
    Share share;
    for (const Assignment& assignment : week.assignments()) {
        if (!singlesOnly || assignment.blockLength == 1) {
            share.placed += assignment.placed;
            share.wanted += assignment.periodsPerWeek;
        }
    }
    return share;
}

} // namespace

TEST(WholeSchool, SinglePeriodsFillTheWeekOfARealSizedSchoolSoundly)
{
    for (const int classes : {36, 96, 480}) {
        TempDatabase file;
        auto week = freshWeek(file, classes);
        // The passes take no database, so the week is all there is to check afterwards.
        singles::runSinglePeriodPasses(*week, Clock::fixed(17, {0.3, 0.8, 0.6}));
        EXPECT_EQ(faults(*week).join(QLatin1Char('\n')).toStdString(), "") << classes << " classes";
        const Share share = periodsPlaced(*week, true);
        // The bound is strict: 495 of 500 periods, exactly 99 percent, would fail.
        EXPECT_GT(share.percent(), 99.0) << classes << " classes: " << share.placed << " of " << share.wanted;
    }
}

TEST(WholeSchool, AfterTheDoubleAndSinglePeriodCommandsNearlyTheWholeWeekIsPlaced)
{
    for (const int classes : {36, 96, 480}) {
        // One odd and one even second, as the parity of the second bears on the direction in which
        // days are scanned.
        for (const int second : {17, 42}) {
            TempDatabase file;
            auto week = freshWeek(file, classes);
            const Clock clock = Clock::fixed(second, {0.3, 0.8, 0.6});
            // Both commands as the arranging screen runs them.
            doubles::runDoublePeriodStage(*week, file.db(), clock);
            singles::runSinglePeriodStage(*week, file.db(), clock);

            EXPECT_EQ(faults(*week).join(QLatin1Char('\n')).toStdString(), "") << classes << " classes";
            // The check before this one sees only the week in memory; this one reads the file, so
            // periods placed well but stored badly still fail.
            EXPECT_EQ(sample::timetableFaults(file.db()), QStringList()) << classes << " classes";
            const Share share = periodsPlaced(*week, false);
            EXPECT_GT(share.percent(), 99.0) << classes << " classes: " << share.placed << " of " << share.wanted;
        }
    }
}
