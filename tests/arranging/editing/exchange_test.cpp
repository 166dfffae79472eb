#include "arranging/editing/editcommand.h"
#include "arranging/editing/exchange.h"

#include "arranging/weekbuilder.h"
#include "editedschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace arranging;
using namespace arranging::editing;
using testing_support::text;
using testing_support::WeekBuilder;

namespace {

// Class 1/01 (home room R1) and 1/02; teachers T01 to T03; subjects S1 single, S2 double (booked in LAB), S3
// single, S4 single for 1/02 by T01.
WeekBuilder school()
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01=R1"), QStringLiteral("1/02")})
        .teachers({QStringLiteral("T01"), QStringLiteral("T02"), QStringLiteral("T03")})
        .rooms({QStringLiteral("R1"), QStringLiteral("LAB")})
        .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S1"), 3)
        .assign(QStringLiteral("1/01"), QStringLiteral("T02"), QStringLiteral("S2"), 4, 2, QStringLiteral("LAB"))
        .assign(QStringLiteral("1/01"), QStringLiteral("T03"), QStringLiteral("S3"), 3)
        .assign(QStringLiteral("1/02"), QStringLiteral("T01"), QStringLiteral("S4"), 2);
    return b;
}

SchoolReference blocks()
{
    SchoolReference reference;
    for (const auto& [subject, length] : {std::pair{"S1", 1}, {"S2", 2}, {"S3", 1}, {"S4", 1}})
        reference.addSubject(QString::fromUtf8(subject), length);
    return reference;
}

bool has(const std::vector<Slot>& within, Slot slot)
{
    return std::find(within.begin(), within.end(), slot) != within.end();
}

} // namespace

TEST(Exchange, OffersOnlySlotsWhereNeitherLessonBreaksATeacherRoomOrDay)
{
    auto week = school().build();
    ASSERT_TRUE(week->place(0, {1, 1})); // S1 Monday 1 (picked)
    ASSERT_TRUE(week->place(0, {3, 2})); // S1 Wednesday 2: Wednesday already holds it
    ASSERT_TRUE(week->place(2, {2, 3})); // S3 Tuesday 3: its teacher T03 is free on Monday 1
    ASSERT_TRUE(week->place(2, {4, 3})); // S3 Thursday 3, but T01 is busy then with 1/02
    ASSERT_TRUE(week->place(3, {4, 3}));
    week->setEntry(Side::Teacher, 0, {5, 6}, QStringLiteral("ประชุม")); // T01 busy Friday 6
    week->setEntry(Side::Class, 0, {2, 8}, QStringLiteral("ชุมนุม"));    // an activity: never a target

    const auto pick = pickLesson(*week, blocks(), 0, {1, 1});
    ASSERT_TRUE(pick);
    EXPECT_TRUE(pick->lesson.has_value());
    EXPECT_EQ(pick->otherPeriods, (std::vector<Slot>{{3, 2}}));
    EXPECT_TRUE(has(pick->targets, {2, 3}));  // S3 may come to Monday 1 and S1 go to Tuesday 3
    EXPECT_TRUE(has(pick->targets, {1, 5}));  // an empty cell of the picked day
    EXPECT_TRUE(has(pick->targets, {2, 1}));  // an empty cell of another day
    EXPECT_FALSE(has(pick->targets, {3, 1})); // Wednesday holds the single lesson already
    EXPECT_FALSE(has(pick->targets, {3, 2}));
    EXPECT_FALSE(has(pick->targets, {5, 6})); // its teacher is busy there
    EXPECT_FALSE(has(pick->targets, {4, 3})); // and there, with the other class
    EXPECT_FALSE(has(pick->targets, {2, 8})); // an activity
    EXPECT_FALSE(has(pick->targets, {1, 1})); // itself
    // Nothing of the week changed by looking.
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), QStringLiteral("T01||S1||R1"));
    EXPECT_TRUE(pick->inForce(*week));
}

