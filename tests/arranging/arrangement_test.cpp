/*
 * Drives a small in-memory week through placing, removing, moving and undoing lessons, then checks
 * the cell texts, the toPlace and placed counters and the revision. Most tests start from
 * smallSchool(), whose call order fixes the numbers used later: assignments and entities count
 * from 0, while days and periods count from 1. A placed lesson is written to its class, its
 * teacher and, if it has one, its room, whereas an entry stands in one cell only. The last tests
 * cover the helpers around the week: day order, scan direction, assignment selection and the test
 * for single lessons.
 */
#include "arranging/arrangement.h"
#include "arranging/placement.h"

#include "arranging/weekbuilder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace arranging;
using testing_support::text;
using testing_support::WeekBuilder;

namespace {

// Two classes, 1/01 with home room R5 and 1/02 without; teachers T01, T02; rooms R1, R5.
WeekBuilder smallSchool()
{
    // The order of the calls matters to every test that uses this week: the first assign() is
    // assignment 0, T01 is teacher 0 and R5 is room 1. After the subject come the periods per
    // week, the block length and the booked room, so assignment 0 wants 3 periods in R1.
    WeekBuilder b;
    b.classes({QStringLiteral("1/01=R5"), QStringLiteral("1/02")})
        .teachers({QStringLiteral("T01"), QStringLiteral("T02")})
        .rooms({QStringLiteral("R1"), QStringLiteral("R5")})
        .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S101"), 3, 1, QStringLiteral("R1"))
        .assign(QStringLiteral("1/02"), QStringLiteral("T01"), QStringLiteral("S101"), 2)
        .assign(QStringLiteral("1/01"), QStringLiteral("T02"), QStringLiteral("S102"), 4, 2)
        .assign(QStringLiteral("1/02"), QStringLiteral("T02"), QStringLiteral("S103"), 4, 3);
    return b;
}

} // namespace

TEST(Arrangement, PlacingALessonWritesEverySideItHas)
{
    const auto week = smallSchool().build();
    // A cell leaves out its owner: a class cell reads teacher, subject, room, a teacher cell
    // class, subject, room, and a room cell class, subject, teacher. The room is the booked one,
    // else the home room, else the "ไม่จอง" text with index -1.
    const struct {
        int assignment;
        QString classCell, teacherCell;
        int roomIndex;
        QString roomCell;
    } cases[] = {
        // Booked room R1.
        {0, "T01||S101||R1", "1/01||S101||R1", 0, "1/01||S101||T01"},
        // No booking, home room "ไม่มี": no room cell.
        {1, "T01||S101||ไม่จอง", "1/02||S101||ไม่จอง", -1, ""},
        // No booking, home room R5.
        {2, "T02||S102||R5", "1/01||S102||R5", 1, "1/01||S102||T02"},
    };
    // Each case gets its own day because the lessons share people: cases 0 and 1 both need T01,
    // and cases 0 and 2 both need class 1/01, so a common slot would be refused.
    int day = 1;
    for (const auto& c : cases) {
        // Taken before place() and read again after it, so this has to refer to the week's own
        // record. A copy would still show the old counters.
        const Assignment& a = week->assignment(c.assignment);
        const Lesson lesson = *week->lessonOf(a);
        ASSERT_TRUE(week->place(c.assignment, {day, 3}));
        EXPECT_EQ(text(*week, Side::Class, lesson.classIndex, day, 3), c.classCell);
        EXPECT_EQ(text(*week, Side::Teacher, lesson.teacherIndex, day, 3), c.teacherCell);
        EXPECT_EQ(lesson.roomIndex, c.roomIndex);
        // Both rooms are read, so a lesson written to the wrong room fails as well. With roomIndex
        // -1 neither room matches and both cells must be empty.
        for (int room = 0; room < 2; ++room)
            EXPECT_EQ(text(*week, Side::Room, room, day, 3), room == c.roomIndex ? c.roomCell : QString());
        EXPECT_EQ(a.toPlace, a.periodsPerWeek - 1);
        EXPECT_EQ(a.placed, 1);
        ++day;
    }
}

