#include "arranging/repair/repair.h"

#include "arranging/repair/weekcheck.h"
#include "arranging/weekbuilder.h"

#include <gtest/gtest.h>

using namespace arranging;
using namespace arranging::repair;
using testing_support::text;
using testing_support::WeekBuilder;
using testing_support::weekFaults;

TEST(FillLeftoverTableByClass, RebuildsTheTableClassByClassWithAllPeriodsAWeek)
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01"), QStringLiteral("1/02")})
        .teachers({QStringLiteral("T1"), QStringLiteral("T2")})
        .periods(4)
        .assign(QStringLiteral("1/01,1/02"), QStringLiteral("T1"), QStringLiteral("S1"), 2)
        .assign(QStringLiteral("1/01ก"), QStringLiteral("T2"), QStringLiteral("S2"), 1)
        .assign(QStringLiteral("1/02"), QStringLiteral("T2"), QStringLiteral("S3"), 6)
        .assign(QStringLiteral("1/02"), QStringLiteral("T2"), QStringLiteral("S4"), 2, 2);
    const auto week = b.build();
    WorkTable leftovers({{QStringLiteral("9/09"), QStringLiteral("T9"), QStringLiteral("S9"), {}, 3, 0}});
    fillLeftoverTableByClass(*week, leftovers);

    // 1/01 first: S1 on its freest days, Friday then Thursday, the scan alternating with the counter.
    EXPECT_EQ(text(*week, Side::Class, 0, 5, 4), "T1||S1||ไม่จอง");
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 1), "T1||S1||ไม่จอง");
    // Then 1/02: S3 (six a week) before S1, five periods on five days, one left; S1 after it.
    for (const Slot slot : {Slot{5, 4}, Slot{4, 1}, Slot{3, 4}, Slot{2, 1}, Slot{1, 4}})
        EXPECT_EQ(week->cell(Side::Class, 1, slot).text(), "T2||S3||ไม่จอง");
    EXPECT_EQ(text(*week, Side::Class, 1, 5, 1), "T1||S1||ไม่จอง");
    EXPECT_EQ(text(*week, Side::Class, 1, 4, 4), "T1||S1||ไม่จอง");
    EXPECT_EQ(week->scanCounter().value(), 9);

    // The old rows are gone; only S3 has periods left. The half of a split class and the block subject are
    // not placed.
    ASSERT_EQ(leftovers.size(), 1);
    EXPECT_EQ(leftovers.row(0).classKey, "1/02");
    EXPECT_EQ(leftovers.row(0).subject, "S3");
    EXPECT_EQ(leftovers.row(0).periods, 1);
    // The lessons are counted in the table alone: the assignments keep their counts.
    for (const Assignment& a : week->assignments())
        EXPECT_EQ(a.toPlace, a.periodsPerWeek);
    EXPECT_EQ(weekFaults(*week, &leftovers, {.counts = false, .workTable = false}), "");
}
