#include "arranging/repair/repair.h"

#include "arranging/repair/weekcheck.h"
#include "arranging/weekbuilder.h"

#include <gtest/gtest.h>

using namespace arranging;
using namespace arranging::repair;
using testing_support::block;
using testing_support::text;
using testing_support::WeekBuilder;
using testing_support::weekFaults;

namespace {

const QString c101 = QStringLiteral("1/01");

/// Class 1/01 (home room R5 when asked for) with S1 of T1 to place, and the lesson's row in the work table.
struct Leftover {
    std::unique_ptr<Arrangement> week;
    WorkTable table;
};

Leftover leftover(int periods, int periodsPerDay = 6, const QString& room = data::marker::noRoom)
{
    WeekBuilder b;
    b.classes({c101})
        .teachers({QStringLiteral("T1")})
        .rooms({QStringLiteral("R1"), QStringLiteral("R2")})
        .periods(periodsPerDay)
        .assign(c101, QStringLiteral("T1"), QStringLiteral("S1"), periods, 1, room);
    return {b.build(), WorkTable({{c101, QStringLiteral("T1"), QStringLiteral("S1"), room, periods, 0}})};
}

} // namespace

TEST(FillSinglesFromWorkTable, GivesOnePeriodADayFromMondayInTheFirstFreePeriod)
{
    const struct {
        int periods;
        int left;
    } cases[] = {{3, 0}, {7, 2}};
    for (const auto& c : cases) {
        Leftover l = leftover(c.periods);
        block(*l.week, Side::Class, 0, 2, {1, 2});
        fillSinglesFromWorkTable(*l.week, l.table);
        EXPECT_EQ(text(*l.week, Side::Class, 0, 1, 1), "T1||S1||ไม่จอง");
        EXPECT_EQ(text(*l.week, Side::Class, 0, 2, 3), "T1||S1||ไม่จอง");
        EXPECT_EQ(l.table.row(0).periods, c.left);
        EXPECT_EQ(l.week->assignment(0).toPlace, c.left); // the shared count
        EXPECT_EQ(l.week->assignment(0).placed, c.periods - c.left);
        EXPECT_EQ(weekFaults(*l.week, &l.table), "");
    }
}

TEST(FillSinglesFromWorkTable, TestsTheDayByTheWholeCellAndReachesPeriod9)
{
    Leftover l = leftover(2, 6, QStringLiteral("R1"));
    // Monday holds S1 of T1 in another room: not the lesson's cell. Tuesday holds the lesson's own cell.
    l.week->placeLesson(*l.week->halfLesson(c101, QStringLiteral("T1"), QStringLiteral("S1"), QStringLiteral("R2")),
                        {1, 6});
    l.week->placeLesson(*l.week->halfLesson(c101, QStringLiteral("T1"), QStringLiteral("S1"), QStringLiteral("R1")),
                        {2, 6});
    for (int day = 1; day <= 3; ++day)
        block(*l.week, Side::Room, 0, day, {1, 2, 3, 4, 5});
    fillSinglesFromWorkTable(*l.week, l.table);
    EXPECT_EQ(text(*l.week, Side::Class, 0, 1, 7), "T1||S1||R1"); // past the day's six periods
    EXPECT_EQ(text(*l.week, Side::Room, 0, 1, 7), "1/01||S1||T1");
    EXPECT_EQ(text(*l.week, Side::Class, 0, 3, 6), "T1||S1||R1");
    EXPECT_EQ(l.table.row(0).periods, 0);
}

TEST(FixedPeriodFills, PlaceOnePeriodARunOnTheFreestDayWithoutTheTeacherAndSubject)
{
    const struct {
        const char* name;
        void (*stage)(Arrangement&, WorkTable&);
        int period;
    } stages[] = {
        {"last period", placeLeftoversInLastPeriod, 6},
        {"period 9", placeLeftoversInPeriod9, 9},
    };
    for (const auto& s : stages) {
        Leftover l = leftover(2);
        // Free cells 4, 6, 6, 0 and 2: Wednesday first, then Tuesday; Thursday is never tried.
        block(*l.week, Side::Class, 0, 1, {1, 2});
        block(*l.week, Side::Class, 0, 4, {1, 2, 3, 4, 5, 6});
        block(*l.week, Side::Class, 0, 5, {1, 2, 3, 4});
        for (int day = 1; day <= 5; ++day) // and 7 to 9 taken, so the count over 9 periods ranks alike
            block(*l.week, Side::Class, 0, day, {7, 8});
        // Wednesday holds S1 of T1 in a room: its teacher and subject keep the lesson off the day.
        l.week->placeLesson(*l.week->halfLesson(c101, QStringLiteral("T1"), QStringLiteral("S1"), QStringLiteral("R2")),
                            {3, 1});
        s.stage(*l.week, l.table);
        EXPECT_EQ(text(*l.week, Side::Class, 0, 2, s.period), "T1||S1||ไม่จอง") << s.name;
        EXPECT_EQ(l.table.row(0).periods, 1) << s.name;
        EXPECT_EQ(l.week->assignment(0).toPlace, 1) << s.name;
        // The next run places the second period on the next day in order.
        s.stage(*l.week, l.table);
        EXPECT_EQ(text(*l.week, Side::Class, 0, 1, s.period), "T1||S1||ไม่จอง") << s.name;
        EXPECT_EQ(l.table.row(0).periods, 0) << s.name;
    }
}

TEST(FixedPeriodFills, NeedTheRoomFreeAndNeverPlaceAPeriodTwice)
{
    {
        Leftover l = leftover(1, 6, QStringLiteral("R1"));
        for (int day = 2; day <= 5; ++day)
            block(*l.week, Side::Room, 0, day, {9});
        placeLeftoversInPeriod9(*l.week, l.table);
        EXPECT_EQ(text(*l.week, Side::Room, 0, 1, 9), "1/01||S1||T1");
    }
    {
        // The row says two, but the assignment has its periods placed already.
        Leftover l = leftover(2);
        l.week->place(0, {1, 1});
        l.week->place(0, {2, 1});
        placeLeftoversInPeriod9(*l.week, l.table);
        fillSinglesFromWorkTable(*l.week, l.table);
        EXPECT_EQ(weekFaults(*l.week, nullptr), "");
        EXPECT_EQ(l.table.row(0).periods, 2);
    }
}
