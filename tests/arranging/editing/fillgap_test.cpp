/*
 * Checks how a gap in a class's week is filled by moving one of its own lessons there. Each test
 * builds a small week in memory, lays cells into it and asks findGapFill which lesson may move,
 * with a FillFrom and a function for the clock's second setting the periods searched. One test
 * carries the fill out with fillGap inside runEdit and compares the week with its saved rows.
 * findGapFill takes no database, so the other tests work on the week alone.
 */
#include "arranging/editing/editcommand.h"
#include "arranging/editing/fillgap.h"

#include "arranging/weekbuilder.h"
#include "editedschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using namespace arranging::editing;
using testing_support::text;
using testing_support::WeekBuilder;

namespace {

// The order of the assign calls gives the indexes that place() takes: 0 is S1, 1 is S2, 2 is S3
// and 3 is S4 of the other class.
std::unique_ptr<Arrangement> school()
{
    return WeekBuilder()
        .classes({QStringLiteral("1/01=R1"), QStringLiteral("1/02")})
        .teachers({QStringLiteral("T01"), QStringLiteral("T02"), QStringLiteral("T03")})
        .rooms({QStringLiteral("R1"), QStringLiteral("LAB")})
        .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S1"), 3)
        .assign(QStringLiteral("1/01"), QStringLiteral("T02"), QStringLiteral("S2"), 4, 2, QStringLiteral("LAB"))
        .assign(QStringLiteral("1/01"), QStringLiteral("T03"), QStringLiteral("S3"), 3)
        .assign(QStringLiteral("1/02"), QStringLiteral("T03"), QStringLiteral("S4"), 2)
        .build();
}

const auto even = [] { return 10; };
const auto odd = [] { return 11; };

} // namespace

TEST(FillGap, TakesTheFirstSingleLessonOfTheBusiestDayThatIsFreeAtTheGap)
{
    auto week = school();
    // Monday is the busiest day of 1/01; Tuesday holds a double period and a lesson whose teacher is busy.
    for (int period : {2, 3, 6})
        week->layDownEntry(Side::Class, 0, {1, period}, QStringLiteral("ชุมนุม"));
    // With the three entries this makes four filled cells on Monday against three on Tuesday.
    ASSERT_TRUE(week->place(0, {1, 1}));        // S1 Monday 1: single, movable
    ASSERT_TRUE(week->placeDouble(1, 2, 1, 2)); // S2 Tuesday 1-2: a double, never moved
    ASSERT_TRUE(week->place(2, {2, 3}));        // S3 Tuesday 3
    ASSERT_TRUE(week->place(3, {3, 5}));        // T03 busy Wednesday 5 with 1/02
    const auto fill = findGapFill(*week, 0, {3, 5}, FillFrom::Morning, even);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->from, (Slot{1, 1}));
    EXPECT_EQ(fill->lesson.subject, QStringLiteral("S1"));

    // The week is stored with its lessons already placed, so the move starts from a file that
    // agrees with it.
    testing_support::TempDatabase file;
    testing_support::storeSchool(file.db(), *week);
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { fillGap(*week, *fill); }));
    EXPECT_EQ(text(*week, Side::Class, 0, 3, 5), QStringLiteral("T01||S1||R1"));
    EXPECT_EQ(text(*week, Side::Room, 0, 3, 5), QStringLiteral("1/01||S1||T01"));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), QString());
    // Still 1, as at the start: a fill moves a placed period and does not count a new one.
    EXPECT_EQ(week->assignment(0).placed, 1);
    // Saved at once, not at the next whole save.
    EXPECT_EQ(testing_support::disagreements(*week, file.db()).join('\n').toStdString(), "");
}

TEST(FillGap, PassesOverWhatMayNotMove)
{
    auto week = school();
    ASSERT_TRUE(week->placeDouble(1, 1, 1, 2)); // a double period
    ASSERT_TRUE(week->place(2, {2, 2}));        // S3 Tuesday 2, but S3 stands on Wednesday already
    ASSERT_TRUE(week->place(2, {3, 7}));
    week->restoreCell(Side::Class, 0, {4, 3}, Cell::raw(QStringLiteral("(ก)T01||S1||R1"))); // a half
    week->restoreCell(Side::Class, 0, {4, 4}, Cell::raw(QStringLiteral("T09||S9||R1")));    // no such teacher
    week->layDownEntry(Side::Class, 0, {5, 1}, QStringLiteral("ชุมนุม"));
    // Apart from Wednesday 7, the cells lie in periods 1 to 4, so with an even second it is their
    // content that rules them out, not the range.
    for (const FillFrom from : {FillFrom::Morning, FillFrom::Afternoon, FillFrom::ByClock})
        EXPECT_FALSE(findGapFill(*week, 0, {3, 1}, from, even)) << int(from);
    // An occupied target moves nothing either.
    EXPECT_FALSE(findGapFill(*week, 0, {3, 7}, FillFrom::Morning, even));
}

TEST(FillGap, TheRangesOfTheMorningTheAfternoonAndTheClock)
{
    // Period 5 belongs to both the morning and the afternoon. By the clock, an even second reaches
    // period 4 but not 5, and an odd one reaches 5 and 8 but not 4.
    const struct {
        FillFrom from;
        std::function<int()> second;
        int period;
        bool found;
    } cases[] = {
        {FillFrom::Morning, even, 5, true},   {FillFrom::Morning, even, 6, false},
        {FillFrom::Afternoon, even, 5, true}, {FillFrom::Afternoon, even, 4, false},
        {FillFrom::ByClock, even, 4, true},   {FillFrom::ByClock, even, 5, false},
        {FillFrom::ByClock, odd, 5, true},    {FillFrom::ByClock, odd, 8, true},
        {FillFrom::ByClock, odd, 4, false},
    };
    for (const auto& c : cases) {
        // A fresh week for each case leaves S1 on Monday as the sole lesson that could fill
        // Tuesday 3.
        auto week = school();
        ASSERT_TRUE(week->place(0, {1, c.period}));
        EXPECT_EQ(findGapFill(*week, 0, {2, 3}, c.from, c.second).has_value(), c.found)
            << int(c.from) << " period " << c.period << " second " << c.second();
    }
}
