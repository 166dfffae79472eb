/*
 * Checks where placeDoublePeriods() puts pairs of periods on very small weeks. It tries the days
 * with the most free periods first, seeds the scan counter from the clock second to choose the
 * direction, and may move a break aside when the week allows it. The tests therefore fill cells
 * before the call to steer the day order and fix the clock to steer the scan, then read the cells
 * and counters.
 */
#include "arranging/doubles/doubles.h"

#include "arranging/weekbuilder.h"

#include <gtest/gtest.h>

using namespace arranging;
using arranging::doubles::placeDoublePeriods;
using testing_support::block;
using testing_support::text;
using testing_support::WeekBuilder;

namespace {

// The expected class cell: oneClass() has neither a booking nor a home room, so the room part is
// the "ไม่จอง" text.
const QString lesson = QStringLiteral("T01||S1||ไม่จอง");

WeekBuilder oneClass(int periodsPerWeek, int blockLength = 2)
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01")})
        .teachers({QStringLiteral("T01")})
        .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S1"), periodsPerWeek, blockLength);
    return b;
}

} // namespace

TEST(PlaceDoublePeriods, FreestDaysFirstAndTheClockSecondGivesTheScan)
{
    // Monday has a period taken, so the later days come first, Friday before Thursday.
    const struct {
        int second;
        int p, q;
    } cases[] = {
        {1, 1, 2}, // 1 + 1 is even: pairs from the first period up
        {2, 8, 7}, // odd: from the last period down
    };
    for (const auto& c : cases) {
        const auto week = oneClass(4).build();
        // Leaves Monday 7 free periods against 8 on the other days, so it comes last, while the
        // tie among the others goes to the later day.
        block(*week, Side::Class, 0, 1, {5});
        placeDoublePeriods(*week, Clock::fixed(c.second));
        // Four periods make two doubles, one on each of these days. Both run in the same direction
        // because the counter is seeded again for each day: second 1 becomes 2 on Friday and 2
        // again on Thursday.
        for (int day : {5, 4}) {
            EXPECT_EQ(text(*week, Side::Class, 0, day, c.p), lesson);
            EXPECT_EQ(text(*week, Side::Class, 0, day, c.q), lesson);
            EXPECT_EQ(text(*week, Side::Teacher, 0, day, c.q), "1/01||S1||ไม่จอง");
        }
        EXPECT_TRUE(week->isFree(Side::Class, 0, {3, c.p}));
        EXPECT_EQ(week->assignment(0).toPlace, 0);
        EXPECT_EQ(week->assignment(0).placed, 4);
        EXPECT_EQ(week->scanCounter().value(), c.second); // re-seeded at the third day, then done
    }
}

TEST(PlaceDoublePeriods, CountsDoublesFromWhatIsLeftToPlace)
{
    // The number of doubles is toPlace / 2 rounded down: 5 periods give 2 doubles and leave 1.
    // With 4 wanted and 2 already placed, only 1 double follows.
    const struct {
        int periodsPerWeek, blockLength, alreadyPlaced;
        int toPlace, placed, doubles;
    } cases[] = {
        {5, 2, 0, 1, 4, 2}, {4, 2, 0, 0, 4, 2},
        {3, 2, 0, 1, 2, 1}, {4, 2, 2, 0, 4, 1}, // two periods placed by hand are not placed again
        {6, 3, 0, 0, 6, 3},                     // longer blocks go in pairs that count 2 each
        {5, 3, 0, 1, 4, 2},
    };
    for (const auto& c : cases) {
        const auto week = oneClass(c.periodsPerWeek, c.blockLength).alreadyPlaced(c.alreadyPlaced).build();
        placeDoublePeriods(*week, Clock::fixed(1));
        EXPECT_EQ(week->assignment(0).toPlace, c.toPlace) << c.periodsPerWeek << " " << c.blockLength;
        EXPECT_EQ(week->assignment(0).placed, c.placed);
        // Cells are counted apart from the placed counter, which includes the periods marked as
        // placed beforehand: the fourth case ends with placed 4 but only 2 cells filled.
        int cells = 0;
        for (int day = 1; day <= 5; ++day)
            for (int period = 1; period <= 8; ++period)
                cells += !week->isFree(Side::Class, 0, {day, period});
        EXPECT_EQ(cells, 2 * c.doubles);
    }
}

TEST(PlaceDoublePeriods, WorksTeacherByTeacherAndTestsTheRoom)
{
    WeekBuilder b;
    // T02 is listed first and has the first assignment, so T01 going first can only come from
    // sorting by teacher. With two periods a day, the shared room holds one double a day.
    b.classes({QStringLiteral("1/01"), QStringLiteral("1/02")})
        .teachers({QStringLiteral("T02"), QStringLiteral("T01")})
        .rooms({QStringLiteral("R1")})
        .periods(2)
        .assign(QStringLiteral("1/01"), QStringLiteral("T02"), QStringLiteral("S2"), 2, 2, QStringLiteral("R1"))
        .assign(QStringLiteral("1/02"), QStringLiteral("T01"), QStringLiteral("S1"), 2, 2, QStringLiteral("R1"));
    const auto week = b.build();
    placeDoublePeriods(*week, Clock::fixed(1));
    // T01 comes first and takes Friday; T02 finds the room busy there and takes Thursday.
    EXPECT_EQ(text(*week, Side::Room, 0, 5, 1), "1/02||S1||T01");
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 2), "T02||S2||R1");
    EXPECT_TRUE(week->isFree(Side::Class, 0, {5, 1}));
}

