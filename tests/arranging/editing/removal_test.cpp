#include "arranging/editing/editcommand.h"
#include "arranging/editing/lessons.h"

#include "arranging/weekbuilder.h"
#include "editedschool.h"
#include "support/tempprogram.h"

#include <gtest/gtest.h>

using namespace arranging;
using namespace arranging::editing;
using testing_support::text;
using testing_support::WeekBuilder;

namespace {

// Class 1/01 (home room R1); teachers T01, T02; S1 single in the home room, S2 double without a room.
struct RemovalTest : ::testing::Test {
    void SetUp() override
    {
        WeekBuilder b;
        b.classes({QStringLiteral("1/01=R1"), QStringLiteral("1/02")})
            .teachers({QStringLiteral("T01"), QStringLiteral("T02")})
            .rooms({QStringLiteral("R1")})
            .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S1"), 3)
            .assign(QStringLiteral("1/02"), QStringLiteral("T02"), QStringLiteral("S2"), 4, 2);
        week = b.build();
        ASSERT_TRUE(week->place(0, {1, 1}));
        ASSERT_TRUE(week->placeDouble(1, 2, 3, 4));
        week->layDownEntry(Side::Class, 0, {1, 5}, QStringLiteral("พักเที่ยง"));
        week->layDownEntry(Side::Room, 0, {3, 8}, QStringLiteral("ชุมนุม"));
        ASSERT_TRUE(week->setEntry(Side::Teacher, 1, {4, 2}, QStringLiteral("ล็อก")));
        testing_support::storeSchool(file.db(), *week);
    }
    void expectAgreement() { EXPECT_EQ(testing_support::disagreements(*week, file.db()).join('\n').toStdString(), ""); }

    testing_support::TempDatabase file;
    std::unique_ptr<Arrangement> week;
};

} // namespace

TEST_F(RemovalTest, ALessonLeavesEverySideFromWhicheverGridAndGivesItsPeriodBack)
{
    for (const Side side : {Side::Class, Side::Teacher, Side::Room}) {
        const int entity = 0; // 1/01, T01 and R1 are each the first of their side
        ASSERT_EQ(removalAt(*week, side, entity, {1, 1}), Removal::Lesson);
        ASSERT_TRUE(runEdit(*week, file.db(), [&] { remove(*week, side, entity, {1, 1}); }));
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), QString());
        EXPECT_EQ(text(*week, Side::Teacher, 0, 1, 1), QString());
        EXPECT_EQ(text(*week, Side::Room, 0, 1, 1), QString());
        EXPECT_EQ(week->assignment(0).toPlace, 3);
        EXPECT_EQ(week->assignment(0).placed, 0);
        expectAgreement();
        ASSERT_TRUE(runEdit(*week, file.db(), [&] { require(week->place(0, {1, 1})); }));
    }
}

TEST_F(RemovalTest, OneHalfOfADoublePeriodGoesAlone)
{
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { remove(*week, Side::Teacher, 1, {2, 4}); }));
    EXPECT_EQ(text(*week, Side::Class, 1, 2, 3), QStringLiteral("T02||S2||ไม่จอง"));
    EXPECT_EQ(text(*week, Side::Class, 1, 2, 4), QString());
    EXPECT_EQ(week->assignment(1).toPlace, 3);
    expectAgreement();
}

TEST_F(RemovalTest, EntriesLeaveOnlyTheirOwnSideAndSavedRowsAndCountNothing)
{
    const struct {
        Side side;
        int entity;
        Slot slot;
    } entries[] = {
        {Side::Class, 0, {1, 5}},   // a break
        {Side::Teacher, 1, {4, 2}}, // a lock
        {Side::Room, 0, {3, 8}},    // a room's activity: its saved row goes too
    };
    for (const auto& [side, entity, slot] : entries) {
        ASSERT_EQ(removalAt(*week, side, entity, slot), Removal::Entry);
        ASSERT_TRUE(runEdit(*week, file.db(), [&] { remove(*week, side, entity, slot); }));
        EXPECT_TRUE(week->isFree(side, entity, slot));
        expectAgreement();
    }
    EXPECT_EQ(week->assignment(0).placed, 1);
}

TEST_F(RemovalTest, CountsStayWithinTheirBoundsAndNothingIsRemovedTwice)
{
    // A lesson stored as placed although its assignment counts none (an older file): it goes, uncounted.
    week->restoreCell(Side::Class, 0, {5, 1}, Cell::raw(QStringLiteral("T01||S1||R1")));
    week->restoreCell(Side::Teacher, 0, {5, 1}, Cell::raw(QStringLiteral("1/01||S1||R1")));
    week->restoreCell(Side::Room, 0, {5, 1}, Cell::raw(QStringLiteral("1/01||S1||T01")));
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { remove(*week, Side::Class, 0, {1, 1}); }));
    ASSERT_TRUE(runEdit(*week, file.db(), [&] { remove(*week, Side::Class, 0, {5, 1}); }));
    EXPECT_EQ(week->assignment(0).toPlace, 3);
    EXPECT_EQ(week->assignment(0).placed, 0);
    // A free cell, and a lesson whose other sides do not hold it, are refused whole.
    EXPECT_EQ(removalAt(*week, Side::Class, 0, {5, 1}), Removal::Nothing);
    EXPECT_FALSE(runEdit(*week, file.db(), [&] { remove(*week, Side::Class, 0, {5, 1}); }));
    week->restoreCell(Side::Class, 0, {5, 2}, Cell::raw(QStringLiteral("T01||S1||R1")));
    EXPECT_FALSE(runEdit(*week, file.db(), [&] { remove(*week, Side::Class, 0, {5, 2}); }));
    EXPECT_EQ(text(*week, Side::Class, 0, 5, 2), QStringLiteral("T01||S1||R1"));
}

TEST_F(RemovalTest, ASplitClassLeavesWithBothHalvesTeacherAndRoomCells)
{
    auto& w = *week;
    const auto a =
        w.halfLesson(QStringLiteral("1/02"), QStringLiteral("T01"), QStringLiteral("S7"), QStringLiteral("R1"));
    const auto b =
        w.halfLesson(QStringLiteral("1/02"), QStringLiteral("T02"), QStringLiteral("S8"), QStringLiteral("ไม่จอง"));
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(runEdit(w, file.db(), [&] {
        require(w.placeHalf(Group::A, *a, {5, 6}));
        require(w.placeHalf(Group::B, *b, {5, 6}));
    }));
    ASSERT_EQ(removalAt(w, Side::Teacher, 1, {5, 6}), Removal::Halves);
    ASSERT_TRUE(runEdit(w, file.db(), [&] { remove(w, Side::Teacher, 1, {5, 6}); }));
    for (const Side side : {Side::Class, Side::Teacher, Side::Room})
        for (int entity = 0; entity < w.count(side); ++entity)
            EXPECT_TRUE(w.isFree(side, entity, {5, 6}));
    expectAgreement();
}
