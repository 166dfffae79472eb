/*
 * Runs the three passes that place the odd period of a block subject on small hand-built weeks,
 * then reads back cells and counts. The tests of the two scanning passes start from leftover();
 * those of resolveStuckDoubleLeftovers start from stuck(), where an exchange inside the room is
 * the way out. A scan counter kept by the week decides in which direction a day is scanned, so a
 * test whose result depends on the direction sets it just before the pass. Equally free days are
 * tried from Friday back, which is why the scanning tests look at Friday and Thursday.
 */
#include "arranging/doubles/doubles.h"

#include "arranging/weekbuilder.h"

#include <gtest/gtest.h>

using namespace arranging;
using arranging::doubles::placeDoubleLeftovers;
using arranging::doubles::placeDoubleLeftoversWithLunchShift;
using arranging::doubles::resolveStuckDoubleLeftovers;
using testing_support::block;
using testing_support::text;
using testing_support::WeekBuilder;

namespace {

const QString lunch = QStringLiteral("-||พักเที่ยง||-");

// Class 1/01 (home room R5 when asked for), teacher T01, a block subject of 3 with its odd period left.
WeekBuilder leftover(const QString& room = data::marker::noRoom)
{
    WeekBuilder b;
    // Three periods a week with two already placed leave toPlace 1 and placed 2. alreadyPlaced
    // sets the counts only: the grid stays empty, so a test that needs the double on some day puts
    // it there itself.
    b.classes({QStringLiteral("1/01")})
        .teachers({QStringLiteral("T01")})
        .rooms({QStringLiteral("R1")})
        .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S1"), 3, 2, room)
        .alreadyPlaced(2);
    // Returned unbuilt, so that a test can still change the setup, as leftover().periods(4) does.
    return b;
}

// Adds 1 for each cell of the row that is not free, entries as well as lessons, over periods 1 to
// 10 whatever the length of the week's day.
int cellsOf(const Arrangement& week, Side side, int entity)
{
    int cells = 0;
    for (int day = 1; day <= 5; ++day)
        for (int period = 1; period <= 10; ++period)
            cells += !week.isFree(side, entity, {day, period});
    return cells;
}

} // namespace

TEST(PlaceDoubleLeftovers, SkipsADayHoldingTheLessonAndStillAdvancesTheCounter)
{
    for (const QString& room : {data::marker::noRoom, QStringLiteral("R1")}) {
        const auto week = leftover(room).build();
        const Lesson lesson = *week->lessonOf(week->assignment(0));
        // The double already stands on Thursday, the freest day; the other days have three periods taken.
        ASSERT_TRUE(week->placeLesson(lesson, {4, 1}));
        // placeLesson fills the cells but leaves the counts alone, so the pass takes placed from 2
        // to 3, not from 4 to 5.
        ASSERT_TRUE(week->placeLesson(lesson, {4, 2}));
        // On Friday the class closes periods 1 to 3 and the room closes 6 to 9. In the run with R1
        // that leaves 4 and 5 of the first nine, so landing on 4 shows that the scan went up.
        for (int day : {1, 2, 3, 5}) {
            block(*week, Side::Class, 0, day, {1, 2, 3});
            block(*week, Side::Room, 0, day, {6, 7, 8, 9});
        }
        week->scanCounter().set(0);
        placeDoubleLeftovers(*week);
        // Thursday turns the counter to 1 and is skipped; Friday gets 2, even: the first free period up.
        EXPECT_EQ(text(*week, Side::Class, 0, 5, 4), Cell::lesson(Side::Class, lesson).text()) << room.toStdString();
        EXPECT_EQ(week->assignment(0).toPlace, 0);
        EXPECT_EQ(week->assignment(0).placed, 3);
        // One step for Thursday and one for Friday: once nothing is left to place, the remaining
        // days do not step the counter.
        EXPECT_EQ(week->scanCounter().value(), 2);
    }
}

TEST(PlaceDoubleLeftovers, ALessonWithoutARoomSkipsADayNamingItsSubjectAnywhere)
{
    const auto week = leftover().build();
    // One entry a day keeps the five days equally free, so Friday comes first. Its text is an
    // entry and no lesson, yet holding S1 somewhere is enough to rule the day out.
    for (int day = 1; day <= 5; ++day)
        block(*week, Side::Class, 0, day, {1}, day == 5 ? QStringLiteral("ทบทวน S1") : QStringLiteral("ชุมนุม"));
    week->scanCounter().set(0);
    placeDoubleLeftovers(*week);
    // Friday is skipped (counter 1), Thursday scanned from period 1 (counter 2).
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 2), "T01||S1||ไม่จอง");
    // One teacher cell in the whole week shows that the pass stopped after the single period left.
    EXPECT_EQ(cellsOf(*week, Side::Teacher, 0), 1);
}

