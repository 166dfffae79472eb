#include "arranging/split/split.h"

#include "arranging/weekbuilder.h"

#include <gtest/gtest.h>

using namespace arranging;
using namespace arranging::split;
using testing_support::block;
using testing_support::text;
using testing_support::WeekBuilder;

namespace {

const QString noRoom = QStringLiteral("ไม่จอง");

data::Leftover half(const char* teacher, const char* subject, const QString& room, int periods, int blockLength = 1,
                    const char* classKey = "1/01")
{
    return {QString::fromUtf8(classKey),
            QString::fromUtf8(teacher),
            QString::fromUtf8(subject),
            room,
            periods,
            blockLength};
}

/// Class 1/01 (and 4/01, a class whose key could be taken for a half) with four teachers and two rooms.
std::unique_ptr<Arrangement> splitClassWeek(int periodsPerDay = 8)
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01"), QStringLiteral("4/01ก")})
        .teachers({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")})
        .rooms({QStringLiteral("L1"), QStringLiteral("L2")})
        .periods(periodsPerDay);
    return b.build();
}

std::vector<int> counts(const std::vector<data::Leftover>& rows)
{
    std::vector<int> all;
    for (const data::Leftover& row : rows)
        all.push_back(row.periods);
    return all;
}

int occupied(const Arrangement& week, Side side, int entity)
{
    int cells = 0;
    for (int day = 1; day <= dayCount; ++day)
        for (int period = 1; period <= maxPeriods; ++period)
            cells += !week.isFree(side, entity, {day, period});
    return cells;
}

/// Fills every free class cell of these days with an entry.
void fillDays(Arrangement& week, std::initializer_list<int> days)
{
    for (int day : days)
        for (int period = 1; period <= week.periodsPerDay(); ++period)
            week.setEntry(Side::Class, 0, {day, period}, QStringLiteral("ชุมนุม"));
}

const QString pairA1B2 = QStringLiteral("(ก)T1||SA||L1,(ข)T2||SB||ไม่จอง");

} // namespace

TEST(RebuildSplitWorkTables, OneRowPerHalfEntryInAssignmentOrder)
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01"), QStringLiteral("4/01ก")})
        .teachers({QStringLiteral("T1"), QStringLiteral("T2")})
        .assign(QStringLiteral("1/01ก"), QStringLiteral("T1"), QStringLiteral("S1"), 2, 2, QStringLiteral("L1"))
        .assign(QStringLiteral("1/01ก,1/01ข"), QStringLiteral("T2"), QStringLiteral("S2"), 3)
        .assign(QStringLiteral("1/01,,1/ก01, 1/02ข,ก"), QStringLiteral("T1"), QStringLiteral("S3"), 1)
        .assign(QStringLiteral("4/01ก"), QStringLiteral("T1"), QStringLiteral("S4"), 1) // a class of the school
        .assign(QStringLiteral("1/01ก"), QStringLiteral("T1"), QStringLiteral("S1"), 2, 2, QStringLiteral("L1"));
    const auto week = b.build();
    const SplitWorkTables tables = rebuildSplitWorkTables(*week);

    const auto fields = [](const data::Leftover& r) {
        return QStringList{
            r.classKey, r.teacher, r.subject, r.room, QString::number(r.periods), QString::number(r.blockLength)};
    };
    ASSERT_EQ(tables.groupA.size(), 4u);
    EXPECT_EQ(fields(tables.groupA[0]), (QStringList{"1/01", "T1", "S1", "L1", "2", "2"}));
    EXPECT_EQ(fields(tables.groupA[1]), (QStringList{"1/01", "T2", "S2", noRoom, "3", "1"}));
    EXPECT_EQ(fields(tables.groupA[2]), (QStringList{"", "T1", "S3", noRoom, "1", "1"})); // "ก" alone
    EXPECT_EQ(fields(tables.groupA[3]), fields(tables.groupA[0]));                        // duplicates stay
    ASSERT_EQ(tables.groupB.size(), 2u);
    EXPECT_EQ(fields(tables.groupB[0]), (QStringList{"1/01", "T2", "S2", noRoom, "3", "1"}));
    EXPECT_EQ(fields(tables.groupB[1]), (QStringList{" 1/02", "T1", "S3", noRoom, "1", "1"})); // not trimmed

