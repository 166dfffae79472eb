#include "arranging/singles/singleperiods.h"

#include "arranging/weekbuilder.h"
#include "data/markers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

using namespace arranging;
using namespace arranging::singles;
using testing_support::text;
using testing_support::WeekBuilder;

namespace {

const QString meeting = QStringLiteral("ประชุม");

/// Takes those periods of the entity's day with an entry, so no lesson can go there.
void block(Arrangement& week, Side side, int entity, int day, std::initializer_list<int> periods)
{
    for (const int period : periods)
        ASSERT_TRUE(week.setEntry(side, entity, {day, period}, meeting));
}

void blockDay(Arrangement& week, Side side, int entity, int day)
{
    for (int period = 1; period <= week.periodsPerDay(); ++period)
        ASSERT_TRUE(week.setEntry(side, entity, {day, period}, meeting));
}

/// The found of a class that hold the lesson, Monday first and period by period.
std::vector<Slot> slotsOf(const Arrangement& week, int assignment)
{
    const Lesson lesson = *week.lessonOf(week.assignment(assignment));
    const Cell classCell = Cell::lesson(Side::Class, lesson);
    std::vector<Slot> found;
    for (int day = 1; day <= dayCount; ++day)
        for (int period = 1; period <= maxPeriods; ++period)
            if (week.cell(Side::Class, lesson.classIndex, {day, period}) == classCell)
                found.push_back({day, period});
    return found;
}

std::string show(const std::vector<Slot>& found)
{
    std::string shown;
    for (const Slot& slot : found)
        shown += "(" + std::to_string(slot.day) + "," + std::to_string(slot.period) + ")";
    return shown;
}

void expectSlots(const Arrangement& week, int assignment, const std::vector<Slot>& expected)
{
    EXPECT_EQ(show(slotsOf(week, assignment)), show(expected)) << "assignment " << assignment;
}

} // namespace

TEST(SinglePeriods, FiveAWeekTriesFreestDaysAndScansFirstDayDownWithoutTheLastPeriod)
{
    // Every day equally free: Friday first, then Thursday to Monday; the scans alternate down, up, down...
    auto week = WeekBuilder()
                    .classes({"1/01", "1/02"})
                    .teachers({"T01", "T02"})
                    .assign("1/01", "T01", "E21", 5)
                    .assign("1/02", "T02", "E22", 6)
                    .build();
    placeSinglePeriods(*week, 5, Clock::fixed(0));

    const std::vector<Slot> pattern{{1, 7}, {2, 1}, {3, 7}, {4, 1}, {5, 7}};
    expectSlots(*week, 0, pattern);
    expectSlots(*week, 1, pattern);
    EXPECT_EQ(week->assignment(0).toPlace, 0);
    EXPECT_EQ(week->assignment(0).placed, 5);
    // Six a week: at most five in a run, the sixth stays to place.
    EXPECT_EQ(week->assignment(1).toPlace, 1);
    EXPECT_EQ(week->assignment(1).placed, 5);
    EXPECT_EQ(week->scanCounter().value(), 5);
}

TEST(SinglePeriods, EachGroupTakesItsRowsInTheOrderOfItsQuery)
{
    // Two rows that compete for one teacher or one room: the first in the group's order gets Friday period 7
    // (first day scanned down, period 8 closed), the other period 6.
    const struct {
        int periodsPerWeek;
        QString firstClass, firstTeacher, secondClass, secondTeacher;
        QString room;
        int winner; // the row that is placed first
    } cases[] = {
        // Five and more: classes in descending order.
        {5, "1/01", "T01", "1/02", "T01", data::marker::noRoom, 1},
        // Four: by teacher, whatever the class.
        {4, "1/01", "T02", "1/02", "T01", "R1", 1},
        {4, "1/02", "T01", "1/01", "T02", "R1", 0},
        // Equal teachers keep the rows' own order.
        {4, "1/02", "T01", "1/01", "T01", data::marker::noRoom, 0},
    };
    for (const auto& c : cases) {
        auto week = WeekBuilder()
                        .classes({"1/01", "1/02"})
                        .teachers({"T01", "T02"})
                        .rooms({"R1"})
                        .assign(c.firstClass, c.firstTeacher, "A", c.periodsPerWeek, 1, c.room)
                        .assign(c.secondClass, c.secondTeacher, "B", c.periodsPerWeek, 1, c.room)
                        .build();
        placeSinglePeriods(*week, c.periodsPerWeek, Clock::fixed(0));
        EXPECT_EQ(slotsOf(*week, c.winner).back(), (Slot{5, 7})) << c.periodsPerWeek;
        EXPECT_EQ(slotsOf(*week, 1 - c.winner).back(), (Slot{5, 6})) << c.periodsPerWeek;
    }
}

