#include "arranging/singles/leftoverretry.h"

#include "arranging/repair/weekcheck.h"
#include "arranging/timetable.h"
#include "arranging/weekbuilder.h"
#include "sampleschool/sampleschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using arranging::repair::WorkTable;
using arranging::singles::placeOnePeriodADay;
using arranging::singles::retryUnplacedLessons;
using testing_support::block;
using testing_support::text;
using testing_support::WeekBuilder;
using testing_support::weekFaults;

namespace {

const QString lunch = QStringLiteral("พักเที่ยง");

/// A clock whose second counts up from `first` at every reading.
Clock countingClock(int first)
{
    auto next = std::make_shared<int>(first);
    return {[next] { return (*next)++; }, [] { return 0.0; }};
}

} // namespace

TEST(RetryUnplacedLessons, PlacesTeacherByTeacherAndRecordsWhatEachHasLeft)
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01"), QStringLiteral("1/02")})
        .teachers({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")})
        .periods(6)
        .assign(QStringLiteral("1/01"), QStringLiteral("T2"), QStringLiteral("S1"), 3, 1, data::marker::noRoom, 1)
        .assign(QStringLiteral("1/02"), QStringLiteral("T1"), QStringLiteral("S2"), 2)
        .assign(QStringLiteral("1/02"), QStringLiteral("T3"), QStringLiteral("S3"), 3, 2)
        .assign(QStringLiteral("1/01ก"), QStringLiteral("T3"), QStringLiteral("S4"), 2)
        .assign(QStringLiteral("1/01"), QStringLiteral("T3"), QStringLiteral("S5"), 1);
    const auto week = b.build();
    week->place(4, {1, 1});            // S5 is placed: it has nothing to retry
    week->placeDouble(2, 2, 1, 2);     // S3, a block subject, has its odd period left
    for (int day = 1; day <= 4; ++day) // T1 is free on Friday alone
        block(*week, Side::Teacher, 0, day, {1, 2, 3, 4, 5, 6});
    block(*week, Side::Teacher, 2, 5, {1, 2, 3, 4, 5, 6}); // T3 not on Friday
    WorkTable leftovers;
    retryUnplacedLessons(*week, leftovers, Clock::fixed(7)); // odd: every day from the last period down

    // T1's S2 takes Friday twice, from period 6 down; T2's S1, mathematics, never takes period 6: Friday,
    // Thursday and Wednesday at period 5; T3's leftover goes to Thursday, the last of its freest days.
    EXPECT_EQ(text(*week, Side::Class, 1, 5, 6), "T1||S2||ไม่จอง");
    EXPECT_EQ(text(*week, Side::Class, 1, 5, 5), "T1||S2||ไม่จอง");
    for (int day : {5, 4, 3})
        EXPECT_EQ(text(*week, Side::Class, 0, day, 5), "T2||S1||ไม่จอง") << day;
    EXPECT_EQ(text(*week, Side::Class, 1, 4, 6), "T3||S3||ไม่จอง");
    EXPECT_EQ(week->assignment(2).toPlace, 0); // one period placed counts one, not the block length

    // One row per assignment retried, in the order of the retry; the half of a split class gets none.
    ASSERT_EQ(leftovers.size(), 3);
    EXPECT_EQ(leftovers.row(0).teacher, "T1");
    EXPECT_EQ(leftovers.row(1).teacher, "T2");
    EXPECT_EQ(leftovers.row(2).subject, "S3");
    for (const WorkTable::Row& row : leftovers.rows())
        EXPECT_EQ(row.periods, 0);
    EXPECT_EQ(week->assignment(3).toPlace, 2);
    EXPECT_EQ(weekFaults(*week, &leftovers), "");
}

TEST(RetryUnplacedLessons, AFullWeekLeavesTheCountsAndGivesTheRowAllThePeriods)
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01=R5")})
        .teachers({QStringLiteral("T1")})
        .rooms({QStringLiteral("R5")})
        .periods(4)
        .assign(QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S1"), 2);
    const auto week = b.build();
    for (int day = 1; day <= 5; ++day)
        block(*week, Side::Room, 0, day, {1, 2, 3, 4});
    WorkTable leftovers;
    retryUnplacedLessons(*week, leftovers, Clock::fixed(0));
    ASSERT_EQ(leftovers.size(), 1);
    EXPECT_EQ(leftovers.row(0).periods, 2);
    EXPECT_EQ(leftovers.row(0).room, "R5"); // the lesson's room: the class's home room
    EXPECT_EQ(week->assignment(0).toPlace, 2);

    // A lesson booked into a room the week lacks cannot be placed: its row tells all its periods.
    const auto gone =
        WeekBuilder{b}
            .assign(QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S2"), 3, 1, QStringLiteral("R9"))
            .build();
    WorkTable goneRows;
    retryUnplacedLessons(*gone, goneRows, Clock::fixed(0));
    ASSERT_EQ(goneRows.size(), 2);
    EXPECT_EQ(goneRows.row(1).subject, "S2");
    EXPECT_EQ(goneRows.row(1).room, "R9");
    EXPECT_EQ(goneRows.row(1).periods, 3);
    EXPECT_EQ(weekFaults(*gone, &goneRows, {.everyPeriodOnARow = true}), "");

    WorkTable none;
    const auto placed = WeekBuilder{b}.build();
    placed->place(0, {1, 1});
    placed->place(0, {2, 1});
    retryUnplacedLessons(*placed, none, Clock::fixed(0));
    EXPECT_EQ(none.size(), 0);
}

TEST(RetryUnplacedLessons, KeepsTheSubjectTypeRulesAndReadsTheClockForEachDay)
{
    const struct {
        int subjectType;
        int second;
        int period; // on Friday, the first day of the order
    } cases[] = {
        {2, 4, 4}, // physical education: not right after the break at 2, nor... period 3
        {3, 4, 3}, // other subjects may
        {1, 5, 5}, // mathematics never in period 6, the last
        {3, 5, 6},
    };
    for (const auto& c : cases) {
        WeekBuilder b;
        b.classes({QStringLiteral("1/01")})
            .teachers({QStringLiteral("T1")})
            .periods(6)
            .assign(QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S1"), 1, 1, data::marker::noRoom,
                    c.subjectType);
        const auto week = b.build();
        for (int day = 1; day <= 5; ++day) {
            block(*week, Side::Class, 0, day, {1});
            block(*week, Side::Class, 0, day, {2}, lunch);
        }
        WorkTable leftovers;
        retryUnplacedLessons(*week, leftovers, Clock::fixed(c.second));
        EXPECT_EQ(text(*week, Side::Class, 0, 5, c.period), "T1||S1||ไม่จอง")
            << c.subjectType << " at second " << c.second;
    }

    // The second is read again at each day: even (up from 1) on Friday, odd (down from 6) on Thursday.
    WeekBuilder b;
    b.classes({QStringLiteral("1/01")})
        .teachers({QStringLiteral("T1")})
        .periods(6)
        .assign(QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S1"), 2);
    const auto week = b.build();
    WorkTable leftovers;
    retryUnplacedLessons(*week, leftovers, countingClock(10));
    EXPECT_EQ(text(*week, Side::Class, 0, 5, 1), "T1||S1||ไม่จอง");
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 6), "T1||S1||ไม่จอง");
    EXPECT_EQ(week->scanCounter().value(), 11);
}

TEST(PlaceOnePeriodADay, TakesTheBookedRoomAsItStandsAndNeverTheLastPeriod)
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01=R5")})
        .teachers({QStringLiteral("T1"), QStringLiteral("T2")})
        .rooms({QStringLiteral("R5")})
        .periods(6)
        .assign(QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S1"), 2, 1, data::marker::noRoom, 2)
        .assign(QStringLiteral("1/01"), QStringLiteral("T2"), QStringLiteral("S2"), 3);
    const auto week = b.build();
    // Friday alone has free class periods: 2, after a break, and 6, the last.
    for (int day = 1; day <= 5; ++day)
        for (int period = 1; period <= 6; ++period)
            if (day < 5 || period == 1 || period == 3 || period == 4 || period == 5)
                week->setEntry(Side::Class, 0, {day, period}, day == 5 && period == 1 ? lunch : QStringLiteral("x"));
    placeOnePeriodADay(*week, 2, Clock::fixed(1)); // odd: from period 6 down
    // Friday stands at every position of the order: one period at 2 (right after the break is allowed), none
    // at 6. No room cell, though the class has its home room R5.
    EXPECT_EQ(text(*week, Side::Class, 0, 5, 2), "T1||S1||ไม่จอง");
    EXPECT_TRUE(week->isFree(Side::Class, 0, {5, 6}));
    EXPECT_TRUE(week->isFree(Side::Room, 0, {5, 2}));
    EXPECT_EQ(week->assignment(0).toPlace, 1);
    EXPECT_EQ(week->assignment(0).placed, 1);
    EXPECT_EQ(week->assignment(1).toPlace, 3); // three periods a week: another variant's
    EXPECT_EQ(weekFaults(*week), "");
}

TEST(PlaceOnePeriodADay, ADayRepeatedInTheOrderTakesAPeriodAtEachPosition)
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01")})
        .teachers({QStringLiteral("T1")})
        .periods(6)
        .assign(QStringLiteral("1/01"), QStringLiteral("T1"), QStringLiteral("S1"), 3, 2);
    const auto week = b.build();
    for (int day = 1; day <= 4; ++day)
        block(*week, Side::Class, 0, day, {1, 2, 3, 4, 5, 6});
    placeOnePeriodADay(*week, 3, Clock::fixed(2));
    for (int period : {1, 2, 3})
        EXPECT_EQ(text(*week, Side::Class, 0, 5, period), "T1||S1||ไม่จอง");
    EXPECT_EQ(week->assignment(0).toPlace, 0);
    EXPECT_EQ(weekFaults(*week), "");
}

TEST(AssistSinglePeriods, SavesExactlyTheWeekInMemory)
{
    testing_support::TempDatabase temp;
    sample::fillSchool(temp.db(), {.classes = 6});
    const auto week = allocateWeek(temp.db(), 8);
    startNewTimetable(*week, temp.db());
    for (int run = 0; run < 2; ++run)
        singles::assistSinglePeriods(*week, temp.db(), Clock::fixed(9));
    const auto saved = timetableRows(*week);
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByClass).size(), saved.byClass.size());
    EXPECT_EQ(data::readTimetable(temp.db(), data::TimetableTable::ByTeacher).size(), saved.byTeacher.size());
    EXPECT_EQ(sample::timetableFaults(temp.db()), QStringList());
    EXPECT_EQ(weekFaults(*week), "");
}