TEST(Arrangement, RefusesAnOccupiedCellOnAnySideAndWritesNothing)
{
    const auto week = smallSchool().build();
    const Slot slot{2, 4};
    // Teacher T01 busy, class 1/01 busy, room R1 busy: each alone stops the lesson of assignment 0.
    const struct {
        Side side;
        int entity;
    } blockers[] = {{Side::Teacher, 0}, {Side::Class, 0}, {Side::Room, 0}};
    for (const auto& [side, entity] : blockers) {
        // A new week for each blocker keeps the earlier one from causing the refusal.
        const auto fresh = smallSchool().build();
        ASSERT_TRUE(fresh->setEntry(side, entity, slot, QStringLiteral("ประชุม")));
        // The revision also grows for writes that are undone later, so an equal number shows that
        // place() refuses before its first write instead of writing and rolling back.
        const quint64 before = fresh->revision();
        EXPECT_FALSE(fresh->place(0, slot));
        EXPECT_EQ(fresh->revision(), before);
        EXPECT_EQ(fresh->assignment(0).toPlace, 3);
    }
    // A lesson without a room ignores the room rows.
    ASSERT_TRUE(week->setEntry(Side::Room, 0, slot, QStringLiteral("ประชุม")));
    EXPECT_TRUE(week->place(1, slot));
}

TEST(Arrangement, CountsEqualCellsAndNeverGoBelowZero)
{
    const auto week = smallSchool().build();
    // Assignment 1 has 2 periods: a double uses both, a further period is refused.
    EXPECT_TRUE(week->placeDouble(1, 1, 1, 2));
    // The cell on Tuesday is free; the refusal comes from toPlace having reached 0.
    EXPECT_FALSE(week->place(1, {2, 1}));
    EXPECT_EQ(week->assignment(1).toPlace, 0);
    EXPECT_EQ(week->assignment(1).placed, 2);

    // A double with only one period left is refused whole.
    ASSERT_TRUE(week->place(0, {1, 3}));
    // Assignment 0 wants 3 periods, so after these two only 1 is left and the double below must
    // fail although both of its cells are free.
    ASSERT_TRUE(week->place(0, {1, 4}));
    EXPECT_FALSE(week->placeDouble(0, 2, 1, 2));
    EXPECT_TRUE(week->isFree(Side::Class, 0, {2, 1}));

    // A double whose second period is taken writes neither.
    ASSERT_TRUE(week->setEntry(Side::Teacher, 1, {3, 2}, QStringLiteral("ล็อก")));
    // Teacher 1 is T02, who gives assignment 2. Period 1 is free on all sides and only period 2 is
    // locked, so both periods have to be tested before either is written.
    EXPECT_FALSE(week->placeDouble(2, 3, 1, 2));
    EXPECT_TRUE(week->isFree(Side::Class, 0, {3, 1}));
    EXPECT_EQ(week->assignment(2).toPlace, 4);

    // Taking a period off gives it back.
    EXPECT_TRUE(week->unplace(0, {1, 3}));
    // Two periods were placed, leaving 1 to place; taking one off makes it 2 again.
    EXPECT_EQ(week->assignment(0).toPlace, 2);
    EXPECT_EQ(week->assignment(0).placed, 1);
    EXPECT_TRUE(week->isFree(Side::Room, 0, {1, 3}));
    // The slot is empty by now, so a repeated call must fail and leave the counters alone.
    // Otherwise toPlace could rise above the periods the assignment wants.
    EXPECT_FALSE(week->unplace(0, {1, 3}));
}

