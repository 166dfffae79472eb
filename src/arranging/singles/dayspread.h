#pragma once

#include "arranging/arrangement.h"
#include "arranging/clock.h"

#include <functional>

/// The shape of the stages that give a lesson at most one period on each day of its day order, without looking
/// for the lesson already on the day: the leftover retry, the one-period-a-day variants of the assist menu and
/// the rebuild of the work table by class.
namespace arranging::singles {

/// How those stages differ.
struct DaySpread {
    Side rankedBy;           // whose free cells over the day's periods rank the days: the class's or the teacher's
    bool scanByClockSecond;  // each day's scan direction by the clock's second; else the week's scan counter, up by
                             // one for each day tried (so it carries from stage to stage)
    bool lastPeriodForNoOne; // the day's last period is closed to every lesson; else to mathematics alone
    bool breakRule;          // physical education never takes the period right after a break of its class
};

/// Gives the lesson up to `periods` periods, at most one on each position of its day order, at the first period
/// of the day's scan that the rules allow and where its class, teacher and room are free. `place` writes a
/// period and says whether it did. Gives the periods placed.
int spreadOverDays(Arrangement& week, const Lesson& lesson, int subjectType, int periods, const DaySpread& rules,
                   const Clock& clock, const std::function<bool(Slot)>& place);

} // namespace arranging::singles