TEST(SinglePeriods, ThreeAWeekRanksDaysByTheTeachersFreeCellsAndScansByTheDraw)
{
    // The teacher is taken on Friday and on three periods of Thursday; the class is free all week.
    auto week = WeekBuilder().classes({"1/01"}).teachers({"T01"}).periods(4).assign("1/01", "T01", "T21", 3).build();
    blockDay(*week, Side::Teacher, 0, 5);
    block(*week, Side::Teacher, 0, 4, {1, 2, 3});

    // Days 3, 2, 1 in turn; a draw of one half rounds to 0 and scans up, above it down (reaching period 4).
    placeSinglePeriods(*week, 3, Clock::fixed(0, {0.5, 0.7, 0.2}));
    expectSlots(*week, 0, {{1, 1}, {2, 4}, {3, 1}});
    EXPECT_EQ(week->assignment(0).toPlace, 0);
}

TEST(SinglePeriods, TwoAndOneAWeekScanByTheClocksSecond)
{
    const struct {
        int periodsPerWeek;
        int second;
        std::vector<Slot> expected;
    } cases[] = {
        {2, 7, {{4, 8}, {5, 8}}}, // odd: down from the last period, which other subjects than mathematics may take
        {2, 8, {{4, 1}, {5, 1}}}, // even: up
        {1, 59, {{5, 8}}},
        {1, 0, {{5, 1}}},
    };
    for (const auto& c : cases) {
        auto week =
            WeekBuilder().classes({"1/01"}).teachers({"T01"}).assign("1/01", "T01", "S", c.periodsPerWeek).build();
        placeSinglePeriods(*week, c.periodsPerWeek, Clock::fixed(c.second));
        expectSlots(*week, 0, c.expected);
        EXPECT_EQ(week->scanCounter().value(), c.second);
    }
}

TEST(SinglePeriods, LastPeriodIsClosedToFiveAndFourAWeekAndToMathematicsEverywhere)
{
    // Every case scans Friday from period 6, the last, downwards.
    constexpr int anyGroup = 0; // placeAllSinglesRandom
    const struct {
        int periodsPerWeek;
        int subjectType;
        int period;
    } cases[] = {
        {5, 3, 5}, {5, 1, 5}, {4, 2, 5}, {4, 1, 5}, {3, 3, 6},        {3, 1, 5},
        {2, 2, 6}, {2, 1, 5}, {1, 3, 6}, {1, 1, 5}, {anyGroup, 3, 6}, {anyGroup, 1, 5},
    };
    for (const auto& c : cases) {
        const int weekly = c.periodsPerWeek == anyGroup ? 1 : c.periodsPerWeek;
        auto week = WeekBuilder()
                        .classes({"1/01"})
                        .teachers({"T01"})
                        .periods(6)
                        .assign("1/01", "T01", "S", weekly, 1, data::marker::noRoom, c.subjectType)
                        .build();
        const Clock clock = Clock::fixed(1, {0.9});
        if (c.periodsPerWeek == anyGroup)
            placeAllSinglesRandom(*week, clock);
        else
            placeSinglePeriods(*week, c.periodsPerWeek, clock);
        EXPECT_EQ(slotsOf(*week, 0).back(), (Slot{5, c.period}))
            << "periods a week " << c.periodsPerWeek << ", type " << c.subjectType;
    }
}