    const SplitWorkTables again = rebuildSplitWorkTables(*week);
    EXPECT_EQ(again.groupA.size(), tables.groupA.size());
    EXPECT_EQ(again.groupB.size(), tables.groupB.size());
    EXPECT_TRUE(tables.periodsLeft());
    const SplitWorkTables done{{half("T1", "S1", noRoom, 0)}, {half("T2", "S2", noRoom, -1)}};
    EXPECT_FALSE(done.periodsLeft());
}

TEST(PlaceSplitDoubles, PairsBothHalvesOnTheFreestDaysInTheScanDirection)
{
    const auto week = splitClassWeek();
    SplitWorkTables tables{{half("T1", "SA", "L1", 4, 2)}, {half("T2", "SB", noRoom, 4, 2)}};
    placeSplitDoubles(*week, tables, Group::A);

    // Every day is as free: Friday first, its counter 1 scans from the last pair down; Thursday from the first up.
    for (auto [day, period] : {std::pair{5, 8}, {5, 7}, {4, 1}, {4, 2}}) {
        EXPECT_EQ(text(*week, Side::Class, 0, day, period), pairA1B2) << day << " " << period;
        EXPECT_EQ(text(*week, Side::Teacher, 0, day, period), "1/01||SA||L1");
        EXPECT_EQ(text(*week, Side::Teacher, 1, day, period), "1/01||SB||ไม่จอง");
        EXPECT_EQ(text(*week, Side::Room, 0, day, period), "1/01||SA||T1");
    }
    EXPECT_EQ(occupied(*week, Side::Class, 0), 4);
    EXPECT_EQ(occupied(*week, Side::Room, 1), 0);
    EXPECT_EQ(counts(tables.groupA), std::vector{0});
    EXPECT_EQ(counts(tables.groupB), std::vector{0});
    EXPECT_EQ(week->scanCounter().value(), 2);

    // Nothing is left for group B's stage, which tries no day.
    placeSplitDoubles(*week, tables, Group::B);
    EXPECT_EQ(week->scanCounter().value(), 2);
    EXPECT_EQ(occupied(*week, Side::Class, 0), 4);
}

TEST(PlaceSplitDoubles, GroupBLeadsWithGroupAFirstInTheCell)
{
    const auto week = splitClassWeek();
    SplitWorkTables tables{{half("T1", "SA", "L1", 2, 2)}, {half("T2", "SB", "L2", 2, 2)}};
    placeSplitDoublesB(*week, tables);
    for (int period : {7, 8}) {
        EXPECT_EQ(text(*week, Side::Class, 0, 5, period), "(ก)T1||SA||L1,(ข)T2||SB||L2");
        EXPECT_EQ(text(*week, Side::Room, 0, 5, period), "1/01||SA||T1");
        EXPECT_EQ(text(*week, Side::Room, 1, 5, period), "1/01||SB||T2");
    }
    EXPECT_EQ(counts(tables.groupA), std::vector{0});
    EXPECT_EQ(counts(tables.groupB), std::vector{0});
}

TEST(PlaceSplitDoubles, TakesThePartnerAfterThoseItCannotPairWithAndElseGoesAlone)
{
    const auto week = splitClassWeek();
    SplitWorkTables tables{{half("T1", "SA", "L1", 4, 2)},
                           {
                               half("T2", "SB", noRoom, 3, 3),         // blocks of three are no partners
                               half("T2", "SC", noRoom, 1, 2),         // nor is one period left
                               half("T1", "SD", noRoom, 2, 2),         // the same teacher
                               half("T3", "SE", "L1", 2, 2),           // the same room
                               half("T4", "SF", noRoom, 2, 2, "1/02"), // another class
                               half("T9", "SH", noRoom, 2, 2),         // a teacher the week lacks
                               half("T3", "SG", noRoom, 3, 2),
                           }};
    placeSplitDoubles(*week, tables, Group::A);
    EXPECT_EQ(text(*week, Side::Class, 0, 5, 8), "(ก)T1||SA||L1,(ข)T3||SG||ไม่จอง");
    // The partner has one period left, so on Thursday group A goes alone.
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 1), "(ก)T1||SA||L1");
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 2), "(ก)T1||SA||L1");
    EXPECT_TRUE(week->isFree(Side::Teacher, 2, {4, 1}));
    EXPECT_EQ(counts(tables.groupA), std::vector{0});
    EXPECT_EQ(counts(tables.groupB), (std::vector{3, 1, 2, 2, 2, 2, 1}));
}

