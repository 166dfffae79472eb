#pragma once

#include "arranging/arrangement.h"
#include "arranging/repair/worktable.h"

#include <QStringList>

#include <string>

namespace testing_support {

/// What the checks of a week look at.
struct WeekCheck {
    bool counts = true;             // every assignment's counts equal the periods its class row holds of it
    bool workTable = true;          // every work-table row counts what its assignment has left, and none is below 0
    bool everyPeriodOnARow = false; // and every whole-class assignment with periods left has a row
};

/// What is wrong with the week, one line each: a lesson that its class, teacher and room rows do not tell alike,
/// counts that are not the cells, a work-table row out of step. Empty when all sides agree.
std::string weekFaults(const arranging::Arrangement& week, const arranging::repair::WorkTable* leftovers = nullptr,
                       WeekCheck check = {});

/// The periods of the assignment's teacher and subject that its class row holds, halves of split classes aside.
int periodsHeld(const arranging::Arrangement& week, const arranging::Assignment& assignment);

} // namespace testing_support
