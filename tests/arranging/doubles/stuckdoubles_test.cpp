#include "arranging/doubles/repairstages.h"

#include "arranging/repair/weekcheck.h"
#include "arranging/weekbuilder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace arranging;
using arranging::doubles::placeOverflowInPeriod9;
using arranging::doubles::resolveStuckDoubles;
using testing_support::block;
using testing_support::text;
using testing_support::WeekBuilder;
using testing_support::weekFaults;

namespace {

const QString c101 = QStringLiteral("1/01");

/// Class 1/01 (home room as given) with S1 of T1 (block subject, two periods to place) and S2 of T2 (placed as a
/// double on Tuesday 1-2), and a third class 1/02 whose S9 of T4 is booked in R5. Every other class period of 1/01
/// holds a club, but the free pairs given.
struct Stuck {
    QString homeRoom = data::marker::none;
    QString partnerRoom = data::marker::noRoom;
    int toPlace = 2;
    int placedByHand = 0; // periods of S1 that `also` places
    std::vector<std::pair<int, int>> freePairs = {{1, 5}};
    std::vector<std::pair<int, int>> partners = {{2, 1}}; // where S2, S3... stand as doubles
    std::function<void(Arrangement&)> also = [](Arrangement&) {};

    std::unique_ptr<Arrangement> build() const
    {
        WeekBuilder b;
        b.classes({c101 + (homeRoom == data::marker::none ? QString() : QStringLiteral("=") + homeRoom),
                   QStringLiteral("1/02")})
            .teachers({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4")})
            .rooms({QStringLiteral("R5"), QStringLiteral("L2")})
            .assign(c101, QStringLiteral("T1"), QStringLiteral("S1"), toPlace + placedByHand, 2);
        for (size_t i = 0; i < partners.size(); ++i)
            b.assign(c101, QStringLiteral("T%1").arg(i + 2), QStringLiteral("S%1").arg(i + 2), 2, 2, partnerRoom);
        b.assign(QStringLiteral("1/02"), QStringLiteral("T4"), QStringLiteral("S9"), 2, 1, QStringLiteral("R5"));
        auto week = b.build();
        for (size_t i = 0; i < partners.size(); ++i)
            week->placeDouble(int(i) + 1, partners[i].first, partners[i].second, partners[i].second + 1);
        also(*week);
        for (int day = 1; day <= 5; ++day) {
            for (int period = 1; period <= 8; ++period) {
                bool keep = false;
                for (const auto& [d, p] : freePairs)
                    keep = keep || (d == day && (p == period || p + 1 == period));
                if (!keep)
                    week->setEntry(Side::Class, 0, {day, period}, QStringLiteral("ชุมนุม"));
            }
        }
        return week;
    }
};

QString s1(const QString& room = data::marker::noRoom)
{
    return QStringLiteral("T1||S1||") + room;
}
QString s2(const QString& room = data::marker::noRoom)
{
    return QStringLiteral("T2||S2||") + room;
}

} // namespace

TEST(ResolveStuckDoubles, TradesTheFreePairForAnotherDoubleOfTheClass)
{
    const auto week = Stuck{}.build();
    const Assignment before = week->assignment(1);
    resolveStuckDoubles(*week);
    for (int period : {1, 2}) {
        EXPECT_EQ(text(*week, Side::Class, 0, 2, period), s1());
        EXPECT_EQ(text(*week, Side::Teacher, 0, 2, period), "1/01||S1||ไม่จอง");
        EXPECT_TRUE(week->isFree(Side::Teacher, 1, {2, period}));
    }
    for (int period : {5, 6}) {
        EXPECT_EQ(text(*week, Side::Class, 0, 1, period), s2());
        EXPECT_EQ(text(*week, Side::Teacher, 1, 1, period), "1/01||S2||ไม่จอง");
    }
    EXPECT_EQ(week->assignment(0).toPlace, 0);
    EXPECT_EQ(week->assignment(0).placed, 2);
    EXPECT_EQ(week->assignment(1).toPlace, before.toPlace);
    EXPECT_EQ(week->assignment(1).placed, before.placed);
    EXPECT_EQ(weekFaults(*week), "");
}

TEST(ResolveStuckDoubles, TradesOnlyWhereTeachersAndRoomsAreFree)
{
    const struct {
        const char* name;
        Stuck stuck;
        bool trades;
    } cases[] = {
        {"S1 stands on Tuesday already",
         {.placedByHand = 2, .also = [](Arrangement& w) { w.placeDouble(0, 2, 5, 6); }},
         false},
        {"T2 is busy at the free pair", {.also = [](Arrangement& w) { block(w, Side::Teacher, 1, 1, {6}); }}, false},
        {"T1 is busy where the partner stands",
         {.also = [](Arrangement& w) { block(w, Side::Teacher, 0, 2, {2}); }},
         false},
        {"our home room holds a third class where the partner stands",
         {.homeRoom = QStringLiteral("R5"),
          .partnerRoom = QStringLiteral("L2"),
          .also =
              [](Arrangement& w) {
                  w.place(2, {2, 1});
              }},
         false},
        {"the partner's room is taken at the free pair",
         {.partnerRoom = QStringLiteral("L2"), .also = [](Arrangement& w) { block(w, Side::Room, 1, 1, {5}); }},
         false},
        {"the lessons share our home room", {.homeRoom = QStringLiteral("R5")}, true},
        {"the partner takes its booked room along", {.partnerRoom = QStringLiteral("L2")}, true},
    };
    for (const auto& c : cases) {
        const auto week = c.stuck.build();
        resolveStuckDoubles(*week);
        EXPECT_EQ(week->assignment(0).toPlace, c.trades ? 0 : 2) << c.name;
        EXPECT_EQ(weekFaults(*week), "") << c.name;
    }
}

TEST(ResolveStuckDoubles, RoomCellsTradeWithTheLessons)
{
    {
        const auto week = Stuck{.homeRoom = QStringLiteral("R5")}.build();
        resolveStuckDoubles(*week);
        EXPECT_EQ(text(*week, Side::Room, 0, 2, 1), "1/01||S1||T1");
        EXPECT_EQ(text(*week, Side::Room, 0, 1, 6), "1/01||S2||T2");
        EXPECT_EQ(text(*week, Side::Class, 0, 2, 2), s1(QStringLiteral("R5")));
    }
    {
        const auto week = Stuck{.partnerRoom = QStringLiteral("L2")}.build();
        resolveStuckDoubles(*week);
        EXPECT_TRUE(week->isFree(Side::Room, 1, {2, 1}));
        EXPECT_TRUE(week->isFree(Side::Room, 1, {2, 2}));
        EXPECT_EQ(text(*week, Side::Room, 1, 1, 5), "1/01||S2||T2");
        EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), s1());
    }
}

