#include "arranging/repair/repair.h"

#include "arranging/repair/weekcheck.h"
#include "arranging/weekbuilder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace arranging;
using namespace arranging::repair;
using testing_support::block;
using testing_support::text;
using testing_support::WeekBuilder;
using testing_support::weekFaults;

namespace {

const QString c101 = QStringLiteral("1/01");
const QString a = QStringLiteral("T1||S1||ไม่จอง"); // the lesson to place
const QString b = QStringLiteral("T2||S2||ไม่จอง");
const QString c = QStringLiteral("T3||S3||ไม่จอง");

/// Class 1/01: S1 of T1 still to place (its periods a week and block length as given), S2 of T2 and S3 of T3
/// placed where `setup` puts them. Every class period up to `filledTo` that stays empty after `setup` holds a
/// club, but the empty periods given.
struct ClassWeek {
    int periodsPerDay = 4;
    int filledTo = 0; // 0: the day's periods
    int lessonPeriods = 1;
    int lessonBlock = 1;
    std::vector<Slot> empty = {{1, 4}};
    std::function<void(Arrangement&)> setup = [](Arrangement& w) { w.place(1, {2, 1}); };

    std::unique_ptr<Arrangement> build() const
    {
        WeekBuilder builder;
        builder.classes({c101})
            .teachers({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")})
            .periods(periodsPerDay)
            .assign(c101, QStringLiteral("T1"), QStringLiteral("S1"), lessonPeriods, lessonBlock)
            .assign(c101, QStringLiteral("T2"), QStringLiteral("S2"), 2)
            .assign(c101, QStringLiteral("T3"), QStringLiteral("S3"), 2);
        auto week = builder.build();
        setup(*week);
        for (int day = 1; day <= 5; ++day)
            for (int period = 1; period <= (filledTo ? filledTo : periodsPerDay); ++period)
                if (std::find(empty.begin(), empty.end(), Slot{day, period}) == empty.end())
                    week->setEntry(Side::Class, 0, {day, period}, QStringLiteral("ชุมนุม"));
        return week;
    }
};

using Stage = std::function<void(Arrangement&, WorkTable&)>;

} // namespace

TEST(SwapRepairs, MoveALessonOfAnotherDayIntoTheEmptyPeriod)
{
    const struct {
        const char* name;
        Stage stage;
    } stages[] = {
        {"across days", swapAcrossDays},
        {"stuck lessons", resolveStuckLessons},
    };
    for (const auto& s : stages) {
        const auto week = ClassWeek{}.build();
        WorkTable leftovers;
        s.stage(*week, leftovers);
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 4), b) << s.name;
        EXPECT_EQ(text(*week, Side::Teacher, 1, 1, 4), "1/01||S2||ไม่จอง") << s.name;
        EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), a) << s.name;
        EXPECT_EQ(text(*week, Side::Teacher, 0, 2, 1), "1/01||S1||ไม่จอง") << s.name;
        EXPECT_TRUE(week->isFree(Side::Teacher, 1, {2, 1})) << s.name;
        EXPECT_EQ(week->assignment(0).toPlace, 0) << s.name;
        EXPECT_EQ(week->assignment(1).placed, 1) << s.name; // the moved lesson keeps its counts
        EXPECT_EQ(weekFaults(*week), "") << s.name;
    }
}

TEST(SwapRepairs, DifferOverAPartnerAlreadyOnTheEmptyPeriodsDay)
{
    // S2 stands on Monday (where T1 is busy) and on Tuesday before S3.
    const ClassWeek classWeek{.setup = [](Arrangement& w) {
        w.place(1, {1, 1});
        w.place(1, {2, 1});
        w.place(2, {2, 2});
        block(w, Side::Teacher, 0, 1, {1});
    }};
    {
        // The first candidate of Tuesday already stands on Monday: all of Tuesday is given up.
        const auto week = classWeek.build();
        WorkTable leftovers;
        swapAcrossDays(*week, leftovers);
        EXPECT_EQ(week->assignment(0).toPlace, 1);
        EXPECT_TRUE(week->isFree(Side::Class, 0, {1, 4}));
    }
    {
        // Only that candidate is passed over: S3, next on Tuesday, moves.
        const auto week = classWeek.build();
        WorkTable leftovers;
        resolveStuckLessons(*week, leftovers);
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 4), c);
        EXPECT_EQ(text(*week, Side::Class, 0, 2, 2), a);
        EXPECT_EQ(weekFaults(*week), "");
    }
}

TEST(ResolveStuckLessons, MovesWithinTheDayAndStopsADayAtASingleActivity)
{
    {
        // S2 on Monday itself moves within the day; the cross-day swap never does.
        const ClassWeek sameDay{.empty = {{1, 4}}, .setup = [](Arrangement& w) { w.place(1, {1, 1}); }};
        const auto week = sameDay.build();
        WorkTable leftovers;
        resolveStuckLessons(*week, leftovers);
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 4), b);
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), a);
        const auto across = sameDay.build();
        swapAcrossDays(*across, leftovers);
        EXPECT_EQ(across->assignment(0).toPlace, 1);
    }
    {
        // A one-period activity before S2 on Tuesday ends the day for the stuck-lesson repair only.
        const ClassWeek scouts{.setup = [](Arrangement& w) {
            w.setEntry(Side::Class, 0, {2, 1}, QStringLiteral("ลูกเสือ"));
            w.place(1, {2, 2});
        }};
        const auto week = scouts.build();
        WorkTable leftovers;
        resolveStuckLessons(*week, leftovers);
        EXPECT_EQ(week->assignment(0).toPlace, 1);
        const auto across = scouts.build();
        swapAcrossDays(*across, leftovers);
        EXPECT_EQ(text(*across, Side::Class, 0, 2, 2), a);
    }
}

