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

/// Class 1/01 sits in clubs all week but for S2 of T2 at Tuesday 2 and Tuesday 4; S1 of T1, booked in R5, has
/// a period to place, and T1 is free at Tuesday 2 alone.
std::unique_ptr<Arrangement> evictionWeek(int lessonBlock = 1)
{
    WeekBuilder b;
    b.classes({c101})
        .teachers({QStringLiteral("T1"), QStringLiteral("T2")})
        .rooms({QStringLiteral("R5")})
        .periods(4)
        .assign(c101, QStringLiteral("T1"), QStringLiteral("S1"), 1, lessonBlock, QStringLiteral("R5"))
        .assign(c101, QStringLiteral("T2"), QStringLiteral("S2"), 2);
    auto week = b.build();
    week->place(1, {2, 2});
    week->place(1, {2, 4});
    for (int day = 1; day <= 5; ++day) {
        for (int period = 1; period <= 4; ++period) {
            week->setEntry(Side::Class, 0, {day, period}, QStringLiteral("ชุมนุม"));
            if (Slot{day, period} != Slot{2, 2})
                week->setEntry(Side::Teacher, 0, {day, period}, QStringLiteral("ล็อก"));
        }
    }
    return week;
}

} // namespace

TEST(EvictAndRequeue, TakesASingleLessonsPeriodAndSendsItBackToItsCount)
{
    for (const int lessonBlock : {1, 2}) {
        const auto week = evictionWeek(lessonBlock);
        WorkTable leftovers({{c101, QStringLiteral("T1"), QStringLiteral("S1"), QStringLiteral("R5"), 1, 0}});
        // S2, sent back, finds its teacher's Tuesday holding it still at period 4: the second pass changes
        // nothing and ends the loop.
        EXPECT_EQ(evictAndRequeue(*week, leftovers), 2);
        EXPECT_EQ(text(*week, Side::Class, 0, 2, 2), "T1||S1||R5");
        EXPECT_EQ(text(*week, Side::Room, 0, 2, 2), "1/01||S1||T1");
        EXPECT_TRUE(week->isFree(Side::Teacher, 1, {2, 2}));
        EXPECT_EQ(week->assignment(0).toPlace, 0); // one period counts one, a block subject too
        EXPECT_EQ(week->assignment(1).toPlace, 1);
        EXPECT_EQ(week->assignment(1).placed, 1);
        EXPECT_EQ(leftovers.row(0).periods, 0);
        // S2 had no row: its period sent back gets one, so the work table still tells every period left.
        ASSERT_EQ(leftovers.size(), 2);
        EXPECT_EQ(leftovers.row(1).subject, "S2");
        EXPECT_EQ(leftovers.row(1).periods, 1);
        EXPECT_EQ(weekFaults(*week, &leftovers, {.everyPeriodOnARow = true}), "") << lessonBlock;
    }
}

TEST(EvictAndRequeue, NeverTakesAnEmptyPeriodAnEntryOrHalfADouble)
{
    const struct {
        const char* name;
        void (*change)(Arrangement&);
    } cases[] = {
        {"an empty period",
         [](Arrangement& w) {
             w.unplace(1, {2, 2});
         }},
        {"a double",
         [](Arrangement& w) {
             w.clearEntry(Side::Class, 0, {2, 3});
             w.placeLesson(*w.lessonOf(w.assignment(1)), {2, 3});
         }},
        {"the teacher busy",
         [](Arrangement& w) {
             w.setEntry(Side::Teacher, 0, {2, 2}, QStringLiteral("ล็อก"));
         }},
        {"the room busy",
         [](Arrangement& w) {
             w.setEntry(Side::Room, 0, {2, 2}, QStringLiteral("ซ่อม"));
         }},
        {"the teacher already teaching it that day",
         [](Arrangement& w) {
             w.restoreCell(Side::Teacher, 0, {2, 1}, Cell::raw(QStringLiteral("11/01||S1||R5")));
         }},
    };
    for (const auto& c : cases) {
        const auto week = evictionWeek();
        c.change(*week);
        WorkTable leftovers;
        EXPECT_EQ(evictAndRequeue(*week, leftovers), 1) << c.name;
        EXPECT_EQ(week->assignment(0).toPlace, 1) << c.name;
    }
}

TEST(EvictAndRequeue, NeverDisplacesALessonItsAssignmentCannotTakeBack)
{
    const struct {
        const char* name;
        void (*change)(Arrangement&);
    } cases[] = {
        {"no period of it counted",
         [](Arrangement& w) {
             const Lesson s2 = *w.lessonOf(w.assignment(1));
             w.unplace(1, {2, 2});
             w.unplace(1, {2, 4});
             w.placeLesson(s2, {2, 2});
         }},
        {"no assignment of it",
         [](Arrangement& w) {
             w.unplace(1, {2, 2});
             w.placeLesson(*w.lesson(c101, QStringLiteral("T2"), QStringLiteral("S8"), data::marker::noRoom), {2, 2});
         }},
    };
    for (const auto& c : cases) {
        const auto week = evictionWeek();
        c.change(*week);
        const QString before = text(*week, Side::Class, 0, 2, 2);
        WorkTable leftovers;
        evictAndRequeue(*week, leftovers);
        EXPECT_EQ(text(*week, Side::Class, 0, 2, 2), before) << c.name;
        EXPECT_EQ(week->assignment(0).toPlace, 1) << c.name;
    }
}

TEST(EvictAndRequeue, EndsAfterAHundredPassesWhenTwoLessonsTakeTurns)
{
    // S2 has one period, at Tuesday 2, and T2 is free nowhere else: S1 and S2 take the period in turns.
    WeekBuilder b;
    b.classes({c101})
        .teachers({QStringLiteral("T1"), QStringLiteral("T2")})
        .periods(4)
        .assign(c101, QStringLiteral("T1"), QStringLiteral("S1"), 1)
        .assign(c101, QStringLiteral("T2"), QStringLiteral("S2"), 1);
    const auto week = b.build();
    week->place(1, {2, 2});
    for (int day = 1; day <= 5; ++day) {
        for (int period = 1; period <= 4; ++period) {
            week->setEntry(Side::Class, 0, {day, period}, QStringLiteral("ชุมนุม"));
            if (Slot{day, period} != Slot{2, 2}) {
                week->setEntry(Side::Teacher, 0, {day, period}, QStringLiteral("ล็อก"));
                week->setEntry(Side::Teacher, 1, {day, period}, QStringLiteral("ล็อก"));
            }
        }
    }
    WorkTable leftovers;
    EXPECT_EQ(evictAndRequeue(*week, leftovers), 100);
    // A hundred passes, the last by S2: the counts tell the cells.
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 2), "T2||S2||ไม่จอง");
    EXPECT_EQ(weekFaults(*week), "");
}
