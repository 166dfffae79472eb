/*
 * Tests the pass that finds a place for a lesson by moving another lesson of its class to an empty
 * period of the same day and taking the period it leaves. Each test builds a week from school(),
 * closes cells with an activity to steer what can move, runs the pass for one group of periods a
 * week (the last test runs all groups) and compares cells and counts. place() lays a lesson on
 * every side and moves its counts, while restoreCell() writes one cell of one side.
 */
#include "arranging/singles/samedayswaps.h"

#include "arranging/weekbuilder.h"
#include "data/markers.h"

#include <gtest/gtest.h>

using namespace arranging;
using namespace arranging::singles;
using testing_support::text;
using testing_support::WeekBuilder;

namespace {

const QString meeting = QStringLiteral("-||ประชุม||-");

// Class 1/01 with four periods a day. Assignment 0 is the lesson to retry (teacher T01, subject L, one a
// week, booked room R1); the others are lessons that may stand in its way, of six periods a week so that no
// swap pass retries them.
enum { retried, partner, ownTeacher, ownRoom, roomless };

// Returns the builder, not a week, so that a test can change an assignment before build(). The
// assign() calls must keep the order of the enum above, whose values serve as assignment indexes.
WeekBuilder school()
{
    return WeekBuilder()
        .classes({"1/01", "1/02"})
        .teachers({"T01", "T02", "T03"})
        .rooms({"R1", "R2"})
        .periods(4)
        .assign("1/01", "T01", "L", 1, 1, "R1")
        .assign("1/01", "T02", "X", 6, 1, "R2")
        .assign("1/01", "T01", "Y", 6)
        .assign("1/01", "T03", "Z", 6, 1, "R1")
        .assign("1/01", "T02", "W", 6);
}

/// Monday as the test lays it out: the retried lesson's teacher is taken at periods 2 to 4, so it can only go
/// to period 1, and the class has period 2 empty.
void takeTeacherAfterPeriodOne(Arrangement& week, int day = 1)
{
    // Only the teacher's side is filled, so the class's cells stay open for other teachers'
    // lessons.
    for (int period = 2; period <= 4; ++period)
        week.restoreCell(Side::Teacher, 0, {day, period}, Cell::raw(meeting));
}

QStringList classDay(const Arrangement& week, int day)
{
    QStringList cells;
    for (int period = 1; period <= week.periodsPerDay(); ++period)
        cells << text(week, Side::Class, 0, day, period);
    return cells;
}

} // namespace

// X moves from period 1 to 2 and L takes period 1. The cells of T02 and R2 at period 1 must be
// emptied as well as their new ones filled, or the sides would disagree.
TEST(SameDaySwaps, MovesASingleLessonIntoTheEmptyPeriodAndPlacesTheRetriedOneInItsPlace)
{
    auto week = school().build();
    takeTeacherAfterPeriodOne(*week);
    ASSERT_TRUE(week->place(partner, {1, 1}));
    week->restoreCell(Side::Class, 0, {1, 3}, Cell::raw(meeting));
    week->restoreCell(Side::Class, 0, {1, 4}, Cell::raw(meeting));

    retrySameDaySwaps(*week, 1);

    EXPECT_EQ(classDay(*week, 1), (QStringList{"T01||L||R1", "T02||X||R2", meeting, meeting}));
    EXPECT_EQ(text(*week, Side::Teacher, 0, 1, 1), "1/01||L||R1");
    EXPECT_EQ(text(*week, Side::Teacher, 1, 1, 1), "");
    EXPECT_EQ(text(*week, Side::Teacher, 1, 1, 2), "1/01||X||R2");
    EXPECT_EQ(text(*week, Side::Room, 0, 1, 1), "1/01||L||T01");
    EXPECT_EQ(text(*week, Side::Room, 1, 1, 1), "");
    EXPECT_EQ(text(*week, Side::Room, 1, 1, 2), "1/01||X||T02");
    // The retried lesson counts its period; the moved one keeps its counts.
    EXPECT_EQ(week->assignment(retried).toPlace, 0);
    EXPECT_EQ(week->assignment(retried).placed, 1);
    // place() had already taken one of X's six periods, so 5 and 1 are the counts from before the
    // swap.
    EXPECT_EQ(week->assignment(partner).toPlace, 5);
    EXPECT_EQ(week->assignment(partner).placed, 1);
}