TEST(SinglePeriods, PhysicalEducationNeverTakesThePeriodAfterABreakOfItsClass)
{
    // A break at period 4 every day; scanning Friday down from period 5, the last.
    const struct {
        int subjectType;
        int period;
    } cases[] = {{2, 3}, {3, 5}, {1, 3}};
    for (const auto& [subjectType, period] : cases) {
        auto week = WeekBuilder()
                        .classes({"1/01"})
                        .teachers({"T01"})
                        .periods(5)
                        .assign("1/01", "T01", "P21", 1, 1, data::marker::noRoom, subjectType)
                        .build();
        for (int day = 1; day <= dayCount; ++day)
            ASSERT_TRUE(week->setEntry(Side::Class, 0, {day, 4}, QStringLiteral("พักเที่ยง1")));
        placeSinglePeriods(*week, 1, Clock::fixed(1));
        EXPECT_EQ(slotsOf(*week, 0), (std::vector<Slot>{{5, period}})) << "type " << subjectType;
    }
}

TEST(SinglePeriods, WritesTheLessonsRoomOnEverySide)
{
    const struct {
        QString homeRoom, bookedRoom;
        QString classCell, teacherCell, roomCell;
        int room;
    } cases[] = {
        {"1/01=R5", "R1", "T01||S||R1", "1/01||S||R1", "1/01||S||T01", 0},
        {"1/01=R5", data::marker::noRoom, "T01||S||R5", "1/01||S||R5", "1/01||S||T01", 1},
        {"1/01", data::marker::noRoom, "T01||S||ไม่จอง", "1/01||S||ไม่จอง", "", -1},
    };
    for (const auto& c : cases) {
        auto week = WeekBuilder()
                        .classes({c.homeRoom})
                        .teachers({"T01"})
                        .rooms({"R1", "R5"})
                        .assign("1/01", "T01", "S", 1, 1, c.bookedRoom)
                        .build();
        placeSinglePeriods(*week, 1, Clock::fixed(0));
        EXPECT_EQ(text(*week, Side::Class, 0, 5, 1), c.classCell);
        EXPECT_EQ(text(*week, Side::Teacher, 0, 5, 1), c.teacherCell);
        for (int room = 0; room < 2; ++room)
            EXPECT_EQ(text(*week, Side::Room, room, 5, 1), room == c.room ? c.roomCell : QString());
    }
}

TEST(SinglePeriods, ARoomTakenElsewhereSendsTheLessonOn)
{
    auto week =
        WeekBuilder().classes({"1/01"}).teachers({"T01"}).rooms({"R1"}).assign("1/01", "T01", "S", 1, 1, "R1").build();
    block(*week, Side::Room, 0, 5, {1, 2});
    placeSinglePeriods(*week, 1, Clock::fixed(0));
    expectSlots(*week, 0, {{5, 3}});
}

TEST(SinglePeriods, FridayStandsForEveryPositionOnceTheFreeDaysRunOut)
{
    // Only Friday has free periods: every position of the day order is Friday, scanned down, up, down, up.
    auto week = WeekBuilder().classes({"1/01"}).teachers({"T01"}).assign("1/01", "T01", "M21", 4).build();
    for (int day = 1; day <= 4; ++day)
        blockDay(*week, Side::Class, 0, day);
    placeSinglePeriods(*week, 4, Clock::fixed(0));
    expectSlots(*week, 0, {{5, 1}, {5, 2}, {5, 6}, {5, 7}});
    EXPECT_EQ(week->assignment(0).toPlace, 0);
}

TEST(SinglePeriods, ALessonWithNowhereToGoKeepsItsCounts)
{
    auto week = WeekBuilder().classes({"1/01"}).teachers({"T01"}).assign("1/01", "T01", "S", 3).build();
    for (int day = 1; day <= dayCount; ++day)
        blockDay(*week, Side::Teacher, 0, day);
    const quint64 before = week->revision();
    placeSinglePeriods(*week, 3, Clock::fixed(0));
    EXPECT_EQ(week->assignment(0).toPlace, 3);
    EXPECT_EQ(week->assignment(0).placed, 0);
    EXPECT_EQ(week->revision(), before);
}

