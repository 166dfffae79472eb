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

    /// Class 1/02 taught in halves at Friday's sixth period: T01 with S7 in R1 for group A, T02 with S8 and no
    /// room for group B. Gives group A's lesson, or nothing when it could not be placed.
    std::optional<Lesson> placeSplitPair()
    {
        const auto a =
            week->halfLesson(QStringLiteral("1/02"), QStringLiteral("T01"), QStringLiteral("S7"), QStringLiteral("R1"));
        const auto b = week->halfLesson(QStringLiteral("1/02"), QStringLiteral("T02"), QStringLiteral("S8"),
                                        QStringLiteral("ไม่จอง"));
        if (!a || !b || !runEdit(*week, file.db(), [&] {
                require(week->placeHalf(Group::A, *a, {5, 6}));
                require(week->placeHalf(Group::B, *b, {5, 6}));
            }))
            return std::nullopt;
        return a;
    }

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
    const auto a = placeSplitPair();
    ASSERT_TRUE(a);
    ASSERT_EQ(removalAt(w, Side::Teacher, 1, {5, 6}), Removal::Halves);
    ASSERT_TRUE(runEdit(w, file.db(), [&] { remove(w, Side::Teacher, 1, {5, 6}); }));
    for (const Side side : {Side::Class, Side::Teacher, Side::Room})
        for (int entity = 0; entity < w.count(side); ++entity)
            EXPECT_TRUE(w.isFree(side, entity, {5, 6}));
    expectAgreement();

    // A half's room cell may name the class with the half's mark; the class is not gone for that, and the half
    // leaves every side, from whichever grid.
    for (const auto& [side, entity] : {std::pair{Side::Class, 1}, {Side::Teacher, 0}, {Side::Room, 0}}) {
        ASSERT_TRUE(runEdit(w, file.db(), [&] {
            require(w.placeHalf(Group::A, *a, {5, 7}, Arrangement::HalfRoomLabel::Marked));
        }));
        ASSERT_EQ(text(w, Side::Room, 0, 5, 7), QStringLiteral("1/02(ก)||S7||T01"));
        ASSERT_EQ(removalAt(w, side, entity, {5, 7}), Removal::Halves) << int(side);
        ASSERT_TRUE(runEdit(w, file.db(), [&] { remove(w, side, entity, {5, 7}); }));
        EXPECT_TRUE(w.isFree(Side::Class, 1, {5, 7})) << int(side);
        EXPECT_TRUE(w.isFree(Side::Teacher, 0, {5, 7})) << int(side);
        EXPECT_TRUE(w.isFree(Side::Room, 0, {5, 7})) << int(side);
        expectAgreement();
    }
}

TEST_F(RemovalTest, ASplitPairLoadedBackFromItsSavedRowLeavesWithBothHalves)
{
    auto& w = *week;
    ASSERT_TRUE(placeSplitPair());
    // The class cell as loading the saved timetable gives it back.
    const data::TimetableRow saved = w.cell(Side::Class, 1, {5, 6}).toRow(Side::Class, QStringLiteral("1/02"), {5, 6});
    const Cell loaded = Cell::fromRow(Side::Class, saved);
    ASSERT_EQ(loaded.text(), QStringLiteral("(ก)T01,(ข)T02||(ก)S7,(ข)S8||(ก)R1,(ข)ไม่จอง"));
    w.restoreCell(Side::Class, 1, {5, 6}, loaded);
    for (const auto& [side, entity] : {std::pair{Side::Class, 1}, {Side::Teacher, 0}, {Side::Teacher, 1}})
        EXPECT_EQ(removalAt(w, side, entity, {5, 6}), Removal::Halves) << int(side) << entity;
    ASSERT_TRUE(runEdit(w, file.db(), [&] { remove(w, Side::Class, 1, {5, 6}); }));
    for (const Side side : {Side::Class, Side::Teacher, Side::Room})
        for (int entity = 0; entity < w.count(side); ++entity)
            EXPECT_TRUE(w.isFree(side, entity, {5, 6})) << int(side) << entity;
    expectAgreement();
}