TEST(PlaceSplitDoubles, ADayWithAPartnerButNoPairForBothGetsNothing)
{
    const auto week = splitClassWeek();
    block(*week, Side::Teacher, 1, 5, {1, 2, 3, 4, 5, 6, 7, 8}); // group B's teacher is busy all Friday
    SplitWorkTables tables{{half("T1", "SA", noRoom, 2, 2)}, {half("T2", "SB", noRoom, 2, 2)}};
    placeSplitDoubles(*week, tables, Group::A);
    EXPECT_EQ(occupied(*week, Side::Class, 0), 2);
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 1), "(ก)T1||SA||ไม่จอง,(ข)T2||SB||ไม่จอง");
    EXPECT_EQ(week->scanCounter().value(), 2);
}

TEST(PlaceSplitDoubles, CountsThePeriodsWrittenAndNeedsTwoFreeNeighbours)
{
    const struct {
        int periodsPerDay, periods, blockLength;
        int left, cells, counter;
    } cases[] = {
        {8, 5, 3, 1, 4, 2},                     // blocks of three still go in doubles, each counting 2
        {8, 4, 2, 0, 4, 2}, {8, 1, 2, 1, 0, 0}, // one period left: no day is tried
        {8, 0, 2, 0, 0, 0}, {1, 2, 2, 2, 0, 5}, // one period a day: five days tried, no pair
    };
    for (const auto& c : cases) {
        const auto week = splitClassWeek(c.periodsPerDay);
        SplitWorkTables tables{{half("T1", "SA", noRoom, c.periods, c.blockLength)}, {}};
        placeSplitDoublesB(*week, tables); // nothing to lead in group B
        EXPECT_EQ(week->scanCounter().value(), 0);
        placeSplitDoubles(*week, tables, Group::A);
        EXPECT_EQ(tables.groupA[0].periods, c.left) << c.periods << " " << c.blockLength;
        EXPECT_EQ(occupied(*week, Side::Class, 0), c.cells);
        EXPECT_EQ(week->scanCounter().value(), c.counter);
    }

    // Free periods that are nobody's neighbours on the only day with free cells: Friday is tried five times.
    const auto week = splitClassWeek();
    fillDays(*week, {1, 2, 3, 4});
    block(*week, Side::Class, 0, 5, {1, 3, 5, 7});
    SplitWorkTables tables{{half("T1", "SA", noRoom, 2, 2)}, {}};
    placeSplitDoubles(*week, tables, Group::A);
    EXPECT_EQ(tables.groupA[0].periods, 2);
    EXPECT_EQ(week->scanCounter().value(), 5);
}

TEST(PlaceSplitDoublesA, RebuildsTheTablesFromTheAssignmentsFirst)
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01")})
        .teachers({QStringLiteral("T1"), QStringLiteral("T2")})
        .assign(QStringLiteral("1/01ก"), QStringLiteral("T1"), QStringLiteral("SA"), 2, 2)
        .assign(QStringLiteral("1/01ข"), QStringLiteral("T2"), QStringLiteral("SB"), 3, 2);
    const auto week = b.build();
    SplitWorkTables tables{{half("T9", "SX", noRoom, 9, 2)}, {}}; // what an earlier run left
    placeSplitDoublesA(*week, tables);
    EXPECT_EQ(text(*week, Side::Class, 0, 5, 8), "(ก)T1||SA||ไม่จอง,(ข)T2||SB||ไม่จอง");
    ASSERT_EQ(tables.groupA.size(), 1u);
    EXPECT_EQ(counts(tables.groupA), std::vector{0});
    EXPECT_EQ(counts(tables.groupB), std::vector{1});
    EXPECT_EQ(week->assignment(0).toPlace, 2); // the assignments keep their counts
    EXPECT_EQ(week->assignment(1).toPlace, 3);
}