TEST(Exchange, ATeacherBusyAtEitherEndBlocksButOneTheTwoShareDoesNot)
{
    auto week =
        WeekBuilder(school()).assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S5"), 2).build();
    ASSERT_TRUE(week->place(0, {1, 1})); // S1 by T01, Monday 1
    ASSERT_TRUE(week->place(4, {2, 2})); // S5 by T01 too, Tuesday 2: the shared teacher does not block
    ASSERT_TRUE(week->place(2, {2, 4})); // S3 by T03, Tuesday 4
    ASSERT_TRUE(week->setEntry(Side::Teacher, 2, {1, 1}, QStringLiteral("ล็อก"))); // T03 locked at Monday 1
    ASSERT_TRUE(week->place(3, {2, 5}));                                          // T01 teaches 1/02 Tuesday 5
    const auto pick = pickLesson(*week, blocks(), 0, {1, 1});
    ASSERT_TRUE(pick);
    EXPECT_TRUE(has(pick->targets, {2, 2}));
    EXPECT_FALSE(has(pick->targets, {2, 4})); // S3's teacher is locked at the picked slot
    EXPECT_FALSE(has(pick->targets, {2, 5})); // the picked lesson's teacher is busy at the target
}

TEST(Exchange, ADoublePeriodLessonMayJoinADayHoldingItOnce)
{
    auto week = school().build();
    ASSERT_TRUE(week->place(1, {1, 1}));
    ASSERT_TRUE(week->place(1, {2, 3}));
    ASSERT_TRUE(week->placeDouble(1, 3, 4, 5));
    const auto pick = pickLesson(*week, blocks(), 0, {1, 1});
    ASSERT_TRUE(pick);
    EXPECT_TRUE(has(pick->targets, {2, 6}));  // Tuesday holds it once
    EXPECT_FALSE(has(pick->targets, {3, 6})); // Wednesday twice: only its own two cells
    EXPECT_TRUE(has(pick->targets, {3, 4}));
    EXPECT_TRUE(has(pick->ownTargets, {3, 4}));
    EXPECT_TRUE(has(pick->ownTargets, {2, 3}));
    EXPECT_FALSE(has(pick->ownTargets, {2, 6}));
}

TEST(Exchange, ABreakMovesOnlyWithinItsDayFromPeriodFourOrFiveWhileLunchMayMove)
{
    const struct {
        bool lunchMayMove;
        Slot picked;
        Slot lunch;
        bool offered;
    } cases[] = {
        {true, {2, 4}, {2, 5}, true},   {true, {2, 5}, {2, 4}, true},  {true, {2, 3}, {2, 5}, false},
        {false, {2, 4}, {2, 5}, false}, {true, {1, 4}, {2, 5}, false},
    };
    for (const auto& c : cases) {
        auto week = school().build();
        week->setLunchMayMove(c.lunchMayMove);
        ASSERT_TRUE(week->place(0, c.picked));
        week->layDownEntry(Side::Class, 0, c.lunch, QStringLiteral("พักเที่ยง"));
        const auto pick = pickLesson(*week, blocks(), 0, c.picked);
        ASSERT_TRUE(pick);
        EXPECT_EQ(has(pick->targets, c.lunch), c.offered) << c.picked.day << "/" << c.picked.period;
    }
}

TEST(Exchange, EntriesAndSplitClassesAreNotPicked)
{
    auto week = school().build();
    week->setEntry(Side::Class, 0, {1, 1}, QStringLiteral("ชุมนุม"));
    week->restoreCell(Side::Class, 0, {1, 2}, Cell::raw(QStringLiteral("(ก)T01||S1||R1,(ข)T02||S2||LAB")));
    week->restoreCell(Side::Class, 0, {1, 3}, Cell::raw(QStringLiteral("T09||S1||R1"))); // no such teacher
    week->restoreCell(Side::Class, 0, {1, 4}, Cell::raw(QStringLiteral("(ก)T01||S1||R1")));
    for (int period : {1, 2, 3, 4})
        EXPECT_FALSE(pickLesson(*week, blocks(), 0, {1, period})) << period;
    // An empty slot is picked, and offers the lessons that may move into it and every empty cell.
    ASSERT_TRUE(week->place(0, {2, 1}));
    const auto pick = pickLesson(*week, blocks(), 0, {1, 5});
    ASSERT_TRUE(pick);
    EXPECT_FALSE(pick->lesson);
    EXPECT_TRUE(has(pick->targets, {2, 1}));
    EXPECT_TRUE(has(pick->targets, {3, 7}));
    EXPECT_FALSE(has(pick->targets, {1, 2}));
    EXPECT_FALSE(has(pick->targets, {1, 4}));
}