TEST(PlaceDoublePeriods, FridayTakesEveryTurnWhenNoOtherDayIsFree)
{
    // Six periods need three doubles on the one open day. Days with nothing free are replaced by
    // Friday in the day order, so it gets further turns; second 3 becomes 4, so the pairs run 1-2,
    // 3-4, 5-6.
    const auto week = oneClass(6).build();
    for (int day = 1; day <= 4; ++day) {
        block(*week, Side::Class, 0, day, {1, 2, 3, 4, 5, 6, 7, 8});
        block(*week, Side::Teacher, 0, day, {1, 2, 3, 4, 5, 6, 7, 8});
    }
    placeDoublePeriods(*week, Clock::fixed(3));
    for (int period = 1; period <= 6; ++period)
        EXPECT_EQ(text(*week, Side::Class, 0, 5, period), lesson);
    EXPECT_EQ(week->assignment(0).toPlace, 0);
}

TEST(PlaceDoublePeriods, NothingToDoChangesNothing)
{
    // With block length 1 there is nothing to pair, so the counter must keep 17 and not be seeded
    // with the clock's 2.
    const auto week = oneClass(4, 1).build();
    week->scanCounter().set(17);
    placeDoublePeriods(*week, Clock::fixed(2));
    EXPECT_EQ(week->scanCounter().value(), 17);

    // A day of one period has no neighbouring pair, so all 4 periods stay to be placed.
    const auto oneAday = oneClass(4).periods(1).build();
    placeDoublePeriods(*oneAday, Clock::fixed(2));
    EXPECT_EQ(oneAday->assignment(0).toPlace, 4);
    EXPECT_TRUE(oneAday->isFree(Side::Class, 0, {5, 1}));
}

TEST(BreakShift, MovesABreakAtFourOrFiveAsideForADouble)
{
    const QString lunch = QStringLiteral("-||พักเที่ยง||-");
    // In the first row only 3 and 5 are free around the break at 4. The break steps to 5 and the
    // double takes 3 and 4. doubleAt follows the scan, so the backward rows name the higher period
    // first.
    const struct {
        int second; // odd: forward scan
        std::initializer_list<int> taken;
        int breakAt;
        int doubleAt[2];
        int breakTo;
    } cases[] = {
        {1, {1, 2, 6, 7, 8}, 4, {3, 4}, 5},
        {1, {1, 2, 3, 7, 8}, 5, {5, 6}, 4},
        {2, {1, 2, 3, 7, 8}, 5, {6, 5}, 4},
        {2, {1, 2, 6, 7, 8}, 4, {4, 3}, 5},
    };
    for (const bool mayMove : {true, false}) {
        for (const auto& c : cases) {
            const auto week = oneClass(2).build();
            week->setLunchMayMove(mayMove);
            // All days are filled alike, so the tie goes to Friday and it is enough to look at day
            // 5.
            for (int day = 1; day <= 5; ++day) {
                block(*week, Side::Class, 0, day, c.taken);
                week->setEntry(Side::Class, 0, {day, c.breakAt}, QStringLiteral("พักเที่ยง"));
            }
            placeDoublePeriods(*week, Clock::fixed(c.second));
            // Without permission the two free periods stay apart on either side of the break, so
            // no double fits and nothing may change.
            if (!mayMove) {
                EXPECT_EQ(week->assignment(0).toPlace, 2);
                EXPECT_EQ(text(*week, Side::Class, 0, 5, c.breakAt), lunch);
                continue;
            }
            EXPECT_EQ(text(*week, Side::Class, 0, 5, c.doubleAt[0]), lesson) << c.breakAt << c.second;
            EXPECT_EQ(text(*week, Side::Class, 0, 5, c.doubleAt[1]), lesson);
            EXPECT_EQ(text(*week, Side::Class, 0, 5, c.breakTo), lunch);
            EXPECT_EQ(week->assignment(0).toPlace, 0);
        }
    }
}

TEST(BreakShift, NeverMovesABreakOutsideTheDay)
{
    // With four periods, the double would need 3 and 4 and the break would have to step to 5, past
    // the end of the day. The double is given up instead, and the last check looks for a break
    // written there.
    const auto week = oneClass(2).periods(4).build();
    week->setLunchMayMove(true);
    for (int day = 1; day <= 5; ++day) {
        block(*week, Side::Class, 0, day, {1, 2});
        week->setEntry(Side::Class, 0, {day, 4}, QStringLiteral("พักเที่ยง"));
    }
    placeDoublePeriods(*week, Clock::fixed(1));
    EXPECT_EQ(week->assignment(0).toPlace, 2);
    EXPECT_TRUE(week->isFree(Side::Class, 0, {5, 5}));
}