TEST(SpreadSplitGroup, AddsAHalfBesideTheOtherOnADayWithoutItsSubject)
{
    const auto week = splitClassWeek();
    const Lesson b2 = *week->halfLesson("1/01", "T2", "SB", noRoom);
    const Lesson b3 = *week->halfLesson("1/01", "T3", "SC", noRoom);
    const Lesson a4 = *week->halfLesson("1/01", "T4", "SD", noRoom);
    const Lesson other = *week->halfLesson("1/01", "T4", "SA2", noRoom); // its subject holds "SA"
    week->placeHalf(Group::B, b2, {1, 3});
    week->placeHalf(Group::B, b2, {2, 5});
    week->placeLesson(other, {2, 6});
    week->placeLesson(other, {3, 4}); // Wednesday: no half of group B
    week->placeHalf(Group::A, a4, {4, 1});
    week->placeHalf(Group::B, b3, {4, 1}); // both halves: no room left
    week->placeHalf(Group::B, b3, {4, 2});
    week->setEntry(Side::Teacher, 0, {4, 2}, QStringLiteral("ล็อก")); // group A's teacher is locked there
    week->placeHalf(Group::B, b3, {4, 6});
    week->placeHalf(Group::B, b3, {4, 7});
    week->placeHalf(Group::B, b3, {5, 8});

    SplitWorkTables tables{{half("T1", "SA", "L1", 4, 2)}, {}};
    spreadSplitGroup(*week, tables, Group::A);
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 3), pairA1B2);
    EXPECT_EQ(text(*week, Side::Teacher, 0, 1, 3), "1/01||SA||L1");
    EXPECT_EQ(text(*week, Side::Room, 0, 1, 3), "1/01(ก)||SA||T1");
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 5), "(ข)T2||SB||ไม่จอง");
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 6), "(ก)T1||SA||L1,(ข)T3||SC||ไม่จอง"); // one a day, the first
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 7), "(ข)T3||SC||ไม่จอง");
    EXPECT_EQ(text(*week, Side::Class, 0, 5, 8), "(ก)T1||SA||L1,(ข)T3||SC||ไม่จอง"); // the last period too
    EXPECT_EQ(occupied(*week, Side::Teacher, 0), 4);                                // three periods and the lock
    EXPECT_EQ(counts(tables.groupA), std::vector{1}); // one period each, whatever the block length
    EXPECT_EQ(week->scanCounter().value(), 0);
}

TEST(SpreadSplitGroup, GroupBGoesBehindGroupAAloneAndAnEmptyCellIsNoTarget)
{
    const auto week = splitClassWeek();
    week->placeHalf(Group::A, *week->halfLesson("1/01", "T1", "SA", "L1"), {3, 2});
    SplitWorkTables tables{{}, {half("T2", "SB", "L2", 1), half("T3", "SC", noRoom, 2)}};
    spreadSplitGroup(*week, tables, Group::B);
    EXPECT_EQ(text(*week, Side::Class, 0, 3, 2), "(ก)T1||SA||L1,(ข)T2||SB||L2");
    EXPECT_EQ(text(*week, Side::Room, 1, 3, 2), "1/01(ข)||SB||T2");
    EXPECT_EQ(text(*week, Side::Room, 0, 3, 2), "1/01||SA||T1");
    // The later row sees the cell taken by the earlier one.
    EXPECT_EQ(counts(tables.groupB), (std::vector{0, 2}));
    EXPECT_EQ(occupied(*week, Side::Class, 0), 1);
}

TEST(PlaceSplitSingles, PairsAPeriodADayWithThePartnersLeftInTurn)
{
    const auto week = splitClassWeek();
    SplitWorkTables tables{{half("T1", "SA", "L1", 3)}, {half("T2", "SB", noRoom, 1), half("T3", "SC", "L2", 5)}};
    placeSplitSingles(*week, tables, Group::A);
    EXPECT_EQ(text(*week, Side::Class, 0, 5, 8), pairA1B2);
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 1), "(ก)T1||SA||L1,(ข)T3||SC||L2");
    EXPECT_EQ(text(*week, Side::Class, 0, 3, 8), "(ก)T1||SA||L1,(ข)T3||SC||L2");
    EXPECT_EQ(text(*week, Side::Teacher, 2, 3, 8), "1/01||SC||L2");
    EXPECT_EQ(text(*week, Side::Room, 1, 3, 8), "1/01||SC||T3");
    EXPECT_EQ(occupied(*week, Side::Class, 0), 3);
    EXPECT_EQ(counts(tables.groupA), std::vector{0});
    EXPECT_EQ(counts(tables.groupB), (std::vector{0, 3}));
    EXPECT_EQ(week->scanCounter().value(), 3); // the loop ends with the last period placed

    // Group B then goes alone: Tuesday and Monday are the freest, then Friday, which holds SB and SA but not SC.
    placeSplitSingles(*week, tables, Group::B);
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), "(ข)T3||SC||L2");
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 8), "(ข)T3||SC||L2");
    EXPECT_EQ(text(*week, Side::Class, 0, 5, 1), "(ข)T3||SC||L2");
    EXPECT_EQ(counts(tables.groupB), (std::vector{0, 0}));
    EXPECT_EQ(week->scanCounter().value(), 6);
}

