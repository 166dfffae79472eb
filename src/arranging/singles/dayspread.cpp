/*
 * Ranks the days by free cells once, then offers the periods of each day to the rules and to the
 * caller's place until one is taken. Writing and counting are left to that callback. The scan
 * direction passes through the week's shared counter, which stays changed after the call.
 */
#include "arranging/singles/dayspread.h"

#include "arranging/placement.h"

namespace arranging::singles {

namespace {

constexpr int mathematics = 1;       // subject type kept out of the day's last period
constexpr int physicalEducation = 2; // subject type kept out of the period after a break

bool allowed(const Arrangement& week, const Lesson& lesson, int subjectType, const DaySpread& rules, Slot slot)
{
    if (slot.period == week.periodsPerDay() && (rules.lastPeriodForNoOne || subjectType == mathematics))
        return false;
    // Period 1 has no period before it, so its test must precede the cell lookup.
    if (rules.breakRule && subjectType == physicalEducation && slot.period > 1 &&
        week.cell(Side::Class, lesson.classIndex, {slot.day, slot.period - 1}).isBreak())
        return false;
    return week.canPlace(lesson, slot);
}

} // namespace

int spreadOverDays(Arrangement& week, const Lesson& lesson, int subjectType, int periods, const DaySpread& rules,
                   const Clock& clock, const std::function<bool(Slot)>& place)
{
    const int last = week.periodsPerDay();
    DayCounts free{};
    countFreeCells(week, rules.rankedBy, rules.rankedBy == Side::Class ? lesson.classIndex : lesson.teacherIndex, last,
                   free);
    ScanCounter& counter = week.scanCounter();
    int placed = 0;
    for (const int day : orderDaysByFreeCount(free)) {
        if (placed >= periods)
            break;
        PeriodScan scan;
        if (rules.scanByClockSecond) {
            // The second stays in the week's counter for whoever reads it next; second 37 is odd,
            // so the day is scanned from the last period down.
            counter.set(clock.second());
            scan = ScanCounter::isEven(counter.value()) ? PeriodScan::ascending(last) : PeriodScan::descending(last);
        } else {
            scan = counter.next(last);
        }
        for (const int period : scan) {
            const Slot slot{day, period};
            // When place refuses, the next period is tried; a success ends this day only.
            if (allowed(week, lesson, subjectType, rules, slot) && place(slot)) {
                ++placed;
                break;
            }
        }
    }
    return placed;
}

} // namespace arranging::singles