TEST(Arrangement, MovesALessonOnEverySideOnlyWhereItStands)
{
    const auto week = smallSchool().build();
    const Lesson lesson = *week->lessonOf(week->assignment(0));
    ASSERT_TRUE(week->place(0, {1, 1}));
    EXPECT_FALSE(week->moveLesson(lesson, {1, 2}, {1, 3})); // nothing stands at 1/2
    ASSERT_TRUE(week->setEntry(Side::Room, 0, {4, 4}, QStringLiteral("ซ่อม")));
    // Class and teacher are both free at the target, so the room alone has to stop the move,
    // before any side has been changed.
    EXPECT_FALSE(week->moveLesson(lesson, {1, 1}, {4, 4})); // the room is busy there
    EXPECT_TRUE(week->moveLesson(lesson, {1, 1}, {4, 5}));
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 5), "T01||S101||R1");
    EXPECT_EQ(text(*week, Side::Teacher, 0, 4, 5), "1/01||S101||R1");
    EXPECT_EQ(text(*week, Side::Room, 0, 4, 5), "1/01||S101||T01");
    for (Side side : {Side::Class, Side::Teacher, Side::Room})
        EXPECT_TRUE(week->isFree(side, 0, {1, 1}));
    // A move changes where the lesson stands and not how many periods are placed, so the counter
    // stays at 1.
    EXPECT_EQ(week->assignment(0).placed, 1);
}

TEST(Arrangement, AnOrphanedLessonLeavesTheCellsNamingItAndNoWholeLessonIsTornApartSo)
{
    const auto week = smallSchool().build();
    ASSERT_TRUE(week->place(0, {1, 1}));
    const Lesson whole = *week->lessonOf(week->assignment(0));
    // An index of -1 alone does not make a lesson an orphan: its key must also be absent from the
    // week's list. Without that second check the class and room cells would be emptied while T01
    // kept his.
    Lesson torn = whole;
    torn.teacherIndex = -1; // T01 is listed: he is not gone
    EXPECT_FALSE(week->removeOrphanedLesson(whole, {1, 1}));
    EXPECT_FALSE(week->removeOrphanedLesson(torn, {1, 1}));
    EXPECT_TRUE(week->holds(whole, {1, 1}));

    // Teacher T09 is gone; 1/01's class cell and R1's room cell still name his lesson.
    const Lesson orphan{
        QStringLiteral("1/01"), QStringLiteral("T09"), QStringLiteral("S9"), QStringLiteral("R1"), 0, -1, 0};
    // The cells are put in one side at a time because place() works from an assignment and none
    // describes this lesson. The teacher side is left out, as index -1 has no row to write to.
    week->restoreCell(Side::Class, 0, {2, 1}, Cell::lesson(Side::Class, orphan));
    week->restoreCell(Side::Room, 0, {2, 1}, Cell::lesson(Side::Room, orphan));
    EXPECT_FALSE(week->removeOrphanedLesson(orphan, {2, 2}));     // nothing names it there
    EXPECT_FALSE(week->unplaceOrphanedLesson(0, orphan, {2, 1})); // not that assignment's lesson
    // The refused call named assignment 0, whose counter must not drop for a lesson that is not
    // its own.
    EXPECT_EQ(week->assignment(0).placed, 1);
    EXPECT_TRUE(week->removeOrphanedLesson(orphan, {2, 1}));
    EXPECT_TRUE(week->isFree(Side::Class, 0, {2, 1}));
    EXPECT_TRUE(week->isFree(Side::Room, 0, {2, 1}));
    // The lesson at Monday 1 shares the class and the room with the orphan, so this shows that
    // only the given slot was emptied.
    EXPECT_TRUE(week->holds(whole, {1, 1}));
}