TEST(OrphanedLessonRemoval, ALessonWhoseTeacherOrClassIsGoneLeavesTheSidesTheWeekHoldsAndCountsOnlyWhatIsCounted)
{
    // The week has lost teacher T09 (his only assignment was deleted) and classes 9/08 and 9/09; the saved
    // timetable still names their lessons. 9/09's assignment of T01 still exists and counts one period placed.
    testing_support::TempDatabase file;
    auto week =
        WeekBuilder()
            .classes({QStringLiteral("1/01=R1")})
            .teachers({QStringLiteral("T01")})
            .rooms({QStringLiteral("R1"), QStringLiteral("R2")})
            .assign(QStringLiteral("1/01"), QStringLiteral("T01"), QStringLiteral("S1"), 3)
            .assign(QStringLiteral("9/09"), QStringLiteral("T01"), QStringLiteral("S5"), 2, 1, QStringLiteral("R2"))
            .alreadyPlaced(1)
            .build();
    ASSERT_TRUE(week->place(0, {1, 1}));
    const struct {
        Side side;
        int entity;
        Slot slot;
        const char* text;
    } stored[] = {
        {Side::Class, 0, {2, 1}, "T09||S9||R1"}, // a double period of the gone teacher
        {Side::Room, 0, {2, 1}, "1/01||S9||T09"},
        {Side::Class, 0, {2, 2}, "T09||S9||R1"},
        {Side::Room, 0, {2, 2}, "1/01||S9||T09"},
        {Side::Teacher, 0, {3, 1}, "9/09||S5||R2"}, // counted by its assignment
        {Side::Room, 1, {3, 1}, "9/09||S5||T01"},
        {Side::Teacher, 0, {4, 1}, "9/08||S6||ไม่จอง"}, // no assignment, no room
        {Side::Class, 0, {5, 1}, "T09||S9||R1"},       // its room cell names another lesson
        {Side::Room, 0, {5, 1}, "1/01||S8||T09"},
    };
    for (const auto& [side, entity, slot, cell] : stored)
        week->restoreCell(side, entity, slot, Cell::raw(QString::fromUtf8(cell)));
    testing_support::storeSchool(file.db(), *week);

    // A store that fails midway takes nothing off, in the week or in the file.
    file.db().failStatement(3);
    EXPECT_THROW(runEdit(*week, file.db(), [&] { remove(*week, Side::Teacher, 0, {3, 1}); }), data::DbError);
    file.db().failStatement(0);
    EXPECT_EQ(text(*week, Side::Room, 1, 3, 1), QStringLiteral("9/09||S5||T01"));
    EXPECT_EQ(week->assignment(1).placed, 1);
    EXPECT_EQ(file.db().scalar(QStringLiteral("select count(*) from tablelab where lab = 'R2'")).toInt(), 1);
    EXPECT_EQ(file.db().scalar(QStringLiteral("select kabin from kabforuse where sub = 'S5'")).toInt(), 1);

    const struct {
        Side side;
        int entity;
        Slot slot;
        std::vector<std::pair<Side, int>> freed; // the cells free at the slot afterwards
        std::pair<int, int> counts;              // of 9/09's assignment afterwards: to place, placed
    } removals[] = {
        {Side::Class, 0, {2, 1}, {{Side::Class, 0}, {Side::Room, 0}}, {1, 1}},
        {Side::Teacher, 0, {3, 1}, {{Side::Teacher, 0}, {Side::Room, 1}}, {2, 0}},
        {Side::Teacher, 0, {4, 1}, {{Side::Teacher, 0}}, {2, 0}},
        {Side::Room, 0, {2, 2}, {{Side::Class, 0}, {Side::Room, 0}}, {2, 0}},
        {Side::Class, 0, {5, 1}, {{Side::Class, 0}}, {2, 0}},
        {Side::Room, 0, {5, 1}, {{Side::Room, 0}}, {2, 0}},
    };
    for (const auto& [side, entity, slot, freed, counts] : removals) {
        const std::string where = std::to_string(slot.day) + "/" + std::to_string(slot.period);
        ASSERT_EQ(removalAt(*week, side, entity, slot), Removal::Lesson) << where;
        ASSERT_TRUE(runEdit(*week, file.db(), [&] { remove(*week, side, entity, slot); })) << where;
        for (const auto& [freedSide, freedEntity] : freed)
            EXPECT_TRUE(week->isFree(freedSide, freedEntity, slot)) << where;
        if (slot == Slot{5, 1} && side == Side::Class) { // the room cell names something else: left alone
            EXPECT_EQ(text(*week, Side::Room, 0, 5, 1), QStringLiteral("1/01||S8||T09"));
        }
        EXPECT_EQ(std::pair(week->assignment(1).toPlace, week->assignment(1).placed), counts) << where;
        EXPECT_EQ(removalAt(*week, side, entity, slot), Removal::Nothing) << where;
    }
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), QStringLiteral("T01||S1||R1"));
    EXPECT_EQ(week->assignment(0).placed, 1);
    for (const Side side : {Side::Class, Side::Teacher, Side::Room})
        for (int entity = 0; entity < week->count(side); ++entity)
            for (int day = 2; day <= dayCount; ++day)
                EXPECT_TRUE(week->isFree(side, entity, {day, 1}) && week->isFree(side, entity, {day, 2}));
    EXPECT_EQ(testing_support::disagreements(*week, file.db()).join('\n').toStdString(), "");

    // A teacher named in another letter case is not gone, and his cells are no orphans.
    week->restoreCell(Side::Class, 0, {1, 2}, Cell::raw(QStringLiteral("t01||S1||R1")));
    week->restoreCell(Side::Room, 0, {1, 2}, Cell::raw(QStringLiteral("1/01||S1||t01")));
    EXPECT_EQ(removalAt(*week, Side::Class, 0, {1, 2}), Removal::Nothing);
    EXPECT_EQ(removalAt(*week, Side::Room, 0, {1, 2}), Removal::Nothing);
}