TEST(SameDaySwaps, MovesOnlyAPlainLessonWhoseTeacherAndRoomAreFreeWhereItGoes)
{
    const QString split = QStringLiteral("(ก)T02||X||R2,(ข)T03||Z||ไม่จอง");
    const struct {
        const char* what;
        // ASSERT_TRUE needs a function that returns void, and its failure ends only the lambda,
        // not the test.
        std::function<void(Arrangement&)> lay; // what stands at Monday period 1 (and 2 for the double)
        int emptyPeriod;                       // the class's empty period that day
        bool swaps;
    } cases[] = {
        {"a single lesson",
         [](Arrangement& w) {
             ASSERT_TRUE(w.place(partner, {1, 1}));
         },
         2, true},
        {"an activity",
         [](Arrangement& w) {
             w.restoreCell(Side::Class, 0, {1, 1}, Cell::raw(meeting));
         },
         2, false},
        {"a split class",
         [&](Arrangement& w) {
             w.restoreCell(Side::Class, 0, {1, 1}, Cell::raw(split));
         },
         2, false},
        {"a double period",
         [](Arrangement& w) {
             ASSERT_TRUE(w.place(partner, {1, 1}));
             // Equal cells at periods 1 and 2 make a double, which a swap would tear apart. The
             // empty period is therefore 3 in this case.
             ASSERT_TRUE(w.place(partner, {1, 2}));
         },
         3, false},
        {"a lesson of the same teacher",
         [](Arrangement& w) {
             ASSERT_TRUE(w.place(ownTeacher, {1, 1}));
         },
         2, false},
        {"a lesson in the same room",
         [](Arrangement& w) {
             // T03 and R1 are both free at period 2. What stands in the way is R1 at period 1,
             // held by the very lesson that would move.
             ASSERT_TRUE(w.place(ownRoom, {1, 1}));
         },
         2, false},
        {"a lesson whose teacher is taken at the empty period",
         [](Arrangement& w) {
             ASSERT_TRUE(w.place(partner, {1, 1}));
             w.restoreCell(Side::Teacher, 1, {1, 2}, Cell::raw(meeting));
         },
         2, false},
        {"a lesson whose room is taken at the empty period",
         [](Arrangement& w) {
             ASSERT_TRUE(w.place(partner, {1, 1}));
             w.restoreCell(Side::Room, 1, {1, 2}, Cell::raw(meeting));
         },
         2, false},
    };
    for (const auto& c : cases) {
        auto week = school().build();
        takeTeacherAfterPeriodOne(*week);
        c.lay(*week);
        // lay() has to come first, and isFree() keeps this loop from overwriting what it placed,
        // such as the second half of the double at period 2.
        for (int period = 2; period <= 4; ++period)
            if (period != c.emptyPeriod && week->isFree(Side::Class, 0, {1, period}))
                week->restoreCell(Side::Class, 0, {1, period}, Cell::raw(meeting));
        const QStringList before = classDay(*week, 1);

        retrySameDaySwaps(*week, 1);

        // Tuesday to Friday are empty for the class and T01 is free then, yet a refused lesson
        // keeps its 1 to place: the pass trades places and does not fill empty periods directly.
        EXPECT_EQ(week->assignment(retried).toPlace, c.swaps ? 0 : 1) << c.what;
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), c.swaps ? "T01||L||R1" : before[0]) << c.what;
    }
}

TEST(SameDaySwaps, ComparesAnEdgePeriodWithItsOneNeighbourOnly)
{
    // Monday: X, empty, X, activity. Period 1 differs from period 2 and so is single, whatever period 3 holds.
    auto week = school().build();
    takeTeacherAfterPeriodOne(*week);
    ASSERT_TRUE(week->place(partner, {1, 1}));
    ASSERT_TRUE(week->place(partner, {1, 3}));
    week->restoreCell(Side::Class, 0, {1, 4}, Cell::raw(meeting));
    retrySameDaySwaps(*week, 1);
    // X from period 1 now stands next to the X at period 3, so a swap may bring two periods of a
    // lesson together.
    EXPECT_EQ(classDay(*week, 1), (QStringList{"T01||L||R1", "T02||X||R2", "T02||X||R2", meeting}));
}

TEST(SameDaySwaps, RewritesAStoredRoomNoneAsNoRoom)
{
    auto week = school().build();
    takeTeacherAfterPeriodOne(*week);
    // The lesson is written by hand on both sides, since the swap has to clear and rewrite T02's
    // cell too, and both must end with the other wording for no room.
    week->restoreCell(Side::Class, 0, {1, 1}, Cell::raw("T02||W||ไม่มี"));
    week->restoreCell(Side::Teacher, 1, {1, 1}, Cell::raw("1/01||W||ไม่มี"));
    week->restoreCell(Side::Class, 0, {1, 3}, Cell::raw(meeting));
    week->restoreCell(Side::Class, 0, {1, 4}, Cell::raw(meeting));
    retrySameDaySwaps(*week, 1);
    EXPECT_EQ(classDay(*week, 1), (QStringList{"T01||L||R1", "T02||W||ไม่จอง", meeting, meeting}));
    EXPECT_EQ(text(*week, Side::Teacher, 1, 1, 1), "");
    EXPECT_EQ(text(*week, Side::Teacher, 1, 1, 2), "1/01||W||ไม่จอง");
}