TEST(Exchange, SwapsBothSlotsOnEverySideAndStoresThemInOneEdit)
{
    testing_support::TempDatabase file;
    auto week = school().build();
    ASSERT_TRUE(week->place(0, {1, 1})); // S1 T01 in R1 (home room)
    ASSERT_TRUE(week->place(1, {2, 3})); // S2 T02 in LAB
    week->setLunchMayMove(true);
    week->layDownEntry(Side::Class, 0, {1, 5}, QStringLiteral("พักเที่ยง"));
    testing_support::storeSchool(file.db(), *week);

    auto pick = pickLesson(*week, blocks(), 0, {1, 1});
    ASSERT_TRUE(pick && pick->offers({2, 3}));
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { exchange(*week, *pick, {2, 3}); }));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), QStringLiteral("T02||S2||LAB"));
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 3), QStringLiteral("T01||S1||R1"));
    EXPECT_EQ(text(*week, Side::Room, 1, 1, 1), QStringLiteral("1/01||S2||T02"));
    EXPECT_EQ(text(*week, Side::Room, 1, 2, 3), QString());
    EXPECT_EQ(text(*week, Side::Teacher, 0, 2, 3), QStringLiteral("1/01||S1||R1"));
    EXPECT_EQ(week->assignment(0).placed, 1); // an exchange counts nothing
    EXPECT_EQ(testing_support::disagreements(*week, file.db()).join('\n').toStdString(), "");

    // The pick is spent: the week changed since.
    EXPECT_FALSE(pick->inForce(*week));
    const quint64 revision = week->revision();
    EXPECT_FALSE(runEdit(*week, file.db(), [&] { exchange(*week, *pick, {3, 3}); }));
    EXPECT_EQ(week->revision(), revision);

    // A slot the pick in force did not offer is refused; a break trades places within its day.
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { week->setEntry(Side::Class, 0, {3, 3}, QStringLiteral("ชุมนุม")); }));
    pick = pickLesson(*week, blocks(), 0, {1, 4});
    ASSERT_TRUE(pick && pick->offers({1, 5}) && !pick->offers({3, 3}));
    EXPECT_FALSE(runEdit(*week, file.db(), [&] { exchange(*week, *pick, {3, 3}); }));
    EXPECT_TRUE(pick->inForce(*week));
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { exchange(*week, *pick, {1, 5}); }));
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 4), QStringLiteral("-||พักเที่ยง||-"));
    EXPECT_TRUE(week->isLaidDownActivity(0, {1, 4}));
    EXPECT_EQ(testing_support::disagreements(*week, file.db()).join('\n').toStdString(), "");
}

TEST(Exchange, AFailedStoreLeavesTheWeekAndTheFileAsTheyWere)
{
    testing_support::TempDatabase file;
    auto week = school().build();
    ASSERT_TRUE(week->place(0, {1, 1}));
    testing_support::storeSchool(file.db(), *week);
    const auto pick = pickLesson(*week, blocks(), 0, {1, 1});
    ASSERT_TRUE(pick && pick->offers({2, 2}));
    file.db().failStatement(2);
    EXPECT_THROW(runEdit(*week, file.db(), [&] { exchange(*week, *pick, {2, 2}); }), data::DbError);
    file.db().failStatement(0);
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), QStringLiteral("T01||S1||R1"));
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 2), QString());
    EXPECT_EQ(testing_support::disagreements(*week, file.db()).join('\n').toStdString(), "");
}