TEST(Arrangement, EntriesStandOnOneSideAndOnlyABreakCellMoves)
{
    const auto week = smallSchool().build();
    EXPECT_TRUE(week->setEntry(Side::Class, 0, {1, 4}, QStringLiteral("พักเที่ยง")));
    // An entry keeps its text in the middle part and has "-" in the outer two, which sets it apart
    // from a lesson.
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 4), "-||พักเที่ยง||-");
    EXPECT_TRUE(week->isFree(Side::Teacher, 0, {1, 4}));
    // setEntry() needs a free cell: even an entry already standing there is not overwritten.
    EXPECT_FALSE(week->setEntry(Side::Class, 0, {1, 4}, QStringLiteral("อื่น")));

    ASSERT_TRUE(week->place(0, {1, 5}));
    // The arguments are class, day, from period, to period. Period 5 holds the lesson placed just
    // above.
    EXPECT_FALSE(week->moveClassEntry(0, 1, 4, 5)); // target taken
    EXPECT_TRUE(week->moveClassEntry(0, 1, 4, 3));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 3), "-||พักเที่ยง||-");
    EXPECT_TRUE(week->isFree(Side::Class, 0, {1, 4}));
    EXPECT_FALSE(week->moveClassEntry(0, 1, 5, 6)); // a lesson is no entry
    // A lesson has to go through unplace(), which also clears its other sides and corrects the
    // counters; clearEntry() would touch one cell only.
    EXPECT_FALSE(week->clearEntry(Side::Class, 0, {1, 5}));
    EXPECT_TRUE(week->clearEntry(Side::Class, 0, {1, 3}));
}

TEST(Arrangement, HalvesOfASplitClassShareTheClassCell)
{
    WeekBuilder b;
    b.classes({QStringLiteral("4/01")})
        .teachers({QStringLiteral("T01"), QStringLiteral("T02")})
        .rooms({QStringLiteral("L01"), QStringLiteral("L02")});
    const auto week = b.build();
    const Lesson a =
        *week->halfLesson(QStringLiteral("4/01"), QStringLiteral("T01"), QStringLiteral("S01"), QStringLiteral("L01"));
    const Lesson bHalf =
        *week->halfLesson(QStringLiteral("4/01"), QStringLiteral("T02"), QStringLiteral("S02"), QStringLiteral("L02"));
    // Group B goes in first on purpose: the cell text must put (ก) before (ข) whatever the order
    // of placing.
    ASSERT_TRUE(week->placeHalf(Group::B, bHalf, {1, 1}));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), "(ข)T02||S02||L02");
    ASSERT_TRUE(week->placeHalf(Group::A, a, {1, 1}));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), "(ก)T01||S01||L01,(ข)T02||S02||L02");
    EXPECT_EQ(text(*week, Side::Teacher, 0, 1, 1), "4/01||S01||L01");
    EXPECT_EQ(text(*week, Side::Room, 1, 1, 1), "4/01||S02||T02");
    // The other half does not block a half, but a half of the same group does.
    EXPECT_FALSE(week->placeHalf(Group::A, a, {1, 1}));

    // A half added beside the other may name its class in the room cell with its prefix.
    ASSERT_TRUE(week->placeHalf(Group::B, bHalf, {1, 2}));
    ASSERT_TRUE(week->placeHalf(Group::A, a, {1, 2}, Arrangement::HalfRoomLabel::Marked));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 2), "(ก)T01||S01||L01,(ข)T02||S02||L02");
    EXPECT_EQ(text(*week, Side::Teacher, 0, 1, 2), "4/01||S01||L01");
    // Only the room cell carries the prefix. Without the Marked label it names the plain class, as
    // the check of room 1 above shows.
    EXPECT_EQ(text(*week, Side::Room, 0, 1, 2), "4/01(ก)||S01||T01");
}

