#include "arranging/doubles/doubles.h"
#include "arranging/doubles/repairstages.h"
#include "arranging/repair/repair.h"
#include "arranging/repair/weekcheck.h"
#include "arranging/singles/leftoverretry.h"
#include "arranging/singles/singleperiods.h"
#include "arranging/weekbuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

using namespace arranging;
using namespace arranging::repair;
using testing_support::WeekBuilder;
using testing_support::weekFaults;

namespace {

const Clock fixedClock = Clock::fixed(23, {0.2, 0.7, 0.9});

/// Four classes of six periods a day, two with home rooms, with more lessons than their teachers can give in
/// the periods that fit: a lunch break at period 4, a club on Friday 6, a teacher locked on Monday; and a fifth
/// class with a double left without a pair. The doubles and the single periods are placed as the two commands
/// place them, which leaves lessons unplaced, and two lessons are taken off by hand.
std::unique_ptr<Arrangement> crowdedWeek()
{
    WeekBuilder b;
    b.classes({QStringLiteral("1/01=R1"), QStringLiteral("1/02=R2"), QStringLiteral("2/01"), QStringLiteral("2/02"),
               QStringLiteral("3/01")})
        .teachers({QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4"),
                   QStringLiteral("T5"), QStringLiteral("T6"), QStringLiteral("T0"), QStringLiteral("T7")})
        .rooms({QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("LAB")})
        .periods(6);
    const QStringList classes = {QStringLiteral("1/01"), QStringLiteral("1/02"), QStringLiteral("2/01"),
                                 QStringLiteral("2/02")};
    for (int c = 0; c < classes.size(); ++c) {
        const auto teacher = [&](int k) { return QStringLiteral("T%1").arg((c + k) % 6 + 1); };
        b.assign(classes[c], teacher(0), QStringLiteral("M%1").arg(c), 5, 1, data::marker::noRoom, 1)
            .assign(classes[c], teacher(1), QStringLiteral("SC%1").arg(c), 4, 2, QStringLiteral("LAB"))
            .assign(classes[c], teacher(2), QStringLiteral("TH%1").arg(c), 4)
            .assign(classes[c], teacher(3), QStringLiteral("PE%1").arg(c), 2, 1, data::marker::noRoom, 2)
            .assign(classes[c], teacher(4), QStringLiteral("AR%1").arg(c), 3, 2)
            .assign(classes[c], teacher(5), QStringLiteral("EN%1").arg(c), 4)
            .assign(classes[c], teacher(2), QStringLiteral("SO%1").arg(c), 3);
    }
    b.assign(QStringLiteral("1/01ก"), QStringLiteral("T6"), QStringLiteral("HALF"), 2);
    // 3/01 has two free pairs, Monday 1-2 and Tuesday 1-2. T0's double takes Monday, the freer day, and leaves
    // T7, busy on Tuesday 1-2, without a pair.
    b.assign(QStringLiteral("3/01"), QStringLiteral("T0"), QStringLiteral("SB"), 2, 2)
        .assign(QStringLiteral("3/01"), QStringLiteral("T7"), QStringLiteral("SA"), 2, 2);
    auto week = b.build();
    for (int day = 1; day <= 5; ++day)
        for (int period = 1; period <= 6; ++period)
            if (!(day <= 2 && period <= 2) && Slot{day, period} != Slot{1, 5})
                week->setEntry(Side::Class, 4, {day, period}, QStringLiteral("ชุมนุม"));
    week->setEntry(Side::Teacher, 7, {2, 1}, QStringLiteral("ล็อก"));
    week->setEntry(Side::Teacher, 7, {2, 2}, QStringLiteral("ล็อก"));
    for (int c = 0; c < 4; ++c) {
        for (int day = 1; day <= 5; ++day)
            week->setEntry(Side::Class, c, {day, 4}, QStringLiteral("พักเที่ยง"));
        week->setEntry(Side::Class, c, {5, 6}, QStringLiteral("ชุมนุม"));
    }
    for (int period = 1; period <= 6; ++period)
        week->setEntry(Side::Teacher, 0, {1, period}, QStringLiteral("ล็อก"));
    week->scanCounter().set(23);
    doubles::placeDoublePeriods(*week, fixedClock);
    singles::runSinglePeriodPasses(*week, fixedClock);
    // From 2/02 on Thursday, and from the last period of 2/01 on Wednesday.
    for (const auto& [subject, slot] : {std::pair{QStringLiteral("TH3"), Slot{4, 1}}, {QStringLiteral("SO2"), {3, 6}}})
        for (int i = 0; i < int(week->assignments().size()); ++i)
            if (week->assignment(i).subject == subject) {
                EXPECT_TRUE(week->unplace(i, slot)) << subject.toStdString();
            }
    return week;
}

int periodsLeft(const Arrangement& week)
{
    int left = 0;
    for (const Assignment& a : week.assignments())
        if (week.indexOf(Side::Class, a.classKey))
            left += a.toPlace;
    return left;
}

} // namespace