TEST(PlaceSplitSingles, PassesOverDaysHoldingASubjectAndTriesFridayOnceTheFreeDaysAreDone)
{
    const auto week = splitClassWeek();
    fillDays(*week, {3, 4, 5});
    week->placeLesson(*week->halfLesson("1/01", "T4", "SB", noRoom), {2, 8}); // the partner's subject, Tuesday
    SplitWorkTables tables{{half("T1", "SA", noRoom, 3)}, {half("T1", "SX", noRoom, 3), half("T2", "SB", noRoom, 1)}};
    placeSplitSingles(*week, tables, Group::A);
    // Monday is the freest; the partner sharing teacher T1 is passed over.
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 8), "(ก)T1||SA||ไม่จอง,(ข)T2||SB||ไม่จอง");
    // Tuesday: no partner is left, so only SA counts; then Friday three times with no free cell.
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), "(ก)T1||SA||ไม่จอง");
    EXPECT_EQ(counts(tables.groupA), std::vector{1});
    EXPECT_EQ(counts(tables.groupB), (std::vector{3, 0}));
    EXPECT_EQ(week->scanCounter().value(), 5);

    // The same with the partner left for Tuesday: the day holds its subject and is passed over.
    const auto again = splitClassWeek();
    fillDays(*again, {3, 4, 5});
    again->placeLesson(*again->halfLesson("1/01", "T4", "SB", noRoom), {2, 8});
    SplitWorkTables more{{half("T1", "SA", noRoom, 3)}, {half("T2", "SB", noRoom, 2)}};
    placeSplitSingles(*again, more, Group::A);
    EXPECT_EQ(occupied(*again, Side::Teacher, 0), 1);
    EXPECT_EQ(counts(more.groupA), std::vector{2});
    EXPECT_EQ(counts(more.groupB), std::vector{1});
}

TEST(PlaceSplitSingles, HalvesSharingARoomAreNeverPaired)
{
    const auto week = splitClassWeek();
    SplitWorkTables tables{{half("T1", "SA", "L1", 1)}, {half("T2", "SB", "L1", 1)}};
    placeSplitSingles(*week, tables, Group::A);
    EXPECT_EQ(text(*week, Side::Class, 0, 5, 8), "(ก)T1||SA||L1");
    EXPECT_EQ(counts(tables.groupB), std::vector{1});
    placeSplitSingles(*week, tables, Group::B);
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 1), "(ข)T2||SB||L1");
    EXPECT_EQ(text(*week, Side::Room, 0, 4, 1), "1/01||SB||T2");
}

TEST(SplitStages, LeaveRowsTheWeekCannotPlaceAsTheyAre)
{
    const auto week = splitClassWeek();
    SplitWorkTables tables{
        {half("T1", "SA", noRoom, 2, 2, "9/09"), half("T9", "SA", noRoom, 2, 2), half("T1", "SA", "L9", 2, 2)},
        {half("T2", "SB", noRoom, 2, 2, "9/09")}};
    runSplitStages(*week, tables);
    EXPECT_TRUE(tables.groupA.empty()); // the first stage rebuilt them from the week's assignments: none
    SplitWorkTables kept = {
        {half("T1", "SA", noRoom, 2, 2, "9/09"), half("T9", "SA", noRoom, 2, 2), half("T1", "SA", "L9", 2, 2)},
        {half("T9", "SB", noRoom, 2, 2)}};
    placeSplitDoublesB(*week, kept);
    spreadSplitGroup(*week, kept, Group::A);
    placeSplitSingles(*week, kept, Group::A);
    placeSplitSingles(*week, kept, Group::B);
    EXPECT_EQ(counts(kept.groupA), (std::vector{2, 2, 2}));
    EXPECT_EQ(counts(kept.groupB), std::vector{2});
    EXPECT_EQ(occupied(*week, Side::Class, 0), 0);
    EXPECT_EQ(week->scanCounter().value(), 0);
}