TEST(Arrangement, TheActivityLayDownReplacesEntriesButNeverALesson)
{
    const auto week = smallSchool().build();
    ASSERT_TRUE(week->place(0, {1, 1}));
    ASSERT_TRUE(week->setEntry(Side::Class, 0, {1, 2}, QStringLiteral("ประชุม")));
    // The three periods cover a lesson, an older entry and a free cell, in that order. The lesson
    // is passed over silently and the other two take the new text.
    for (int period : {1, 2, 3})
        week->layDownEntry(Side::Class, 0, {1, period}, QStringLiteral("ชุมนุม"));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), "T01||S101||R1");
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 2), "-||ชุมนุม||-");
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 3), "-||ชุมนุม||-");
    EXPECT_FALSE(week->isLaidDownActivity(0, {1, 1}));
    EXPECT_TRUE(week->isLaidDownActivity(0, {1, 2}));
}

TEST(Arrangement, ACommandIsUndoneUnlessCommittedAndNotifiesOnce)
{
    const auto week = smallSchool().build();
    QSignalSpy spy(week.get(), &Arrangement::changed);
    {
        // The command's scope decides the outcome: leaving it after commit() keeps the changes,
        // leaving it without commit() takes them all back. The braces are therefore part of the
        // test.
        Arrangement::Command command(*week);
        ASSERT_TRUE(week->place(0, {1, 1}));
        ASSERT_TRUE(week->place(0, {1, 2}));
        ASSERT_TRUE(week->setEntry(Side::Teacher, 1, {1, 1}, QStringLiteral("ล็อก")));
        EXPECT_EQ(spy.count(), 0);
        command.commit();
    }
    EXPECT_EQ(spy.count(), 1);
    {
        Arrangement::Command command(*week);
        ASSERT_TRUE(week->unplace(0, {1, 1}));
        // This fits only because the line above freed T01 at Monday 1, so the undo has to remove
        // this lesson and also bring the earlier one back.
        ASSERT_TRUE(week->place(1, {1, 1}));
    }
    // The undone command notifies once too, which takes the count from 1 to 2.
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), "T01||S101||R1");
    EXPECT_TRUE(week->isFree(Side::Class, 1, {1, 1}));
    EXPECT_EQ(week->assignment(0).toPlace, 1);
    EXPECT_EQ(week->assignment(1).toPlace, 2);
}

TEST(Arrangement, LooksEntitiesUpAsTheFileComparesKeysAndSkipsLessonsItCannotPlace)
{
    WeekBuilder b = smallSchool();
    b.assign(QStringLiteral("1/03"), QStringLiteral("T01"), QStringLiteral("S1"), 2)    // no such class
        .assign(QStringLiteral("1/01"), QStringLiteral("t01"), QStringLiteral("S1"), 2) // teacher in other case
        .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S1"), 2, 1, QStringLiteral("R9"));
    const auto week = b.build();
    // The added assignments follow the four of smallSchool(), so they are 4, 5 and 6. Numbers 4
    // and 6 name a class and a room that are not listed, so they give no lesson and keep their 2
    // periods.
    for (int i : {4, 6}) {
        EXPECT_FALSE(week->lessonOf(week->assignment(i))) << i;
        EXPECT_FALSE(week->place(i, {1, 1})) << i;
        EXPECT_EQ(week->assignment(i).toPlace, 2) << i;
    }
    // Teacher "t01" is T01, as the file has it.
    const auto lesson = week->lessonOf(week->assignment(5));
    ASSERT_TRUE(lesson);
    EXPECT_EQ(lesson->teacherIndex, week->indexOf(Side::Teacher, QStringLiteral("T01")));
    EXPECT_TRUE(week->place(5, {1, 1}));
    EXPECT_EQ(week->assignment(5).toPlace, 1);
    EXPECT_EQ(week->indexOf(Side::Room, QStringLiteral("R5")), 1);
    EXPECT_EQ(week->indexOf(Side::Room, QStringLiteral("r5")), 1);
    EXPECT_FALSE(week->indexOf(Side::Room, QStringLiteral("Ｒ5"))) << "only ASCII letters fold";
}

