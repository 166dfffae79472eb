/*
 * Searches a class's other days for a lesson to move into an empty period, and makes the move as a
 * separate step. findGapFill only reads the week and returns the first lesson that passes every
 * test, so the order of days and periods decides the result. fillGap hands that result to
 * moveLesson.
 */
#include "arranging/editing/fillgap.h"

#include "arranging/editing/editcommand.h"
#include "arranging/editing/lessons.h"
#include "arranging/placement.h"
#include "arranging/scancounter.h"

namespace arranging::editing {

namespace {

PeriodScan periodsOfDay(FillFrom from, int lastPeriod, const std::function<int()>& clockSecond)
{
    switch (from) {
    case FillFrom::Afternoon:
        return {lastPeriod, 5, -1};
    case FillFrom::Morning:
        return {1, 5, 1};
    case FillFrom::ByClock:
        break;
    }
    // With 7 periods, an odd second gives 7, 6, 5 and an even one 1 to 4. The clock is read only
    // for ByClock.
    return clockSecond() % 2 != 0 ? PeriodScan{lastPeriod, 5, -1} : PeriodScan{1, 4, 1};
}

bool isMovable(const Arrangement& week, int classIndex, Slot slot)
{
    const Cell& cell = week.cell(Side::Class, classIndex, slot);
    return !cell.isHalf() && isSingle(week, Side::Class, classIndex, slot, week.periodsPerDay());
}

} // namespace

std::optional<GapFill> findGapFill(const Arrangement& week, int classIndex, Slot target, FillFrom from,
                                   const std::function<int()>& clockSecond)
{
    const int periods = week.periodsPerDay();
    if (classIndex < 0 || classIndex >= week.count(Side::Class) || target.day < 1 || target.day > dayCount ||
        target.period < 1 || target.period > periods || !week.isFree(Side::Class, classIndex, target))
        return std::nullopt;

    // The busiest days of the class first.
    DayCounts occupied{};
    // Entries such as breaks count as occupied too, not just lessons.
    for (int day = 1; day <= dayCount; ++day)
        for (int period = 1; period <= periods; ++period)
            if (!week.isFree(Side::Class, classIndex, {day, period}))
                ++occupied[size_t(day - 1)];

    for (int day : orderDaysByFreeCount(occupied)) {
        // Set before the target day is skipped, so ByClock reads the clock for that day as well.
        const PeriodScan scan = periodsOfDay(from, periods, clockSecond);
        if (day == target.day)
            continue;
        for (int period : scan) {
            // A scan can name a period the week lacks: Morning runs to 5 even when a day has 4.
            if (period < 1 || period > periods)
                continue;
            const Slot slot{day, period};
            if (!isMovable(week, classIndex, slot))
                continue;
            const auto lesson = classCellLesson(week, classIndex, slot);
            // classCellLesson reads the class cell alone; holds then confirms that the lesson
            // stands whole in the week.
            if (!lesson || !week.holds(*lesson, slot))
                continue;
            const Cell classCell = Cell::lesson(Side::Class, *lesson);
            if (dayContains(week, Side::Class, classIndex, target.day, periods, classCell.text()))
                continue;
            if (!week.canPlace(*lesson, target))
                continue;
            return GapFill{*lesson, slot, target};
        }
    }
    return std::nullopt;
}

// GapFill carries no revision, so whether the move still fits is left to moveLesson.
void fillGap(Arrangement& week, const GapFill& fill)
{
    require(week.moveLesson(fill.lesson, fill.from, fill.to));
}

} // namespace arranging::editing