TEST(SinglePeriods, CountsMoveByThePeriodsWrittenAndHandPlacedPeriodsStay)
{
    // One period placed by hand on Monday, which stays the teacher's freest day: the pass may add another
    // there, as it does not look for the lesson's earlier periods.
    auto week = WeekBuilder().classes({"1/01"}).teachers({"T01"}).assign("1/01", "T01", "S", 3).build();
    ASSERT_TRUE(week->place(0, {1, 3}));
    for (int day = 2; day <= dayCount; ++day)
        block(*week, Side::Teacher, 0, day, {1, 2});
    placeSinglePeriods(*week, 3, Clock::fixed(0, {0.1}));
    expectSlots(*week, 0, {{1, 1}, {1, 3}, {5, 3}});
    EXPECT_EQ(week->assignment(0).toPlace, 0);
    EXPECT_EQ(week->assignment(0).placed, 3);

    // Counts that disagree with the periods a week still move only by what is written.
    WeekBuilder odd = WeekBuilder().classes({"1/01"}).teachers({"T01"}).assign("1/01", "T01", "S", 3);
    odd.assignments[0].toPlace = 2;
    auto oddWeek = odd.build();
    placeSinglePeriods(*oddWeek, 3, Clock::fixed(0));
    EXPECT_EQ(oddWeek->assignment(0).toPlace, 0);
    EXPECT_EQ(oddWeek->assignment(0).placed, 2);
    EXPECT_EQ(slotsOf(*oddWeek, 0).size(), 2u);
}

TEST(SinglePeriods, PassesOverLessonsTheWeekCannotPlace)
{
    const struct {
        QString classKey, teacher, room;
        int periodsPerWeek, blockLength;
    } cases[] = {
        {"9/99", "T01", data::marker::noRoom, 1, 1}, // a class the week lacks
        {"1/01", "T09", data::marker::noRoom, 1, 1}, // a teacher the week lacks
        {"1/01", "T01", "LAB9", 1, 1},               // a room the week lacks
        {"1/01", "T01", data::marker::noRoom, 2, 2}, // a double-period subject
    };
    for (const auto& c : cases) {
        auto week = WeekBuilder()
                        .classes({"1/01"})
                        .teachers({"T01"})
                        .assign(c.classKey, c.teacher, "S", c.periodsPerWeek, c.blockLength, c.room)
                        .build();
        const quint64 before = week->revision();
        runSinglePeriodPasses(*week, Clock::fixed(0));
        EXPECT_EQ(week->revision(), before) << c.classKey.toStdString() << c.teacher.toStdString();
        EXPECT_EQ(week->assignment(0).toPlace, c.periodsPerWeek);
    }
}

TEST(SinglePeriods, TheCommandPlacesTheLargerGroupsFirst)
{
    // With two periods a day, five a week may use only period 1. Row 0, one a week, scanning up, would take
    // Friday period 1 from the teacher's five-a-week lesson if it went first.
    auto week = WeekBuilder()
                    .classes({"1/01", "1/02"})
                    .teachers({"T01"})
                    .periods(2)
                    .assign("1/01", "T01", "A", 1)
                    .assign("1/02", "T01", "B", 5)
                    .build();
    runSinglePeriodPasses(*week, Clock::fixed(8));
    expectSlots(*week, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}});
    expectSlots(*week, 0, {{5, 2}});
    EXPECT_EQ(week->assignment(1).toPlace, 0);
}

TEST(SinglePeriods, EachPassEndsWithTheSameDaySwapsOfItsGroup)
{
    // The teacher is free only at Monday period 1, where another lesson of the class stands: no period passes
    // the placement's tests, but a swap into the class's empty period 2 does. Six a week gets no swap pass.
    for (const int periodsPerWeek : {1, 2, 3, 4, 5, 6}) {
        auto week = WeekBuilder()
                        .classes({"1/01"})
                        .teachers({"T01", "T02"})
                        .assign("1/01", "T01", "S", periodsPerWeek)
                        .assign("1/01", "T02", "X", 9)
                        .build();
        for (int day = 1; day <= dayCount; ++day)
            for (int period = day == 1 ? 2 : 1; period <= week->periodsPerDay(); ++period)
                ASSERT_TRUE(week->setEntry(Side::Teacher, 0, {day, period}, meeting));
        ASSERT_TRUE(week->place(1, {1, 1}));

        placeSinglePeriods(*week, std::min(periodsPerWeek, 5), Clock::fixed(0));

        const bool swapped = periodsPerWeek <= 5;
        EXPECT_EQ(week->assignment(0).toPlace, periodsPerWeek - (swapped ? 1 : 0)) << periodsPerWeek;
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 2), swapped ? "T02||X||ไม่จอง" : "") << periodsPerWeek;
    }
}