TEST(PlaceDoubleLeftovers, OnlyTheSecondPassMovesABreak)
{
    // In the first row the counter goes from 1 to 2, so the scan runs up and meets the break at 4:
    // the first pass goes on to 5, the second takes 4 and sends the break to 5. The second row
    // mirrors it: 0 becomes 1, the scan runs down, meets the break at 5, and 4 and 5 change roles.
    const struct {
        int counter; // before the row; +1 even scans up, odd down
        // Brace initialisation of this plain struct keeps the array behind the list alive as long
        // as cases; a constructor taking the list would leave it dangling.
        std::initializer_list<int> taken;
        int breakAt;
        int firstPass, secondPass, breakTo;
    } cases[] = {
        {1, {1, 2, 3, 6, 7, 8}, 4, 5, 4, 5},
        {0, {1, 2, 3, 6, 7, 8}, 5, 4, 5, 4},
    };
    for (const auto& c : cases) {
        for (const bool second : {false, true}) {
            const auto week = leftover().build();
            for (int day = 1; day <= 5; ++day) {
                block(*week, Side::Class, 0, day, c.taken);
                week->setEntry(Side::Class, 0, {day, c.breakAt}, QStringLiteral("พักเที่ยง"));
            }
            week->scanCounter().set(c.counter);
            second ? placeDoubleLeftoversWithLunchShift(*week) : placeDoubleLeftovers(*week);
            const int at = second ? c.secondPass : c.firstPass;
            EXPECT_EQ(text(*week, Side::Class, 0, 5, at), "T01||S1||ไม่จอง") << c.breakAt << second;
            EXPECT_EQ(text(*week, Side::Class, 0, 5, second ? c.breakTo : c.breakAt), lunch);
            EXPECT_EQ(week->assignment(0).toPlace, 0);
        }
    }
}

TEST(PlaceDoubleLeftovers, SecondPassTestsTheDayByTheRoomRowAndNeverShiftsOutsideTheDay)
{
    const auto week = leftover(QStringLiteral("R1")).build();
    const Lesson lesson = *week->lessonOf(week->assignment(0));
    // The room holds the lesson's room cell on Friday (a hand edit), the class row nothing of it.
    ASSERT_TRUE(week->placeLesson(lesson, {5, 8}));
    // After placing and removing, no side holds the lesson. Only the room row gets its cell back
    // below, so the class row gives no reason to avoid Friday.
    ASSERT_TRUE(week->removeLesson(lesson, {5, 8}));
    ASSERT_TRUE(week->setEntry(Side::Room, 0, {5, 8}, QStringLiteral("x")));
    week->restoreCell(Side::Room, 0, {5, 8}, Cell::lesson(Side::Room, lesson));
    week->scanCounter().set(1);
    placeDoubleLeftoversWithLunchShift(*week);
    EXPECT_TRUE(week->isFree(Side::Class, 0, {5, 1}));
    // Period 1 is where an upward scan starts, so the counter was even here: it went from 1 to 2
    // on Thursday, with no step spent on Friday.
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 1), "T01||S1||R1");

    // Period 4 is the only one a scan could try in either direction, so the counter needs no value
    // here. The break would have to step to 5, outside a day of four periods.
    const auto short4 = leftover().periods(4).build();
    for (int day = 1; day <= 5; ++day) {
        block(*short4, Side::Class, 0, day, {1, 2, 3});
        short4->setEntry(Side::Class, 0, {day, 4}, QStringLiteral("พักเที่ยง"));
    }
    placeDoubleLeftoversWithLunchShift(*short4);
    EXPECT_EQ(short4->assignment(0).toPlace, 1);
    EXPECT_TRUE(short4->isFree(Side::Class, 0, {5, 5}));
}

namespace {

// Room R1 is free only on Monday 1, where the leftover's teacher is locked; 1/02's single lesson stands in R1
// on Tuesday at `period`, with entries around it.
struct StuckWeek {
    std::unique_ptr<Arrangement> week;
    Lesson left, moved;
};

StuckWeek stuck(int periodsPerDay, int period, bool movedIsHalf = false)
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01"), QStringLiteral("1/02")})
        .teachers({QStringLiteral("T01"), QStringLiteral("T02")})
        .rooms({QStringLiteral("R1")})
        .periods(periodsPerDay)
        .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S1"), 3, 2, QStringLiteral("R1"))
        .alreadyPlaced(2)
        .assign(QStringLiteral("1/02"), QStringLiteral("T02"), QStringLiteral("S2"), 1, 1, QStringLiteral("R1"));
    StuckWeek s{b.build(), {}, {}};
    Arrangement& week = *s.week;
    // Indexes follow the order of the assign calls: 0 is the leftover of 1/01, 1 the single lesson
    // of 1/02.
    s.left = *week.lessonOf(week.assignment(0));
    s.moved = *week.lessonOf(week.assignment(1));
    if (movedIsHalf)
        week.placeHalf(Group::B, s.moved, {2, period});
    else
        week.place(1, {2, period});
    // The lesson has to stand before this loop fills the room. The loop passes its cell too, and
    // the swap tests rely on the lesson keeping it.
    for (int day = 1; day <= 5; ++day)
        for (int p = 1; p <= periodsPerDay; ++p)
            if (Slot{day, p} != Slot{1, 1})
                week.setEntry(Side::Room, 0, {day, p}, QStringLiteral("ซ่อม"));
    // T01's lock keeps the leftover out of the room's one free period, while T02 and 1/02 are free
    // then, so their lesson can move there and give up its own period.
    week.setEntry(Side::Teacher, 0, {1, 1}, QStringLiteral("ล็อก"));
    return s;
}

} // namespace