TEST(CrowdedWeek, EveryStageLeavesAllSidesAgreeing)
{
    const struct {
        const char* name;
        std::function<void(Arrangement&, WorkTable&)> stage;
        bool counted = true;        // counts its lessons on their assignments
        bool readsWorkTable = true; // finds the work table as the leftover retry leaves it
    } stages[] = {
        {"resolveStuckDoubles", [](Arrangement& w, WorkTable&) { doubles::resolveStuckDoubles(w); }, true, false},
        {"placeOverflowInPeriod9", [](Arrangement& w, WorkTable&) { doubles::placeOverflowInPeriod9(w); }, true, false},
        {"placeOnePeriodADay",
         [](Arrangement& w, WorkTable&) {
             for (int n : {1, 2, 3})
                 singles::placeOnePeriodADay(w, n, fixedClock);
         },
         true, false},
        {"retryUnplacedLessons", [](Arrangement& w, WorkTable& t) { singles::retryUnplacedLessons(w, t, fixedClock); },
         true, false},
        {"swapAcrossDays", swapAcrossDays},
        {"swapAcrossFullDays", swapAcrossFullDays},
        {"resolveStuckLessons", resolveStuckLessons},
        {"rearrangeLeftovers", [](Arrangement& w, WorkTable& t) { rearrangeLeftovers(w, t); }},
        {"fillSinglesFromWorkTable", fillSinglesFromWorkTable},
        {"placeLeftoversInLastPeriod", placeLeftoversInLastPeriod},
        {"placeLeftoversInPeriod9", placeLeftoversInPeriod9},
        {"evictAndRequeue", [](Arrangement& w, WorkTable& t) { evictAndRequeue(w, t); }},
        {"fillLeftoverTableByClass", fillLeftoverTableByClass, false},
    };
    for (const auto& s : stages) {
        const auto week = crowdedWeek();
        ASSERT_EQ(weekFaults(*week), "");
        // The work table as the retry leaves it, for the stages that come after it.
        WorkTable leftovers;
        if (s.readsWorkTable) {
            for (const Assignment& a : week->assignments())
                if (a.toPlace > 0 && week->indexOf(Side::Class, a.classKey))
                    leftovers.append(
                        {a.classKey, a.teacher, a.subject, week->lessonRoom(a.bookedRoom, a.classKey), a.toPlace, 0});
        }
        const int leftBefore = periodsLeft(*week);
        const quint64 revision = week->revision();
        s.stage(*week, leftovers);
        EXPECT_GT(week->revision(), revision) << s.name << " changed nothing";
        // A stage that finds every period left on a row leaves it so, as does the retry that makes the rows.
        const bool onRows = s.counted && (s.readsWorkTable || std::string_view(s.name) == "retryUnplacedLessons");
        EXPECT_EQ(
            weekFaults(*week, &leftovers, {.counts = s.counted, .workTable = s.counted, .everyPeriodOnARow = onRows}),
            "")
            << s.name;
        if (s.counted) {
            EXPECT_LE(periodsLeft(*week), leftBefore) << s.name;
        }
    }
}