TEST(ResolveStuckLessons, NeverMovesAHalfOfASplitClass)
{
    const auto week = ClassWeek{.setup = [](Arrangement& w) {
                          const auto half =
                              w.halfLesson(c101, QStringLiteral("T2"), QStringLiteral("S7"), data::marker::noRoom);
                          w.placeHalf(Group::A, *half, {2, 1});
                      }}.build();
    WorkTable leftovers;
    resolveStuckLessons(*week, leftovers);
    EXPECT_EQ(week->assignment(0).toPlace, 1);
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), "(ก)T2||S7||ไม่จอง");
    EXPECT_TRUE(week->isFree(Side::Class, 0, {1, 4}));
}

TEST(SwapAcrossFullDays, FillsOnlyDaysHoldingTheLessonFromDaysThatDoNot)
{
    // S1 (three a week) stands at Monday 1; Monday 4 and Wednesday 4 are empty; S2 stands at Monday 2 and
    // Tuesday 1.
    const ClassWeek classWeek{.lessonPeriods = 3, .empty = {{1, 4}, {3, 4}}, .setup = [](Arrangement& w) {
                                  w.place(0, {1, 1});
                                  w.place(1, {1, 2});
                                  w.place(1, {2, 1});
                              }};
    {
        const auto week = classWeek.build();
        WorkTable leftovers;
        swapAcrossFullDays(*week, leftovers);
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 4), b); // S2 now twice on Monday
        EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), a);
        EXPECT_TRUE(week->isFree(Side::Class, 0, {3, 4}));
        EXPECT_EQ(week->assignment(0).toPlace, 1);
        EXPECT_EQ(weekFaults(*week), "");
    }
    {
        // Across the days, Monday 4 finds S2 already on Monday; Wednesday 4 takes it.
        const auto week = classWeek.build();
        WorkTable leftovers;
        swapAcrossDays(*week, leftovers);
        EXPECT_TRUE(week->isFree(Side::Class, 0, {1, 4}));
        EXPECT_EQ(text(*week, Side::Class, 0, 3, 4), b);
        EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), a);
    }
}

TEST(SwapRepairs, CountOnePeriodASwapOnTheAssignmentAndItsRow)
{
    const struct {
        const char* name;
        Stage stage;
    } stages[] = {
        {"across days", swapAcrossDays},
        {"stuck lessons", resolveStuckLessons},
        {"re-arranging", [](Arrangement& w, WorkTable& t) { rearrangeLeftovers(w, t); }},
    };
    for (const auto& s : stages) {
        // A block subject: one period placed counts one. The teacher is busy wherever the class is free, and the
        // class is busy up to period 9.
        const auto week = ClassWeek{
            .filledTo = 9, .lessonBlock = 2, .setup = [](Arrangement& w) {
                w.place(1, {2, 1});
                block(w, Side::Teacher, 0, 1, {4});
            }}.build();
        WorkTable leftovers({{c101, QStringLiteral("T1"), QStringLiteral("S1"), data::marker::noRoom, 1, 0}});
        s.stage(*week, leftovers);
        EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), a) << s.name;
        EXPECT_EQ(week->assignment(0).toPlace, 0) << s.name;
        EXPECT_EQ(week->assignment(0).placed, 1) << s.name;
        EXPECT_EQ(leftovers.row(0).periods, 0) << s.name;
        EXPECT_EQ(weekFaults(*week, &leftovers), "") << s.name;
    }
}

TEST(RearrangeLeftovers, WorksOnPeriodsOneToNineWhateverTheDay)
{
    const WorkTable::Row row{c101, QStringLiteral("T1"), QStringLiteral("S1"), data::marker::noRoom, 1, 0};
    {
        // Eight periods a day: period 9 is empty on every day. T1 is busy there, so the fill places nothing and
        // the swap brings S2 to Monday 9.
        const auto week = ClassWeek{
            .periodsPerDay = 8, .empty = {}, .setup = [](Arrangement& w) {
                w.place(1, {2, 1});
                for (int day = 1; day <= 5; ++day)
                    block(w, Side::Teacher, 0, day, {9});
            }}.build();
        WorkTable leftovers({row});
        EXPECT_TRUE(rearrangeLeftovers(*week, leftovers));
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 9), b);
        EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), a);
        EXPECT_EQ(weekFaults(*week, &leftovers), "");
    }
    {
        // Ten periods a day: period 10 is never filled nor swapped into.
        const auto week = ClassWeek{.periodsPerDay = 10, .filledTo = 9, .empty = {}}.build();
        WorkTable leftovers({row});
        EXPECT_FALSE(rearrangeLeftovers(*week, leftovers));
        EXPECT_EQ(leftovers.row(0).periods, 1);
        EXPECT_EQ(week->assignment(0).toPlace, 1);
    }
}