TEST(ResolveStuckDoubleLeftovers, SwapsASingleLessonOfTheRoomIntoTheFreePeriod)
{
    StuckWeek s = stuck(3, 2);
    Arrangement& week = *s.week;
    resolveStuckDoubleLeftovers(week);
    // Each side names the other two: class cells read teacher, subject, room; teacher cells class,
    // subject, room; room cells class, subject, teacher.
    EXPECT_EQ(text(week, Side::Class, 1, 1, 1), "T02||S2||R1");
    EXPECT_EQ(text(week, Side::Teacher, 1, 1, 1), "1/02||S2||R1");
    EXPECT_EQ(text(week, Side::Room, 0, 1, 1), "1/02||S2||T02");
    EXPECT_EQ(text(week, Side::Class, 0, 2, 2), "T01||S1||R1");
    EXPECT_EQ(text(week, Side::Teacher, 0, 2, 2), "1/01||S1||R1");
    EXPECT_EQ(text(week, Side::Room, 0, 2, 2), "1/01||S1||T01");
    // The room is not checked for being free on Tuesday 2, as the leftover has taken that cell
    // over.
    EXPECT_TRUE(week.isFree(Side::Class, 1, {2, 2}));
    EXPECT_TRUE(week.isFree(Side::Teacher, 1, {2, 2}));
    EXPECT_EQ(week.assignment(0).toPlace, 0);
    EXPECT_EQ(week.assignment(0).placed, 3);
    EXPECT_EQ(week.assignment(1).placed, 1); // the moved lesson keeps its counts
}

TEST(ResolveStuckDoubleLeftovers, TheLeftoversBreakStepsAside)
{
    StuckWeek s = stuck(5, 4);
    Arrangement& week = *s.week;
    // The break stands in the leftover's own class at the very period the exchange would open, and
    // period 5 is free and still inside the day.
    week.setEntry(Side::Class, 0, {2, 4}, QStringLiteral("พักเที่ยง"));
    resolveStuckDoubleLeftovers(week);
    EXPECT_EQ(text(week, Side::Class, 0, 2, 4), "T01||S1||R1");
    EXPECT_EQ(text(week, Side::Class, 0, 2, 5), lunch);
    EXPECT_EQ(week.assignment(0).toPlace, 0);
}

TEST(ResolveStuckDoubleLeftovers, NeverMovesHalvesDoublesOrABreakThatCannotStepAside)
{
    {
        StuckWeek s = stuck(3, 2, true);
        resolveStuckDoubleLeftovers(*s.week);
        EXPECT_EQ(s.week->assignment(0).toPlace, 1);
        EXPECT_EQ(text(*s.week, Side::Class, 1, 2, 2), "(ข)T02||S2||R1");
    }
    {
        StuckWeek s = stuck(3, 2);
        // The room's entry must go first, or the second period of the double would find R1 taken.
        s.week->clearEntry(Side::Room, 0, {2, 3});
        s.week->placeLesson(s.moved, {2, 3}); // now a double of 1/02
        resolveStuckDoubleLeftovers(*s.week);
        EXPECT_EQ(s.week->assignment(0).toPlace, 1);
    }
    {
        StuckWeek s = stuck(5, 4);
        s.week->setEntry(Side::Class, 0, {2, 4}, QStringLiteral("พักเที่ยง"));
        s.week->setEntry(Side::Class, 0, {2, 5}, QStringLiteral("ชุมนุม"));
        resolveStuckDoubleLeftovers(*s.week);
        EXPECT_EQ(s.week->assignment(0).toPlace, 1);
        // The refusal must come before anything moves: the lesson of 1/02 still stands where it
        // was.
        EXPECT_EQ(text(*s.week, Side::Class, 1, 2, 4), "T02||S2||R1");
    }
    {
        // With four periods a day the break at period 4 has no period 5 to step to.
        StuckWeek s = stuck(4, 4);
        s.week->setEntry(Side::Class, 0, {2, 4}, QStringLiteral("พักเที่ยง"));
        resolveStuckDoubleLeftovers(*s.week);
        EXPECT_EQ(s.week->assignment(0).toPlace, 1);
        EXPECT_EQ(text(*s.week, Side::Class, 0, 2, 4), lunch);
        EXPECT_TRUE(s.week->isFree(Side::Class, 0, {2, 5}));
    }
}
