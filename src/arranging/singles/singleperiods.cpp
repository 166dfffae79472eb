#include "arranging/singles/singleperiods.h"

#include "arranging/placement.h"
#include "arranging/singles/samedayswaps.h"
#include "arranging/timetable.h"

#include <algorithm>
#include <optional>

namespace arranging::singles {

namespace {

constexpr int mathematics = 1;       // subject type kept out of the day's last period
constexpr int physicalEducation = 2; // subject type kept out of the period after a break

/// Where a pass takes the direction of each day's period scan from.
enum class Direction {
    Alternating, // the scan counter from 0 for each lesson, up by one a day: odd scans down, even up
    Coin,        // a random draw rounded to 0 (up) or 1 (down)
    ClockSecond, // the clock's second: even up, odd down
};

/// What sets one pass of the family apart.
struct Pass {
    int periodsPerWeek;      // the group: exactly this many, or this many and more for the first group
    SortKey order;           // the order of the assignments
    Side countedSide;        // whose free cells rank the days: the class's or the teacher's
    Direction direction;     // how each day is scanned
    bool lastPeriodForNoOne; // the day's last period is closed to every lesson, not to mathematics alone
    bool swapsAfter;         // the same-day swaps of the group follow
};

constexpr Pass passes[] = {
    {5, SortKey::ClassDescending, Side::Class, Direction::Alternating, true, true},
    {4, SortKey::Teacher, Side::Class, Direction::Alternating, true, true},
    {3, SortKey::Teacher, Side::Teacher, Direction::Coin, false, true},
    {2, SortKey::Teacher, Side::Teacher, Direction::ClockSecond, false, true},
    {1, SortKey::Class, Side::Class, Direction::ClockSecond, false, true},
};

/// Every single-period subject at once (periods a week 0 stands for any).
constexpr Pass everySinglePeriod = {0, SortKey::Class, Side::Class, Direction::ClockSecond, false, false};

bool takes(const Pass& pass, const Assignment& assignment)
{
    if (assignment.toPlace < 1 || assignment.blockLength != 1)
        return false;
    if (pass.periodsPerWeek == 0)
        return true;
    if (pass.periodsPerWeek == singlePeriodGroups[0])
        return assignment.periodsPerWeek >= pass.periodsPerWeek;
    return assignment.periodsPerWeek == pass.periodsPerWeek;
}

PeriodScan byParity(int value, int lastPeriod)
{
    return ScanCounter::isEven(value) ? PeriodScan::ascending(lastPeriod) : PeriodScan::descending(lastPeriod);
}

/// The scan of the next day the lesson tries; the counter keeps what the pass stored in it.
PeriodScan nextScan(const Pass& pass, ScanCounter& counter, const Clock& clock, int lastPeriod)
{
    switch (pass.direction) {
    case Direction::Alternating:
        return counter.next(lastPeriod);
    case Direction::Coin:
        // Rounded to the nearest whole number, one half going to 0.
        counter.set(clock.random() > 0.5 ? 1 : 0);
        break;
    case Direction::ClockSecond:
        counter.set(clock.second());
        break;
    }
    return byParity(counter.value(), lastPeriod);
}

/// Whether the lesson may take that period under the pass's rules, its class, teacher and room being free.
bool mayTake(const Arrangement& week, const Pass& pass, const Assignment& assignment, const Lesson& lesson, Slot slot)
{
    if (slot.period == week.periodsPerDay() && (pass.lastPeriodForNoOne || assignment.subjectType == mathematics))
        return false;
    if (assignment.subjectType == physicalEducation && slot.period > 1 &&
        week.cell(Side::Class, lesson.classIndex, {slot.day, slot.period - 1}).isBreak())
        return false;
    return week.canPlace(lesson, slot);
}

/// Gives the lesson at most one period on each day of its day order.
void placeLesson(Arrangement& week, const Pass& pass, int index, const Lesson& lesson, const Clock& clock)
{
    const int lastPeriod = week.periodsPerDay();
    DayCounts freeCells{};
    countFreeCells(week, pass.countedSide, pass.countedSide == Side::Class ? lesson.classIndex : lesson.teacherIndex,
                   lastPeriod, freeCells);
    if (pass.direction == Direction::Alternating)
        week.scanCounter().set(0);
    for (const int day : orderDaysByFreeCount(freeCells)) {
        if (week.assignment(index).toPlace < 1)
            break;
        for (const int period : nextScan(pass, week.scanCounter(), clock, lastPeriod)) {
            const Slot slot{day, period};
            if (mayTake(week, pass, week.assignment(index), lesson, slot) && week.place(index, slot))
                break;
        }
    }
}

void runPass(Arrangement& week, const Pass& pass, const Clock& clock)
{
    Arrangement::Command command(week);
    const auto rows =
        selectAssignments(week, [&](const Assignment& assignment) { return takes(pass, assignment); }, {pass.order});
    for (const int index : rows) {
        // A lesson whose class, teacher or room the week lacks has nowhere to go and keeps its counts.
        if (const std::optional<Lesson> lesson = week.lessonOf(week.assignment(index)))
            placeLesson(week, pass, index, *lesson, clock);
    }
    if (pass.swapsAfter)
        retrySameDaySwaps(week, pass.periodsPerWeek);
    command.commit();
}

} // namespace

void placeSinglePeriods(Arrangement& week, int periodsPerWeek, const Clock& clock)
{
    const auto* pass = std::find_if(std::begin(passes), std::end(passes),
                                    [&](const Pass& candidate) { return candidate.periodsPerWeek == periodsPerWeek; });
    if (pass != std::end(passes))
        runPass(week, *pass, clock);
}

void runSinglePeriodPasses(Arrangement& week, const Clock& clock)
{
    for (const Pass& pass : passes)
        runPass(week, pass, clock);
}

void runSinglePeriodStage(Arrangement& week, data::Database& db, const Clock& clock)
{
    runPlacingCommand(week, db, [&] { runSinglePeriodPasses(week, clock); });
}

void placeAllSinglesRandom(Arrangement& week, const Clock& clock)
{
    runPass(week, everySinglePeriod, clock);
}

} // namespace arranging::singles
