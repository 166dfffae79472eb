/*
 * Places unplaced periods in cells that are already free, without moving a lesson. The three
 * stages at the end each pair a work list made from the leftover rows with a FreePeriodFill, and
 * fillFreePeriods runs them all. It ranks the days, passes over those that hold the lesson and
 * takes the first period that fits. The list is built once beforehand, while the periods left are
 * read again for each day, so placements made on the way count.
 */
#include "arranging/repair/fills.h"

#include "arranging/placement.h"
#include "arranging/repair/repair.h"
#include "data/markers.h"

namespace arranging::repair {

namespace {

DayOrder daysToTry(const Arrangement& week, const Lesson& lesson, const FreePeriodFill& fill)
{
    if (fill.rankDaysUpTo == 0)
        return {1, 2, 3, 4, 5};
    DayCounts free{};
    if (lesson.hasRoom())
        countFreeCells(week, Side::Room, lesson.roomIndex, fill.rankDaysUpTo, free);
    else
        countFreeCells(week, Side::Class, lesson.classIndex, fill.rankDaysUpTo, free);
    // Ranked once for each lesson, before its first placement: periods placed on the way do not
    // reorder its days.
    return orderDaysByFreeCount(free);
}

QString dayTestText(const Lesson& lesson, const FreePeriodFill& fill)
{
    if (fill.dayTestFullCell)
        return Cell::lesson(Side::Class, lesson).text();
    // Leaves the room out, so a day counts as holding the lesson whatever room it stands in.
    return lesson.teacher + data::marker::cellSeparator + lesson.subject;
}

} // namespace

FreePeriodFill fixedPeriodFill(int period, int dayTestUpTo)
{
    return {.rankDaysUpTo = period,
            .dayTestFullCell = false,
            .dayTestUpTo = dayTestUpTo,
            .firstPeriod = period,
            .lastPeriod = period,
            .onePeriodARun = true};
}

void fillFreePeriods(Arrangement& week, WorkTable& leftovers, const std::vector<Unplaced>& work,
                     const FreePeriodFill& fill)
{
    Arrangement::Command command(week);
    for (const Unplaced& unplaced : work) {
        const Lesson& lesson = unplaced.lesson;
        const QString dayText = dayTestText(lesson, fill);
        for (const int day : daysToTry(week, lesson, fill)) {
            if (periodsLeft(week, leftovers, unplaced) < 1)
                break;
            if (dayContains(week, Side::Class, lesson.classIndex, day, fill.dayTestUpTo, dayText))
                continue;
            bool placed = false;
            // The check comes first, and a period that fails either step leaves `placed` false, so
            // the next one is tried; a success ends the day.
            for (int period = fill.firstPeriod; period <= fill.lastPeriod && !placed; ++period)
                placed = week.canPlace(lesson, {day, period}) && placePeriod(week, leftovers, unplaced, {day, period});
            if (placed && fill.onePeriodARun)
                break;
        }
    }
    command.commit();
}

void fillSinglesFromWorkTable(Arrangement& week, WorkTable& leftovers)
{
    fillFreePeriods(week, leftovers, unplacedLeftovers(week, leftovers, WorkTable::Order::ByClass),
                    {.rankDaysUpTo = 0,
                     .dayTestFullCell = true,
                     .dayTestUpTo = 9,
                     .firstPeriod = 1,
                     .lastPeriod = 9,
                     .onePeriodARun = false});
}

void placeLeftoversInLastPeriod(Arrangement& week, WorkTable& leftovers)
{
    const int last = week.periodsPerDay();
    fillFreePeriods(week, leftovers, unplacedLeftovers(week, leftovers, WorkTable::Order::Table),
                    fixedPeriodFill(last, last));
}

void placeLeftoversInPeriod9(Arrangement& week, WorkTable& leftovers)
{
    // In a week of 8 periods a day, the ranking covers periods 1 to 9, the day test 1 to 8, and
    // period 9 alone is tried.
    fillFreePeriods(week, leftovers, unplacedLeftovers(week, leftovers, WorkTable::Order::Table),
                    fixedPeriodFill(9, week.periodsPerDay()));
}

} // namespace arranging::repair