// Without the L at period 3 a swap would be open: period 2 is empty, X may move there, and T01 and
// R1 are free at period 1. Only the lesson's own presence on Monday stops it.
TEST(SameDaySwaps, PassesOverADayThatHoldsTheLessonAlready)
{
    auto builder = school();
    builder.assignments[retried].periodsPerWeek = 2;
    builder.assignments[retried].toPlace = 2;
    auto week = builder.build();
    // Period 3 must stay open for T01 so that place() can put L there; takeTeacherAfterPeriodOne()
    // would close it.
    week->restoreCell(Side::Teacher, 0, {1, 2}, Cell::raw(meeting));
    week->restoreCell(Side::Teacher, 0, {1, 4}, Cell::raw(meeting));
    ASSERT_TRUE(week->place(partner, {1, 1}));
    ASSERT_TRUE(week->place(retried, {1, 3}));
    week->restoreCell(Side::Class, 0, {1, 4}, Cell::raw(meeting));
    const QStringList before = classDay(*week, 1);

    retrySameDaySwaps(*week, 2);

    EXPECT_EQ(classDay(*week, 1), before);
    EXPECT_EQ(week->assignment(retried).toPlace, 1);
}

TEST(SameDaySwaps, GainsOnePeriodADayOnTheFirstDaysThatAllowIt)
{
    // Monday and Tuesday allow a swap each; with two periods left both are used, with one only Monday.
    for (const int left : {2, 1}) {
        auto builder = school();
        builder.assignments[retried].periodsPerWeek = 2;
        builder.assignments[retried].toPlace = left;
        auto week = builder.build();
        for (int day = 1; day <= 2; ++day) {
            takeTeacherAfterPeriodOne(*week, day);
            ASSERT_TRUE(week->place(partner, {day, 1}));
            week->restoreCell(Side::Class, 0, {day, 3}, Cell::raw(meeting));
            week->restoreCell(Side::Class, 0, {day, 4}, Cell::raw(meeting));
        }

        retrySameDaySwaps(*week, 2);

        EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), "T01||L||R1");
        // With one period left, Monday uses it up and Tuesday's X stays where it is.
        EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), left == 2 ? "T01||L||R1" : "T02||X||R2");
        EXPECT_EQ(week->assignment(retried).toPlace, 0);
        EXPECT_EQ(week->assignment(retried).placed, left);
    }
}

TEST(SameDaySwaps, TakesOnlyLessonsOfThatManyPeriodsAWeekAndNoSubjectTypeRule)
{
    // Monday: activity, activity, empty, X at the last period. A mathematics lesson may land there by a swap.
    for (const int periodsPerWeek : {1, 2}) {
        auto builder = school();
        builder.assignments[retried].subjectType = 1;
        auto week = builder.build();
        week->restoreCell(Side::Class, 0, {1, 1}, Cell::raw(meeting));
        week->restoreCell(Side::Class, 0, {1, 2}, Cell::raw(meeting));
        // Closes the empty period to L itself, so that L can get in only by taking period 4 from
        // X.
        week->restoreCell(Side::Teacher, 0, {1, 3}, Cell::raw(meeting));
        ASSERT_TRUE(week->place(partner, {1, 4}));

        retrySameDaySwaps(*week, periodsPerWeek);

        const bool swapped = periodsPerWeek == 1;
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 4), swapped ? "T01||L||R1" : "T02||X||R2");
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 3), swapped ? "T02||X||R2" : "");
    }
}

TEST(SameDaySwaps, EveryGroupInTurnFromFiveToOne)
{
    auto builder = school();
    // Three a week is neither the first nor the last group, so the swap shows that the run goes on
    // past five.
    builder.assignments[retried].periodsPerWeek = 3;
    builder.assignments[retried].toPlace = 1;
    auto week = builder.build();
    takeTeacherAfterPeriodOne(*week);
    ASSERT_TRUE(week->place(partner, {1, 1}));
    week->restoreCell(Side::Class, 0, {1, 3}, Cell::raw(meeting));
    week->restoreCell(Side::Class, 0, {1, 4}, Cell::raw(meeting));
    retryAllSameDaySwaps(*week);
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), "T01||L||R1");
}