TEST(ResolveStuckDoubles, EachFreePairTakesOnePartnerWhilePeriodsAreLeft)
{
    // Four periods to place, two free pairs: the first takes S2 from Tuesday; the second takes S2 again from
    // Monday, the first day without S1, and S1 follows into Monday.
    const auto week = Stuck{.toPlace = 4, .freePairs = {{1, 5}, {3, 7}}, .partners = {{2, 1}, {4, 3}}}.build();
    resolveStuckDoubles(*week);
    EXPECT_EQ(text(*week, Side::Class, 0, 1, 5), s1());
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 2), s1());
    EXPECT_EQ(text(*week, Side::Class, 0, 3, 8), s2());
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 4), "T3||S3||ไม่จอง");
    EXPECT_EQ(week->assignment(0).toPlace, 0);
    EXPECT_EQ(week->assignment(0).placed, 4);
    EXPECT_EQ(weekFaults(*week), "");

    // Three to place: one trade, one period left for the leftover stages.
    const auto odd = Stuck{.toPlace = 3, .freePairs = {{1, 5}, {3, 7}}, .partners = {{2, 1}, {4, 3}}}.build();
    resolveStuckDoubles(*odd);
    EXPECT_EQ(odd->assignment(0).toPlace, 1);
}

TEST(ResolveStuckDoubles, APartnerMovesWithinItsDayButNotOntoADayHoldingIt)
{
    {
        const auto week = Stuck{.partners = {{1, 1}}}.build();
        resolveStuckDoubles(*week);
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 1), s1());
        EXPECT_EQ(text(*week, Side::Class, 0, 1, 6), s2());
    }
    {
        // S2 stands as a double on Tuesday and once more on Monday: Tuesday's double may not join it there.
        const auto week = Stuck{
            .freePairs = {{1, 5}, {1, 1}}, .also = [](Arrangement& w) {
                w.placeLesson(*w.lessonOf(w.assignment(1)), {1, 1});
            }}.build();
        resolveStuckDoubles(*week);
        EXPECT_EQ(week->assignment(0).toPlace, 2);
    }
}