TEST(DayOrder, TriesFreestDayFirstAndLaterDayOnATie)
{
    // In the first row Tuesday and Wednesday tie at 8, so 3 comes before 2, then Monday with 6 and
    // Friday with 3. Thursday has nothing free and is left out; its place is filled with 5, which
    // is why Friday can appear more than once.
    const struct {
        DayCounts free;
        DayOrder order;
    } cases[] = {
        {{6, 8, 8, 0, 3}, {3, 2, 1, 5, 5}},
        {{4, 4, 4, 4, 4}, {5, 4, 3, 2, 1}},
        {{0, 0, 0, 0, 0}, {5, 5, 5, 5, 5}},
        {{0, 0, 7, 0, 0}, {3, 5, 5, 5, 5}},
    };
    for (const auto& [free, order] : cases)
        EXPECT_EQ(orderDaysByFreeCount(free), order);
}

TEST(ScanCounter, EvenValueScansForwardOddBackward)
{
    // next() adds 1 before it looks at the parity, so a start of 41 scans by 42 first and then by
    // 43.
    ScanCounter counter(41);
    EXPECT_EQ(counter.next(8), PeriodScan::ascending(8)); // 42
    EXPECT_EQ(counter.next(8), PeriodScan::descending(8));
    EXPECT_EQ(counter.value(), 43);
    // In C++ -3 % 2 is -1, so a parity test that compares with 1 would take this value for even.
    ScanCounter negative(-4);
    EXPECT_EQ(negative.next(5), PeriodScan::descending(5)); // −3 is odd
    std::vector<int> periods;
    for (int p : PeriodScan::descending(4))
        periods.push_back(p);
    EXPECT_EQ(periods, (std::vector<int>{4, 3, 2, 1}));
    periods.clear();
    for (int p : PeriodScan{1, 0, 1})
        periods.push_back(p);
    EXPECT_TRUE(periods.empty());
}

TEST(SelectAssignments, OrdersLikeTheDatabaseWithTiesInRowOrder)
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01")}).teachers({QStringLiteral("T01")});
    // None of these teachers is listed in the week, yet the assignments are still selected and
    // sorted by key. Case is ignored, so A1 and a1 tie and keep row order 1, 2; then come B1, b2
    // and the Thai key.
    for (const char* teacher : {"b2", "A1", "a1", "B1", "ก1"})
        b.assign(QStringLiteral("1/01"), QString::fromUtf8(teacher), QStringLiteral("S"), 2);
    const auto week = b.build();
    const auto all = [](const Assignment&) { return true; };
    EXPECT_EQ(selectAssignments(*week, all, {SortKey::Teacher}), (std::vector<int>{1, 2, 3, 0, 4}));
    EXPECT_EQ(selectAssignments(*week, all), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(IsSingle, ADoubleHalfIsNotSingle)
{
    // Six periods make period 6 the end of the day, so its check can only find a neighbour before
    // it.
    const auto week = smallSchool().periods(6).build();
    ASSERT_TRUE(week->placeDouble(2, 1, 1, 2)); // 1/01 periods 1-2
    ASSERT_TRUE(week->place(0, {1, 3}));
    ASSERT_TRUE(week->place(0, {1, 6}));
    ASSERT_TRUE(week->place(0, {1, 5}));
    EXPECT_FALSE(isSingle(*week, Side::Class, 0, {1, 1}, 6));
    EXPECT_FALSE(isSingle(*week, Side::Class, 0, {1, 2}, 6));
    // Period 2 holds another lesson and period 4 is empty, so nothing beside this one matches it.
    // Periods 5 and 6 hold the same lesson and rule each other out, although they were placed one
    // by one.
    EXPECT_TRUE(isSingle(*week, Side::Class, 0, {1, 3}, 6));
    EXPECT_FALSE(isSingle(*week, Side::Class, 0, {1, 5}, 6));
    EXPECT_FALSE(isSingle(*week, Side::Class, 0, {1, 6}, 6));
    EXPECT_FALSE(isSingle(*week, Side::Class, 0, {1, 4}, 6)); // empty
}
