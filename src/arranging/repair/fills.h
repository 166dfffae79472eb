#pragma once

#include "arranging/repair/unplaced.h"

/// The shape of the stages that put unplaced periods into free periods without moving anything: the fills from
/// the work table, and the overflow of the block subjects into period 9.
namespace arranging::repair {

/// How the fills differ.
struct FreePeriodFill {
    int rankDaysUpTo;     // 0: the days Monday to Friday; else by free cells over periods 1 to this (the room's
                          // cells for a lesson with a room, else the class's), the freest first
    bool dayTestFullCell; // a day holds the lesson when a class cell contains its whole class cell; else its
                          // teacher and subject
    int dayTestUpTo;      // the periods of that test
    int firstPeriod;      // the periods tried on a day, the first free one taken
    int lastPeriod;
    bool onePeriodARun; // at most one period for each lesson and run; else one a day while periods are left
};

/// The fill into one fixed period of the days: the days by free cells over periods 1 to that period, the freest
/// first; a day whose periods 1 to `dayTestUpTo` hold the lesson's teacher and subject is passed over; one
/// period for each lesson.
FreePeriodFill fixedPeriodFill(int period, int dayTestUpTo);

/// Works the lessons down in their order. Placements are counted as placePeriod counts them.
void fillFreePeriods(Arrangement& week, WorkTable& leftovers, const std::vector<Unplaced>& work,
                     const FreePeriodFill& fill);

} // namespace arranging::repair
