#pragma once

#include "data/database.h"

#include <QStringList>

/// A made-up Thai secondary school for tests and the benchmark: eight periods a day, nothing arranged.
namespace sample {

struct SchoolSize {
    int classes = 36;   // 1 to 480; up to 240 classes in six grades, more in twelve
    unsigned seed = 1;  // the same size and seed always give the same school
    bool split = false; // the first class of each grade learns art and work skills in two halves
};

/// Replaces the master data, assignments, activities and saved timetable of a database holding the schema
/// with the school, in one transaction. Teachers carry at most 20 periods a week, special rooms at most 24;
/// the lower grades break for lunch at period 4, the upper at 5; clubs, scouts and ethics fill period 8 of
/// three days.
void fillSchool(data::Database& db, const SchoolSize& size);

/// What is wrong with the saved timetable, as one line each: two rows for one slot, a lesson that the class,
/// teacher and room tables do not tell alike, counts of a whole-class assignment that differ from the periods
/// saved, or a class that sits in periods of the assignment's subject that are not the assignment's. Empty when
/// the timetable is sound.
QStringList timetableFaults(data::Database& db);

/// The periods saved for whole-class assignments, and the periods they want.
struct Placed {
    int placed = 0;
    int wanted = 0;
    double share() const { return wanted ? double(placed) / wanted : 1.0; }
};
Placed placedPeriods(data::Database& db);

} // namespace sample