TEST(ResolveStuckDoubles, EntriesAndSplitClassesNeverMove)
{
    // Tuesday 1-2 holds a double of group A of 1/01 instead of S2's double; every other pair is a club.
    const auto week = Stuck{
        .freePairs = {{1, 5}, {2, 1}}, .partners = {}, .also = [](Arrangement& w) {
            const auto half = w.halfLesson(c101, QStringLiteral("T2"), QStringLiteral("S7"), data::marker::noRoom);
            w.placeHalf(Group::A, *half, {2, 1});
            w.placeHalf(Group::A, *half, {2, 2});
        }}.build();
    // The pair of Tuesday is taken by the halves; with nothing to trade for, the lesson stays unplaced.
    resolveStuckDoubles(*week);
    EXPECT_EQ(week->assignment(0).toPlace, 2);
    EXPECT_EQ(text(*week, Side::Class, 0, 2, 1), "(ก)T2||S7||ไม่จอง");
    EXPECT_EQ(text(*week, Side::Class, 0, 3, 1), "-||ชุมนุม||-");
}

namespace {

// Class 1/01 (home room R5 when asked), T1 teaching S1 in blocks, three periods a week with two still to place.
std::unique_ptr<Arrangement> overflow(int periodsPerDay, const QString& homeRoom = {})
{
    WeekBuilder b;
    b.classes({homeRoom.isEmpty() ? c101 : c101 + QStringLiteral("=") + homeRoom})
        .teachers({QStringLiteral("T1")})
        .rooms({QStringLiteral("R5")})
        .periods(periodsPerDay)
        .assign(c101, QStringLiteral("T1"), QStringLiteral("S1"), 3, 2)
        .alreadyPlaced(1);
    return b.build();
}

} // namespace

TEST(PlaceOverflowInPeriod9, PutsOnePeriodAtPeriod9OfTheFreestDayWithoutTheLesson)
{
    // Six periods a day: period 9 is used all the same. Friday and Thursday are the freest (a tie, so Friday
    // first), but Friday holds the lesson already.
    const auto week = overflow(6);
    for (int day = 1; day <= 3; ++day)
        block(*week, Side::Class, 0, day, {1, 2});
    const Lesson lesson = *week->lessonOf(week->assignment(0));
    week->placeLesson(lesson, {5, 1});
    block(*week, Side::Class, 0, 4, {1});
    placeOverflowInPeriod9(*week);
    EXPECT_EQ(text(*week, Side::Class, 0, 4, 9), "T1||S1||ไม่จอง");
    EXPECT_EQ(week->assignment(0).toPlace, 1);
    EXPECT_EQ(week->assignment(0).placed, 2);
    // A second run places the last period on the next day in order.
    placeOverflowInPeriod9(*week);
    EXPECT_EQ(week->assignment(0).toPlace, 0);
    EXPECT_EQ(week->cell(Side::Class, 0, {3, 9}).text(), "T1||S1||ไม่จอง");
}

TEST(PlaceOverflowInPeriod9, NeedsTheRoomFreeAtPeriod9AndTestsTheWholeDay)
{
    {
        const auto week = overflow(8, QStringLiteral("R5"));
        for (int day = 1; day <= 5; ++day)
            block(*week, Side::Room, 0, day, {9});
        placeOverflowInPeriod9(*week);
        EXPECT_EQ(week->assignment(0).toPlace, 2);
    }
    {
        // Ten periods a day: the lesson at period 10 of Friday keeps Friday out, though the count stops at 9.
        const auto week = overflow(10);
        week->placeLesson(*week->lessonOf(week->assignment(0)), {5, 10});
        placeOverflowInPeriod9(*week);
        EXPECT_EQ(text(*week, Side::Class, 0, 4, 9), "T1||S1||ไม่จอง");
    }
}
